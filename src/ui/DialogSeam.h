#pragma once
// Every question, message box and file dialog of the window goes through
// this seam. Production shows QMessageBox / QFileDialog; tests install a
// scripted implementation that answers and records every call.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace velquin {

enum class MessageIcon { Question, Warning, Error, Information };

// One request for a file dialog; the caller keeps the dialog's state
// (starting folder, proposed name) between calls.
struct FileDialogRequest {
    QString filter;        // Qt form, e.g. "クイックマクロデータ (*.eq3)"
    QString folder;        // starting folder ("" = the dialog's default)
    QString fileName;      // proposed file name without folder ("" = none)
    QString defaultSuffix; // e.g. "eq3" (save dialogs)
    bool confirmOverwrite = false;
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // Yes/No question with the question icon; true only for Yes.
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // A message with OK (warning for refusals, error for uncaught errors).
    virtual void tell(QWidget* parent, const QString& text, MessageIcon icon) = 0;
    // Full path of the chosen file, or an empty string when cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // The seam in use; production by default. Tests replace it.
    static DialogSeam& current();
    static void install(DialogSeam* seam); // nullptr restores production
};

// Runs one event handler: an exception that escapes it is shown in an error
// box over `parent` (through the current seam), and the program carries on.
void RunGuarded(QWidget* parent, const std::function<void()>& handler);

} // namespace velquin
