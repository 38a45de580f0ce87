#pragma once
// The command list holds the macro's lines and the selected line. Line 0 is
// always "start".
//
// The rule of `start` for the whole core: a function that takes or gives a
// whole macro as lines (the decoders DecodeImage and DecodeV2Image, saving
// with EncodeMacro and FindStoreLosses, the rewrites and exports of
// src/tools, CommandList::reset and lines()) holds "start" as line 0, as
// this list does. Lines that go into a list (CommandList::insert,
// StringInsertionLines, the lines of the direct-edit text) are not a whole
// macro and hold no "start".
//
// Why "start" comes first: the list itself holds "start" at 0, so with this
// rule a line has one index everywhere. The line that a fault or a loss of saving
// names is the line the window selects and the line the tool maps back to
// its text; a decoded image becomes the list as it stands, and a rewritten
// list goes back into it as it stands. The other rule would shift every
// index that saving reports by one against the list, and every caller of
// saving, the rewrites and the exports would have to take "start" off first.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// Line 0 of every whole macro.
inline constexpr std::string_view kStartLine = "start";

// A change of a range of lines that can be made and taken back. Lines
// [at, at + count) of the list give way to `lines`, and the lines taken out
// are kept in their place, so applying it again restores the list.
struct LineSplice {
    std::size_t at = 1;
    std::size_t count = 0;
    std::vector<std::string> lines;
};

class CommandList {
public:
    CommandList(); // holds "start" alone, selected

    std::size_t count() const { return m_lines.size(); }
    const std::string& line(std::size_t index) const { return m_lines.at(index); }
    const std::vector<std::string>& lines() const { return m_lines; }
    bool holdsOnlyStart() const { return m_lines.size() == 1; }

    // Returns the selected index, or -1 for none (which is only ever transient).
    int selected() const { return m_selected; }
    // Throws std::out_of_range unless -1 <= index < count().
    void select(int index);

    // Replaces line `index` (> 0) with `text`.
    void setLine(std::size_t index, std::string text);
    // Inserts `lines` before position `at` (1 <= at <= count()); the
    // selected line stays selected (its index moves down when it follows).
    void insert(std::size_t at, std::vector<std::string> lines);
    // Removes line `index` (> 0). Removing the selected line leaves no
    // selection (-1); a selection below it moves up with its line.
    void remove(std::size_t index);
    // Swaps lines a and b (both > 0); the selected index does not change.
    void swap(std::size_t a, std::size_t b);
    // Makes the list `lines`, a whole macro ("start" first), and selects
    // `selected`. Throws std::invalid_argument when line 0 of `lines` is not
    // "start".
    // The operations above throw std::out_of_range for a position they do not
    // allow, "start" (index 0) included; nothing changes then.
    void reset(std::vector<std::string> lines = {std::string(kStartLine)}, int selected = 0);

    // Applies `splice` (1 <= at, at + count <= count()), leaving in it what
    // it replaced. The selection becomes -1 when it no longer names a line.
    void apply(LineSplice& splice);

    // While a journal is set, every change above appends to it the splice
    // that takes it back; for a reset that is only the lines between the
    // unchanged beginning and end. nullptr stops recording.
    void setJournal(std::vector<LineSplice>* journal) { m_journal = journal; }

private:
    void record(std::size_t at, std::size_t count, std::vector<std::string> lines);

    std::vector<LineSplice>* m_journal = nullptr;
    std::vector<std::string> m_lines;
    int m_selected = 0;
};

} // namespace velquin
