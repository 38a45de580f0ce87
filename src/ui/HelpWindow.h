#pragma once
// The help window: the program's HTML help document with a contents page.

#include "i18n/Language.h"

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolBar;

namespace velquin {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // <folder of the executable>/../share/velquin/help/index.html, or
    // help/en/index.html when the display language is English.
    static QString documentPath();
    static QString documentPathFor(const QString& executableFolder);
    static QString documentPathFor(const QString& executableFolder, Language language);
    // The message for a help document that is not there.
    static QString missingDocumentMessage(const QString& path);

    // Shows the contents page `indexPath`. When it is missing nothing is
    // shown and the message for the user is returned; otherwise "".
    QString openContents(const QString& indexPath);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    QToolBar* m_toolBar;
};

} // namespace velquin
