#pragma once
// A small stand-in for the host editor: it loads one plug-in, shows its
// command in the menu and on the tool bar, and drives its exports the way
// the host editor does, listing every message the plug-in sends back.

#include "plugin/PlugInInterface.h"
#include "plugin/host/PlugInLibrary.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace velquin {

class PlugInHostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit PlugInHostWindow(QWidget* parent = nullptr);

    // Loads the plug-in and shows its command; false with a message in the
    // window when it cannot be loaded.
    bool loadPlugIn(const QString& path);

    HWND hostWindow() { return &m_hostWindow; }

private slots:
    void runCommand();
    void showProperties();
    void uninstall();
    void sendEvent();
    void sendRequest();
    void updateCommandState();

private:
    static LRESULT receiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void buildUi();
    void showPlugInInfo();
    void log(const QString& line);
    QString requestText(UINT request, int bufferSize);

    PlugInLibrary m_library;
    VelquinHostWindow m_hostWindow{};
    bool m_uninstalled = false;

    QAction* m_command = nullptr;
    QAction* m_properties = nullptr;
    QAction* m_uninstall = nullptr;
    QLabel* m_libraryLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QPlainTextEdit* m_versionBlock = nullptr;
    QLineEdit* m_eventBits = nullptr;
    QLineEdit* m_eventParam = nullptr;
    QLineEdit* m_requestCode = nullptr;
    QSpinBox* m_bufferSize = nullptr;
    QCheckBox* m_passBuffer = nullptr;
    QLabel* m_requestResult = nullptr;
    QListWidget* m_messages = nullptr;
};

} // namespace velquin
