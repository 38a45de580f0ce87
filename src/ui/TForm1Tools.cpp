// Tools and small dialogs: the put/input rewrites, simple string insertion,
// code export to the clipboard, the options and about dialogs, the help
// window and starting a second copy of the program.
#include "ui/TForm1.h"

#include "tools/ExportMacro.h"
#include "tools/MergeInputRuns.h"
#include "tools/PutRunsToInput.h"
#include "tools/StringInsertionLines.h"
#include "ui/HelpWindow.h"
#include "ui/TFormAbout.h"
#include "ui/TFormInsStr.h"
#include "ui/TFormOption.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QToolButton>

#include <string>
#include <vector>

namespace velquin {

namespace {

// QT_TRANSLATE_NOOP only marks a literal for translation and leaves it as it is; tr() looks it up
// when the question is asked. The context given here must stay the class name with its namespace,
// because tr() searches under that name.
const char* const kPutRunsQuestion = QT_TRANSLATE_NOOP("velquin::TForm1",
                                                       "1文字入力命令 【put】 と連続の 【put】 を一まとめにして、\r\n"
                                                       "文字列入力命令 【input】 に変換しますか？\r\n"
                                                       "但し、Enter である [\\r] と [\\n] は除きます。");
const char* const kInputRunsQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1", "文字列入力命令 【input】 の連続を、\r\n一つの 【input】 にまとめますか？");
const char* const kPluginExportQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1",
    "命令リストの命令を、EmEditorプラグイン用のコード（C言語）に変換して\r\nクリップボードにコピーしますか？");
const char* const kOrvanticExportQuestion = QT_TRANSLATE_NOOP(
    "velquin::TForm1", "命令リストの命令を、Orvantic 用のコードに変換して\r\nクリップボードにコピーしますか？");

} // namespace

void TForm1::connectToolCommands()
{
    bindCommand({mmmTo1}, &TForm1::mmmTo1Click);
    bindCommand({mmmCv1}, &TForm1::mmmCv1Click);
    bindCommand({mmmCv2}, &TForm1::mmmCv2Click);
    // Both export items share one handler, which tells them apart by the item's data. The lambdas
    // capture item by value, since the loop variable is gone by the time of a click.
    for (QAction* item : {mmmEepi, mmmOrvc})
        connect(item, &QAction::triggered, this, [this, item] { runGuarded([this, item] { mmmEepiClick(item); }); });
    bindCommand({mmmOption, spbOption}, &TForm1::mmmOptionClick);
    bindCommand({mmmAbout}, &TForm1::mmmAboutClick);
    bindCommand({mmmHelpTopic}, &TForm1::mmmHelpTopicClick);
    bindCommand({mmmExec}, &TForm1::mmmExecClick);
}

void TForm1::replaceListAfterRewrite(std::vector<std::string> lines)
{
    m_list->reset(std::move(lines), 0);
    selectLine(0);
    ShowCurrentLine();
}

void TForm1::mmmCv1Click()
{
    if (!dialogs().ask(this, tr(kPutRunsQuestion)))
        return;
    replaceListAfterRewrite(PutRunsToInput(m_list->list().lines()));
}

void TForm1::mmmCv2Click()
{
    if (!dialogs().ask(this, tr(kInputRunsQuestion)))
        return;
    replaceListAfterRewrite(MergeInputRuns(m_list->list().lines()));
}

// Cancel leaves both the list and the settings untouched. After OK the state of the escape check
// box is saved even if the text gives no lines.
void TForm1::mmmTo1Click()
{
    TFormInsStr dialog(m_settings.insStrEscChk == 1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool escaped = dialog.escapeChecked();
    m_settings.insStrEscChk = escaped ? 1 : 0;
    WriteSettings();

    std::vector<std::string> lines = StringInsertionLines(dialog.text().toStdString(),
                                                          escaped ? InsertedText::Escaped : InsertedText::Plain);
    const int selected = std::max(m_list->selected(), 0);
    // Tested before the move below, after which the content of lines can't be relied on.
    const bool inserts = !lines.empty();
    m_list->insert(selected + 1, std::move(lines));
    if (inserts)
        selectLine(selected + 1);
    ShowCurrentLine();
}

void TForm1::mmmEepiClick(const QAction* item)
{
    // Data of 1 means the plug-in code; any other value, or an item without data (toInt gives 0),
    // means Orvantic.
    const ExportTarget target = item->data().toInt() == 1 ? ExportTarget::Plugin : ExportTarget::Orvantic;
    if (!dialogs().ask(this, tr(target == ExportTarget::Plugin ? kPluginExportQuestion : kOrvanticExportQuestion)))
        return;
    const std::string text = ExportMacro(m_list->list().lines(), target);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TForm1::mmmOptionClick()
{
    TFormOption dialog(m_settings.deleteMessage, this);
    dialog.setRegistryLocation(registryLocationText());
    dialog.exec();
    // The result of exec is not looked at: the value is taken from the dialog however it was
    // closed. mmmDelClick asks before deleting only while it is 1.
    m_settings.deleteMessage = dialog.deleteMessage();
    // Written after every close, Cancel included.
    WriteSettings();
}

void TForm1::mmmAboutClick()
{
    TFormAbout dialog(dialogs(), this);
    dialog.exec();
}

void TForm1::mmmHelpTopicClick()
{
    const QString path = m_helpDocumentPath.isEmpty() ? HelpWindow::documentPath() : m_helpDocumentPath;
    // Created at the first request and used again for later ones.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    // An empty message means the contents were opened. Otherwise the text is shown as a warning
    // and the help window is not brought up.
    const QString message = m_helpWindow->openContents(path);
    if (!message.isEmpty()) {
        dialogs().tell(this, message, MessageIcon::Warning);
        return;
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void TForm1::mmmExecClick()
{
    // A path set in m_secondCopyProgram takes precedence over this program's own. The detached
    // process goes on running after this window is closed.
    const QString program = m_secondCopyProgram.isEmpty() ? QCoreApplication::applicationFilePath()
                                                          : m_secondCopyProgram;
    // The program itself, no shell and no arguments; a failed start is not reported.
    QProcess::startDetached(program, QStringList());
}

} // namespace velquin
