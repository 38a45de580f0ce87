#pragma once
// One registry file in Wine's text format, held as its lines so that a change
// touches only the lines of the key or value concerned.

#include "platform/RegistryStore.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquin {

// A line that cannot be parsed; line() is 1-based.
class RegistryParseError : public std::runtime_error {
public:
    RegistryParseError(std::size_t line, const std::string& what)
        : std::runtime_error(what), m_line(line) {}
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

inline constexpr std::string_view kRegistryHeader = "WINE REGISTRY Version 2";

// Units as the file writes them: backslash and the characters of `specials`
// escaped with a backslash, control characters as \n, \t … or octal, units
// above 127 as \x and lower-case hex digits (four of them when a hex digit
// follows, so that it is not read as part of the escape).
std::string EscapeRegText(std::u16string_view units, std::string_view specials);

// Reads escaped text from `text` at `pos` up to the unescaped `terminator`,
// leaving `pos` after it; nullopt when the terminator is missing. Non-ASCII
// bytes are read as UTF-8.
std::optional<std::u16string> UnescapeRegText(std::string_view text, std::size_t& pos, char terminator);

class RegistryDocument {
public:
    // An empty registry: the header line alone.
    RegistryDocument();
    // Parses a file's content; an empty content is an empty registry.
    // Throws RegistryParseError.
    static RegistryDocument parse(std::string_view content);

    std::string serialize() const;

    bool keyExists(std::string_view key) const;
    std::optional<RegValue> value(std::string_view key, std::string_view name) const;

    // Key and name of every value in file order, ASCII lower case (as
    // keyExists and value compare them).
    std::vector<std::pair<std::string, std::string>> valueNames() const;

    // Each returns whether the document changed. `now` stamps the key.
    bool createKey(std::string_view key, std::time_t now);
    bool setValue(std::string_view key, std::string_view name, const RegValue& value, std::time_t now);
    bool removeValue(std::string_view key, std::string_view name, std::time_t now);
    bool removeKey(std::string_view key);

private:
    struct Value {
        std::string folded;   // name, ASCII lower case
        std::size_t first;    // line index
        std::size_t count;    // lines, continuations included
        RegValue value;
    };
    struct Section {
        std::string folded;   // key name, single backslashes, ASCII lower case
        std::size_t header;   // line index of "[...]"
        std::size_t end;      // one past its last line
        std::vector<Value> values;
    };

    void index();
    std::vector<Section*> sectionsOf(const std::string& folded);
    void touch(const Section& section, std::time_t now);
    std::size_t insertionPoint(const Section& section) const;
    void appendSection(std::string_view key, std::vector<std::string> valueLines, std::time_t now);

    // Gives a line without a line end (the file's last) its line end.
    void endLine(std::string& line) const;
    // `lines` (each ending in '\n') ending as the file's lines do.
    std::vector<std::string> withLineEnds(std::vector<std::string> lines) const;

    std::vector<std::string> m_lines; // each with its line end, the last maybe without
    std::string m_lineEnd = "\n";     // that of the header line: "\n" or "\r\n"
    std::vector<Section> m_sections;
};

// The lines of one value as written to the file, each ending in '\n'.
std::vector<std::string> FormatRegValue(std::string_view name, const RegValue& value);

} // namespace velquin
