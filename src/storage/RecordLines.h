#pragma once
// Builds the lines of the text records (input, find, rep, repal, conv) for
// both image forms. The image holds 16-bit units in *.eq3 and the recorded
// macro, and bytes in *.eqm. Each decoder reads a record's type itself and
// leaves the rest of the record to the code here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velquin {

// Reads the records of one image. Every access past the end gives 0 and
// never touches memory beyond the image.
template <typename Unit>
class RecordReader {
public:
    explicit RecordReader(std::span<const Unit> units)
        : m_units(units)
    {
    }

    std::size_t size() const { return m_units.size(); }
    Unit at(std::size_t index) const { return index < m_units.size() ? m_units[index] : Unit{0}; }

    // Returns the units from `pos` up to the next 0 or the end, and moves
    // `pos` past the 0.
    std::span<const Unit> text(std::size_t& pos) const
    {
        const std::size_t end = m_units.size();
        const std::size_t from = pos < end ? pos : end;
        std::size_t stop = from;
        while (stop < end && m_units[stop] != 0)
            ++stop;
        pos = stop + 1;
        return m_units.subspan(from, stop - from);
    }

private:
    std::span<const Unit> m_units;
};

// How many flags each kind of record stores, and how many more its line
// shows as 0, because the older form stores fewer.
struct RecordFlags {
    int find;
    int rep;
    int repal;
    int findMissing = 0;
    int repMissing = 0;
    int repalMissing = 0;
};

// Returns true for types 3 to 7: input, find, rep, repal and conv.
constexpr bool IsTextRecord(unsigned code)
{
    return code >= 3 && code <= 7;
}

// Appends one text field as the line shows it: a space and the escaped text
// in double quotes.
template <typename Unit, typename AppendEscaped>
std::string TextRecordQuoted(std::span<const Unit> text, AppendEscaped appendEscaped)
{
    std::string quoted = " \"";
    appendEscaped(quoted, text);
    quoted += '"';
    return quoted;
}

// Returns the line of the text record of type `code` (3 to 7) whose fields
// start at `pos`, and moves `pos` past them. `appendEscaped(line, text)`
// writes one text field as escaped macro text.
template <typename Unit, typename AppendEscaped>
std::string TextRecordLine(unsigned code, const RecordReader<Unit>& reader, std::size_t& pos, const RecordFlags& flags,
                           AppendEscaped appendEscaped)
{
    std::string line;
    const auto quoted = [&] {
        line += " \"";
        appendEscaped(line, reader.text(pos));
        line += '"';
    };
    const auto flagFields = [&](int count, int missing) {
        for (int i = 0; i < count; ++i)
            line += reader.at(pos++) != 0 ? " 1" : " 0";
        for (int i = 0; i < missing; ++i)
            line += " 0";
    };
    switch (code) {
    case 3:
        line = "input";
        quoted();
        break;
    case 4:
        line = "find";
        quoted();
        flagFields(flags.find, flags.findMissing);
        break;
    case 5:
    case 6:
        line = code == 5 ? "rep" : "repal";
        quoted();
        quoted();
        if (code == 5)
            flagFields(flags.rep, flags.repMissing);
        else
            flagFields(flags.repal, flags.repalMissing);
        break;
    default: {
        line = "conv";
        flagFields(6, 0);
        const auto mode = static_cast<unsigned>(reader.at(pos++));
        line += ' ';
        line += static_cast<char>('0' + (mode <= 2 ? mode : 3));
        break;
    }
    }
    return line;
}

} // namespace velquin
