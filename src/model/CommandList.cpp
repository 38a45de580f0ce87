/*
 * Edits the macro's lines in one vector and keeps the selected index valid through each edit. An
 * edit checks its positions before it touches anything, then, if a journal is set, records the
 * inverse splice, and only then changes the lines. To undo, pass the recorded splices to apply,
 * newest first, since each position refers to the list as it stood right after its own edit.
 * Splices carry no selection, so whoever undoes must restore that separately.
 */
#include "model/CommandList.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace velquin {

CommandList::CommandList()
    : m_lines{std::string(kStartLine)}
{
}

void CommandList::select(int index)
{
    // The size is cast to int because in an unsigned comparison -1 would become a huge value and
    // be refused.
    if (index < -1 || index >= static_cast<int>(m_lines.size()))
        throw std::out_of_range("CommandList::select: no such line");
    m_selected = index;
}

void CommandList::setLine(std::size_t index, std::string text)
{
    if (index == 0 || index >= m_lines.size())
        throw std::out_of_range("CommandList::setLine: no such line after start");
    if (m_journal)
        record(index, 1, {m_lines[index]});
    m_lines[index] = std::move(text);
}

void CommandList::insert(std::size_t at, std::vector<std::string> lines)
{
    if (at == 0 || at > m_lines.size())
        throw std::out_of_range("CommandList::insert: position before start or past the end");
    // An empty insertion changes nothing, so it leaves no splice in the journal.
    const auto count = lines.size();
    if (m_journal && count > 0)
        record(at, count, {});
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    // The selected line stays selected.
    if (m_selected >= static_cast<int>(at))
        m_selected += static_cast<int>(count);
}

void CommandList::remove(std::size_t index)
{
    if (index == 0 || index >= m_lines.size())
        throw std::out_of_range("CommandList::remove: no such line after start");
    // The text can be moved out because the erase below discards the emptied string.
    if (m_journal)
        record(index, 0, {std::move(m_lines[index])});
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
    const int removed = static_cast<int>(index);
    if (m_selected == removed)
        m_selected = -1;
    else if (m_selected > removed)
        --m_selected;
}

void CommandList::swap(std::size_t a, std::size_t b)
{
    if (a == 0 || b == 0 || a >= m_lines.size() || b >= m_lines.size())
        throw std::out_of_range("CommandList::swap: no such line after start");
    if (a == b)
        return;
    // Two one-line splices suffice, as neither shifts the other's position.
    if (m_journal) {
        record(a, 1, {m_lines[a]});
        record(b, 1, {m_lines[b]});
    }
    std::swap(m_lines[a], m_lines[b]);
}

void CommandList::reset(std::vector<std::string> lines, int selected)
{
    if (lines.empty() || lines.front() != kStartLine)
        throw std::invalid_argument("CommandList::reset: the lines do not begin with start");
    if (selected < -1 || selected >= static_cast<int>(lines.size()))
        throw std::out_of_range("CommandList::reset: selection past the end");
    if (m_journal) {
        // Record only what lies between the common beginning and the common end.
        const std::size_t shorter = std::min(lines.size(), m_lines.size());
        // Both lists are known to begin with "start", so the comparison begins at 1.
        std::size_t head = 1;
        while (head < shorter && lines[head] == m_lines[head])
            ++head;
        std::size_t tail = 0;
        // The bound keeps the tail from overlapping the head when lines repeat. From start,a,b,c
        // to start,a,x,y,c, head is 2 and tail 1, so the splice is at 2, count 2, holding b.
        while (tail < shorter - head && lines[lines.size() - 1 - tail] == m_lines[m_lines.size() - 1 - tail])
            ++tail;
        const auto from = m_lines.begin() + static_cast<std::ptrdiff_t>(head);
        const auto to = m_lines.end() - static_cast<std::ptrdiff_t>(tail);
        if (from != to || lines.size() != m_lines.size())
            record(head, lines.size() - head - tail,
                   std::vector<std::string>(std::make_move_iterator(from), std::make_move_iterator(to)));
    }
    m_lines = std::move(lines);
    m_selected = selected;
}

// Not journaled itself. The selected index is not shifted with its line, only cleared when past
// the end.
void CommandList::apply(LineSplice& splice)
{
    // Checking `at` first keeps the subtraction from wrapping.
    if (splice.at == 0 || splice.at > m_lines.size() || splice.count > m_lines.size() - splice.at)
        throw std::out_of_range("CommandList::apply: range before start or past the end");
    const auto from = m_lines.begin() + static_cast<std::ptrdiff_t>(splice.at);
    const auto to = from + static_cast<std::ptrdiff_t>(splice.count);
    std::vector<std::string> taken(std::make_move_iterator(from), std::make_move_iterator(to));
    if (taken.size() == splice.lines.size()) {
        std::move(splice.lines.begin(), splice.lines.end(), from);
    } else {
        // Erasing invalidates `from`, so the insertion uses the returned iterator.
        const auto at = m_lines.erase(from, to);
        m_lines.insert(at, std::make_move_iterator(splice.lines.begin()), std::make_move_iterator(splice.lines.end()));
    }
    // The count must be read before `lines` is overwritten; it becomes the range the next apply
    // takes out.
    splice.count = splice.lines.size();
    splice.lines = std::move(taken);
    if (m_selected >= static_cast<int>(m_lines.size()))
        m_selected = -1;
}

// Callers must check that m_journal is set.
void CommandList::record(std::size_t at, std::size_t count, std::vector<std::string> lines)
{
    m_journal->push_back(LineSplice{at, count, std::move(lines)});
}

} // namespace velquin
