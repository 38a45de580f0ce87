/*
 * Puts the plug-in's questions to the user through the host window where it can, and through Qt
 * where it cannot. Each question looks in the host's function table first; a missing table or a
 * null entry leads to the Qt path. The host structure is read again on each call through a stored
 * pointer, so it must outlive this object. Without a QApplication, yes/no questions and folder
 * choices on the Qt path come back as declined.
 */
#include "plugin/PlugInUi.h"

#include "plugin/PlugInFont.h"
#include "plugin/PlugInResources.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace velquin {

namespace {

// A host built against an older, shorter structure lacks the later fields.
template <typename Field>
bool hasField(HWND host, std::size_t offset)
{
    // The field must fit whole inside the size the host reports: an 8-byte pointer at offset 16
    // needs a size of at least 24. This test has to come before the field is read.
    return host != nullptr && host->size >= offset + sizeof(Field);
}

QMessageBox::Icon qtIcon(UINT type)
{
    switch (type & VELQUIN_MB_ICONS) {
    case VELQUIN_MB_ICONQUESTION:
        return QMessageBox::Question;
    case VELQUIN_MB_ICONWARNING:
        return QMessageBox::Warning;
    case VELQUIN_MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int qtMessageBox(QWidget* parent, const std::string& text, UINT type)
{
    QMessageBox box(qtIcon(type), QString::fromUtf8(kMessageCaption), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    box.setFont(plugInFont());
    if ((type & VELQUIN_MB_BUTTONS) == VELQUIN_MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and closing the box count as No, while Enter picks Yes.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? VELQUIN_IDYES : VELQUIN_IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return VELQUIN_IDOK;
}

} // namespace

PlugInUi::PlugInUi(HWND host)
    : m_host(host)
{
}

// Null covers three cases alike: no host, a structure too short for the field, and a host that
// left the table empty.
const VelquinHostUi* PlugInUi::ui() const
{
    return hasField<const VelquinHostUi*>(m_host, offsetof(VelquinHostWindow, ui)) ? m_host->ui
                                                                                   : nullptr;
}

QWidget* PlugInUi::hostWidget() const
{
    if (!hasField<void*>(m_host, offsetof(VelquinHostWindow, widget)))
        return nullptr;
    return static_cast<QWidget*>(m_host->widget);
}

LRESULT PlugInUi::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!hasField<decltype(m_host->sendMessage)>(m_host, offsetof(VelquinHostWindow, sendMessage))
        || m_host->sendMessage == nullptr)
        return 0;
    return m_host->sendMessage(m_host, message, wParam, lParam);
}

bool PlugInUi::widgetsAvailable()
{
    // A plain QCoreApplication or QGuiApplication is not enough for widgets, and the cast gives
    // null for those as well as for no application at all.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

int PlugInUi::messageBox(QWidget* parent, const std::string& text, UINT type) const
{
    if (const VelquinHostUi* table = ui(); table != nullptr && table->messageBox != nullptr)
        return table->messageBox(table->context, parent, text.c_str(), kMessageCaption, type);
    // Nothing can be shown here, so a yes/no question is answered No and a plain notice counts as
    // acknowledged.
    if (!widgetsAvailable())
        return (type & VELQUIN_MB_BUTTONS) == VELQUIN_MB_YESNO ? VELQUIN_IDNO : VELQUIN_IDOK;
    return qtMessageBox(parent, text, type);
}

std::optional<std::string> PlugInUi::browseFolder(QWidget* parent, const std::string& title,
                                                  const std::string& startFolder) const
{
    if (const VelquinHostUi* table = ui(); table != nullptr && table->browseFolder != nullptr) {
        // Room for the longest path the system takes.
        std::vector<char> folder(4096, '\0');
        if (!table->browseFolder(table->context, parent, title.c_str(), startFolder.c_str(),
                                 folder.data(), folder.size()))
            return std::nullopt;
        // Ends the text even if the host filled the whole buffer, since the string built next
        // reads up to the first zero.
        folder.back() = '\0';
        return std::string(folder.data());
    }
    if (!widgetsAvailable())
        return std::nullopt;
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, QString::fromStdString(title), QString::fromStdString(startFolder),
        QFileDialog::ShowDirsOnly);
    // Qt reports a cancelled dialog as an empty string.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

bool PlugInUi::runDialog(QDialog& dialog) const
{
    // Only the exact answer 1 from the host counts as OK. The Qt path needs no check for widgets,
    // because a QDialog can only exist once there is a QApplication.
    if (const VelquinHostUi* table = ui(); table != nullptr && table->runDialog != nullptr)
        return table->runDialog(table->context, &dialog) == 1;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace velquin
