// The tokenizer, the UTF-8 / UTF-16 conversions, the escapes and the command
// ID lookups take shortcuts (plain ASCII runs, views, a name index). Each is
// checked here against a plain character-by-character model of the same
// rule, on hand-picked lines and on many generated ones mixing ASCII,
// Japanese, characters beyond the BMP, invalid bytes, quotes, backslashes
// and \x escapes.

#include "model/CmdIdTable.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "text/TextUnits.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace velquin {
namespace {

// --- the models ---------------------------------------------------------------

std::vector<std::string> modelSplit(std::string_view line, std::size_t limit)
{
    // One character is read at a time, with quoted as the only state besides the token being
    // built. Quotes and backslashes stay in the token, so a"b c"d e gives a"b c"d and e.
    std::vector<std::string> tokens;
    std::string current;
    bool quoted = false;
    std::size_t pos = 0;
    // Stops as soon as the limit is reached and leaves the rest unread; a limit of 0 gives no
    // tokens.
    while (pos < line.size() && tokens.size() < limit) {
        // Character lengths come from the text module itself and are not modelled here, so a fault
        // in Utf8CharLength would reach both sides of the comparison.
        const std::size_t len = Utf8CharLength(line, pos);
        const char c = line[pos];
        // A longer character is copied whole, so none of its bytes is ever compared with a quote,
        // a backslash or a blank.
        if (len > 1) {
            current.append(line, pos, len);
            pos += len;
        } else if (quoted) {
            if (c == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) {
                current.append(line, pos, 2);
                pos += 2;
            } else {
                current += c;
                if (c == '"')
                    quoted = false;
                ++pos;
            }
        } else if (c == ' ' || c == '\t') {
            // An empty token is not stored, so leading blanks and runs of blanks produce nothing.
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
            ++pos;
        } else {
            current += c;
            if (c == '"')
                quoted = true;
            ++pos;
        }
    }
    // The end of the line also ends the last token, even with a quote still open.
    if (tokens.size() < limit && !current.empty())
        tokens.push_back(current);
    // Lowering comes last and touches only ASCII capitals of the first token; the arguments keep
    // their case.
    if (!tokens.empty()) {
        for (char& c : tokens.front())
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return tokens;
}

char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t len)
{
    // Through unsigned char first: where char is signed, a byte such as 0xE3 would otherwise turn
    // into a huge value.
    const auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(text[pos + i])); };
    // The length has to come from Utf8CharLength, as the continuation bytes are not checked again
    // here. A single byte from 0x80 up is no character and becomes U+FFFD. For E3 82 BD the parts
    // are 0x3000, 0x80 and 0x3D, together 0x30BD.
    switch (len) {
    case 1: return b(0) < 0x80 ? b(0) : 0xFFFD;
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

std::u16string modelUtf8ToUnits(std::string_view text)
{
    std::u16string units;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = Utf8CharLength(text, pos);
        char32_t cp = decodeAt(text, pos, len);
        // Beyond the BMP a character needs two units. U+1F600 less 0x10000 is 0xF600: its upper
        // bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
        pos += len;
    }
    return units;
}

bool isHigh(char16_t u)
{
    // The ranges for high and low halves do not overlap, so the value alone tells which half a
    // unit is.
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

std::string modelUnitsToUtf8(std::u16string_view units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Only a high half directly followed by a low one is a pair. D842 DFB7 gives 0x10000 +
        // (0x42 << 10) + 0x3B7 = 0x20BB7, and the low half is then skipped.
        if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            // A lone half becomes U+FFFD and its value is lost, unlike in modelEscapeUnits, which
            // keeps it as a hex escape.
            AppendUtf8(out, isHigh(units[i]) || isLow(units[i]) ? 0xFFFD : units[i]);
        }
    }
    return out;
}

std::string modelEscapeUnits(std::u16string_view units)
{
    std::string out;
    // Four digits are written even for small values, since a shorter escape would be read back as
    // if zeros followed: \x41 means 0x4100.
    const auto hex = [&](char16_t u) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "\\x";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kDigits[(u >> shift) & 0xF];
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // Zero is the one ASCII value written in hex; other control characters without a letter
        // escape go out as they are.
        if (u == 0) {
            hex(u);
        } else if (u < 0x80) {
            const char c = static_cast<char>(u);
            switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c; break;
            }
        } else if (isHigh(u) && i + 1 < units.size() && isLow(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (isHigh(u) || isLow(u)) {
            // Pairs were taken by the branch before, so what arrives here is a half without its
            // partner. UTF-8 has no form for it, and the hex escape keeps its value.
            hex(u);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// The units of a literal, or the offending character of its bad \x digit
// prefixed by "!".
std::u16string modelLiteral(std::string_view token, std::string& error)
{
    // Both an unquoted token and a bad digit return no units; a non-empty error is what tells them
    // apart.
    error.clear();
    // Converted before reading, because digit places are counted in units: a four-byte character
    // fills two of them.
    const std::u16string all = modelUtf8ToUnits(token);
    std::u16string_view text = all;
    if (text.empty() || text.front() != u'"')
        return {};
    // The opening quote goes first, so a token that is just one quote is not stripped twice. The
    // closing one is removed without regard to a backslash before it.
    text.remove_prefix(1);
    if (!text.empty() && text.back() == u'"')
        text.remove_suffix(1);
    const auto hexValue = [](char16_t u) {
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        return -1;
    };
    std::u16string out;
    for (std::size_t pos = 0; pos < text.size();) {
        // Zero stands for the end of the text, so a final backslash reaches the default case and
        // is kept.
        const char16_t next = pos + 1 < text.size() ? text[pos + 1] : 0;
        if (text[pos] != u'\\') {
            out += text[pos++];
            continue;
        }
        switch (next) {
        case u't':
            out += u'\t';
            pos += 2;
            break;
        case u'n':
            out += u'\n';
            pos += 2;
            break;
        case u'r':
            out += u'\r';
            pos += 2;
            break;
        case u'"':
            out += u'"';
            pos += 2;
            break;
        case u'\\':
            out += u'\\';
            pos += 2;
            break;
        case u'x': {
            unsigned value = 0;
            // Runs from the last place to the first and stops at the first bad digit it meets, so
            // the one furthest right is reported: Y in \xZ0Y0, found at k = 2.
            for (int k = 3; k >= 0; --k) {
                const std::size_t at = pos + 2 + static_cast<std::size_t>(k);
                int digit = 0;
                // A place past the end keeps the digit 0, which is how \x41 comes to 0x4100.
                if (at < text.size()) {
                    digit = hexValue(text[at]);
                    if (digit < 0) {
                        std::size_t from = at;
                        std::size_t count = 1;
                        // The bad unit may be either half of a pair. The range is widened to both,
                        // as half a character could only be reported as U+FFFD.
                        if (isHigh(text[at]) && at + 1 < text.size() && isLow(text[at + 1]))
                            count = 2;
                        else if (isLow(text[at]) && at > 0 && isHigh(text[at - 1]))
                            from = at - 1, count = 2;
                        error = modelUnitsToUtf8(text.substr(from, count));
                        return {};
                    }
                }
                // k = 0 is the leftmost digit and is shifted by 12 bits, k = 3 by none.
                value |= static_cast<unsigned>(digit) << (4 * (3 - k));
            }
            out += static_cast<char16_t>(value);
            // After a short escape this may go past the end, so the loop has to test with
            // less-than and not for equality.
            pos += 6;
            break;
        }
        default:
            // Only the backslash is taken. The character after it is read in the next round, so \q
            // comes out as both.
            out += u'\\';
            ++pos;
            break;
        }
    }
    return out;
}

const CmdIdEntry* modelByName(std::string_view text)
{
    // Only the text is raised to capitals and then compared exactly, so an entry is found only if
    // its name in the table has no small ASCII letters.
    std::string upper(text);
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // A plain search in table order: should a name occur twice, the first entry wins, and the
    // index under test has to agree.
    for (const CmdIdEntry& entry : CmdIdEntries()) {
        if (entry.name == upper)
            return &entry;
    }
    return nullptr;
}

std::int32_t modelTextToCmdId(std::string_view text)
{
    // Zero stands for no number, so the text is then tried as a name. The text "0" takes that way
    // too and ends as 0 unless an entry has that name.
    if (const std::int32_t value = ReadInteger(text); value != 0)
        return value;
    const CmdIdEntry* entry = modelByName(text);
    return entry != nullptr ? entry->number : 0;
}

CmdIdDescription modelDescribe(std::string_view text)
{
    // Nothing entered counts as valid although it gives no ID, so valid alone does not mean that
    // there is a command to run.
    if (text.empty())
        return {true, "値が設定されていません"};
    const std::int32_t number = ReadInteger(text);
    // The order matters: an entry with that number comes first, then one with that name, and the
    // ranges only when both fail.
    const CmdIdEntry* entry = FindCmdIdEntry(number);
    if (entry == nullptr)
        entry = modelByName(text);
    if (entry != nullptr)
        return {true, std::string(entry->japanese)};
    // IDs inside a range are described by their place in it, counted from 1: the first gets 1, the
    // fourth gets 4.
    for (const CmdIdRange& range : CmdIdRanges()) {
        if (number >= range.first && number <= range.last)
            return {true,
                    std::string(range.japanese) + std::to_string(number - range.first + 1) + std::string(range.suffix)};
    }
    return {false, "値が不正です"};
}

// --- generated input -----------------------------------------------------------

// Lines built from pieces that matter to the rules: blanks, quotes,
// backslashes, escape letters, hex digits, ASCII capitals, two-, three- and
// four-byte characters, and bytes that are not valid UTF-8.
std::vector<std::string> generatedLines()
{
    // No piece begins with a continuation byte, so the cut-off ones such as \xE3\x81 are never
    // completed by the piece that follows. \xED\xA0\x80 is an encoded surrogate, which UTF-8 does
    // not allow.
    static const std::array<std::string_view, 26> kPieces = {" ",
                                                             "\t",
                                                             "\"",
                                                             "\\",
                                                             "x",
                                                             "t",
                                                             "n",
                                                             "r",
                                                             "0",
                                                             "7",
                                                             "F",
                                                             "a",
                                                             "G",
                                                             "PUT",
                                                             "Input",
                                                             "é",
                                                             "ｱ",
                                                             "日本語",
                                                             "𠮷",
                                                             "\xFF",
                                                             "\xC3",
                                                             "\xE3\x81",
                                                             "\xED\xA0\x80",
                                                             "\\x",
                                                             "\\\"",
                                                             "\xF0\x9F"};
    // The fixed seed repeats the same lines on each run, so a failure can be found again. The
    // standard leaves the method of the distribution open, so another standard library may give
    // other lines.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 24);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        // Every third line begins inside a quote; pieces alone would open one less often.
        if (i % 3 == 0)
            line = "rep \"";
        const std::size_t count = length(random);
        for (std::size_t k = 0; k < count; ++k)
            line += kPieces[piece(random)];
        lines.push_back(line);
    }
    return lines;
}

// Generated lines joined into long ones, and long runs of each piece kind,
// for the shortcuts that read many bytes at a time.
std::vector<std::string> longLines()
{
    const std::vector<std::string> lines = generatedLines();
    std::vector<std::string> joined;
    // The 3000 lines make 375 groups of eight, of which the first 200 are used.
    for (std::size_t i = 0; i + 8 <= lines.size() && joined.size() < 200; i += 8) {
        std::string line;
        for (std::size_t k = i; k < i + 8; ++k)
            line += lines[k];
        joined.push_back(line);
    }
    // The line is stored after each repeat, so every run comes in nine lengths, abcdefgh from 8 to
    // 72 bytes. Shortcuts that read in blocks thus meet their ends at different places.
    for (const std::string_view run : {"abcdefgh", "クイック", "a\\\"b", "\\t\\n\\r", "é𠮷 x"}) {
        std::string line;
        for (int k = 0; k < 9; ++k) {
            line += run;
            joined.push_back(line);
        }
    }
    return joined;
}

// The generator is passed by reference, so each call carries on its sequence; a copy would give
// the same units every time.
std::u16string generatedUnits(std::mt19937& random)
{
    // 0x7F and 0x7FF are the last values that take one and two bytes in UTF-8. 0xD842 and 0xDFB7
    // are drawn separately, so they turn up as a pair, reversed and alone.
    static const std::array<char16_t, 16> kUnits = {0,     u'a', u'Z', u' ',  u'\t',  u'\n',  u'\r',  u'"',
                                                    u'\\', 0x7F, 0xE9, 0x7FF, 0x3042, 0xD842, 0xDFB7, 0xFFFF};
    std::uniform_int_distribution<std::size_t> unit(0, kUnits.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::u16string units;
    const std::size_t count = length(random);
    for (std::size_t k = 0; k < count; ++k)
        units += kUnits[unit(random)];
    return units;
}

// --- the checks ----------------------------------------------------------------

TEST(TextFastPath, TokenizerMatchesTheModel)
{
    std::vector<std::string> lines = generatedLines();
    for (const std::string& line : longLines()) {
        // Each long line is tried as a quoted argument and bare, so long runs are met both inside
        // and outside quotes.
        lines.push_back("input \"" + line + "\" 1 0");
        lines.push_back(line);
    }
    lines.insert(lines.end(),
                 {"", "   ", "put \"a\"", "INPUT \"日本 語\" x", "find \"a\\\"b\" 1  0\t0", "rep \"\\\\\" \"q",
                  "cmdid\tEEID_FILE_NEW", "\"a b\"c d", "a\"b c\"d e", "put \"\xE3\x81\" \"", "x \xFF\" y\" z"});
    for (const std::string& line : lines) {
        for (const std::size_t limit :
             {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{10}, std::size_t{40}}) {
            const std::vector<std::string> expected = modelSplit(line, limit);
            EXPECT_EQ(SplitMacroLine(line, limit).tokens(), expected) << line << " / " << limit;

            // The number of views serves as the limit. Filling them beforehand shows whether a
            // place past the last token is written to.
            std::vector<std::string_view> views(limit, "unset");
            const std::size_t count = SplitMacroLineViews(line, views);
            // ASSERT, because the loop below reads expected by the same index.
            ASSERT_EQ(count, expected.size()) << line;
            for (std::size_t i = 0; i < count; ++i) {
                std::string token(views[i]);
                if (i == 0) {
                    // Views show the line as it was written, so the first token still has its
                    // capitals. KindOfToken has to cope with them itself, and the token is lowered
                    // only afterwards for the comparison with the model.
                    EXPECT_EQ(KindOfToken(token), KindOfKeyword(expected[0])) << line;
                    for (char& c : token)
                        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                }
                EXPECT_EQ(token, expected[i]) << line;
            }
            for (std::size_t i = count; i < limit; ++i)
                EXPECT_EQ(views[i], "unset") << "a position past the last token is left as it was";
        }
        // A line without tokens is looked up as an empty keyword, which also avoids reading the
        // first element of an empty vector.
        EXPECT_EQ(KindOfLine(line), KindOfKeyword(modelSplit(line, 1).empty() ? "" : modelSplit(line, 1)[0])) << line;
    }
}

TEST(TextFastPath, KeywordsInAnyCaseAndNearMisses)
{
    // The characters @ and [ stand directly before A and after Z in ASCII, so lowering over too
    // wide a range would touch them. Words like rap, repel and cmdit have the length of a keyword
    // and differ in one letter, so a check of length and some letters would accept them.
    const std::vector<std::pair<std::string, CommandKind>> cases = {
        {"start", CommandKind::Start}, {"CMDID", CommandKind::Cmdid}, {"Put", CommandKind::Put},
        {"iNpUt", CommandKind::Input}, {"FIND", CommandKind::Find},   {"rEp", CommandKind::Rep},
        {"REPAL", CommandKind::Repal}, {"Conv", CommandKind::Conv},   {"", CommandKind::None},
        {"pu", CommandKind::None},     {"puts", CommandKind::None},   {"rap", CommandKind::None},
        {"repel", CommandKind::None},  {"cmdit", CommandKind::None},  {"p\xC3\xBCt", CommandKind::None},
        {"@UT", CommandKind::None},    {"pu[", CommandKind::None},    {"inputs", CommandKind::None}};
    for (const auto& [token, kind] : cases)
        EXPECT_EQ(KindOfToken(token), kind) << token;
}

TEST(TextFastPath, Utf8AndUnitsMatchTheModel)
{
    for (const std::string& line : generatedLines()) {
        EXPECT_EQ(Utf8ToUnits(line), modelUtf8ToUnits(line)) << line;
        // Compared with the model and not with the line, because invalid bytes come back as
        // U+FFFD.
        EXPECT_EQ(UnitsToUtf8(Utf8ToUnits(line)), modelUnitsToUtf8(modelUtf8ToUnits(line))) << line;
    }
    // Units drawn directly also bring lone halves in any order, for the branch that replaces them.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const std::u16string units = generatedUnits(random);
        EXPECT_EQ(UnitsToUtf8(units), modelUnitsToUtf8(units));
    }
}

TEST(TextFastPath, LiteralsMatchTheModel)
{
    std::vector<std::string> tokens;
    // Only an opening quote is added, so the literal is closed just where the line happens to end
    // in a quote, and both forms occur.
    for (const std::string& line : generatedLines())
        tokens.push_back("\"" + line);
    tokens.insert(tokens.end(),
                  {"", "\"", "\"\"", "a\"b\"", "\"plain ascii\"", "\"a\\", "\"\\x41\\x", "\"\\x4G00\"", "\"\\x𠮷\"",
                   "\"\\xｱ1\"", "\"\\x0000\"", "\"日本\\t語\""});
    for (const std::string& line : longLines())
        tokens.push_back("\"" + line + "\"");
    for (const std::string& token : tokens) {
        std::string expectedError;
        const std::u16string expected = modelLiteral(token, expectedError);
        try {
            const std::u16string units = LiteralToUnits(token);
            // Reached only without an exception, so the model must have found no bad digit either.
            // In the handler an empty expectedError differs from the character reported, so an
            // error the model did not expect fails as well.
            EXPECT_TRUE(expectedError.empty()) << token << " should fail on " << expectedError;
            EXPECT_EQ(units, expected) << token;
        } catch (const HexDigitError& error) {
            EXPECT_EQ(error.character(), expectedError) << token;
        }
        // The same units written into a buffer of 16-bit units (the image).
        try {
            // No character gives more units than it has bytes, so the token's size is room enough;
            // the one extra keeps data() usable for an empty token.
            std::vector<std::uint16_t> buffer(token.size() + 1, 0xBEEF);
            // The result is the number of units written. Shrinking keeps those in front, and a
            // unit counted but not written would show up as the filler.
            buffer.resize(LiteralToUnitsAt(token, buffer.data()));
            EXPECT_TRUE(expectedError.empty()) << token << " should fail on " << expectedError;
            EXPECT_EQ(std::u16string(buffer.begin(), buffer.end()), expected) << token;
        } catch (const HexDigitError& error) {
            EXPECT_EQ(error.character(), expectedError) << token;
        }
    }
}

TEST(TextFastPath, EscapedUnitsMatchTheModel)
{
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        const std::u16string units = generatedUnits(random);
        const std::string expected = modelEscapeUnits(units);
        EXPECT_EQ(EscapeUnits(units), expected);

        // Starts from a line that is not empty, as appending has to leave what is already there
        // untouched.
        std::string line = "input \"";
        AppendEscapedUnits(line, units);
        EXPECT_EQ(line, "input \"" + expected);

        // The same units as plain 16-bit integers, the form an image holds, have to give the same
        // escapes.
        std::vector<std::uint16_t> image(units.begin(), units.end());
        std::string fromImage = "x";
        AppendEscapedUnits(fromImage, image);
        EXPECT_EQ(fromImage, "x" + expected);
    }
    // Only \x escapes: the most room a unit needs.
    const std::u16string worst(500, u'\0');
    EXPECT_EQ(EscapeUnits(worst), modelEscapeUnits(worst));
    // Low halves alone never form a pair, so all 300 are written as escapes too.
    const std::u16string lone(300, char16_t{0xDC00});
    EXPECT_EQ(EscapeUnits(lone), modelEscapeUnits(lone));
}

TEST(TextFastPath, CommandIdLookupsMatchTheModel)
{
    // Numbers with blanks, signs and prefixes, and names that only nearly fit. The é in one of
    // them must stay untouched when ASCII letters are raised, so that name is not found.
    std::vector<std::string> texts = {"",
                                      " ",
                                      "0",
                                      "4096",
                                      "  4096",
                                      "+4096",
                                      "-1",
                                      "$1000",
                                      "0x1001",
                                      "X1002",
                                      "x10G",
                                      "4609",
                                      "4625",
                                      "6681",
                                      "6682",
                                      "7935",
                                      "65536",
                                      "4217",
                                      "EEID_",
                                      "EEID",
                                      "EEID_FILE_NEW ",
                                      " EEID_FILE_NEW",
                                      "eeid_file_néw",
                                      "ZZZ",
                                      "EEID_ZZZ",
                                      "\xFF"};
    for (const CmdIdEntry& entry : CmdIdEntries()) {
        std::string lower(entry.name);
        for (char& c : lower)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        // Takes the small letter at every even place, which mixes the case within one name.
        std::string mixed(entry.name);
        for (std::size_t i = 0; i < mixed.size(); i += 2)
            mixed[i] = lower[i];
        // One letter too many and one too few must not pass as the entry itself; whether the
        // shortened form happens to name another entry is left to the model.
        texts.insert(texts.end(),
                     {std::string(entry.name), lower, mixed, std::string(entry.name) + "X",
                      std::string(entry.name).substr(0, entry.name.size() - 1), std::to_string(entry.number)});
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(TextToCmdId(text), modelTextToCmdId(text)) << text;
        const CmdIdDescription description = DescribeCmdId(text);
        const CmdIdDescription expected = modelDescribe(text);
        EXPECT_EQ(description.valid, expected.valid) << text;
        EXPECT_EQ(description.description, expected.description) << text;
        // An ID is usable only if it is not zero and its description is valid. Empty text shows
        // that both are needed: it counts as valid but gives 0.
        const std::int32_t usable = modelTextToCmdId(text) != 0 && expected.valid ? modelTextToCmdId(text) : 0;
        EXPECT_EQ(UsableCmdId(text), usable) << text;
    }
}

} // namespace
} // namespace velquin
