// The English edition of the help document (data/help/en): a page for every
// Japanese page with the same links and anchors, links that resolve, no
// Japanese text outside the parenthesised Japanese captions, and the build
// tree's copy with the version filled in.
#include "ui/HelpWindow.h"

#include "Version.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace velquin {
namespace {

const QString kJapanese = QStringLiteral(VELQUIN_SOURCE_DIR "/data/help");
const QString kEnglish = QStringLiteral(VELQUIN_SOURCE_DIR "/data/help/en");

QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList pagesOf(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Every match of the first group of pattern in html, in order.
QStringList capturesOf(const QString& html, const QString& pattern)
{
    QStringList found;
    const QRegularExpression expression(pattern);
    for (auto it = expression.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

QStringList anchorsOf(const QString& html)
{
    QStringList anchors = capturesOf(html, QStringLiteral("<a name=\"([^\"]+)\""))
        + capturesOf(html, QStringLiteral(" id=\"([^\"]+)\""));
    anchors.sort();
    return anchors;
}

// Links to pages, in order; the style sheet is left out (the English pages
// reach it one folder up).
QStringList pageLinksOf(const QString& html)
{
    QStringList links;
    for (const QString& link : capturesOf(html, QStringLiteral("href=\"([^\"]*)\"")))
        if (!link.endsWith(QStringLiteral(".css")))
            links << link;
    return links;
}

bool isCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)
        || (c >= 0x20000 && c <= 0x3FFFF);
}

struct CjkCount {
    int outside = 0; // CJK characters outside any parentheses
    int inside = 0;  // CJK characters inside parentheses
    bool balanced = true;
    QString firstOutside; // some text around the first one outside
};

// Counts CJK characters by parenthesis depth; ( ) and their full-width forms
// nest.
CjkCount countCjk(const QString& html)
{
    CjkCount count;
    int depth = 0;
    const QList<uint> characters = html.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U'(' || c == U'（') {
            ++depth;
        } else if (c == U')' || c == U'）') {
            if (--depth < 0) {
                count.balanced = false;
                depth = 0;
            }
        } else if (isCjk(c)) {
            if (depth > 0) {
                ++count.inside;
            } else {
                if (count.outside++ == 0) {
                    const qsizetype from = std::max<qsizetype>(0, i - 30);
                    count.firstOutside = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.data() + from),
                                                           std::min<qsizetype>(60, characters.size() - from));
                }
            }
        }
    }
    if (depth != 0)
        count.balanced = false;
    return count;
}

TEST(EnglishHelpTest, EveryJapanesePageHasAnEnglishPageWithTheSameLinksAndAnchors)
{
    const QStringList japanese = pagesOf(kJapanese);
    ASSERT_GE(japanese.size(), 5);
    EXPECT_EQ(pagesOf(kEnglish), japanese);
    for (const QString& page : japanese) {
        const QString english = readPage(kEnglish + QLatin1Char('/') + page);
        ASSERT_FALSE(english.isEmpty()) << page.toStdString() << " has no English edition";
        const QString original = readPage(kJapanese + QLatin1Char('/') + page);
        EXPECT_EQ(anchorsOf(english), anchorsOf(original)) << page.toStdString();
        EXPECT_EQ(pageLinksOf(english), pageLinksOf(original)) << page.toStdString();
        EXPECT_TRUE(english.contains(QStringLiteral("<html lang=\"en\">"))) << page.toStdString();
        EXPECT_TRUE(english.contains(QStringLiteral("href=\"../help.css\""))) << page.toStdString();
        EXPECT_TRUE(english.contains(QStringLiteral("<title>"))) << page.toStdString();
    }
}

// Every link of an English page points at a file that exists, and every
// #anchor at an anchor of its page.
TEST(EnglishHelpTest, EnglishLinksAndAnchorsResolve)
{
    const QDir folder(kEnglish);
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    for (const QString& page : pagesOf(kEnglish)) {
        const QString html = readPage(folder.filePath(page));
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch link = it.next();
            const QString target = link.captured(1).isEmpty() ? page : link.captured(1);
            ASSERT_FALSE(target.contains(QStringLiteral("://"))) << page.toStdString();
            const QString path = QDir::cleanPath(folder.filePath(target));
            ASSERT_TRUE(QFile::exists(path)) << page.toStdString() << " links to missing " << target.toStdString();
            const QString anchor = link.captured(2);
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchorsOf(readPage(path)).contains(anchor))
                    << page.toStdString() << " links to missing " << target.toStdString() << "#"
                    << anchor.toStdString();
            }
        }
    }
}

TEST(EnglishHelpTest, NoJapaneseOutsideTheParenthesisedCaptions)
{
    for (const QString& page : pagesOf(kEnglish)) {
        const CjkCount count = countCjk(readPage(kEnglish + QLatin1Char('/') + page));
        EXPECT_EQ(count.outside, 0) << page.toStdString() << ": " << count.firstOutside.toStdString();
        EXPECT_TRUE(count.balanced) << page.toStdString() << ": unbalanced parentheses";
    }
    // The check sees Japanese at all: the Japanese pages have plenty.
    EXPECT_GT(countCjk(readPage(kJapanese + QStringLiteral("/index.html"))).outside, 100);
}

// The build tree holds the English edition beside the Japanese one, with the
// version filled into its contents page, and the help window shows it.
TEST(EnglishHelpTest, BuildTreeHoldsTheEnglishEdition)
{
    const QString japaneseIndex = HelpWindow::documentPathFor(QStringLiteral(VELQUIN_BUILD_DIR "/bin"));
    const QString index = QFileInfo(japaneseIndex).absolutePath() + QStringLiteral("/en/index.html");
    for (const QString& page : pagesOf(kEnglish))
        EXPECT_TRUE(QFile::exists(QFileInfo(index).absolutePath() + QLatin1Char('/') + page)) << page.toStdString();
    HelpWindow window;
    EXPECT_EQ(window.openContents(index), QString());
    EXPECT_EQ(window.browser()->documentTitle(), QStringLiteral("Contents"));
    const QString text = window.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("(version ") + QString::fromUtf8(kVersion) + QLatin1Char(')')))
        << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('@')));
}

} // namespace
} // namespace velquin
