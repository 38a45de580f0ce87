/*
 * Shows the help's index page, found relative to the program's folder, in a window with contents,
 * back and forward actions. openContents checks the page and makes it the browser's source; the
 * browser then asks loadResource for the page and its pictures, and local ones are read through
 * ReadWholeFile. Each change of source also renews the window title from the page's own title.
 */
#include "ui/HelpWindow.h"

#include "ui/AccessibleName.h"
#include "ui/AppIcon.h"

#include "platform/SafeFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace velquin {

namespace {

// Reads the pages and pictures of the help through the bounded reader: only
// regular files, each up to kHelpFileMaxSize, so that a fifo or a device in
// the help folder cannot hang or flood the window. A page that cannot be
// read shows why, naming the file.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        QUrl url = name;
        if (url.isRelative() && source().isValid())
            url = source().resolved(url);
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        const QString path = url.toLocalFile();
        std::error_code error;
        std::optional<std::string> bytes = ReadWholeFile(QFile::encodeName(path).toStdString(), kHelpFileMaxSize,
                                                         &error);
        if (bytes)
            return QByteArray::fromStdString(*bytes);
        // Only a page can show the message; a picture or style sheet gets an invalid value and the
        // page is shown without it.
        if (type != QTextDocument::HtmlResource)
            return QVariant();
        // One arg call fills both places at once, so a "%2" inside the path is not taken for a
        // placeholder.
        const QString message = HelpWindow::tr("ヘルプファイル %1 を読み込めません（%2）")
                                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(error.message()));
        // The path may hold characters such as "<" or "&", which have to be escaped to appear as
        // text.
        return QStringLiteral("<html><body><p>%1</p></body></html>").arg(message.toHtmlEscaped());
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(HelpWindow::tr("Velquin ヘルプ"));
    setWindowIcon(ProgramIcon());
    resize(720, 560);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("HelpToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to other schemes, such as https, open in the desktop's own program and leave the help
    // page in place.
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(HelpWindow::tr("ヘルプの本文"));
    NameScrollBars(m_browser);

    QAction* contents = m_toolBar->addAction(HelpWindow::tr("目次(&C)"));
    contents->setObjectName(QStringLiteral("HelpContents"));
    QAction* back = m_toolBar->addAction(HelpWindow::tr("戻る(&B)"));
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setShortcut(QKeySequence::Back);
    // The history is empty at first, and backwardAvailable, connected below, enables the action
    // once there is a page to go back to.
    back->setEnabled(false);
    QAction* forward = m_toolBar->addAction(HelpWindow::tr("進む(&F)"));
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    QAction* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    // This action is on no tool bar, so it has to be added to the window itself for Escape to
    // work.
    addAction(close);

    connect(contents, &QAction::triggered, m_browser, &QTextBrowser::home);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // The new page is already loaded when sourceChanged arrives, so documentTitle is that of the
    // page now shown.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? HelpWindow::tr("Velquin ヘルプ")
                                       : HelpWindow::tr("%1 - Velquin ヘルプ").arg(title));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_browser);
}

QString HelpWindow::documentPath()
{
    return documentPathFor(QCoreApplication::applicationDirPath());
}

QString HelpWindow::documentPathFor(const QString& executableFolder)
{
    return documentPathFor(executableFolder, DisplayLanguage());
}

QString HelpWindow::documentPathFor(const QString& executableFolder, Language language)
{
    const QString edition = language == Language::English ? QStringLiteral("en/") : QString();
    // For "/opt/v/bin" and English this gives "/opt/v/share/velquin/help/en/index.html". cleanPath
    // removes the ".." from the text alone, without looking at the disk or resolving symbolic
    // links.
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/velquin/help/") + edition
                           + QStringLiteral("index.html"));
}

QString HelpWindow::missingDocumentMessage(const QString& path)
{
    return HelpWindow::tr("ヘルプファイル %1 が見つかりません。").arg(QDir::toNativeSeparators(path));
}

// Returns an empty string on success, otherwise the message for the caller to show; the browser
// then keeps its page and history.
QString HelpWindow::openContents(const QString& indexPath)
{
    const QFileInfo info(indexPath);
    if (!info.isFile() || !info.isReadable())
        return missingDocumentMessage(indexPath);
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // Clearing has to follow setSource: the index becomes the first page of the history, to which
    // the contents action returns, and Back cannot reach pages from before this call.
    m_browser->clearHistory();
    return QString();
}

} // namespace velquin
