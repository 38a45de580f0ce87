#pragma once
// A RegistryDocument is one registry file in Wine's text format. It holds the
// file's bytes, so that a change touches only the lines of the key or value
// concerned.

#include "platform/RegistryValue.h"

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

// Thrown for a line that cannot be parsed. line() is 1-based.
class RegistryParseError : public std::runtime_error {
public:
    RegistryParseError(std::size_t line, const std::string& what)
        : std::runtime_error(what)
        , m_line(line)
    {
    }
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

inline constexpr std::string_view kRegistryHeader = "WINE REGISTRY Version 2";

// Writes units as the file writes them. A backslash and the characters of
// `specials` are escaped with a backslash, control characters become \n, \t …
// or octal, and units above 127 become \x and lower-case hex digits (four of
// them when a hex digit follows, so that it is not read as part of the escape).
std::string EscapeRegText(std::u16string_view units, std::string_view specials);

// Reads escaped text from `text` at `pos` up to the unescaped `terminator`
// and leaves `pos` after it. Returns nullopt when the terminator is missing.
// Non-ASCII bytes are read as UTF-8.
std::optional<std::u16string> UnescapeRegText(std::string_view text, std::size_t& pos, char terminator);

class RegistryDocument {
public:
    // Makes an empty registry, which is the header line alone.
    RegistryDocument();
    // Parses a file's content; an empty content is an empty registry. Every
    // line is checked, but values are decoded only when read. Throws
    // RegistryParseError.
    static RegistryDocument parse(std::string_view content);
    static RegistryDocument parse(std::string&& content);

    // Returns the file's bytes, changes included.
    const std::string& text() const;
    std::string serialize() const;

    bool keyExists(std::string_view key) const;
    std::optional<RegValue> value(std::string_view key, std::string_view name) const;

    // Returns the key and name of every value in file order, in ASCII lower
    // case (as keyExists and value compare them).
    std::vector<std::pair<std::string, std::string>> valueNames() const;

    // Each returns whether the document changed. `now` stamps the key.
    bool createKey(std::string_view key, std::time_t now);
    bool setValue(std::string_view key, std::string_view name, const RegValue& value, std::time_t now);
    bool removeValue(std::string_view key, std::string_view name, std::time_t now);
    bool removeKey(std::string_view key);

private:
    // Positions are byte offsets into m_text, each at the start of a line.
    struct ValueSpan {
        std::size_t first;     // its first line
        std::size_t end;       // after its last line, continuations included
        std::size_t nameBegin; // the name as written, between its quotes;
        std::size_t nameEnd;   // empty for "@"
    };
    struct Section {
        std::size_t header;     // the "[...]" line
        std::size_t end;        // the next section's header, or the end of the text
        std::size_t nameOffset; // the key's name as written, from `header`
        std::size_t nameLength;
    };
    struct Found {
        std::size_t section;
        ValueSpan value;
    };

    // Returns the key's name with single backslashes, in ASCII lower case.
    std::string keyOf(const Section& section) const;
    // Returns whether the key is `folded` (as keyOf gives it) or, with
    // `orBelow`, a key under it.
    bool keyIs(const Section& section, std::string_view folded, bool orBelow) const;
    // `firstEnd` is where the value's first line ends, when that is known.
    static ValueSpan readValue(std::string_view text, std::size_t start, std::size_t& lineNumber, RegValue* out,
                               std::size_t firstEnd = std::string_view::npos);
    void index(std::size_t from);
    std::vector<ValueSpan> valuesOf(const Section& section) const;
    std::string foldedName(const ValueSpan& value) const;
    RegValue decode(const ValueSpan& value) const;
    // Returns the sections of the key, in file order.
    std::vector<std::size_t> sectionsOf(std::string_view key) const;
    std::optional<ValueSpan> lastNamed(const Section& section, std::string_view foldedName) const;
    std::optional<Found> find(const std::vector<std::size_t>& sections, std::string_view name) const;

    // Replaces bytes and moves the sections' positions after them.
    void replace(std::size_t at, std::size_t length, std::string_view with);
    void touch(std::size_t section, std::time_t now);
    std::size_t insertionPoint(const Section& section) const;
    void appendSection(std::string_view key, const std::string& valueLines, std::time_t now);

    // Gives the file's last line its line end and returns the text's size.
    std::size_t endLastLine();
    // Returns `lines` (each ending in '\n') with the line ends the file uses.
    std::string withLineEnds(std::string lines) const;

    std::string m_text;
    std::string m_lineEnd = "\n"; // that of the header line: "\n" or "\r\n"
    std::vector<Section> m_sections;
};

// Returns the lines of one value as written to the file, each ending in '\n'.
std::vector<std::string> FormatRegValue(std::string_view name, const RegValue& value);

} // namespace velquin
