#include "ui/CmdIdCompleter.h"

#include "model/CmdIdTable.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>

namespace velquin {

int CmdIdNameModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(CmdIdEntries().size());
}

int CmdIdNameModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CmdIdNameModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CmdIdEntry& entry = CmdIdEntries()[static_cast<std::size_t>(index.row())];
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const std::string_view text = index.column() == 0 ? entry.name : entry.description();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

CmdIdCompleter::CmdIdCompleter(QLineEdit* edit)
    : QCompleter(edit)
    , m_edit(edit)
{
    setObjectName(QStringLiteral("CmdIdCompleter"));
    setModel(new CmdIdNameModel(this));
    setCompletionColumn(0);
    setCaseSensitivity(Qt::CaseInsensitive);
    setFilterMode(Qt::MatchContains);
    setCompletionMode(QCompleter::PopupCompletion);
    setMaxVisibleItems(12);
    setWidget(edit);

    // Name and description side by side.
    auto* view = new QTreeView;
    view->setObjectName(QStringLiteral("CmdIdCompletion"));
    view->setRootIsDecorated(false);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAccessibleName(tr("コマンドIDの候補"));
    setPopup(view); // gives the view its model and so its two columns
    view->header()->setStretchLastSection(true);
    view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // textEdited comes for the user's typing only, never for a text the
    // program puts in (showing a line, the picker, a choice).
    connect(edit, &QLineEdit::textEdited, this, &CmdIdCompleter::typed);
    edit->installEventFilter(this);
    connect(this, qOverload<const QString&>(&QCompleter::activated), this, &CmdIdCompleter::chosen);
}

bool CmdIdCompleter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_undoing = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    }
    return QCompleter::eventFilter(watched, event);
}

void CmdIdCompleter::typed(const QString& text)
{
    const QString part = text.trimmed();
    if (m_undoing || part.isEmpty()) {
        popup()->hide();
        return;
    }
    setCompletionPrefix(part);
    if (completionCount() == 0) {
        popup()->hide();
        return;
    }
    // Wide enough for the longest name and its description.
    QAbstractItemView* view = popup();
    QRect place = m_edit->rect();
    place.setWidth(std::max(place.width(), 460));
    complete(place);
    view->setCurrentIndex(QModelIndex());
}

void CmdIdCompleter::chosen(const QString& name)
{
    // The box's change handler describes the name and writes the line, as
    // for any text put into the box.
    if (m_edit->text() != name)
        m_edit->setText(name);
}

} // namespace velquin
