#include "model/CommandList.h"

#include <stdexcept>
#include <utility>

namespace velquin {

namespace {

const char* const kStart = "start";

} // namespace

CommandList::CommandList()
    : m_lines{kStart}
{
}

void CommandList::select(int index)
{
    if (index < -1 || index >= static_cast<int>(m_lines.size()))
        throw std::out_of_range("CommandList::select: no such line");
    m_selected = index;
}

void CommandList::setLine(std::size_t index, std::string text)
{
    if (index == 0 || index >= m_lines.size())
        throw std::out_of_range("CommandList::setLine: no such line after start");
    m_lines[index] = std::move(text);
}

void CommandList::insert(std::size_t at, std::vector<std::string> lines)
{
    if (at == 0 || at > m_lines.size())
        throw std::out_of_range("CommandList::insert: position before start or past the end");
    const auto count = lines.size();
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    // The selected line stays selected.
    if (m_selected >= static_cast<int>(at))
        m_selected += static_cast<int>(count);
}

void CommandList::remove(std::size_t index)
{
    if (index == 0 || index >= m_lines.size())
        throw std::out_of_range("CommandList::remove: no such line after start");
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
    std::swap(m_lines[a], m_lines[b]);
}

void CommandList::reset(std::vector<std::string> lines, int selected)
{
    if (selected < -1 || selected > static_cast<int>(lines.size()))
        throw std::out_of_range("CommandList::reset: selection past the end");
    lines.insert(lines.begin(), kStart);
    m_lines = std::move(lines);
    m_selected = selected;
}

} // namespace velquin
