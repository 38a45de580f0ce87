// Opening a macro, showing every line in the window and saving it gives back
// what saving the opened list stores, byte for byte; an image that saving
// gives back unchanged comes back as the very same file. Showing a decoded
// line leaves it as it is, and the put box holds its whole text. The images: every file of the fuzz corpus read as
// units, and generated ones with every record kind, `\x` escapes, lone
// surrogates and characters beyond U+FFFF.
#include "TForm1Fixture.h"

#include "model/CmdIdTable.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace velquin::test {
namespace {

using Units = std::vector<std::uint16_t>;

struct NamedImage {
    std::string name;
    Units units;
    bool canonical; // saving the decoded list gives back these very units
};

std::vector<NamedImage> corpusImages()
{
    std::vector<NamedImage> images;
    const std::filesystem::path corpus = std::filesystem::path(VELQUIN_SOURCE_DIR) / "fuzz" / "corpus";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Opening looks at the marker, decoding never does: the file gets one.
        Units units = BytesToImage(bytes);
        if (units.empty())
            units.push_back(kImageMarker);
        units.front() = kImageMarker;
        images.push_back({std::filesystem::relative(entry.path(), corpus).string(), std::move(units), false});
    }
    std::sort(images.begin(), images.end(), [](const NamedImage& a, const NamedImage& b) { return a.name < b.name; });
    return images;
}

// Units a text record may hold: the escaped five, controls, ASCII, kana,
// the last units of the plane, lone surrogates and pairs.
class UnitSource {
public:
    explicit UnitSource(std::uint32_t seed)
        : m_random(seed)
    {
        for (std::uint32_t number = 4096; number < 4600; ++number)
            if (UsableCmdId(CmdIdToText(static_cast<std::uint16_t>(number))) != 0)
                m_cmdIds.push_back(static_cast<std::uint16_t>(number));
    }

    std::uint16_t pick(std::uint32_t below) { return static_cast<std::uint16_t>(m_random() % below); }

    // Appends one character of a text (never the unit 0).
    void appendCharacter(Units& out)
    {
        static constexpr std::uint16_t kSpecial[] = {9,      10,     13,     0x22,   0x5C,   0x20,   0x01,
                                                     0x1F,   0x7F,   0x80,   0x3042, 0x30BD, 0xFEFF, 0xFFFE,
                                                     0xFFFF, 0xFFFD, 0x2028, 0xD800, 0xDBFF, 0xDC00, 0xDFFF};
        switch (pick(4)) {
        case 0: out.push_back(kSpecial[pick(std::size(kSpecial))]); break;
        case 1: // a pair: a character beyond U+FFFF
            out.push_back(static_cast<std::uint16_t>(0xD800 + pick(0x400)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + pick(0x400)));
            break;
        case 2: out.push_back(static_cast<std::uint16_t>(1 + pick(0xFFFF))); break;
        default: out.push_back(static_cast<std::uint16_t>(0x20 + pick(0x5F))); break;
        }
    }

    void appendText(Units& out, bool mayBeEmpty)
    {
        const std::uint32_t length = (mayBeEmpty ? 0 : 1) + pick(6);
        for (std::uint32_t i = 0; i < length; ++i)
            appendCharacter(out);
        out.push_back(0);
    }

    void appendFlags(Units& out, int count)
    {
        for (int i = 0; i < count; ++i)
            out.push_back(pick(2));
    }

    // An image of `records` records of every kind that saving gives back
    // unchanged.
    Units canonicalImage(int records)
    {
        Units image = {kImageMarker};
        for (int i = 0; i < records; ++i) {
            const auto code = static_cast<std::uint16_t>(1 + pick(7));
            image.push_back(code);
            switch (code) {
            case 1: image.push_back(m_cmdIds[pick(static_cast<std::uint32_t>(m_cmdIds.size()))]); break;
            case 2: {
                // Any unit, the unit 0, lone surrogates and one half of a pair
                // included.
                Units character;
                appendCharacter(character);
                image.push_back(pick(8) == 0 ? 0 : character.front());
                break;
            }
            case 3: appendText(image, false); break;
            case 4:
                appendText(image, false);
                appendFlags(image, 6);
                break;
            case 5:
            case 6:
                appendText(image, false);
                appendText(image, true);
                appendFlags(image, code == 5 ? 3 : 4);
                break;
            default:
                appendFlags(image, 6);
                image.push_back(pick(4));
                break;
            }
        }
        return image;
    }

    // Units of any value, record codes more often than not.
    Units anyImage(int size)
    {
        Units image = {kImageMarker};
        for (int i = 0; i < size; ++i)
            image.push_back(pick(3) == 0 ? pick(9) : pick(0x10000));
        return image;
    }

private:
    std::mt19937 m_random;
    std::vector<std::uint16_t> m_cmdIds;
};

std::vector<NamedImage> generatedImages()
{
    UnitSource source(20261221);
    std::vector<NamedImage> images;
    for (int i = 0; i < 60; ++i)
        images.push_back({"canonical-" + std::to_string(i), source.canonicalImage(1 + i % 25), true});
    for (int i = 0; i < 30; ++i)
        images.push_back({"any-" + std::to_string(i), source.anyImage(1 + i * 3), false});
    return images;
}

class RoundTripTest : public TForm1Fixture {
protected:
    RoundTripTest()
    {
        open();
        m_dialogs.setDefaultAnswer(true);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The edit boxes of a decoded line hold its texts whole; the put box its
    // one character in the spelling the line has.
    void expectBoxesHoldTheTexts(const std::string& shown)
    {
        const MacroTokens t = SplitMacroLine(shown, 10);
        std::vector<std::pair<const char*, std::string>> boxes;
        switch (KindOfKeyword(t[0])) {
        case CommandKind::Cmdid: boxes = {{"EditCmd", t[1]}}; break;
        case CommandKind::Put: boxes = {{"EditStr", UnquoteToken(t[1])}}; break;
        case CommandKind::Input: boxes = {{"EditStr2", UnquoteToken(t[1])}}; break;
        case CommandKind::Find: boxes = {{"EditFind", UnquoteToken(t[1])}}; break;
        case CommandKind::Rep: boxes = {{"EditRepF", UnquoteToken(t[1])}, {"EditRepR", UnquoteToken(t[2])}}; break;
        case CommandKind::Repal: boxes = {{"EditRepF2", UnquoteToken(t[1])}, {"EditRepR2", UnquoteToken(t[2])}}; break;
        default: break;
        }
        for (const auto& [name, text] : boxes)
            EXPECT_EQ(edit(name)->text().toStdString(), text) << shown;
    }

    // Opens `image` from a file, shows every line in order and in a shuffled
    // order, and saves it.
    void roundTrip(const NamedImage& image)
    {
        SCOPED_TRACE(image.name);
        const std::vector<std::string> opened = DecodeImage(image.units);
        const EncodeResult expected = EncodeMacro(opened);

        const std::string fileBytes = Eq3FileBytes(image.units);
        ASSERT_LE(fileBytes.size(), kMacroFileMaxSize);
        const QString in = QString::fromStdString(m_scratch.write("in.eq3", fileBytes).string());
        const QString out = QString::fromStdString((m_scratch / "out.eq3").string());
        QFile::remove(out);
        m_dialogs.queueFileName(in);
        action("mmmOpen")->trigger();
        ASSERT_EQ(lines().size(), static_cast<qsizetype>(opened.size()));

        std::vector<int> order(opened.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::vector<int> shuffled = order;
        std::shuffle(shuffled.begin(), shuffled.end(), m_random);
        for (const std::vector<int>* pass : {&order, &shuffled}) {
            for (const int row : *pass) {
                userSelect(row);
                const std::string& shown = opened[static_cast<std::size_t>(row)];
                EXPECT_EQ(line(row).toStdString(), shown) << "line " << row;
                expectBoxesHoldTheTexts(shown);
            }
        }

        m_dialogs.clearCalls();
        if (opened.size() == 1 || expected.fault) {
            // Nothing to save, or a line saving refuses: no file is asked for.
            action("mmmSave")->trigger();
            EXPECT_EQ(m_dialogs.pendingFileNames(), 0u);
            if (expected.fault) {
                EXPECT_EQ(m_dialogs.messages().value(0).toStdString(), expected.fault->message);
            }
            return;
        }
        m_dialogs.queueFileName(out);
        action("mmmSave")->trigger();
        const QByteArray saved = readFile(out);
        EXPECT_EQ(saved.toStdString(), Eq3FileBytes(expected.image));
        if (image.canonical) {
            EXPECT_EQ(saved.toStdString(), fileBytes);
        }
    }

    ScratchDir m_scratch;
    std::mt19937 m_random{7};
};

TEST_F(RoundTripTest, FuzzCorpusImagesComeBackAsSavingStoresThem)
{
    const std::vector<NamedImage> images = corpusImages();
    ASSERT_FALSE(images.empty());
    for (const NamedImage& image : images)
        roundTrip(image);
}

TEST_F(RoundTripTest, GeneratedImagesComeBackUnchanged)
{
    for (const NamedImage& image : generatedImages())
        roundTrip(image);
}

// The images that opened the fault: shown and saved, they are the same file.
TEST_F(RoundTripTest, PutOfAnEscapedUnitComesBackUnchanged)
{
    const std::uint16_t units[] = {0x3042, 0xDC00, 0xD83D, 0x0000, 0x005C, 0x0022};
    for (const std::uint16_t unit : units)
        roundTrip({"put " + std::to_string(unit), {kImageMarker, 2, unit, 2, 0x61}, true});
}

} // namespace
} // namespace velquin::test
