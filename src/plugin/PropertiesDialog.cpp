#include "plugin/PropertiesDialog.h"

#include "plugin/DialogPlacement.h"
#include "plugin/DialogUnits.h"
#include "plugin/PlugInFont.h"
#include "plugin/PlugInKey.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace velquin {

namespace {

const char* const kNoProgram = "指定したフォルダに Tardo.exe がありません。";
const char* const kPathTooLong = "指定したフォルダのパスが長すぎます。";
const char* const kCannotStore = "フォルダをレジストリに保存できません。\n";
const char* const kBrowseTitle = "Tardo.exe のあるフォルダを選択して下さい";

// The template's layout in dialog units: x, y, width, height.
struct Placement {
    int x, y, width, height;
};
constexpr Placement kDialogSize{0, 0, 193, 53};
constexpr Placement kLabelPlace{5, 5, 130, 10};
constexpr Placement kFolderPlace{5, 15, 110, 12};
constexpr Placement kBrowsePlace{118, 15, 13, 13};
constexpr Placement kOkPlace{139, 5, 50, 13};
constexpr Placement kCancelPlace{139, 20, 50, 13};
constexpr Placement kLinePlace{135, 5, 1, 45};

void place(QWidget* control, const DialogUnits& units, const Placement& at, int id,
           const char* name)
{
    control->setGeometry(units.toPixels(at.x, at.y, at.width, at.height));
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("controlId", id);
}

} // namespace

PropertiesDialog::PropertiesDialog(const PlugInUi& ui, std::span<char, kProgramPathSize> programPath,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ui(ui)
    , m_programPath(programPath)
{
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(QStringLiteral("Execute TARDO のプロパティ"));
    setFont(plugInFont());
    const DialogUnits units(font());
    setFixedSize(units.toPixelsX(kDialogSize.width), units.toPixelsY(kDialogSize.height));

    m_label = new QLabel(QStringLiteral("Tardo.exe のあるフォルダ(&P):"), this);
    place(m_label, units, kLabelPlace, IdFolderLabel, "LabFolder");

    m_folder = new QLineEdit(this);
    place(m_folder, units, kFolderPlace, IdFolder, "EditFolder");
    m_label->setBuddy(m_folder);

    m_browse = new QPushButton(QStringLiteral("..."), this);
    place(m_browse, units, kBrowsePlace, IdBrowse, "BtnBrowse");
    m_browse->setAutoDefault(false);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    place(m_ok, units, kOkPlace, IdOk, "BtnOK");
    m_ok->setDefault(true);

    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    place(m_cancel, units, kCancelPlace, IdCancel, "BtnCancel");
    m_cancel->setAutoDefault(false);

    m_line = new QFrame(this);
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    place(m_line, units, kLinePlace, IdLine, "BevLine");

    setTabOrder(m_folder, m_browse);
    setTabOrder(m_browse, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_browse, &QPushButton::clicked, this, &PropertiesDialog::browse);
    connect(m_ok, &QPushButton::clicked, this, &PropertiesDialog::tryAccept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PropertiesDialog::run()
{
    placeOnForeground();
    std::string folder;
    std::optional<PlugInKey> key = OpenPluginKey();
    QueryStringValue(key, kPathValueName, folder);
    key.reset();
    m_folder->setText(QString::fromStdString(folder));
    m_folder->setFocus();
    return m_ui.runDialog(*this);
}

void PropertiesDialog::placeOnForeground()
{
    QWidget* foreground = QApplication::activeWindow();
    if (foreground == nullptr && parentWidget() != nullptr)
        foreground = parentWidget()->window();
    QScreen* screen = foreground != nullptr ? foreground->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect desktop = screen->geometry();
    const QRect reference = foreground != nullptr ? foreground->frameGeometry() : desktop;
    // The dialog gets its frame only when shown; until then count on the
    // decorations the foreground window has, so that the whole window is
    // centred and kept on the desktop, title bar included.
    QSize frame = size();
    if (foreground != nullptr && foreground->isVisible())
        frame += foreground->frameGeometry().size() - foreground->size();
    move(centredDialogPosition(reference, frame, desktop));
}

void PropertiesDialog::browse()
{
    // The desktop folder, or the home folder where there is no desktop
    // folder, so that the browser opens on a folder that exists.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    if (std::optional<std::string> chosen =
            m_ui.browseFolder(this, kBrowseTitle, start.toStdString()))
        m_folder->setText(QString::fromStdString(*chosen));
}

void PropertiesDialog::tryAccept()
{
    const QByteArray folder = m_folder->text().toUtf8();
    const std::string_view folderText(folder.constData(), static_cast<std::size_t>(folder.size()));
    if (!buildProgramPath(folderText, m_programPath)) {
        warn(kPathTooLong);
        return;
    }
    if (!programPresent(m_programPath.data())) {
        warn(kNoProgram);
        return;
    }
    std::string error;
    std::optional<PlugInKey> key = OpenPluginKey(&error);
    if (!key || !SetStringValue(key, kPathValueName, folderText, &error)) {
        warn(kCannotStore + error);
        return;
    }
    accept();
}

void PropertiesDialog::warn(const std::string& text)
{
    m_ui.messageBox(this, text, VELQUIN_MB_OK | VELQUIN_MB_ICONWARNING);
}

} // namespace velquin
