#pragma once
// The plug-in's side of its host window: the widget that owns its dialogs,
// the message sink, and how it asks the user. The host's VelquinHostUi
// answers where it gives an entry; otherwise Qt's own message boxes, folder
// dialog and QDialog::exec() do.

#include "plugin/PlugInInterface.h"

#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace velquin {

class PlugInUi {
public:
    explicit PlugInUi(HWND host);

    // The host's widget, parent of the plug-in's dialogs; null when the host
    // gave none.
    QWidget* hostWidget() const;

    // Sends the host window a message; 0 when the host takes none.
    LRESULT sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

    // A message box captioned "EmEditor"; type is a VELQUIN_MB_ buttons and
    // icon value. Gives the VELQUIN_ID answer.
    int messageBox(QWidget* parent, const std::string& text, UINT type) const;

    // The folder the user picked, or nothing when cancelled.
    std::optional<std::string> browseFolder(QWidget* parent, const std::string& title,
                                            const std::string& startFolder) const;

    // Runs a modal dialog to its end; true for OK.
    bool runDialog(QDialog& dialog) const;

    // Widgets need the host's QApplication; without one the plug-in shows
    // nothing and every question counts as declined.
    static bool widgetsAvailable();

private:
    const VelquinHostUi* ui() const;

    HWND m_host;
};

} // namespace velquin
