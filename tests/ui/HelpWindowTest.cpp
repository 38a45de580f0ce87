// The help window: where it looks for the document, showing its contents
// and following links, a missing document, and the links of the document
// that ships with the program.
#include "ui/HelpWindow.h"
#include "support/ScratchDir.h"

#include "Version.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace velquin {
namespace {

// Creates the missing parent folders too, since a fresh scratch directory has no
// share/velquin/help. The file is closed when the function returns, so its content is on disk
// before a window loads it. ASSERT_TRUE requires the void return type.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A page that is a fifo or a link to a device is not read: the window shows
// at once which file it cannot read.
TEST(HelpWindowTest, APageThatIsNoRegularFileIsNamedNotRead)
{
    test::ScratchDir root;
    // Only the path is derived from bin, which is never created; the document goes to
    // share/velquin/help under the scratch root.
    const QString index = HelpWindow::documentPathFor(root.filePath(QStringLiteral("bin")));
    writeFile(index, "<html><body><a href=\"fifo.html\">x</a></body></html>");
    const QString folder = QFileInfo(index).absolutePath();
    // Opening a fifo for reading waits for a writer, and /dev/zero never reaches an end. If the
    // window read either page, this test would hang or go on filling memory instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/fifo.html")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(folder + QStringLiteral("/zero.html")).constData()), 0);

    HelpWindow window;
    ASSERT_EQ(window.openContents(index), QString());
    for (const QString& name : {QStringLiteral("fifo.html"), QStringLiteral("zero.html")}) {
        // A relative name resolves against the page shown before, so the contents must be opened
        // first. Both names lie in the same folder as the contents.
        window.browser()->setSource(QUrl(name));
        EXPECT_EQ(
            window.browser()->toPlainText(),
            QStringLiteral("ヘルプファイル %1/%2 を読み込めません（通常のファイルではありません）").arg(folder, name));
    }
}

TEST(HelpWindowTest, DocumentLiesBesideTheProgramInShare)
{
    EXPECT_EQ(HelpWindow::documentPathFor(QStringLiteral("/opt/velquin/bin")),
              QStringLiteral("/opt/velquin/share/velquin/help/index.html"));
    // A trailing slash on the program folder must not change the result: /usr/bin/ still leads to
    // /usr/share.
    EXPECT_EQ(HelpWindow::documentPathFor(QStringLiteral("/usr/bin/")),
              QStringLiteral("/usr/share/velquin/help/index.html"));
}

TEST(HelpWindowTest, ShowsContentsFollowsLinksAndGoesHome)
{
    test::ScratchDir root;
    const QString index = HelpWindow::documentPathFor(root.filePath(QStringLiteral("bin")));
    writeFile(index, "<html><head><title>目次</title></head><body><a href=\"page.html\">命令</a></body></html>");
    writeFile(QFileInfo(index).absolutePath() + QStringLiteral("/page.html"),
              "<html><head><title>命令の種類</title></head><body><p>cmdid</p></body></html>");

    HelpWindow window;
    // An empty string means success; otherwise openContents returns the message to show.
    EXPECT_EQ(window.openContents(index), QString());
    QTextBrowser* browser = window.browser();
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(index));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("目次"));
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("目次")));

    // Stands in for a click on the link. It adds a step to the browser's history, which is what
    // enables the back action checked next.
    browser->setSource(QUrl(QStringLiteral("page.html")));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("命令の種類"));
    // The actions are looked up by object name, so renaming HelpBack or HelpContents in the window
    // breaks this test.
    auto* back = window.findChild<QAction*>(QStringLiteral("HelpBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEnabled());

    window.findChild<QAction*>(QStringLiteral("HelpContents"))->trigger();
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(index));
}

TEST(HelpWindowTest, MissingDocumentIsReportedWithItsPath)
{
    test::ScratchDir root;
    const QString index = HelpWindow::documentPathFor(root.filePath(QStringLiteral("bin")));
    HelpWindow window;
    const QString message = window.openContents(index);
    EXPECT_TRUE(message.contains(index)) << message.toStdString();
    EXPECT_EQ(message, HelpWindow::missingDocumentMessage(index));
    // A failed opening leaves the browser without a source, so no page is half shown.
    EXPECT_TRUE(window.browser()->source().isEmpty());
}

// Every page of the shipped document is reachable from the contents, and
// every local link points at a page that exists.
TEST(HelpWindowTest, ShippedDocumentLinksResolve)
{
    const QDir help(QStringLiteral(VELQUIN_SOURCE_DIR "/data/help"));
    ASSERT_TRUE(help.exists(QStringLiteral("index.html")));
    // The first group is the file part and stops at a quote or a #: "page.html#top" gives
    // "page.html", while "#top" gives an empty target.
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
    QStringList linkedFromIndex;
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Keeps the loops below from passing merely because no pages were found.
    EXPECT_GE(pages.size(), 5);
    for (const QString& page : pages) {
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // An empty target is an anchor within the same page, and one with "://" leads out of
            // the document; neither names a local file.
            if (target.isEmpty() || target.contains(QStringLiteral("://")))
                continue;
            EXPECT_TRUE(help.exists(target)) << page.toStdString() << " links to missing " << target.toStdString();
            // Only links on the contents page itself are gathered. A page linked just from another
            // page fails below, so each new page needs its own entry in index.html.
            if (page == QStringLiteral("index.html"))
                linkedFromIndex << target;
        }
    }
    // Needs a second pass, because the list is complete only once index.html has been read,
    // wherever it comes among the pages.
    for (const QString& page : pages) {
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(linkedFromIndex.contains(page)) << page.toStdString() << " is not in the contents";
        }
    }
}

// The build tree has the document where the program looks for it.
TEST(HelpWindowTest, BuildTreeHoldsTheDocument)
{
    // Uses the same path rule as the other tests, applied to the bin folder of the build tree, so
    // the build must copy the document to share/velquin/help beside it.
    const QString index = HelpWindow::documentPathFor(QStringLiteral(VELQUIN_BUILD_DIR "/bin"));
    HelpWindow window;
    EXPECT_EQ(window.openContents(index), QString());
    EXPECT_FALSE(window.browser()->documentTitle().isEmpty());
    // The contents page names the program's version, filled in by the build.
    const QString text = window.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("バージョン ") + QString::fromUtf8(kVersion)))
        << text.left(200).toStdString();
    // No @ may remain anywhere in the shown text, so the contents page cannot use that character
    // for another purpose, such as a mail address.
    EXPECT_FALSE(text.contains(QLatin1Char('@')));
}

} // namespace
} // namespace velquin
