// Opening, inserting and saving macro files, the recorded macro, the import
// of v2 files, the file named at start-up and dropped files, all through the
// scripted dialog seam on files the tests write.
#include "support/ScratchDir.h"
#include "support/WholeMacro.h"
#include "ui/TForm1.h"

#include "platform/RegistryStore.h"
#include "platform/Settings.h"
#include "storage/RecordedMacro.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace velquin {
namespace {

using CallKind = ScriptedDialogs::CallKind;

const QString kMissing = QStringLiteral("このファイルは存在しません。");
const QString kUnusable = QStringLiteral("このファイルは開けません。");
const QString kOpenQuestion = QStringLiteral(
    "選択したファイルを開くと、現在開いている命令リストデータは\r\n失われますがよろしいですか？");
const QString kInsertQuestion = QStringLiteral(
    "命令リストの選択項目の位置に、選択したファイルの\r\nクイックマクロデータを追加挿入しますか？");
const QString kNotRecorded = QStringLiteral("クイックマクロが記録されていません。");
const QString kWrongType = QStringLiteral("'QuickMacro' のデータ型が不正です");
const QString kOpenRecordedQuestion = QStringLiteral("EmEditor記録のクイックマクロデータから開こうとしています。\r\n"
                                                     "現在開いている命令リストのデータは失われますがよろしいですか？");
const QString kInsertRecordedQuestion = QStringLiteral(
    "命令リストの選択項目の位置に、EmEditor記録の\r\nクイックマクロデータを追加挿入しますか？");
const QString kSaveRecordedQuestion = QStringLiteral(
    "EmEditor記録のクイックマクロデータとして\r\n保存してよろしいですか？");
const QString kImportQuestion = QStringLiteral("選択したファイルをインポートしますか？\r\n"
                                               "インポートされたクイックマクロデータの動作は補償できません。\r\n"
                                               "なお、現在開いている命令リストデータは失われます。");

const QByteArray kEq3Header("EQ3\0", 4);
const QByteArray kEqmHeader("QMD\0\x01", 5);

// The 14-byte file of `start`, `cmdid EEID_FILE_NEW`, `put "a"`.
const QByteArray kExampleFile = QByteArray::fromHex("4551330002000100001002006100");
const QStringList kExampleLines = {"start", "cmdid EEID_FILE_NEW", "put \"a\""};

QByteArray units(std::initializer_list<std::uint16_t> values)
{
    QByteArray bytes;
    for (std::uint16_t value : values) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>(value >> 8));
    }
    return bytes;
}

QByteArray eq3(std::initializer_list<std::uint16_t> image)
{
    return kEq3Header + units(image);
}

std::vector<std::string> longInputLines(int count)
{
    // Each line stores 1002 units: the code, 1000 characters, the terminator.
    return std::vector<std::string>(static_cast<std::size_t>(count), "input \"" + std::string(1000, 'a') + "\"");
}

class TForm1FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_temp.filePath(QStringLiteral("config"))));
        qputenv("VELQUIN_REGISTRY", QFile::encodeName(registryFile()));
        ASSERT_TRUE(QDir(m_temp.qPath()).mkpath(QStringLiteral("macros")));
    }

    void TearDown() override
    {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("VELQUIN_REGISTRY");
    }

    // A window as start-up leaves it, shown; the calls made while it was
    // created (before it was shown) are counted in m_callsBeforeShow.
    std::unique_ptr<TForm1> makeWindow(const QString& argument = QString())
    {
        auto window = std::make_unique<TForm1>(argument);
        m_callsBeforeShow = m_dialogs.calls().size();
        window->show();
        return window;
    }

    QString macroPath(const QString& name) const { return m_temp.filePath(QStringLiteral("macros/") + name); }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = macroPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString registryFile() const { return m_temp.filePath(QStringLiteral("user.reg")); }
    std::filesystem::path settingsFile() const
    {
        return QFile::encodeName(m_temp.filePath(QStringLiteral("config/velquin/Tardo.ini"))).toStdString();
    }
    std::string storedFolder() const { return ReadSettings(settingsFile()).dialogPath; }
    std::string macrosFolder() const { return QFile::encodeName(macroPath({})).toStdString(); }

    static void setLines(TForm1& window, const QStringList& lines, int selected = 0)
    {
        std::vector<std::string> macro{std::string(kStartLine)};
        for (qsizetype i = 1; i < lines.size(); ++i)
            macro.push_back(lines[i].toStdString());
        window.listModel().reset(std::move(macro), selected);
        window.ShowCurrentLine();
    }

    static void trigger(TForm1& window, const char* action)
    {
        auto* item = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
    }

    static QStringList lines(const TForm1& window) { return window.listModel().lineTexts(); }

    // The one message of a refusal: a warning, and nothing asked.
    void expectOnlyWarning(const QString& text, std::size_t from = 0) const
    {
        const auto& calls = m_dialogs.calls();
        std::size_t tells = 0;
        for (std::size_t i = from; i < static_cast<std::size_t>(calls.size()); ++i) {
            const auto& call = calls[static_cast<qsizetype>(i)];
            EXPECT_NE(call.kind, CallKind::Ask) << call.text.toStdString();
            if (call.kind == CallKind::Tell) {
                ++tells;
                EXPECT_EQ(call.text, text);
                EXPECT_EQ(call.icon, MessageIcon::Warning);
            }
        }
        EXPECT_EQ(tells, 1u);
    }

    const ScriptedDialogs::Call& call(qsizetype index) const { return m_dialogs.calls().at(index); }

    test::ScratchDir m_temp;
    ScriptedDialogs m_dialogs;
    std::size_t m_callsBeforeShow = 0;
};

// --- Opening and inserting files ---------------------------------------------

struct RefusedFile {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    bool create;
    QString message;
};

void PrintTo(const RefusedFile& c, std::ostream* out)
{
    *out << c.name;
}

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

class RefusedEq3Test : public TForm1FilesTest, public ::testing::WithParamInterface<RefusedFile> { };

TEST_P(RefusedEq3Test, OpenAndInsertRefuseWithTheirMessageAndChangeNothing)
{
    const RefusedFile& c = GetParam();
    const QString path = c.create ? writeFile(QString::fromUtf8(c.fileName), c.bytes)
                                  : macroPath(QString::fromUtf8(c.fileName));
    auto window = makeWindow();
    const QStringList before = {"start", "put \"x\"", "cmdid EEID_FILE_NEW"};
    setLines(*window, before, 2);
    const FileDialogRequest save1 = window->fileDialogs().save1Request();

    for (const char* command : {"mmmOpen", "mmmInsFile"}) {
        SCOPED_TRACE(command);
        m_dialogs.clearCalls();
        m_dialogs.queueFileName(path);
        trigger(*window, command);
        expectOnlyWarning(c.message);
        EXPECT_EQ(lines(*window), before);
        EXPECT_EQ(window->listModel().selected(), 2);
        EXPECT_EQ(window->fileDialogs().save1Request().folder, save1.folder);
        EXPECT_EQ(window->fileDialogs().save1Request().fileName, save1.fileName);
        EXPECT_TRUE(storedFolder().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedEq3Test,
    ::testing::Values(RefusedFile{"Missing", "gone.eq3", {}, false, kMissing},
                      RefusedFile{"Empty", "empty.eq3", {}, true, kUnusable},
                      RefusedFile{"TooLarge", "big.eq3", kEq3Header + QByteArray(65532, '\x02'), true, kUnusable},
                      RefusedFile{"TextExtension", "m.txt", kExampleFile, true, kUnusable},
                      RefusedFile{"BackupExtension", "macro.eq3.bak", kExampleFile, true, kUnusable},
                      RefusedFile{"NoExtension", "macro", kExampleFile, true, kUnusable},
                      RefusedFile{"FifthByteOne", "v1.eq3", QByteArray::fromHex("455133000100"), true, kUnusable},
                      RefusedFile{"HeaderOnly", "short.eq3", kEq3Header, true, kUnusable},
                      RefusedFile{"V2Header", "v2.eq3", kEqmHeader + "\x02\x41", true, kUnusable}),
    caseName<RefusedFile>);

TEST_F(TForm1FilesTest, FolderNamedLikeAMacroIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(macroPath(QStringLiteral("dir.eq3"))));
    auto window = makeWindow();
    m_dialogs.queueFileName(macroPath(QStringLiteral("dir.eq3")));
    trigger(*window, "mmmOpen");
    expectOnlyWarning(kUnusable);
}

struct AcceptedFile {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    QStringList lines;
};

void PrintTo(const AcceptedFile& c, std::ostream* out)
{
    *out << c.name;
}

class AcceptedEq3Test : public TForm1FilesTest, public ::testing::WithParamInterface<AcceptedFile> { };

TEST_P(AcceptedEq3Test, OpensWithoutAQuestionOverStartAlone)
{
    const AcceptedFile& c = GetParam();
    const QString path = writeFile(QString::fromUtf8(c.fileName), c.bytes);
    auto window = makeWindow();
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmOpen");

    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lines(*window), c.lines);
    EXPECT_EQ(window->listModel().selected(), 0);
}

// 65535 bytes: header, marker, skipped zero units, `put "a"`, one odd byte.
QByteArray largestFile()
{
    QByteArray bytes = kEq3Header + units({2});
    bytes += QByteArray(2 * (32765 - 3), '\0');
    bytes += units({2, 0x61});
    bytes += '\x07';
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AcceptedEq3Test,
    ::testing::Values(
        AcceptedFile{"Example", "a.eq3", kExampleFile, kExampleLines},
        AcceptedFile{"MixedCaseExtension", "macro.Eq3", kExampleFile, kExampleLines},
        AcceptedFile{"HeaderAndMarkerOnly", "six.eq3", QByteArray::fromHex("455133000200"), {"start"}},
        AcceptedFile{"SixthByteNotZero", "m6.eq3", QByteArray::fromHex("45513300027702004100"), {"start", "put \"A\""}},
        AcceptedFile{"OddSizeIgnoresLastByte", "odd.eq3", eq3({2, 2, 0x62}) + '\x03', {"start", "put \"b\""}},
        AcceptedFile{"Largest", "largest.eq3", largestFile(), {"start", "put \"a\""}},
        AcceptedFile{"Japanese",
                     "日本語.eq3",
                     eq3({2, 3, 0x30A2, 0x30EB, 0, 4, 0x6F22, 0, 1, 0, 0, 0, 0, 1}),
                     {"start", "input \"アル\"", "find \"漢\" 1 0 0 0 0 1"}}),
    caseName<AcceptedFile>);

TEST_F(TForm1FilesTest, OpeningOverALongerListAsksAndNoKeepsEverything)
{
    const QString path = writeFile(QStringLiteral("a.eq3"), kExampleFile);
    auto window = makeWindow();
    const QStringList before = {"start", "input \"keep\""};
    setLines(*window, before, 1);

    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmOpen");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kOpenQuestion});
    EXPECT_EQ(lines(*window), before);
    EXPECT_EQ(window->listModel().selected(), 1);
    EXPECT_TRUE(window->fileDialogs().save1Request().fileName.isEmpty());
    EXPECT_TRUE(storedFolder().empty());

    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmOpen");
    EXPECT_EQ(lines(*window), kExampleLines);
    EXPECT_EQ(window->listModel().selected(), 0);
    EXPECT_TRUE(window->findChild<QFrame*>(QStringLiteral("PnlNone"))->isVisible());
}

TEST_F(TForm1FilesTest, CancellingTheOpenDialogChangesNothing)
{
    auto window = makeWindow();
    setLines(*window, {"start", "put \"x\""});
    for (const char* command : {"mmmOpen", "mmmInsFile", "mmmEqmToEq3"}) {
        m_dialogs.queueFileName(QString());
        trigger(*window, command);
    }
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
    EXPECT_EQ(lines(*window), (QStringList{"start", "put \"x\""}));
}

TEST_F(TForm1FilesTest, InsertingAlwaysAsksAndSelectsTheFirstInsertedLine)
{
    const QString path = writeFile(QStringLiteral("three.eq3"), eq3({2, 1, 4096, 2, 0x61, 3, 0x62, 0}));
    auto window = makeWindow();
    const QStringList before = {"start", "put \"x\"", "put \"y\""};
    setLines(*window, before, 1);

    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmInsFile");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kInsertQuestion});
    EXPECT_EQ(lines(*window), before);
    EXPECT_EQ(window->listModel().selected(), 1);

    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmInsFile");
    EXPECT_EQ(lines(*window),
              (QStringList{"start", "put \"x\"", "cmdid EEID_FILE_NEW", "put \"a\"", "input \"b\"", "put \"y\""}));
    EXPECT_EQ(window->listModel().selected(), 2);
    EXPECT_TRUE(window->findChild<QFrame*>(QStringLiteral("PnlCmd"))->isVisible());
    EXPECT_EQ(window->shownIndex(), 2);
}

TEST_F(TForm1FilesTest, InsertingIntoStartAloneStillAsks)
{
    const QString path = writeFile(QStringLiteral("a.eq3"), kExampleFile);
    auto window = makeWindow();
    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmInsFile");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kInsertQuestion});
    EXPECT_EQ(lines(*window), kExampleLines);
    EXPECT_EQ(window->listModel().selected(), 1);
}

TEST_F(TForm1FilesTest, InsertingAnImageWithoutRecordsLeavesTheSelection)
{
    const QString path = writeFile(QStringLiteral("empty.eq3"), eq3({2}));
    auto window = makeWindow();
    setLines(*window, {"start", "put \"x\"", "put \"y\""}, 2);
    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmInsFile");
    EXPECT_EQ(lines(*window), (QStringList{"start", "put \"x\"", "put \"y\""}));
    EXPECT_EQ(window->listModel().selected(), 2);
    // An inserted file is remembered even when it held nothing.
    EXPECT_EQ(window->fileDialogs().save1Request().fileName, QStringLiteral("empty.eq3"));
    EXPECT_EQ(storedFolder(), macrosFolder());
}

// --- What the dialogs remember --------------------------------------------------

TEST_F(TForm1FilesTest, DialogsFollowTheLastMacroFile)
{
    const QString opened = writeFile(QStringLiteral("a.eq3"), kExampleFile);
    const QString imported = writeFile(QStringLiteral("old.eqm"), kEqmHeader + "\x02\x41");
    const QString otherFolder = m_temp.filePath(QStringLiteral("out/"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    auto window = makeWindow();

    // Opening: Save1 offers the same file, every dialog starts in its folder.
    m_dialogs.queueFileName(opened);
    trigger(*window, "mmmOpen");
    EXPECT_EQ(storedFolder(), macrosFolder());
    m_dialogs.clearCalls();
    m_dialogs.queueFileName(QString());
    trigger(*window, "mmmSave");
    ASSERT_EQ(call(0).kind, CallKind::SaveFile);
    EXPECT_EQ(call(0).request.folder, macroPath({}));
    EXPECT_EQ(call(0).request.fileName, QStringLiteral("a.eq3"));
    EXPECT_EQ(call(0).request.filter, QStringLiteral("クイックマクロデータ(*.eq3)"));
    EXPECT_EQ(call(0).request.defaultSuffix, QStringLiteral("eq3"));
    EXPECT_TRUE(call(0).request.confirmOverwrite);
    EXPECT_TRUE(window->fileDialogs().open1Request().fileName.isEmpty());
    EXPECT_EQ(window->fileDialogs().open2Request().folder, macroPath({}));

    // Saving elsewhere: Open1 proposes the saved file, Open2 nothing.
    m_dialogs.clearCalls();
    m_dialogs.queueFileName(otherFolder + QStringLiteral("b.eq3"));
    trigger(*window, "mmmSave");
    EXPECT_EQ(storedFolder(), QFile::encodeName(otherFolder).toStdString());
    m_dialogs.queueFileName(QString());
    trigger(*window, "mmmOpen");
    EXPECT_EQ(m_dialogs.calls().last().request.folder, otherFolder);
    EXPECT_EQ(m_dialogs.calls().last().request.fileName, QStringLiteral("b.eq3"));
    EXPECT_EQ(m_dialogs.calls().last().request.filter, QStringLiteral("クイックマクロデータ (*.eq3)"));
    m_dialogs.queueFileName(QString());
    trigger(*window, "mmmEqmToEq3");
    EXPECT_EQ(m_dialogs.calls().last().request.folder, otherFolder);
    EXPECT_TRUE(m_dialogs.calls().last().request.fileName.isEmpty());
    EXPECT_EQ(m_dialogs.calls().last().request.filter,
              QStringLiteral("EmEditor v2 形式のクイックマクロデータ (*.eqm)"));

    // Importing: the *.eq3 dialogs start in its folder and propose no name.
    m_dialogs.queueFileName(imported);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmEqmToEq3");
    EXPECT_EQ(storedFolder(), macrosFolder());
    for (const FileDialogRequest& request :
         {window->fileDialogs().open1Request(), window->fileDialogs().save1Request()}) {
        EXPECT_EQ(request.folder, macroPath({}));
        EXPECT_TRUE(request.fileName.isEmpty());
    }
    EXPECT_EQ(window->fileDialogs().open2Request().folder, macroPath({}));
}

TEST_F(TForm1FilesTest, StoredFolderIsWhereTheDialogsStartNextTime)
{
    const QString path = writeFile(QStringLiteral("a.eq3"), kExampleFile);
    {
        auto window = makeWindow();
        m_dialogs.queueFileName(path);
        trigger(*window, "mmmOpen");
    }
    auto window = makeWindow();
    for (const FileDialogRequest& request : {window->fileDialogs().open1Request(), window->fileDialogs().open2Request(),
                                             window->fileDialogs().save1Request()}) {
        EXPECT_EQ(request.folder, macroPath({}));
        EXPECT_TRUE(request.fileName.isEmpty());
    }
}

// --- Saving ---------------------------------------------------------------------------

TEST_F(TForm1FilesTest, SavingWritesTheFileBytes)
{
    auto window = makeWindow();
    setLines(*window, kExampleLines);
    const QString path = macroPath(QStringLiteral("new.eq3"));
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmSave");
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(readFile(path).toHex(), kExampleFile.toHex());
    EXPECT_EQ(lines(*window), kExampleLines); // saving never changes the list
}

TEST_F(TForm1FilesTest, SavingReplacesAnExistingFileWhole)
{
    const QString path = writeFile(QStringLiteral("old.eq3"), kEq3Header + QByteArray(500, '\x02'));
    auto window = makeWindow();
    setLines(*window, {"start", "foo bar"});
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmSave");
    EXPECT_EQ(readFile(path).toHex(), QByteArray("455133000200"));
}

TEST_F(TForm1FilesTest, SavedFileOpensAgainAsTheSameList)
{
    const QStringList macro = {"start",
                               "cmdid EEID_SHIFT_END",
                               "put \"\\t\"",
                               "input \"こんにちは\\r\\n世界\"",
                               "find \"検索\" 1 0 1 0 0 1",
                               "rep \"a\" \"\" 1 1 0",
                               "repal \"\\\"\" \"\\\\\" 0 0 1 1",
                               "conv 1 0 0 0 0 0 2"};
    auto window = makeWindow();
    setLines(*window, macro);
    const QString path = macroPath(QStringLiteral("round.eq3"));
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmSave");

    setLines(*window, {"start"});
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmOpen");
    EXPECT_EQ(lines(*window), macro);
}

TEST_F(TForm1FilesTest, FirstFaultyLineIsSelectedShownFocusedAndReported)
{
    auto window = makeWindow();
    setLines(*window, {"start", "put \"a\"", "Cmdid 0", "input \"\""}, 1);
    trigger(*window, "mmmSave");

    EXPECT_EQ(m_dialogs.messages(),
              QStringList{QStringLiteral("【cmdid】命令のエラー\r\n\r\nコマンドIDの設定が正しくありません。")});
    EXPECT_EQ(call(0).icon, MessageIcon::Warning);
    EXPECT_EQ(window->listModel().selected(), 2);
    EXPECT_TRUE(window->findChild<QFrame*>(QStringLiteral("PnlCmd"))->isVisible());
    EXPECT_EQ(window->focusWidget(), window->findChild<QLineEdit*>(QStringLiteral("EditCmd")));
    EXPECT_EQ(m_dialogs.pendingFileNames(), 0u);
    for (const auto& c : m_dialogs.calls())
        EXPECT_NE(c.kind, CallKind::SaveFile);
}

TEST_F(TForm1FilesTest, FaultStopsSavingAsTheRecordedMacroToo)
{
    auto window = makeWindow();
    setLines(*window, {"start", "Find \"\" 1 0 0 0 0 0"});
    trigger(*window, "mmmRecSave");
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{QStringLiteral("【find】命令のエラー\r\n\r\n検索文字列の入力がされていません。")});
    EXPECT_FALSE(QFile::exists(registryFile()));
}

TEST_F(TForm1FilesTest, BadHexDigitStopsWithoutMovingTheSelection)
{
    auto window = makeWindow();
    setLines(*window, {"start", "put \"a\"", "input \"\\xZZ41\""}, 1);
    trigger(*window, "mmmSave");
    ASSERT_EQ(m_dialogs.calls().size(), 1);
    EXPECT_EQ(call(0).kind, CallKind::Tell);
    EXPECT_EQ(call(0).text, QStringLiteral("'Z' は整数ではありません"));
    EXPECT_EQ(call(0).icon, MessageIcon::Error);
    EXPECT_EQ(window->listModel().selected(), 1);
}

TEST_F(TForm1FilesTest, FileThatCannotBeCreatedIsReportedWithItsPath)
{
    auto window = makeWindow();
    setLines(*window, kExampleLines);
    const QString path = m_temp.filePath(QStringLiteral("no/such/folder/m.eq3"));
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmSave");
    ASSERT_EQ(m_dialogs.messages().size(), 1);
    EXPECT_EQ(m_dialogs.messages().first(), QStringLiteral("ファイル %1 を作成できません").arg(path));
    EXPECT_EQ(call(1).icon, MessageIcon::Error);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TForm1FilesTest, FailedSaveLeavesTheOldFileAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    const QByteArray old = eq3({2, 2, 0x6F});
    const QString path = writeFile(QStringLiteral("kept.eq3"), old);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    auto window = makeWindow();
    setLines(*window, kExampleLines);
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmSave");
    EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("ファイル %1 を作成できません").arg(path)});
    EXPECT_EQ(readFile(path).toHex(), old.toHex());
}

TEST_F(TForm1FilesTest, CancellingTheSaveDialogWritesNothing)
{
    auto window = makeWindow();
    setLines(*window, kExampleLines);
    m_dialogs.queueFileName(QString());
    trigger(*window, "mmmSave");
    EXPECT_TRUE(storedFolder().empty());
    EXPECT_TRUE(QDir(macroPath({})).isEmpty());
}

// Lines past the 65000-unit mark would be lost: the user decides.
TEST_F(TForm1FilesTest, LinesPastTheMarkAreNamedBeforeStoring)
{
    auto window = makeWindow();
    std::vector<std::string> rest = longInputLines(70);
    window->listModel().reset(test::WithStart(rest), 0);
    window->ShowCurrentLine();
    // 65 lines of 1002 units bring the image to 65131 units; lines 66 to 70
    // (list rows 67 to 71) would be left out.
    const QString leftOut = QStringLiteral("クイックマクロデータの容量を超えるため、命令リストの 67 行目\r\n"
                                           "「input \"%1…」から最後までの 5 行は保存されません。\r\n"
                                           "このまま保存してよろしいですか？")
                                .arg(QString(33, u'a'));

    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmRecSave");
    EXPECT_EQ(m_dialogs.messages(), QStringList{leftOut});
    EXPECT_FALSE(QFile::exists(registryFile()));

    m_dialogs.clearCalls();
    m_dialogs.queueAnswer(true);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmRecSave");
    EXPECT_EQ(m_dialogs.messages(), (QStringList{leftOut, kSaveRecordedQuestion}));
    RegistryStore store(QFile::encodeName(registryFile()).toStdString());
    EXPECT_EQ(ReadRecordedMacro(store).size(), 1u + 65u * 1002u);
}

TEST_F(TForm1FilesTest, QuotedLeftOutLineNeverEndsInHalfACharacter)
{
    auto window = makeWindow();
    std::vector<std::string> rest = longInputLines(66);
    // The first line left out has a character beyond U+FFFF where the quote
    // is cut.
    rest.back() = "input \"" + std::string(32, 'a') + "\xF0\x9F\x98\x80" + std::string(20, 'b') + "\"";
    window->listModel().reset(test::WithStart(rest), 0);
    window->ShowCurrentLine();
    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmRecSave");
    ASSERT_EQ(m_dialogs.messages().size(), 1);
    EXPECT_TRUE(m_dialogs.messages().first().contains(QStringLiteral("「input \"%1…」").arg(QString(32, u'a'))))
        << m_dialogs.messages().first().toStdString();
}

TEST_F(TForm1FilesTest, FileTooLargeToOpenAgainIsSavedOnlyOnYes)
{
    auto window = makeWindow();
    window->listModel().reset(test::WithStart(longInputLines(33)), 0);
    window->ShowCurrentLine();
    // 1 + 33 * 1002 units: a file of 66138 bytes.
    const QString tooLarge = QStringLiteral("保存するファイルの大きさが 65535 バイトを超えるため（66138 バイト）、\r\n"
                                            "このファイルは開くことも追加挿入することもできなくなります。\r\n"
                                            "このまま保存してよろしいですか？");
    const QString path = macroPath(QStringLiteral("large.eq3"));

    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmSave");
    EXPECT_EQ(m_dialogs.messages(), QStringList{tooLarge});
    EXPECT_EQ(m_dialogs.calls().size(), 1); // no save dialog

    m_dialogs.clearCalls();
    m_dialogs.queueAnswer(true);
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmSave");
    EXPECT_EQ(readFile(path).size(), 66138);

    // The recorded macro has no such limit and asks only its own question.
    m_dialogs.clearCalls();
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmRecSave");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kSaveRecordedQuestion});
}

// --- The recorded macro ---------------------------------------------------------------

TEST_F(TForm1FilesTest, RecordedMacroRoundTripThroughTheRegistryFile)
{
    auto window = makeWindow();
    setLines(*window, kExampleLines);

    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmRecSave");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kSaveRecordedQuestion});
    EXPECT_FALSE(QFile::exists(registryFile()));

    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmRecSave");
    RegistryStore store(QFile::encodeName(registryFile()).toStdString());
    const auto value = store.readValue(kQuickMacroKey, kQuickMacroValue);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, REG_BINARY);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(value->data.data()), static_cast<qsizetype>(value->data.size()))
                  .toHex(),
              kExampleFile.mid(4).toHex());

    // Opening it over the longer list asks; inserting always asks.
    m_dialogs.clearCalls();
    setLines(*window, {"start", "put \"z\""}, 1);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmRecOpen");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kOpenRecordedQuestion});
    EXPECT_EQ(lines(*window), kExampleLines);
    EXPECT_EQ(window->listModel().selected(), 0);

    m_dialogs.clearCalls();
    window->selectLine(1);
    window->ShowCurrentLine();
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmInsReg");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kInsertRecordedQuestion});
    EXPECT_EQ(lines(*window),
              (QStringList{"start", "cmdid EEID_FILE_NEW", "cmdid EEID_FILE_NEW", "put \"a\"", "put \"a\""}));
    EXPECT_EQ(window->listModel().selected(), 2);

    // Reading the recorded macro never touches the dialogs or the settings.
    EXPECT_TRUE(storedFolder().empty());
    EXPECT_TRUE(window->fileDialogs().save1Request().fileName.isEmpty());
}

// No to the question before opening or inserting the recorded macro: the
// list, its selection and the registry file stay as they were.
TEST_F(TForm1FilesTest, NoToARecordedMacroQuestionKeepsTheList)
{
    RegistryStore store(QFile::encodeName(registryFile()).toStdString());
    WriteRecordedMacro(store, std::vector<std::uint16_t>{2, 2, 0x41});
    const QByteArray registry = readFile(registryFile());
    auto window = makeWindow();
    const QStringList before{"start", "put \"x\"", "put \"y\""};
    setLines(*window, before, 1);
    for (const auto& [command, question] :
         {std::pair{"mmmRecOpen", kOpenRecordedQuestion}, std::pair{"mmmInsReg", kInsertRecordedQuestion}}) {
        SCOPED_TRACE(command);
        m_dialogs.clearCalls();
        m_dialogs.queueAnswer(false);
        trigger(*window, command);
        EXPECT_EQ(m_dialogs.messages(), QStringList{question});
        EXPECT_EQ(lines(*window), before);
        EXPECT_EQ(window->listModel().selected(), 1);
    }
    EXPECT_EQ(readFile(registryFile()), registry);
}

TEST_F(TForm1FilesTest, RecordedMacroOverStartAloneOpensWithoutAQuestion)
{
    RegistryStore store(QFile::encodeName(registryFile()).toStdString());
    WriteRecordedMacro(store, std::vector<std::uint16_t>{2, 2, 0x41});
    auto window = makeWindow();
    trigger(*window, "mmmRecOpen");
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
    EXPECT_EQ(lines(*window), (QStringList{"start", "put \"A\""}));
}

TEST_F(TForm1FilesTest, MissingRecordedMacroIsReportedBeforeAnyQuestion)
{
    auto window = makeWindow();
    setLines(*window, {"start", "put \"x\""});
    for (const char* command : {"mmmRecOpen", "mmmInsReg"}) {
        SCOPED_TRACE(command);
        m_dialogs.clearCalls();
        trigger(*window, command);
        expectOnlyWarning(kNotRecorded);
        EXPECT_EQ(lines(*window), (QStringList{"start", "put \"x\""}));
    }
    // Reading made the (empty) key.
    RegistryStore store(QFile::encodeName(registryFile()).toStdString());
    EXPECT_TRUE(store.keyExists(kQuickMacroKey));
}

TEST_F(TForm1FilesTest, RecordedMacroOfTheWrongTypeIsRefused)
{
    RegistryStore store(QFile::encodeName(registryFile()).toStdString());
    store.writeString(kQuickMacroKey, kQuickMacroValue, "text");
    auto window = makeWindow();
    setLines(*window, {"start", "put \"x\""});
    for (const char* command : {"mmmRecOpen", "mmmInsReg"}) {
        SCOPED_TRACE(command);
        m_dialogs.clearCalls();
        trigger(*window, command);
        ASSERT_EQ(m_dialogs.calls().size(), 1);
        EXPECT_EQ(call(0).text, kWrongType);
        EXPECT_EQ(call(0).icon, MessageIcon::Error);
        EXPECT_EQ(lines(*window), (QStringList{"start", "put \"x\""}));
    }
}

TEST_F(TForm1FilesTest, UnreadableRegistryFileIsReportedAndKept)
{
    const QByteArray damaged("not a registry file\n");
    {
        QFile file(registryFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    auto window = makeWindow();
    setLines(*window, kExampleLines);
    trigger(*window, "mmmRecOpen");
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmRecSave");
    const auto& calls = m_dialogs.calls();
    ASSERT_EQ(calls.size(), 3); // error, question, error
    EXPECT_EQ(calls[0].icon, MessageIcon::Error);
    EXPECT_EQ(calls[2].icon, MessageIcon::Error);
    EXPECT_EQ(readFile(registryFile()), damaged);
    EXPECT_EQ(lines(*window), kExampleLines);
}

// --- Import of v2 files -----------------------------------------------------------------

class RefusedEqmTest : public TForm1FilesTest, public ::testing::WithParamInterface<RefusedFile> { };

TEST_P(RefusedEqmTest, ImportRefusesWithItsMessageAndChangesNothing)
{
    const RefusedFile& c = GetParam();
    const QString path = c.create ? writeFile(QString::fromUtf8(c.fileName), c.bytes)
                                  : macroPath(QString::fromUtf8(c.fileName));
    auto window = makeWindow();
    const QStringList before = {"start", "put \"x\""};
    setLines(*window, before, 1);
    m_dialogs.queueFileName(path);
    trigger(*window, "mmmEqmToEq3");
    expectOnlyWarning(c.message);
    EXPECT_EQ(lines(*window), before);
    EXPECT_TRUE(window->fileDialogs().open2Request().folder.isEmpty());
    EXPECT_TRUE(storedFolder().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedEqmTest,
    ::testing::Values(RefusedFile{"Missing", "gone.eqm", {}, false, kMissing},
                      RefusedFile{"Empty", "empty.eqm", {}, true, kUnusable},
                      RefusedFile{"TooLarge", "big.eqm", kEqmHeader + QByteArray(65531, '\x09'), true, kUnusable},
                      RefusedFile{"TextExtension", "m.txt", kEqmHeader + "\x02\x41", true, kUnusable},
                      RefusedFile{"MarkerTwo", "m2.eqm", QByteArray("QMD\0\x02", 5), true, kUnusable},
                      RefusedFile{"Eq3Letters", "e.eqm", QByteArray("EQ3\0\x01", 5), true, kUnusable},
                      RefusedFile{"FourBytes", "short.eqm", QByteArray("QMD\0", 4), true, kUnusable}),
    caseName<RefusedFile>);

TEST_F(TForm1FilesTest, ImportAsksAlwaysAndReplacesTheList)
{
    // cmdid EEID_SHIFT_END, put "A", a skipped type byte, find with a
    // Shift-JIS text, conv with mode 0xFF.
    const QByteArray records = QByteArray::fromHex("01278002410904") + QByteArray("\x83\x41\x22", 3)
        + QByteArray::fromHex("000100010700010100000000FF");
    const QString path = writeFile(QStringLiteral("MACRO.EQM"), kEqmHeader + records);
    auto window = makeWindow();
    const QStringList before = {"start", "put \"x\""};
    setLines(*window, before, 1);

    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(false);
    trigger(*window, "mmmEqmToEq3");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kImportQuestion});
    EXPECT_EQ(lines(*window), before);
    EXPECT_TRUE(storedFolder().empty());

    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmEqmToEq3");
    EXPECT_EQ(lines(*window),
              (QStringList{"start", "cmdid EEID_SHIFT_END", "put \"A\"", "find \"ア\\\"\" 1 0 1 0 0 0",
                           "conv 1 1 0 0 0 0 3"}));
    EXPECT_EQ(window->listModel().selected(), 0);
    EXPECT_EQ(storedFolder(), macrosFolder());
}

TEST_F(TForm1FilesTest, SmallestV2FileImportsAsStartAlone)
{
    const QString path = writeFile(QStringLiteral("macro.eqm"), kEqmHeader);
    auto window = makeWindow();
    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmEqmToEq3");
    EXPECT_EQ(m_dialogs.messages(), QStringList{kImportQuestion});
    EXPECT_EQ(lines(*window), QStringList{"start"});
}

TEST_F(TForm1FilesTest, LargestV2FileIsImported)
{
    const QString path = writeFile(QStringLiteral("largest.eqm"),
                                   kEqmHeader + QByteArray(65535 - 7, '\0') + "\x02\x42");
    auto window = makeWindow();
    m_dialogs.queueFileName(path);
    m_dialogs.queueAnswer(true);
    trigger(*window, "mmmEqmToEq3");
    EXPECT_EQ(lines(*window), (QStringList{"start", "put \"B\""}));
}

// --- Buttons and shortcuts ------------------------------------------------------------

TEST_F(TForm1FilesTest, MenuItemsCarryTheirShortcuts)
{
    auto window = makeWindow();
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"mmmOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mmmRecOpen", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mmmSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mmmRecSave", QKeySequence(Qt::CTRL | Qt::Key_E)},
    };
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(window->findChild<QAction*>(QString::fromLatin1(name))->shortcut(), keys) << name;
}

TEST_F(TForm1FilesTest, ToolButtonsRunTheirCommands)
{
    struct ButtonCase {
        const char* button;
        CallKind kind;
        QString textOrFilter;
    };
    const ButtonCase cases[] = {
        {"spbOpen", CallKind::OpenFile, QStringLiteral("クイックマクロデータ (*.eq3)")},
        {"spbIns", CallKind::OpenFile, QStringLiteral("クイックマクロデータ (*.eq3)")},
        {"spbSave", CallKind::SaveFile, QStringLiteral("クイックマクロデータ(*.eq3)")},
        {"spbRecOpen", CallKind::Tell, kNotRecorded},
        {"spbRegIns", CallKind::Tell, kNotRecorded},
        {"spbRecSave", CallKind::Ask, kSaveRecordedQuestion},
    };
    auto window = makeWindow();
    setLines(*window, kExampleLines);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        m_dialogs.clearCalls();
        auto* button = window->findChild<QToolButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_FALSE(m_dialogs.calls().isEmpty());
        EXPECT_EQ(call(0).kind, c.kind);
        if (c.kind == CallKind::OpenFile || c.kind == CallKind::SaveFile)
            EXPECT_EQ(call(0).request.filter, c.textOrFilter);
        else
            EXPECT_EQ(call(0).text, c.textOrFilter);
    }
}

TEST_F(TForm1FilesTest, CtrlOOpensTheOpenDialog)
{
    auto window = makeWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(m_dialogs.calls().size(), 1);
    EXPECT_EQ(call(0).kind, CallKind::OpenFile);
    EXPECT_EQ(call(0).request.filter, QStringLiteral("クイックマクロデータ (*.eq3)"));
}

// --- Start-up with an argument ------------------------------------------------------

TEST_F(TForm1FilesTest, StartupWithAMissingFileWarnsBeforeTheWindowShows)
{
    auto window = makeWindow(macroPath(QStringLiteral("none.eq3")));
    EXPECT_EQ(m_callsBeforeShow, 1u);
    expectOnlyWarning(kMissing);
    EXPECT_EQ(lines(*window), QStringList{"start"});
    EXPECT_TRUE(window->findChild<QFrame*>(QStringLiteral("PnlNone"))->isVisible());
}

TEST_F(TForm1FilesTest, StartupWithARefusedFileKeepsStartAlone)
{
    const QString path = writeFile(QStringLiteral("macro.txt"), kExampleFile);
    auto window = makeWindow(path);
    EXPECT_EQ(m_callsBeforeShow, 1u);
    expectOnlyWarning(kUnusable);
    EXPECT_EQ(lines(*window), QStringList{"start"});
    EXPECT_TRUE(storedFolder().empty());
}

TEST_F(TForm1FilesTest, StartupWithAFolderEndingInASlashIsRefused)
{
    auto window = makeWindow(macroPath({}));
    expectOnlyWarning(kUnusable);
    EXPECT_EQ(lines(*window), QStringList{"start"});
}

TEST_F(TForm1FilesTest, StartupOpensTheFileInItsStoredCase)
{
    writeFile(QStringLiteral("Macro.eq3"), kExampleFile);
    auto window = makeWindow(macroPath(QStringLiteral("MACRO.EQ3")));
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_EQ(lines(*window), kExampleLines);
    EXPECT_EQ(window->listModel().selected(), 0);
    EXPECT_EQ(storedFolder(), macrosFolder());
    EXPECT_EQ(window->fileDialogs().save1Request().fileName, QStringLiteral("Macro.eq3"));
}

TEST_F(TForm1FilesTest, StartupMakesARelativeArgumentAbsolute)
{
    writeFile(QStringLiteral("rel.eq3"), kExampleFile);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(macroPath({})));
    auto window = makeWindow(QStringLiteral("rel.eq3"));
    QDir::setCurrent(before);
    EXPECT_EQ(lines(*window), kExampleLines);
    EXPECT_EQ(window->fileDialogs().save1Request().folder,
              QFile::decodeName(QByteArray::fromStdString(macrosFolder())));
}

TEST_F(TForm1FilesTest, StartupImportsAnOldMacroFileWithoutAQuestion)
{
    // The list holds start alone: there is nothing to lose, so nothing is asked.
    const QString path = writeFile(QStringLiteral("Old.EQM"), kEqmHeader + "\x02\x41");
    auto window = makeWindow(path);
    EXPECT_EQ(m_dialogs.messages(), QStringList{});
    EXPECT_EQ(lines(*window), (QStringList{"start", "put \"A\""}));
    EXPECT_EQ(storedFolder(), macrosFolder());
}

TEST_F(TForm1FilesTest, StartupWithARefusedOldMacroFileKeepsStartAlone)
{
    const QString path = writeFile(QStringLiteral("bad.eqm"), QByteArray("EQ3\0\x02\0", 6));
    auto window = makeWindow(path);
    expectOnlyWarning(kUnusable);
    EXPECT_EQ(lines(*window), QStringList{"start"});
    EXPECT_TRUE(storedFolder().empty());
}

// --- Dropped files ----------------------------------------------------------------------

class DropTest : public TForm1FilesTest {
protected:
    // Drags `path` over the window and drops it; returns whether the window
    // took the drag.
    static bool dropFile(TForm1& window, const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(20, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(20, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        return drop.isAccepted();
    }

    bool waitForCalls(qsizetype count) const
    {
        return QTest::qWaitFor([&] { return m_dialogs.calls().size() >= count; }, 10000);
    }
};

TEST_F(DropTest, DroppedMacroFileOpensAsTheMenuCommandWould)
{
    const QString path = writeFile(QStringLiteral("drop.eq3"), kExampleFile);
    auto window = makeWindow();
    EXPECT_TRUE(window->acceptDrops());
    setLines(*window, {"start", "put \"x\""});
    m_dialogs.queueAnswer(true);
    ASSERT_TRUE(dropFile(*window, path));
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(m_dialogs.messages(), QStringList{kOpenQuestion});
    EXPECT_EQ(lines(*window), kExampleLines);
    EXPECT_EQ(window->fileDialogs().save1Request().fileName, QStringLiteral("drop.eq3"));
}

TEST_F(DropTest, DroppedV2FileIsImported)
{
    const QString path = writeFile(QStringLiteral("drop.EQM"), kEqmHeader + "\x02\x41");
    auto window = makeWindow();
    m_dialogs.queueAnswer(true);
    ASSERT_TRUE(dropFile(*window, path));
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(m_dialogs.messages(), QStringList{kImportQuestion});
    EXPECT_EQ(lines(*window), (QStringList{"start", "put \"A\""}));
    EXPECT_TRUE(window->fileDialogs().save1Request().fileName.isEmpty());
}

TEST_F(DropTest, DroppedFileOfAnotherKindIsRefusedLikeOpening)
{
    const QString path = writeFile(QStringLiteral("notes.txt"), kExampleFile);
    auto window = makeWindow();
    ASSERT_TRUE(dropFile(*window, path));
    ASSERT_TRUE(waitForCalls(1));
    expectOnlyWarning(kUnusable);
    EXPECT_EQ(lines(*window), QStringList{"start"});
}

TEST_F(DropTest, DropIsNotTakenWhileItsCommandIsDisabled)
{
    const QString eq3Path = writeFile(QStringLiteral("drop.eq3"), kExampleFile);
    const QString eqmPath = writeFile(QStringLiteral("drop.eqm"), kEqmHeader + "\x02\x41");
    auto window = makeWindow();
    window->findChild<QAction*>(QStringLiteral("mmmOpen"))->setEnabled(false);
    window->findChild<QAction*>(QStringLiteral("mmmEqmToEq3"))->setEnabled(false);
    EXPECT_FALSE(dropFile(*window, eq3Path));
    EXPECT_FALSE(dropFile(*window, eqmPath));
    QTest::qWait(20);
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_EQ(lines(*window), QStringList{"start"});
}

TEST_F(DropTest, DropOfSomethingOtherThanALocalFileIsNotTaken)
{
    auto window = makeWindow();
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("https://example.org/a.eq3"))});
    QDragEnterEvent enter(QPoint(20, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QMimeData text;
    text.setText(QStringLiteral("put \"a\""));
    QDragEnterEvent enterText(QPoint(20, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enterText);
    EXPECT_FALSE(enterText.isAccepted());
}

} // namespace
} // namespace velquin
