/*
 * Lets a user try out a plug-in library from a Qt window: actions and input fields become calls to
 * the library, and commands, events, requests and the messages sent back are logged. The
 * constructor prepares m_hostWindow, the structure that the plug-in receives as its window, and
 * builds the widgets; loadPlugIn must then succeed before the plug-in's actions can be enabled. A
 * timer and the opening of the menu both refresh the command's state. After an uninstall the
 * library stays loaded: the command and its refresh stop, while typed events and requests still
 * reach it.
 */
#include "plugin/host/PlugInHostWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

namespace velquin {

namespace {

// A number typed in decimal or with 0x in hexadecimal.
bool parseNumber(const QString& text, qulonglong& value)
{
    // Base 0 lets the prefix choose the base, so a leading 0 alone means octal: "010" gives 8.
    // Empty text, a minus sign or trailing letters make ok false.
    bool ok = false;
    value = text.trimmed().toULongLong(&ok, 0);
    return ok;
}

// The field width of 0 adds no padding: 2306 gives 0x902.
QString hex(qulonglong value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

} // namespace

PlugInHostWindow::PlugInHostWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PlugInHostWindow"));
    // The plug-in gets the address of this member with each call, so it stays valid as long as the
    // window does. context leads receiveMessage back to this object.
    m_hostWindow.size = sizeof(VelquinHostWindow);
    m_hostWindow.context = this;
    m_hostWindow.sendMessage = &PlugInHostWindow::receiveMessage;
    m_hostWindow.widget = this;
    m_hostWindow.ui = nullptr;
    buildUi();

    // The tool-bar button is visible all the time, so refreshing when the menu opens is not
    // enough; the state is asked for twice a second as well.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PlugInHostWindow::updateCommandState);
    timer->start(500);
}

void PlugInHostWindow::buildUi()
{
    setWindowTitle(QStringLiteral("tardo-plugin-host"));

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QAction* quit = fileMenu->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* plugInMenu = menuBar()->addMenu(QStringLiteral("プラグイン(&P)"));
    plugInMenu->setObjectName(QStringLiteral("mnuPlugIn"));
    // One action serves both the menu and the tool bar, so the text, icon and state set on it
    // later appear in both places.
    m_command = plugInMenu->addAction(QStringLiteral("(プラグインなし)"), this,
                                      &PlugInHostWindow::runCommand);
    m_command->setObjectName(QStringLiteral("actCommand"));
    m_command->setEnabled(false);
    plugInMenu->addSeparator();
    m_properties = plugInMenu->addAction(QStringLiteral("プロパティ(&R)..."), this,
                                         &PlugInHostWindow::showProperties);
    m_properties->setObjectName(QStringLiteral("actProperties"));
    m_uninstall = plugInMenu->addAction(QStringLiteral("アンインストール(&U)..."), this,
                                        &PlugInHostWindow::uninstall);
    m_uninstall->setObjectName(QStringLiteral("actUninstall"));
    // showProperties and uninstall do not test for a loaded library themselves. They rely on these
    // actions staying disabled until loadPlugIn enables them.
    m_properties->setEnabled(false);
    m_uninstall->setEnabled(false);
    connect(plugInMenu, &QMenu::aboutToShow, this, &PlugInHostWindow::updateCommandState);

    QToolBar* toolBar = addToolBar(QStringLiteral("プラグイン"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(m_command);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* infoBox = new QGroupBox(QStringLiteral("プラグイン"), central);
    auto* info = new QFormLayout(infoBox);
    m_libraryLabel = new QLabel(infoBox);
    m_libraryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_libraryLabel->setWordWrap(true);
    m_nameLabel = new QLabel(infoBox);
    m_versionLabel = new QLabel(infoBox);
    m_versionBlock = new QPlainTextEdit(infoBox);
    m_versionBlock->setReadOnly(true);
    // Room for five lines and a margin: a line spacing of 16 pixels gives 90. Longer version texts
    // scroll.
    m_versionBlock->setFixedHeight(m_versionBlock->fontMetrics().lineSpacing() * 5 + 10);
    info->addRow(QStringLiteral("ライブラリ:"), m_libraryLabel);
    info->addRow(QStringLiteral("名前 (2306):"), m_nameLabel);
    info->addRow(QStringLiteral("バージョン (2308):"), m_versionLabel);
    info->addRow(QStringLiteral("バージョン情報:"), m_versionBlock);
    layout->addWidget(infoBox);

    auto* eventBox = new QGroupBox(QStringLiteral("イベント (OnEvents)"), central);
    auto* eventRow = new QHBoxLayout(eventBox);
    m_eventBits = new QLineEdit(QStringLiteral("0x440"), eventBox);
    m_eventBits->setObjectName(QStringLiteral("EditEventBits"));
    m_eventParam = new QLineEdit(QStringLiteral("0"), eventBox);
    m_eventParam->setObjectName(QStringLiteral("EditEventParam"));
    auto* sendEventButton = new QPushButton(QStringLiteral("送信"), eventBox);
    eventRow->addWidget(new QLabel(QStringLiteral("イベント:"), eventBox));
    eventRow->addWidget(m_eventBits);
    eventRow->addWidget(new QLabel(QStringLiteral("パラメータ:"), eventBox));
    eventRow->addWidget(m_eventParam);
    eventRow->addWidget(sendEventButton);
    connect(sendEventButton, &QPushButton::clicked, this, &PlugInHostWindow::sendEvent);
    layout->addWidget(eventBox);

    auto* requestBox = new QGroupBox(QStringLiteral("要求 (PlugInProc)"), central);
    auto* requestRow = new QHBoxLayout(requestBox);
    m_requestCode = new QLineEdit(QStringLiteral("2306"), requestBox);
    m_requestCode->setObjectName(QStringLiteral("EditRequest"));
    m_passBuffer = new QCheckBox(QStringLiteral("バッファ"), requestBox);
    m_passBuffer->setChecked(true);
    m_bufferSize = new QSpinBox(requestBox);
    // A size of 0 is allowed, to see how a plug-in answers when it is given no room.
    m_bufferSize->setRange(0, 4096);
    m_bufferSize->setValue(256);
    m_bufferSize->setSuffix(QStringLiteral(" バイト"));
    auto* sendRequestButton = new QPushButton(QStringLiteral("送信"), requestBox);
    m_requestResult = new QLabel(requestBox);
    m_requestResult->setObjectName(QStringLiteral("LabRequestResult"));
    requestRow->addWidget(new QLabel(QStringLiteral("要求:"), requestBox));
    requestRow->addWidget(m_requestCode);
    requestRow->addWidget(m_passBuffer);
    requestRow->addWidget(m_bufferSize);
    requestRow->addWidget(sendRequestButton);
    // The stretch of 1 gives the result the spare width of the row.
    requestRow->addWidget(m_requestResult, 1);
    connect(sendRequestButton, &QPushButton::clicked, this, &PlugInHostWindow::sendRequest);
    layout->addWidget(requestBox);

    auto* messageBox = new QGroupBox(QStringLiteral("呼び出しとプラグインからのメッセージ"), central);
    auto* messageLayout = new QVBoxLayout(messageBox);
    m_messages = new QListWidget(messageBox);
    m_messages->setObjectName(QStringLiteral("ListMessages"));
    messageLayout->addWidget(m_messages);
    // Only the log has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(messageBox, 1);

    setCentralWidget(central);
    statusBar()->showMessage(QStringLiteral("プラグインが読み込まれていません"));
    resize(640, 480);
}

// On failure it returns before touching the actions, which stay disabled, and the reason stands
// below the path in the label.
bool PlugInHostWindow::loadPlugIn(const QString& path)
{
    m_libraryLabel->setText(path);
    if (!m_library.load(path)) {
        m_libraryLabel->setText(path + QStringLiteral("\n読み込めません: ") + m_library.errorString());
        statusBar()->showMessage(QStringLiteral("プラグインを読み込めません"));
        return false;
    }
    setWindowTitle(QStringLiteral("tardo-plugin-host - %1").arg(QFileInfo(path).fileName()));

    const QString menuText = m_library.stringResource(m_library.getMenuTextId());
    // Without a menu text, the file name up to its first dot stands in: "sample.so" gives
    // "sample".
    m_command->setText(menuText.isEmpty() ? QFileInfo(path).baseName() : menuText);
    // The status message holds the status-bar text, then after a line feed
    // the tool tip.
    const QString status = m_library.stringResource(m_library.getStatusMessageId());
    // For "Open the editor", a line feed and "Editor", the first part becomes the status tip and
    // "Editor" the tool tip. Without a line feed, both get the whole text.
    const qsizetype lineFeed = status.indexOf(QLatin1Char('\n'));
    m_command->setStatusTip(lineFeed < 0 ? status : status.left(lineFeed));
    m_command->setToolTip(lineFeed < 0 ? status : status.mid(lineFeed + 1));

    // A missing or unreadable bitmap gives a null image, and the command then keeps its text
    // without an icon.
    QImage picture = QImage::fromData(
        m_library.resourceBytes(VELQUIN_RESOURCE_BITMAP, m_library.getBitmapId()), "BMP");
    if (!picture.isNull()) {
        // Silver is the picture's background, as in tool-bar bitmaps.
        QPixmap pixmap = QPixmap::fromImage(picture);
        // The mask makes the pixels of exactly this colour transparent, so the tool bar shows
        // through them.
        pixmap.setMask(pixmap.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0)));
        m_command->setIcon(QIcon(pixmap));
    }

    // These two answers are asked for once, here, unlike the command's state, which is refreshed
    // repeatedly.
    m_properties->setEnabled(m_library.plugInProc(&m_hostWindow, VELQUIN_REQUEST_QUERY_PROPERTIES, 0, 0) != 0);
    m_uninstall->setEnabled(m_library.plugInProc(&m_hostWindow, VELQUIN_REQUEST_QUERY_UNINSTALL, 0, 0) != 0);
    showPlugInInfo();
    updateCommandState();
    statusBar()->showMessage(QStringLiteral("プラグインを読み込みました"), 3000);
    log(QStringLiteral("読み込み: %1").arg(path));
    return true;
}

void PlugInHostWindow::showPlugInInfo()
{
    m_nameLabel->setText(requestText(VELQUIN_REQUEST_NAME, 256));
    m_versionLabel->setText(requestText(VELQUIN_REQUEST_VERSION, 256));
    // Takes resource number 1 of the version type as UTF-8 text.
    m_versionBlock->setPlainText(
        QString::fromUtf8(m_library.resourceBytes(VELQUIN_RESOURCE_VERSION, 1)).trimmed());
}

QString PlugInHostWindow::requestText(UINT request, int bufferSize)
{
    // One byte more than the plug-in is told of: for a size of 256 the buffer has 257, and the
    // last is set to zero after the call. An answer that fills all 256 bytes is therefore still
    // terminated, and a request that writes nothing gives an empty text.
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize) + 1, '\0');
    m_library.plugInProc(&m_hostWindow, request, static_cast<WPARAM>(bufferSize),
                         reinterpret_cast<LPARAM>(buffer.data()));
    buffer.back() = '\0';
    return QString::fromUtf8(buffer.data());
}

void PlugInHostWindow::updateCommandState()
{
    if (!m_library.isLoaded() || m_uninstalled)
        return;
    // Starts at 0, so a plug-in that does not write the flag leaves the command unchecked.
    BOOL checked = 0;
    const bool enabled = m_library.queryStatus(&m_hostWindow, &checked) != 0;
    m_command->setEnabled(enabled);
    // Qt ignores setChecked(true) on an action that is not checkable, so this comes first. While
    // the plug-in reports no check, the action is a plain item that a click cannot toggle.
    m_command->setCheckable(checked != 0);
    m_command->setChecked(checked != 0);
}

void PlugInHostWindow::runCommand()
{
    if (!m_library.isLoaded() || m_uninstalled)
        return;
    // Logged before the call, so messages sent while the command runs are listed after it.
    log(QStringLiteral("OnCommand"));
    m_library.onCommand(&m_hostWindow);
}

void PlugInHostWindow::showProperties()
{
    const LRESULT result =
        m_library.plugInProc(&m_hostWindow, VELQUIN_REQUEST_PROPERTIES, 0, 0);
    log(QStringLiteral("PlugInProc(%1) = %2").arg(VELQUIN_REQUEST_PROPERTIES).arg(result));
}

void PlugInHostWindow::uninstall()
{
    const LRESULT result = m_library.plugInProc(&m_hostWindow, VELQUIN_REQUEST_UNINSTALL, 0, 0);
    log(QStringLiteral("PlugInProc(%1) = %2").arg(VELQUIN_REQUEST_UNINSTALL).arg(result));
    // An answer of 0 means nothing was removed, and the plug-in stays usable. Any other value
    // counts as removed.
    if (result == 0)
        return;
    // The host drops the plug-in from its menu; the library stays loaded
    // until the host ends.
    m_uninstalled = true;
    // This lasts only because m_uninstalled is already set: without it, the next timer tick would
    // let updateCommandState enable the command again.
    m_command->setEnabled(false);
    m_properties->setEnabled(false);
    m_uninstall->setEnabled(false);
    statusBar()->showMessage(QStringLiteral("プラグインはアンインストールされました"));
}

void PlugInHostWindow::sendEvent()
{
    if (!m_library.isLoaded())
        return;
    qulonglong bits = 0;
    qulonglong param = 0;
    // Both fields must be valid before anything is logged or sent.
    if (!parseNumber(m_eventBits->text(), bits) || !parseNumber(m_eventParam->text(), param)) {
        statusBar()->showMessage(QStringLiteral("イベントとパラメータは数値で入力してください"), 3000);
        return;
    }
    log(QStringLiteral("OnEvents(%1, %2)").arg(hex(bits), hex(param)));
    // Where LPARAM has 64 bits, typing 0xffffffffffffffff passes -1, which is how to enter a
    // negative parameter, since parseNumber refuses a minus sign.
    m_library.onEvents(&m_hostWindow, static_cast<UINT>(bits), static_cast<LPARAM>(param));
}

void PlugInHostWindow::sendRequest()
{
    if (!m_library.isLoaded())
        return;
    qulonglong request = 0;
    if (!parseNumber(m_requestCode->text(), request)) {
        statusBar()->showMessage(QStringLiteral("要求は数値で入力してください"), 3000);
        return;
    }
    const auto size = static_cast<std::size_t>(m_bufferSize->value());
    // One byte beyond the size the plug-in is given shows whether it wrote
    // past it.
    std::vector<char> buffer(size + 1, '\x7f');
    // With the box cleared the plug-in gets a null pointer but still the chosen size, so that
    // combination can be tried too.
    const LPARAM lParam = m_passBuffer->isChecked() ? reinterpret_cast<LPARAM>(buffer.data()) : 0;
    const LRESULT result =
        m_library.plugInProc(&m_hostWindow, static_cast<UINT>(request), size, lParam);
    QString text = QStringLiteral("結果: %1").arg(result);
    // The buffer was filled with 0x7f, so a first byte that still has this value is taken to mean
    // that nothing was written, and no text is shown. With a size of 0 the plug-in was given no
    // room, so nothing is shown either.
    if (lParam != 0 && size > 0 && buffer[0] != '\x7f') {
        // Ends the text even when the plug-in wrote no zero: with a size of 4, the byte at index 4
        // becomes the terminator.
        buffer.back() = '\0';
        // arg works on this literal alone, so a % in the plug-in's answer is not mistaken for a
        // placeholder.
        text += QStringLiteral("  バッファ: \"%1\"").arg(QString::fromUtf8(buffer.data()));
    }
    m_requestResult->setText(text);
    log(QStringLiteral("PlugInProc(%1, %2, %3) = %4")
            .arg(request)
            .arg(size)
            .arg(lParam != 0 ? QStringLiteral("バッファ") : QStringLiteral("0"))
            .arg(result));
}

// Static, because the plug-in calls it through a plain function pointer. It changes a widget, so
// it must be called on the GUI thread. The answer is 0 for every message.
LRESULT PlugInHostWindow::receiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<PlugInHostWindow*>(window->context);
    // The first arg fills %1, and the next call fills the three that remain in one pass: message
    // 1024 is shown as 1024 (0x400).
    self->log(QStringLiteral("メッセージ %1 (%2)  wParam = %3  lParam = %4")
                  .arg(message)
                  .arg(hex(message), hex(wParam), hex(static_cast<qulonglong>(lParam))));
    return 0;
}

// Needs the list that buildUi creates, so nothing may be logged before that.
void PlugInHostWindow::log(const QString& line)
{
    m_messages->addItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + line);
    m_messages->scrollToBottom();
}

} // namespace velquin
