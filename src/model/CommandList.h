#pragma once
// The command list: the macro's lines, line 0 always "start", and the
// selected line.

#include <cstddef>
#include <string>
#include <vector>

namespace velquin {

class CommandList {
public:
    CommandList(); // holds "start" alone, selected

    std::size_t count() const { return m_lines.size(); }
    const std::string& line(std::size_t index) const { return m_lines.at(index); }
    const std::vector<std::string>& lines() const { return m_lines; }
    bool holdsOnlyStart() const { return m_lines.size() == 1; }

    // Selected index, -1 for none (only ever transient).
    int selected() const { return m_selected; }
    void select(int index);

    // Replaces line `index` (> 0) with `text`.
    void setLine(std::size_t index, std::string text);
    // Inserts `lines` before position `at` (1 <= at <= count()).
    void insert(std::size_t at, std::vector<std::string> lines);
    // Removes line `index` (> 0).
    void remove(std::size_t index);
    // Swaps lines a and b (both > 0).
    void swap(std::size_t a, std::size_t b);
    // The list becomes "start" followed by `lines`, and `selected` is selected.
    void reset(std::vector<std::string> lines = {}, int selected = 0);

private:
    std::vector<std::string> m_lines;
    int m_selected = 0;
};

} // namespace velquin
