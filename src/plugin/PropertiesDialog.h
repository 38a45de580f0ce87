#pragma once
// Dialog 102, the plug-in's properties: the folder that holds the editor.
// OK stores the folder only when the program is there; the program path it
// tested is left in the module's buffer for the command to start.

#include "plugin/PlugInUi.h"
#include "plugin/ProgramPath.h"

#include <QDialog>

#include <span>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velquin {

class PropertiesDialog : public QDialog {
    Q_OBJECT

public:
    // Control ids of the dialog template; each control also carries its id
    // in the property "controlId".
    enum ControlId {
        IdOk = 1,
        IdCancel = 2,
        IdBrowse = 3,
        IdLine = 1000,
        IdFolder = 1002,
        IdFolderLabel = 1007,
    };

    PropertiesDialog(const PlugInUi& ui, std::span<char, kProgramPathSize> programPath,
                     QWidget* parent);

    // Centres the dialog on the foreground window, fills in the stored
    // folder, runs it and gives true when it closed with OK.
    bool run();

private slots:
    void browse();
    void tryAccept();

private:
    void placeOnForeground();
    void warn(const std::string& text);

    const PlugInUi& m_ui;
    std::span<char, kProgramPathSize> m_programPath;
    QLabel* m_label = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QFrame* m_line = nullptr;
};

} // namespace velquin
