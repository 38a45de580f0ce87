// The window in English: every text of the sources translated in the
// built-in velquin_en.qm, the window and tardo --help in the language the
// environment asks for, and Japanese exactly as before otherwise.
#include "TForm1Fixture.h"
#include "support/EnvScope.h"
#include "support/ScratchDir.h"

#include "ui/HelpWindow.h"
#include "ui/WindowLanguage.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <ostream>
#include <utility>

namespace velquin::test {
namespace {

// Checks the window's language from the translation file to the running programs. The committed
// .ts is parsed into TsMessage rows and compared with the built-in catalogue and with a fresh
// lupdate run. The window is then built or driven in a chosen language, and the built tardo and
// tardo-macro are started with a matching environment. The language is state of the whole process,
// so LanguageFixture sets it back to Japanese after each of its tests. The program tests need both
// binaries in the build directory.
struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type; // "" when finished; "unfinished", "vanished", "obsolete"
};

// The text of the element just opened: lupdate writes a carriage return as
// <byte value="xd"/>.
QString elementText(QXmlStreamReader& xml)
{
    // readElementText() would by default report an error at the nested byte element, so the text
    // is gathered by hand.
    QString text;
    // Depth starts at 1 because the caller has already read the start tag, and the loop leaves the
    // reader on the matching end tag. atEnd() also turns true on malformed input, which readTs()
    // then reports.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters: text += xml.text(); break;
        case QXmlStreamReader::StartElement:
            ++depth;
            // For "xd", mid(1) drops the x and "d" read in base 16 is 13, the carriage return.
            if (xml.name() == QLatin1String("byte"))
                text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    return text;
}

// The messages of a Qt Linguist file.
std::vector<TsMessage> readTs(const QString& path)
{
    std::vector<TsMessage> messages;
    QFile file(path);
    // An ASSERT macro returns without a value and cannot be used in a function that returns one,
    // hence EXPECT.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    // Kept across messages: a context gives its name once, ahead of the messages that belong to
    // it.
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A fresh value clears the fields of the previous message, so nothing from it can leak
            // into this one.
            message = TsMessage{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = elementText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            // Must be read before elementText(), which moves the reader past the start tag and its
            // attributes.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = elementText(xml);
            // The message is stored here because the translation follows the source, so both texts
            // are known by now.
            messages.push_back(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QString committedTs()
{
    return QStringLiteral(VELQUIN_SOURCE_DIR "/translations/velquin_en.ts");
}

// Kana, kanji and full-width forms; the brackets of the command keywords
// (【put】) belong to the keywords and stay.
bool hasJapanese(const QString& text)
{
    // The ranges leave out U+3010 and U+3011, the two keyword brackets. "【put】" alone therefore
    // counts as not Japanese, while "【put】を" counts as Japanese because of its last character.
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3001}-\\x{300f}\\x{3012}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff01}-\\x{ffef}]"));
    return text.contains(japanese);
}

// What a translation must carry over unchanged: the place markers, the
// keywords and the escape sequences shown to the user.
QStringList kept(const QString& text)
{
    // The last alternative takes an escape with one or two backslashes in front, so both \n and
    // \\n are found whole.
    static const QRegularExpression pieces(QStringLiteral("%\\d|【[a-z]+】|\\\\\\\\?[rnt\"\\\\]"));
    QStringList found;
    for (auto it = pieces.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorted because a translation may change the word order: "%1 in %2" and "%2: %1" both give
    // %1, %2. Repeats stay in the list, so a marker dropped once is still noticed.
    found.sort();
    return found;
}

TEST(WindowLanguageTest, EveryTextHasAFinishedEnglishTranslationInTheBuiltInCatalogue)
{
    const std::vector<TsMessage> messages = readTs(committedTs());
    // Without this, a file that could not be read would give an empty list and the loop would pass
    // with nothing checked.
    ASSERT_GT(messages.size(), 300u);
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral("velquin_en"), QStringLiteral(":/i18n")));
    for (const TsMessage& message : messages) {
        const std::string name = (message.context + QStringLiteral(": ") + message.source).toStdString();
        EXPECT_EQ(message.type, QString()) << name;
        // The lookup needs the same context and source text as the .ts; a pair the catalogue does
        // not hold gives an empty string.
        const QString english = catalogue.translate(message.context.toUtf8().constData(),
                                                    message.source.toUtf8().constData());
        EXPECT_FALSE(english.isEmpty()) << name;
        EXPECT_FALSE(hasJapanese(english)) << name << " -> " << english.toStdString();
        EXPECT_EQ(kept(english), kept(message.source)) << name << " -> " << english.toStdString();
        // Allows one mnemonic at most. A doubled ampersand stands for a literal one and is taken
        // off: "Cut && &Paste" has 3 ampersands and 1 pair, so 3 - 2 = 1.
        EXPECT_LE(english.count(QLatin1Char('&')) - english.count(QStringLiteral("&&")) * 2, 1) << name;
    }
}

// The .ts holds exactly the texts of the sources: lupdate run afresh over
// them finds nothing new and nothing the .ts holds has gone.
TEST(WindowLanguageTest, CatalogueHoldsExactlyTheTextsOfTheSources)
{
    // lupdate merges into a file that exists, so it writes to a new one in a scratch folder; the
    // committed file stays untouched.
    ScratchDir scratch;
    const QString fresh = scratch.qPath() + QStringLiteral("/fresh.ts");
    // The build passes the whole argument list as one string joined with '|', so no argument may
    // contain that character.
    QStringList arguments = QString::fromUtf8(VELQUIN_LUPDATE_ARGS).split(QLatin1Char('|'));
    arguments << QStringLiteral("-ts") << fresh;
    QProcess lupdate;
    lupdate.start(QStringLiteral(VELQUIN_LUPDATE), arguments);
    // Also false when the program could not be started at all.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const auto keys = [](const std::vector<TsMessage>& messages) {
        QSet<QString> set;
        // The control character between the parts keeps pairs distinct: context "A" with source
        // "BC" would otherwise equal "AB" with "C".
        for (const TsMessage& message : messages)
            set.insert(message.context + QLatin1Char('\x1f') + message.source);
        return set;
    };
    const QSet<QString> inSources = keys(readTs(fresh));
    const QSet<QString> inCatalogue = keys(readTs(committedTs()));
    // The two differences are reported separately, as they call for different remedies.
    // ADD_FAILURE does not stop the test, so one run lists all the texts concerned.
    for (const QString& key : inSources - inCatalogue)
        ADD_FAILURE() << "not in velquin_en.ts (run the velquin_lupdate target): " << key.toStdString();
    for (const QString& key : inCatalogue - inSources)
        ADD_FAILURE() << "gone from the sources: " << key.toStdString();
    EXPECT_GT(inSources.size(), 300);
}

// Qt's own Yes button, as a message box shows it.
QString yesButtonText()
{
    // Built anew on each call, so the button gets its text in the language in force at that
    // moment. The box is never shown.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    return box.button(QMessageBox::Yes)->text();
}

// Puts the language back to Japanese, as every other test expects it.
class LanguageFixture : public TForm1Fixture {
protected:
    // Runs before the base fixture is destroyed, and also after a failed ASSERT, so an English
    // test cannot affect the ones that follow it.
    ~LanguageFixture() override { ApplyLanguage(Language::Japanese); }

    QStringList menuTitles()
    {
        QStringList titles;
        for (const QAction* item : form().menuBar()->actions())
            titles << item->text();
        return titles;
    }
};

using WindowLanguage = LanguageFixture;

TEST_F(WindowLanguage, EnglishWindowShowsEnglishMenusPanelsAndMessages)
{
    ASSERT_TRUE(ApplyLanguage(Language::English));
    EXPECT_EQ(DisplayLanguage(), Language::English);
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(menuTitles(),
              (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Tools"),
                           QStringLiteral("&Help")}));
    EXPECT_EQ(action("mmmExit")->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(find<QLabel>("LabList")->text(), QStringLiteral("Command lis&t:"));
    EXPECT_EQ(find<QToolButton>("spbNew")->toolTip(), QStringLiteral("Clear Command List"));
    EXPECT_EQ(check("Chk1")->text(), QStringLiteral("Search &down"));
    EXPECT_EQ(form().findChild<QMenu*>(QStringLiteral("Popup2"))->actions().first()->text(), QStringLiteral("&File"));

    EXPECT_EQ(yesButtonText(), QStringLiteral("&Yes"));

    // A question of the window, in English.
    setLines({"cmdid EEID_FILE_NEW"});
    // Queued before the trigger because the action runs at once and asks its question before
    // trigger() returns.
    m_dialogs.queueAnswer(false);
    action("mmmNew")->trigger();
    ASSERT_NE(m_dialogs.lastCall(), nullptr);
    EXPECT_EQ(m_dialogs.lastCall()->text, QStringLiteral("Clear the command list?"));
    // F1 opens the English edition of the help.
    EXPECT_EQ(HelpWindow::documentPathFor(QStringLiteral("/usr/bin")),
              QStringLiteral("/usr/share/velquin/help/en/index.html"));
}

// The environments that keep the window Japanese build exactly the texts of
// a window with no translation at all.
struct JapaneseEnvironment {
    const char* name;
    // Note the order: LANG comes before LANGUAGE here, whereas the test passes LANGUAGE first and
    // LANG last. A null pointer stands for a variable that is not set.
    const char* lang;
    const char* language;
};

// Makes GoogleTest print the case by its name; the default would be the bytes of the struct.
void PrintTo(const JapaneseEnvironment& environment, std::ostream* out)
{
    *out << environment.name;
}

class JapaneseWindow : public LanguageFixture, public ::testing::WithParamInterface<JapaneseEnvironment> { };

// Every text the window shows, by object name.
std::map<QString, QString> shownTexts(QWidget& window)
{
    // The text of an action is part of its key, so actions without an object name stay apart. A
    // changed action text therefore shows up as a new name, not as a different value.
    std::map<QString, QString> texts;
    for (const QAction* item : window.findChildren<QAction*>())
        texts[QStringLiteral("action ") + item->objectName() + QLatin1Char(' ') + item->text()] = item->toolTip();
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts[QStringLiteral("label ") + label->objectName()] = label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts[QStringLiteral("button ") + button->objectName()] = button->text() + QLatin1Char('|') + button->toolTip();
    return texts;
}

TEST_P(JapaneseWindow, KeepsTheJapaneseTextsExactly)
{
    // Taken before any language is applied in this test, because these texts are the reference for
    // the second window.
    const std::map<QString, QString> untranslated = shownTexts(form());
    // With LANG "POSIX" and LANGUAGE "en" the choice must still be Japanese: the wish in LANGUAGE
    // does not count in that locale.
    ASSERT_TRUE(ApplyLanguage(LanguageFromVariables(GetParam().language, nullptr, nullptr, GetParam().lang)));
    EXPECT_EQ(DisplayLanguage(), Language::Japanese);
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    TForm1 window{QString()};
    window.show();
    const std::map<QString, QString> shown = shownTexts(window);
    // Equal sizes, together with every shown name being found in the reference, mean that both
    // windows have the same set of names.
    EXPECT_EQ(shown.size(), untranslated.size());
    for (const auto& [name, text] : shown) {
        const auto before = untranslated.find(name);
        if (before == untranslated.end())
            ADD_FAILURE() << "new: " << name.toStdString();
        else
            EXPECT_EQ(text.toStdString(), before->second.toStdString()) << name.toStdString();
    }
    EXPECT_EQ(window.menuBar()->actions().first()->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(yesButtonText(), QStringLiteral("はい(&Y)"));
    // The Japanese edition lies directly in the help folder, without the "en" level of the English
    // one.
    EXPECT_EQ(HelpWindow::documentPathFor(QStringLiteral("/usr/bin")),
              QStringLiteral("/usr/share/velquin/help/index.html"));
}

// The names avoid the dot and hyphen of the locale names, which GoogleTest does not accept in a
// test name.
INSTANTIATE_TEST_SUITE_P(Environments, JapaneseWindow,
                         ::testing::Values(JapaneseEnvironment{"C_UTF8", "C.UTF-8", nullptr},
                                           JapaneseEnvironment{"ja_JP", "ja_JP.UTF-8", nullptr},
                                           JapaneseEnvironment{"POSIX_with_LANGUAGE_en", "POSIX", "en"},
                                           JapaneseEnvironment{"unset", nullptr, nullptr}),
                         [](const auto& param) { return std::string(param.param.name); });

// The built tardo answers --help in the language of its environment.
struct HelpCase {
    const char* name;
    const char* lang;
    // A piece of the help text in UTF-8; the output needs to contain it, not equal it.
    const char* expected;
};

void PrintTo(const HelpCase& helpCase, std::ostream* out)
{
    *out << helpCase.name;
}

class TardoHelp : public ::testing::TestWithParam<HelpCase> { };

TEST_P(TardoHelp, FollowsTheLocale)
{
    QProcess tardo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG, so a value set on the machine running the tests
    // would otherwise decide the language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
    // Lets the program start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tardo.setProcessEnvironment(environment);
    tardo.start(QStringLiteral(VELQUIN_BUILD_DIR "/bin/tardo"), {QStringLiteral("--help")});
    ASSERT_TRUE(tardo.waitForFinished(30000));
    EXPECT_EQ(tardo.exitCode(), 0);
    const QString out = QString::fromUtf8(tardo.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QString::fromUtf8(GetParam().expected))) << out.toStdString();
    // The case name decides what is expected here: renaming "English" would turn the expectation
    // round for that row.
    EXPECT_EQ(hasJapanese(out), std::string_view(GetParam().name) != "English") << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, TardoHelp,
                         ::testing::Values(HelpCase{"English", "en_US.UTF-8", "Display this help and exit"},
                                           HelpCase{"C", "C.UTF-8", "この説明を表示して終わる"},
                                           HelpCase{"Japanese", "ja_JP.UTF-8", "この説明を表示して終わる"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A message of the core reads the same in the window and from tardo-macro,
// in either language: a user.reg that cannot be read, opened as the
// recorded macro.
struct CoreMessageCase {
    // The window uses the language field and the tool uses lang. The test does not derive one from
    // the other, so each row must keep them in agreement.
    const char* name;
    const char* lang;
    Language language;
};

void PrintTo(const CoreMessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class CoreMessage : public LanguageFixture, public ::testing::WithParamInterface<CoreMessageCase> { };

TEST_P(CoreMessage, IsTheSameInTheWindowAndTheTool)
{
    test::ScratchDir dir;
    const std::filesystem::path registry = dir / "user.reg";
    // "zz" is not a pair of hex digits, which makes the file unreadable as a registry and brings
    // up the message under test.
    test::WriteFile(registry, "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=hex:zz\n");
    // Set in this process, so the window sees it, and the tool inherits it because
    // systemEnvironment() is called while the scope is alive.
    const test::EnvScope chosen("VELQUIN_REGISTRY", registry.c_str());

    ASSERT_TRUE(ApplyLanguage(GetParam().language));
    action("mmmRecOpen")->trigger();
    ASSERT_NE(m_dialogs.lastCall(), nullptr);
    const QString shown = m_dialogs.lastCall()->text;
    EXPECT_TRUE(shown.contains(QString::fromStdString(registry.string()))) << shown.toStdString();

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(VELQUIN_BUILD_DIR "/bin/tardo-macro"),
               {QStringLiteral("recorded"), QStringLiteral("show")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    // The whole error output is compared, so besides a different wording any extra line from the
    // tool also fails.
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()), QStringLiteral("tardo-macro: ") + shown + u'\n');
    // The comparison above would also pass if both programs spoke the same wrong language; this
    // check rules that out.
    EXPECT_EQ(hasJapanese(shown), GetParam().language == Language::Japanese) << shown.toStdString();
}

// The "C" row expects Japanese from both sides, since English is used only when the locale asks
// for it.
INSTANTIATE_TEST_SUITE_P(Languages, CoreMessage,
                         ::testing::Values(CoreMessageCase{"English", "en_US.UTF-8", Language::English},
                                           CoreMessageCase{"Japanese", "ja_JP.UTF-8", Language::Japanese},
                                           CoreMessageCase{"C", "C.UTF-8", Language::Japanese}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace velquin::test
