/*
 * Spells shortcuts with the window's own key names and makes the menus show them. ShortcutName
 * names the combinations of a sequence one by one. ShortcutMenu puts that name into an item's
 * style option in place of Qt's, and before it opens it measures how much wider its widest name is
 * than Qt's. That difference is kept in m_extraShortcutWidth and goes into both the menu's minimum
 * width and the room reserved for shortcuts.
 */
#include "ui/ShortcutNames.h"

#include <QAction>
#include <QFontMetrics>
#include <QStringList>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace velquin {

namespace {

// Replaces the name at the end of the portable text, so the modifiers in front stay: "Ctrl+Del"
// loses its last 3 characters and gains "Delete".
QString combinationName(QKeyCombination combination)
{
    QString name = QKeySequence(combination).toString(QKeySequence::PortableText);
    auto rename = [&name](QLatin1StringView qtName, QLatin1StringView ours) {
        if (name.endsWith(qtName))
            name = name.left(name.size() - qtName.size()) + ours;
    };
    switch (combination.key()) {
    case Qt::Key_Delete: rename(QLatin1StringView("Del"), QLatin1StringView("Delete")); break;
    case Qt::Key_Return: rename(QLatin1StringView("Return"), QLatin1StringView("Enter")); break;
    default: break;
    }
    return name;
}

} // namespace

QString ShortcutName(const QKeySequence& sequence)
{
    QStringList parts;
    for (int k = 0; k < sequence.count(); ++k)
        parts.append(combinationName(sequence[static_cast<uint>(k)]));
    return parts.join(QStringLiteral(", "));
}

ShortcutMenu::ShortcutMenu(QWidget* parent)
    : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, &ShortcutMenu::makeRoomForNames);
}

ShortcutMenu::ShortcutMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    connect(this, &QMenu::aboutToShow, this, &ShortcutMenu::makeRoomForNames);
}

void ShortcutMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    // QMenu appends the shortcut after a tab unless the caption holds one.
    if (action == nullptr || action->shortcut().isEmpty() || action->text().contains(QLatin1Char('\t')))
        return;
    const qsizetype tab = option->text.lastIndexOf(QLatin1Char('\t'));
    if (tab < 0)
        return;
    option->text = option->text.left(tab + 1) + ShortcutName(action->shortcut());
    option->reservedShortcutWidth += m_extraShortcutWidth;
}

QString ShortcutMenu::shownText(const QAction* action) const
{
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option.text;
}

void ShortcutMenu::makeRoomForNames()
{
    const QFontMetrics metrics(font());
    int qtWidest = 0;
    int ourWidest = 0;
    for (const QAction* item : actions()) {
        if (item->shortcut().isEmpty() || !item->isVisible())
            continue;
        qtWidest = std::max(qtWidest, metrics.horizontalAdvance(item->shortcut().toString(QKeySequence::NativeText)));
        ourWidest = std::max(ourWidest, metrics.horizontalAdvance(ShortcutName(item->shortcut())));
    }
    // The extra of the last opening goes first, or sizeHint would count it again. With 60 pixels
    // for Qt's widest name and 75 for ours, the menu gets 15 more than its natural width.
    m_extraShortcutWidth = 0;
    setMinimumWidth(0);
    if (ourWidest > qtWidest) {
        const int natural = sizeHint().width();
        m_extraShortcutWidth = ourWidest - qtWidest;
        setMinimumWidth(natural + m_extraShortcutWidth);
    }
}

} // namespace velquin
