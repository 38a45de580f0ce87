// Files and the recorded macro: opening, inserting and saving *.eq3 files,
// reading and writing the macro the host recorded, importing v2 *.eqm files,
// the file named on the command line and files dropped on the window.
#include "ui/TForm1.h"

#include "i18n/Messages.h"
#include "platform/LongPath.h"
#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "platform/SafeFile.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "storage/RecordedMacro.h"
#include "storage/V2Import.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace velquin {

namespace {

const char* const kOpenFileQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1", "選択したファイルを開くと、現在開いている命令リストデータは\r\n失われますがよろしいですか？");
const char* const kInsertFileQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1", "命令リストの選択項目の位置に、選択したファイルの\r\nクイックマクロデータを追加挿入しますか？");
const char* const kOpenRecordedQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1",
    "EmEditor記録のクイックマクロデータから開こうとしています。\r\n"
    "現在開いている命令リストのデータは失われますがよろしいですか？");
const char* const kInsertRecordedQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1", "命令リストの選択項目の位置に、EmEditor記録の\r\nクイックマクロデータを追加挿入しますか？");
const char* const kSaveRecordedQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1", "EmEditor記録のクイックマクロデータとして\r\n保存してよろしいですか？");

// Longest piece of a line quoted in a question.
constexpr qsizetype kQuotedLineLength = 40;

// The lines past the 65000-unit mark would be dropped from the stored image.
QString leftOutQuestion(const CommandListModel& list, int firstLeftOut)
{
    QString line = list.lineText(firstLeftOut);
    if (line.size() > kQuotedLineLength) {
        // Never half of a character beyond U+FFFF.
        const qsizetype cut = line.at(kQuotedLineLength - 1).isHighSurrogate() ? kQuotedLineLength - 1
                                                                               : kQuotedLineLength;
        line = line.left(cut) + QStringLiteral("…");
    }
    return TForm1::tr("クイックマクロデータの容量を超えるため、命令リストの %1 行目\r\n"
                      "「%2」から最後までの %n 行は保存されません。\r\n"
                      "このまま保存してよろしいですか？",
                      nullptr, list.count() - firstLeftOut)
        .arg(firstLeftOut + 1)
        .arg(line);
}

// A file above the size limit of opening could never be opened again.
QString tooLargeQuestion(std::size_t fileSize)
{
    return TForm1::tr("保存するファイルの大きさが %1 バイトを超えるため（%2 バイト）、\r\n"
                      "このファイルは開くことも追加挿入することもできなくなります。\r\n"
                      "このまま保存してよろしいですか？")
        .arg(kMacroFileMaxSize)
        .arg(fileSize);
}

// Messages of start-up come before the window is shown: they stand on their
// own, centred on the screen, rather than beside a window not yet placed.
QWidget* messageParent(TForm1* window)
{
    return window->isVisible() ? window : nullptr;
}

std::filesystem::path toFsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void TForm1::connectFileCommands()
{
    bindCommand({spbOpen, mmmOpen}, &TForm1::mmmOpenClick);
    bindCommand({spbRecOpen, mmmRecOpen}, &TForm1::mmmRecOpenClick);
    bindCommand({spbIns, mmmInsFile}, &TForm1::mmmInsFileClick);
    bindCommand({spbRegIns, mmmInsReg}, &TForm1::mmmInsRegClick);
    bindCommand({spbSave, mmmSave}, &TForm1::mmmSaveClick);
    bindCommand({spbRecSave, mmmRecSave}, &TForm1::mmmRecSaveClick);
    bindCommand({mmmEqmToEq3}, &TForm1::mmmEqmToEq3Click);
    setAcceptDrops(true);
}

// --- Opening and inserting *.eq3 files ---------------------------------------

void TForm1::mmmOpenClick()
{
    const QString path = dialogs().openFileName(this, m_fileDialogs.open1Request());
    if (!path.isEmpty())
        OpenMacroFile(path);
}

void TForm1::OpenMacroFile(const QString& path)
{
    // The file is read whole by its checks, so what is asked about is what
    // gets decoded.
    const auto file = ReadEq3File(toFsPath(path));
    if (!file) {
        dialogs().tell(messageParent(this), fromUtf8(file.refusal), MessageIcon::Warning);
        return;
    }
    if (!m_list->list().holdsOnlyStart() && !dialogs().ask(messageParent(this), tr(kOpenFileQuestion)))
        return;
    replaceListWith(DecodeImage(file.image));
    // The folder and the recent file go to the settings file in one write.
    m_settings.dialogPath = path.toStdString();
    m_fileDialogs.rememberOpenedFile(path);
    rememberRecentFile(path);
}

void TForm1::mmmInsFileClick()
{
    const QString path = dialogs().openFileName(this, m_fileDialogs.open1Request());
    if (path.isEmpty())
        return;
    const auto file = ReadEq3File(toFsPath(path));
    if (!file) {
        dialogs().tell(this, fromUtf8(file.refusal), MessageIcon::Warning);
        return;
    }
    if (!dialogs().ask(this, tr(kInsertFileQuestion)))
        return;
    insertIntoList(DecodeImage(file.image));
    rememberDialogPath(path);
    m_fileDialogs.rememberOpenedFile(path);
}

// --- The recorded macro --------------------------------------------------------

namespace {

// The recorded macro, or nullopt after telling the user why there is none.
// A registry file that cannot be used throws RegistryError.
std::optional<std::vector<std::uint16_t>> readRecordedMacro(QWidget& window)
{
    RegistryStore store(ChooseRegistryLocation());
    try {
        return ReadRecordedMacro(store);
    } catch (const RecordedMacroError& error) {
        const bool missing = error.kind() == RecordedMacroError::Kind::NotRecorded;
        DialogSeam::current().tell(&window, QString::fromUtf8(error.what()),
                                   missing ? MessageIcon::Warning : MessageIcon::Error);
        return std::nullopt;
    }
}

} // namespace

void TForm1::mmmRecOpenClick()
{
    const auto image = readRecordedMacro(*this);
    if (!image)
        return;
    if (!m_list->list().holdsOnlyStart() && !dialogs().ask(this, tr(kOpenRecordedQuestion)))
        return;
    replaceListWith(DecodeImage(*image));
    knowRecordedMacro(*image);
}

void TForm1::mmmInsRegClick()
{
    const auto image = readRecordedMacro(*this);
    if (!image)
        return;
    if (!dialogs().ask(this, tr(kInsertRecordedQuestion)))
        return;
    insertIntoList(DecodeImage(*image));
    knowRecordedMacro(*image);
}

// --- Saving ----------------------------------------------------------------------

void TForm1::mmmSaveClick()
{
    SaveMacro(SaveTarget::File);
}

void TForm1::mmmRecSaveClick()
{
    SaveMacro(SaveTarget::RecordedMacro);
}

void TForm1::SaveMacro(SaveTarget target)
{
    if (m_list->list().holdsOnlyStart())
        return;

    EncodeResult encoded;
    try {
        encoded = EncodeMacro(m_list->list().lines());
    } catch (const HexDigitError& error) {
        // A bad `\x` digit: nothing is stored and the selection stays.
        dialogs().tell(this, QString::fromUtf8(error.what()), MessageIcon::Error);
        return;
    }
    if (encoded.fault) {
        selectLine(static_cast<int>(encoded.fault->line));
        ShowCurrentLine();
        FocusCurrentEditor();
        dialogs().tell(this, fromUtf8(encoded.fault->message), MessageIcon::Warning);
        return;
    }
    if (encoded.firstLeftOut && !dialogs().ask(this, leftOutQuestion(*m_list, static_cast<int>(*encoded.firstLeftOut))))
        return;

    if (target == SaveTarget::RecordedMacro) {
        if (!dialogs().ask(this, tr(kSaveRecordedQuestion)))
            return;
        RegistryStore store(ChooseRegistryLocation());
        WriteRecordedMacro(store, encoded.image);
        knowRecordedMacro(encoded.image);
        return;
    }

    const std::string bytes = Eq3FileBytes(encoded.image);
    if (bytes.size() > kMacroFileMaxSize && !dialogs().ask(this, tooLargeQuestion(bytes.size())))
        return;
    const QString path = dialogs().saveFileName(this, m_fileDialogs.save1Request());
    if (path.isEmpty())
        return;
    m_settings.dialogPath = path.toStdString();
    m_fileDialogs.rememberSavedFile(path);
    try {
        // The old file stays as it was unless the new one is complete.
        ReplaceFileContents(toFsPath(path), bytes);
    } catch (const FileWriteError& error) {
        WriteSettings();
        dialogs().tell(this, QString::fromUtf8(error.what()), MessageIcon::Error);
        return;
    }
    // The folder and the recent file go to the settings file in one write.
    rememberRecentFile(path);
}

// --- Import of v2 files -----------------------------------------------------------

void TForm1::mmmEqmToEq3Click()
{
    const QString path = dialogs().openFileName(this, m_fileDialogs.open2Request());
    if (!path.isEmpty())
        ImportV2Macro(path);
}

void TForm1::ImportV2Macro(const QString& path, ImportQuestion question)
{
    const auto file = ReadV2File(toFsPath(path));
    if (!file) {
        dialogs().tell(this, fromUtf8(file.refusal), MessageIcon::Warning);
        return;
    }
    const bool ask = question == ImportQuestion::Always || !m_list->list().holdsOnlyStart();
    if (ask && !dialogs().ask(this, fromUtf8(Say(Message::V2ImportQuestion))))
        return;
    replaceListWith(DecodeV2Image(file.image));
    rememberDialogPath(path);
    m_fileDialogs.rememberImportedFile(path);
}

// --- Start-up and dropped files ----------------------------------------------------

void TForm1::openStartupFile(const QString& argument)
{
    if (argument.isEmpty())
        return;
    const std::string longPath = ExpandLongPath(QFile::encodeName(argument).toStdString());
    const QString path = QFile::decodeName(QByteArray::fromStdString(longPath));
    // The desktop hands both file types to the program: an old *.eqm file
    // goes through the import, as when it is dropped on the window; with
    // nothing in the list to lose, as when a file is opened, it asks nothing.
    if (HasExtension(toFsPath(path), ".eqm"))
        ImportV2Macro(path, ImportQuestion::WhenListHoldsMore);
    else
        OpenMacroFile(path);
}

void TForm1::openDroppedFile(const QString& path)
{
    if (HasExtension(toFsPath(path), ".eqm")) {
        if (mmmEqmToEq3->isEnabled())
            ImportV2Macro(path);
    } else if (mmmOpen->isEnabled()) {
        OpenMacroFile(path);
    }
}

QString TForm1::droppedFilePath(const QDropEvent* event) const
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return {};
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const bool enabled = HasExtension(toFsPath(path), ".eqm") ? mmmEqmToEq3->isEnabled() : mmmOpen->isEnabled();
    return enabled ? path : QString();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFilePath(event).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QString path = droppedFilePath(event);
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The questions wait until the drag has ended, so the program the file
    // came from is not kept waiting for the answer.
    QTimer::singleShot(0, this, [this, path] { runGuarded([this, path] { openDroppedFile(path); }); });
}

// --- Helpers ------------------------------------------------------------------------

void TForm1::replaceListWith(std::vector<std::string> macro)
{
    m_list->reset(std::move(macro), 0);
    ShowCurrentLine();
}

void TForm1::insertIntoList(std::vector<std::string> macro)
{
    const int selected = std::max(m_list->selected(), 0);
    const bool inserts = macro.size() > 1;
    macro.erase(macro.begin()); // the list keeps its own start
    m_list->insert(selected + 1, std::move(macro));
    ShowCurrentLine();
    if (inserts) {
        // The first inserted line.
        selectLine(selected + 1);
        ShowCurrentLine();
    }
}

void TForm1::rememberDialogPath(const QString& path)
{
    m_settings.dialogPath = path.toStdString();
    WriteSettings();
}

} // namespace velquin
