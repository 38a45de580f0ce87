/*
 * Passes each change on to the command list store and wraps it in the notices that Qt views need.
 * A change that adds or removes rows runs between a begin and an end call, with the changing
 * counter raised. The selection is read before the change and compared afterwards, so that
 * selectedChanged goes out once the rows are settled. Positions are checked before a begin call,
 * because an exception thrown between begin and end would leave the view waiting for the end.
 */
#include "ui/CommandListModel.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace velquin {

namespace {

// Raises the counter for the length of a block and lowers it on every way out, exceptions
// included. A counter rather than a flag lets scopes nest: the inner one ending does not clear the
// outer one's mark.
class ChangingScope {
public:
    explicit ChangingScope(int& counter)
        : m_counter(counter)
    {
        ++m_counter;
    }
    ~ChangingScope() { --m_counter; }
    ChangingScope(const ChangingScope&) = delete;
    ChangingScope& operator=(const ChangingScope&) = delete;

private:
    int& m_counter;
};

} // namespace

CommandListModel::CommandListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

std::string CommandListModel::line(int index) const
{
    return m_list.line(static_cast<std::size_t>(index));
}

QString CommandListModel::lineText(int index) const
{
    return QString::fromStdString(line(index));
}

QStringList CommandListModel::lineTexts() const
{
    QStringList texts;
    texts.reserve(count());
    for (const std::string& text : m_list.lines())
        texts << QString::fromStdString(text);
    return texts;
}

void CommandListModel::select(int index)
{
    const int before = m_list.selected();
    m_list.select(index);
    announceSelection(before);
}

void CommandListModel::setLine(int index, std::string text)
{
    m_list.setLine(static_cast<std::size_t>(index), std::move(text));
    // The store already has the new text; for the held row just the notice is put off until
    // releaseRowNotices.
    if (index == m_heldRow)
        return;
    const QModelIndex changed = createIndex(index, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::ToolTipRole});
}

void CommandListModel::holdRowNotices(int index)
{
    // A row held earlier gets its pending notice first, since the fields below are about to be
    // overwritten. An index outside the list then leaves nothing held.
    releaseRowNotices();
    if (index < 0 || index >= count())
        return;
    m_heldRow = index;
    m_heldText = line(index);
}

void CommandListModel::releaseRowNotices()
{
    // The hold is cleared before the signal goes out, so a slot that calls setLine on this row is
    // not silenced. The list may have shrunk since the hold, hence the range test.
    const int row = std::exchange(m_heldRow, -1);
    if (row < 0 || row >= count() || line(row) == m_heldText)
        return;
    const QModelIndex changed = createIndex(row, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::ToolTipRole});
}

void CommandListModel::insert(int at, std::vector<std::string> lines)
{
    if (lines.empty())
        return;
    const int before = m_list.selected();
    // Qt wants the last row inclusive: two lines inserted at 3 are rows 3 to 4.
    const int last = at + static_cast<int>(lines.size()) - 1;
    // Check the position before telling the view anything.
    if (at <= 0 || at > count())
        throw std::out_of_range("CommandListModel::insert: position before start or past the end");
    {
        // The block ends before announceSelection, so isChanging is false again when
        // selectedChanged reaches its receivers, unless an outer change is still running.
        ChangingScope scope(m_changing);
        beginInsertRows(QModelIndex(), at, last);
        m_list.insert(static_cast<std::size_t>(at), std::move(lines));
        endInsertRows();
    }
    announceSelection(before);
}

void CommandListModel::remove(int index)
{
    if (index <= 0 || index >= count())
        throw std::out_of_range("CommandListModel::remove: no such line after start");
    const int before = m_list.selected();
    {
        ChangingScope scope(m_changing);
        beginRemoveRows(QModelIndex(), index, index);
        m_list.remove(static_cast<std::size_t>(index));
        endRemoveRows();
    }
    announceSelection(before);
}

void CommandListModel::swap(int a, int b)
{
    m_list.swap(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    // dataChanged needs the upper row first. Swapping 5 and 2 reports rows 2 to 5, the unchanged
    // rows between them included.
    const QModelIndex first = createIndex(std::min(a, b), 0);
    const QModelIndex second = createIndex(std::max(a, b), 0);
    emit dataChanged(first, second, {Qt::DisplayRole, Qt::ToolTipRole});
}

void CommandListModel::reset(std::vector<std::string> lines, int selected)
{
    // Checked before the view hears of it; the store keeps its journal.
    if (lines.empty() || lines.front() != kStartLine)
        throw std::invalid_argument("CommandListModel::reset: the lines do not begin with start");
    if (selected < -1 || selected >= static_cast<int>(lines.size()))
        throw std::out_of_range("CommandListModel::reset: selection past the end");
    {
        ChangingScope scope(m_changing);
        beginResetModel();
        m_list.reset(std::move(lines), selected);
        endResetModel();
    }
    // The view forgets its current row on a reset: always tell it again.
    emit selectedChanged(m_list.selected());
}

void CommandListModel::apply(LineSplice& splice)
{
    // Taken before the store's apply, which gets the splice by non-const reference and so may
    // alter it.
    const int at = static_cast<int>(splice.at);
    const int removed = static_cast<int>(splice.count);
    const int added = static_cast<int>(splice.lines.size());
    // The subtraction cannot wrap, because the test before it has ruled out a position past the
    // end. With 5 lines and position 3, at most 2 can be removed; position 5 is allowed for adding
    // at the end.
    if (splice.at == 0 || splice.at > m_list.count() || splice.count > m_list.count() - splice.at)
        throw std::out_of_range("CommandListModel::apply: range before start or past the end");
    const int before = m_list.selected();
    // With equal counts no row moves, so a change of data is enough and the rows stay in place.
    if (removed == added) {
        m_list.apply(splice);
        if (added > 0)
            emit dataChanged(createIndex(at, 0), createIndex(at + added - 1, 0), {Qt::DisplayRole});
    } else {
        ChangingScope scope(m_changing);
        if (added == 0) {
            beginRemoveRows(QModelIndex(), at, at + removed - 1);
            m_list.apply(splice);
            endRemoveRows();
        } else if (removed == 0) {
            beginInsertRows(QModelIndex(), at, at + added - 1);
            m_list.apply(splice);
            endInsertRows();
        } else {
            // Say 3 lines give way to 5: the store does this in one step, which fits neither a
            // plain removal nor a plain insertion, so the view reads everything anew.
            beginResetModel();
            m_list.apply(splice);
            endResetModel();
        }
    }
    announceSelection(before);
}

int CommandListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CommandListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    // The whole line is the tool tip too: the view shows it where the line
    // is cut with "…".
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
        return lineText(index.row());
    return {};
}

void CommandListModel::announceSelection(int before)
{
    // Quiet when the index is the same as before, so selecting the line already selected emits
    // nothing.
    if (m_list.selected() != before)
        emit selectedChanged(m_list.selected());
}

} // namespace velquin
