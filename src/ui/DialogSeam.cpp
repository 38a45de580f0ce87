/*
 * Shows the questions, messages and file dialogs through Qt, unless another implementation has
 * been installed. Callers reach whichever is in use through DialogSeam::current, so a replacement
 * takes effect from the next call on. Both file dialogs share one path: set the mode, fill in the
 * request, run, and return the first chosen file. RunGuarded reports a handler's exception through
 * the same seam.
 */
#include "ui/DialogSeam.h"

#include <exception>

#include "ui/AppTitle.h"
#include "ui/FileListLocale.h"

#include <QFileDialog>
#include <QMessageBox>

namespace velquin {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    // Reached just for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

// Texts of the window break lines with "\r\n"; a message box wants "\n".
QString shownText(const QString& text)
{
    QString shown = text;
    // The pair must go first; replacing lone "\r" first would turn "\r\n" into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Message boxes with the application title and the icons and buttons the
// window asks for; file dialogs that start where the request says.
class ProductionDialogs final : public DialogSeam {
public:
    bool ask(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, ApplicationTitle(), shownText(text), QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the box counts as No, so ask then returns false.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    void tell(QWidget* parent, const QString& text, MessageIcon icon) override
    {
        QMessageBox box(boxIcon(icon), ApplicationTitle(), shownText(text), QMessageBox::Ok, parent);
        box.exec();
    }

    QString openFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        prepare(dialog, request);
        return run(dialog);
    }

    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's option is the reverse of the request: it switches the overwrite question off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        prepare(dialog, request);
        return run(dialog);
    }

private:
    static void prepare(QFileDialog& dialog, const FileDialogRequest& request)
    {
        UseWindowLocale(dialog);
        // An empty field leaves the dialog's own default alone. The folder is set before the file
        // name, as a name without a path is taken within the dialog's current folder.
        if (!request.filter.isEmpty())
            dialog.setNameFilter(request.filter);
        if (!request.folder.isEmpty())
            dialog.setDirectory(request.folder);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
    }

    static QString run(QFileDialog& dialog)
    {
        if (dialog.exec() != QDialog::Accepted)
            return {};
        const QStringList files = dialog.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    }
};

// Not owned: whoever installs a seam keeps it alive until another one, or nullptr, is installed.
DialogSeam* g_installed = nullptr;

} // namespace

DialogSeam& DialogSeam::current()
{
    // Built on the first call and kept until the program ends.
    static ProductionDialogs production;
    return g_installed ? *g_installed : production;
}

void DialogSeam::install(DialogSeam* seam)
{
    g_installed = seam;
}

void RunGuarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        // The seam is looked up when the failure happens, so one installed by the handler itself
        // gets the message. The exception's text is read as UTF-8.
        DialogSeam::current().tell(parent, QString::fromUtf8(error.what()), MessageIcon::Error);
    }
}

} // namespace velquin
