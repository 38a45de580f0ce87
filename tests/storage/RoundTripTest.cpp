// Opening a storable macro and saving it again gives back the same image.

#include "model/CmdIdTable.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace velquin {
namespace {

using Units = std::vector<std::uint16_t>;

// Decodes an image to macro lines and encodes those lines again. The image must be storable: a
// fault or a left-out line is reported as a failure here, before the caller compares the units.
Units roundTrip(const Units& image)
{
    const std::vector<std::string> lines = DecodeImage(image);
    const EncodeResult result = EncodeMacro(lines);
    // The streamed message is evaluated only when the expectation fails, so `fault` is
    // dereferenced only when it is set.
    EXPECT_FALSE(result.fault) << result.fault->message << " at " << lines[result.fault->line];
    EXPECT_FALSE(result.firstLeftOut);
    return result.image;
}

TEST(RoundTrip, HandPickedImages)
{
    // Each image starts with 2, followed by records that open with a code from 1 to 7. Texts end
    // at a 0 unit: 5, 0x61, 0, 0, 1, 0, 1 is the text "a", an empty text and three flags.
    const std::vector<Units> images = {
        {2},
        {2, 1, 4096, 2, 0x61},
        {2, 1, 4096, 1, 4096, 1, 4097, 1, 8974, 1, 4609},
        // put of every awkward unit: quote, backslash, tab, CR, LF, 0, space,
        // a lone surrogate of each half, U+FFFD, U+FFFF
        {2, 2, 0x22, 2, 0x5C, 2, 9, 2, 13, 2, 10, 2, 0, 2, 0x20, 2, 0xD800, 2, 0xDFFF, 2, 0xFFFD, 2, 0xFFFF},
        // texts beyond the BMP, lone and reversed surrogates, escapes
        {2, 3, 0xD83D, 0xDE00, 0x61, 0, 3, 0xDC00, 0xD800, 0, 3, 0x5C, 0x78, 0x30, 0x30, 0x30, 0x30, 0},
        {2, 3, 0x22, 0x20, 0x22, 0x5C, 0x22, 0},
        {2, 4, 0x30A2, 0x30BD, 0, 1, 0, 1, 0, 1, 1},
        {2, 5, 0x61, 0, 0, 1, 0, 1, 6, 0x61, 0x9, 0, 0x62, 0xD83D, 0, 0, 0, 1, 1},
        {2, 7, 1, 1, 1, 1, 1, 1, 0, 7, 0, 0, 0, 0, 0, 0, 1, 7, 0, 1, 0, 1, 0, 1, 2, 7, 0, 0, 0, 0, 0, 0, 3},
    };
    for (const Units& image : images)
        EXPECT_EQ(roundTrip(image), image);
}

// Random storable images: known command numbers that saving accepts,
// non-empty texts of any unit but 0, flags 0 or 1, modes 0 to 3.
class StorableImageMaker {
public:
    explicit StorableImageMaker(unsigned seed)
        : m_random(seed)
    {
        for (const CmdIdEntry& entry : CmdIdEntries()) {
            // Number 4217 is the one table entry kept out of the pool.
            if (entry.number != 4217)
                m_numbers.push_back(static_cast<std::uint16_t>(entry.number));
        }
        // A range is represented by its first number alone.
        for (const CmdIdRange& range : CmdIdRanges())
            m_numbers.push_back(static_cast<std::uint16_t>(range.first));
    }

    Units make(int records)
    {
        Units image = {2};
        for (int i = 0; i < records; ++i) {
            const int code = pick(1, 7);
            image.push_back(static_cast<std::uint16_t>(code));
            switch (code) {
            case 1:
                // Both bounds of pick are inclusive, hence the size less one.
                image.push_back(m_numbers[static_cast<std::size_t>(pick(0, static_cast<int>(m_numbers.size()) - 1))]);
                break;
            // A put holds exactly one unit and no terminator, so 0 is allowed here, unlike in
            // texts.
            case 2: image.push_back(unit(true)); break;
            case 3: text(image, 1); break;
            case 4:
                text(image, 1);
                flags(image, 6);
                break;
            case 5:
            case 6:
                text(image, 1);
                // The second text may be empty; the first may not.
                text(image, 0);
                flags(image, code == 5 ? 3 : 4);
                break;
            case 7:
                flags(image, 6);
                image.push_back(static_cast<std::uint16_t>(pick(0, 3)));
                break;
            }
        }
        return image;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::uint16_t unit(bool zeroAllowed)
    {
        // Mostly ASCII and the units that need escaping, often surrogates,
        // sometimes anything at all.
        static constexpr std::uint16_t kAwkward[] = {0x22, 0x5C, 9, 10, 13, 0x20, 0x7F, 0xFFFD, 0xFFFF, 0x30A2};
        // Half of the picks fall to the default, printable ASCII, and a sixth go to each other
        // case. The bound 9 must follow the size of kAwkward. Surrogates are drawn singly, so lone
        // halves, reversed halves and true pairs can all turn up.
        switch (pick(0, 5)) {
        case 0: return kAwkward[pick(0, 9)];
        case 1: return static_cast<std::uint16_t>(pick(0xD800, 0xDFFF));
        case 2: return static_cast<std::uint16_t>(pick(zeroAllowed ? 0 : 1, 0xFFFF));
        default: return static_cast<std::uint16_t>(pick(0x21, 0x7E));
        }
    }

    void text(Units& image, int minLength)
    {
        const int length = pick(minLength, 12);
        // A 0 inside the text would end it early and shift the records after it, so it is
        // excluded.
        for (int i = 0; i < length; ++i)
            image.push_back(unit(false));
        image.push_back(0);
    }

    void flags(Units& image, int count)
    {
        for (int i = 0; i < count; ++i)
            image.push_back(static_cast<std::uint16_t>(pick(0, 1)));
    }

    std::mt19937 m_random;
    std::vector<std::uint16_t> m_numbers;
};

TEST(RoundTrip, RandomStorableImages)
{
    // The fixed seed repeats the same images on a given standard library. The generator's state
    // carries over, so image n can be rebuilt only by making the ones before it.
    StorableImageMaker maker(20261220);
    for (int i = 0; i < 400; ++i) {
        // Sizes run from 0 to 39 records, ten images of each. The largest record is 1 + 13 + 13 +
        // 4 = 31 units, so an image has at most 1 + 39 * 31 = 1210 units.
        const Units image = maker.make(i % 40);
        const Units again = roundTrip(image);
        ASSERT_EQ(again, image) << "image " << i;
        ASSERT_EQ(Eq3FileBytes(again), Eq3FileBytes(image));
    }
}

} // namespace
} // namespace velquin
