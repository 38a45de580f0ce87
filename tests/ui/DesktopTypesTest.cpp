// The file types the desktop learns from data/ agree with what the window
// opens: the desktop entry takes exactly the types the MIME data defines,
// the types go by the extension alone, as opening does, and a file named
// after each type's pattern, given as the window's argument as the desktop
// gives it, opens.
#include "TForm1Fixture.h"

#include <QFile>
#include <QXmlStreamReader>

#include <map>

namespace velquin::test {
namespace {

struct MimeType {
    QStringList globs;
    bool hasMagic = false; // a rule that types a file by its content
};

std::map<QString, MimeType> mimeTypes()
{
    QFile file(QStringLiteral(VELQUIN_SOURCE_DIR "/data/velquin-mime.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<QString, MimeType> types;
    QXmlStreamReader xml(&file);
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type")) {
            current = xml.attributes().value(QLatin1String("type")).toString();
            types[current];
        } else if (xml.name() == QLatin1String("glob")) {
            types[current].globs << xml.attributes().value(QLatin1String("pattern")).toString();
        } else if (xml.name() == QLatin1String("magic")) {
            types[current].hasMagic = true;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return types;
}

QStringList desktopEntryTypes()
{
    QFile file(QStringLiteral(VELQUIN_SOURCE_DIR "/data/io.github.quorvendal.velquin.desktop"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// A small macro of each type and the lines the window shows for it.
struct Sample {
    QByteArray bytes;
    QStringList lines;
};

const std::map<QString, Sample>& samples()
{
    static const std::map<QString, Sample> table = {
        {QStringLiteral("application/x-velquin-eq3"),
         {QByteArray::fromHex("45513300020002006100"), {QStringLiteral("start"), QStringLiteral("put \"a\"")}}},
        {QStringLiteral("application/x-velquin-eqm"),
         {QByteArray("QMD\0\x01\x02"
                     "A",
                     7),
          {QStringLiteral("start"), QStringLiteral("put \"A\"")}}},
    };
    return table;
}

class DesktopTypesTest : public TForm1Fixture {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.qPath() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    ScratchDir m_files;
};

TEST_F(DesktopTypesTest, TheDesktopEntryTakesExactlyTheTypesDefined)
{
    QStringList defined;
    for (const auto& [type, rules] : mimeTypes())
        defined << type;
    QStringList taken = desktopEntryTypes();
    taken.sort();
    EXPECT_EQ(taken, defined);
}

// Opening refuses a file without the extension of its kind, so a rule that
// typed files by their content would hand the window files it refuses.
TEST_F(DesktopTypesTest, TypesGoByTheExtensionAlone)
{
    const std::map<QString, MimeType> types = mimeTypes();
    ASSERT_FALSE(types.empty());
    for (const auto& [type, rules] : types) {
        EXPECT_FALSE(rules.hasMagic) << type.toStdString();
        EXPECT_FALSE(rules.globs.isEmpty()) << type.toStdString();
    }
}

TEST_F(DesktopTypesTest, AFileOfEachTypeOpensAsTheWindowsArgument)
{
    for (const auto& [type, rules] : mimeTypes()) {
        const auto sample = samples().find(type);
        ASSERT_NE(sample, samples().end()) << "no sample for " << type.toStdString();
        for (const QString& glob : rules.globs) {
            ASSERT_TRUE(glob.startsWith(QLatin1String("*."))) << glob.toStdString();
            // The desktop matches patterns without regard to case.
            for (const QString& name :
                 {QStringLiteral("macro") + glob.mid(1), QStringLiteral("MACRO") + glob.mid(1).toUpper()}) {
                SCOPED_TRACE(name.toStdString());
                m_dialogs.clearCalls();
                open(write(name, sample->second.bytes));
                EXPECT_EQ(lines(), sample->second.lines);
                EXPECT_TRUE(m_dialogs.messages().isEmpty())
                    << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
            }
        }
    }
}

// The same bytes under another name are no file of ours: the window refuses
// them, and the types claim them not.
TEST_F(DesktopTypesTest, AMacroWithoutTheExtensionIsRefused)
{
    for (const auto& [type, sample] : samples()) {
        SCOPED_TRACE(type.toStdString());
        m_dialogs.clearCalls();
        open(write(QStringLiteral("macro"), sample.bytes));
        EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
        EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("このファイルは開けません。")});
    }
}

} // namespace
} // namespace velquin::test
