#include "tools/ExportMacro.h"

#include "model/CmdIdTable.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"

#include <initializer_list>
#include <utility>

namespace velquin {

namespace {

constexpr std::string_view kEol = "\r\n";

// This sums the numbers of the flags whose token is exactly "1"; the token
// positions and numbers are given in pairs.
int flagValue(const MacroTokens& tokens, std::initializer_list<std::pair<std::size_t, int>> flags)
{
    int value = 0;
    for (const auto& [index, number] : flags) {
        if (tokens[index] == "1")
            value += number;
    }
    return value;
}

int findValue(const MacroTokens& t)
{
    return flagValue(t, {{2, 1}, {3, 2}, {4, 4}, {5, 32}, {6, 64}, {7, 128}});
}

int repValue(const MacroTokens& t)
{
    return flagValue(t, {{3, 2}, {4, 4}, {5, 64}});
}

int repalValue(const MacroTokens& t)
{
    return 16 + flagValue(t, {{3, 2}, {4, 4}, {5, 8}, {6, 64}});
}

int convValue(const MacroTokens& t)
{
    int value = flagValue(t, {{1, 1024}, {2, 2048}, {3, 4096}, {4, 8192}, {5, 16384}, {6, 256}});
    const std::string& mode = t[7];
    if (mode == "0")
        value += 0;
    else if (mode == "1")
        value += 1;
    else if (mode == "2")
        value += 2;
    else
        value += 3;
    return value;
}

bool isEnterLiteral(const std::string& token)
{
    return token == "\"\\r\"" || token == "\"\\n\"";
}

std::string commandArgument(const std::string& token)
{
    return UsableCmdId(token) != 0 ? token : std::string("0");
}

// This writes the cmdid argument as C reads it: a name as the command table
// spells it (the name lookup ignores case, C does not), a number in decimal
// whatever form it was typed in ($1000 and X1000 are not C), and 0 when it
// fails the check.
std::string cCommandArgument(const std::string& token)
{
    const std::int32_t number = UsableCmdId(token);
    if (number == 0)
        return "0";
    if (ReadInteger(token) == 0) {
        if (const CmdIdEntry* entry = FindCmdIdEntry(number))
            return std::string(entry->name);
    }
    return std::to_string(number);
}

// This writes escaped macro text as the inside of a C wide-string literal
// with the same units. C reads escapes differently: \x takes every
// hexadecimal digit that follows, a backslash before another letter is an
// escape of its own or none, and a bare quote ends the literal. So a \x
// escape gets its four digits and, when a digit follows, the literal is
// closed and a new one opened; a lone backslash is doubled; a bare quote is
// escaped. Text with only the five pair escapes comes out as it is.
std::string cWideBody(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 4);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            out += "\\\"";
            ++pos;
        } else if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
            // A raw control character is written as an escape of the same
            // unit: a 0 byte would cut the clipboard text and a line break
            // would cut the C line.
            char escape[6] = {'\\', 'x', '0', '0'};
            out.append(escape, WriteHex(escape + 4, static_cast<unsigned char>(c), 2));
            ++pos;
            if (pos < text.size() && IsHexDigit(static_cast<unsigned char>(text[pos])))
                out += "\" L\"";
        } else if (c != '\\') {
            const std::size_t len = Utf8CharLength(text, pos);
            out.append(text, pos, len);
            pos += len;
        } else if (pos + 1 < text.size() && IsPairLetter(text[pos + 1])) {
            out.append(text, pos, 2);
            pos += 2;
        } else if (pos + 1 < text.size() && text[pos + 1] == 'x') {
            std::size_t end = pos + 2;
            while (end < text.size() && end < pos + 6 && IsHexDigit(static_cast<unsigned char>(text[end])))
                ++end;
            const bool whole = end == pos + 6 || end == text.size();
            if (!whole) {
                // The digit is bad, so the macro cannot store this text either.
                // The escape stays as written; what follows is read as usual, so
                // a quote after it still cannot end the literal.
                out.append(text, pos, 2);
                pos += 2;
                continue;
            }
            out.append(text, pos, end - pos);
            out.append(pos + 6 - end, '0');
            pos = end;
            if (pos < text.size() && IsHexDigit(static_cast<unsigned char>(text[pos])))
                out += "\" L\"";
        } else {
            out += "\\\\";
            ++pos;
        }
    }
    return out;
}

// This writes a text token of the line as a C wide-string literal, L
// included. A token that is no quoted literal is written as it stands.
std::string cWideLiteral(const std::string& token)
{
    if (token.empty() || token.front() != '"')
        return "L" + token;
    return "L\"" + cWideBody(UnquoteToken(token)) + "\"";
}

// This writes both texts of a replace in one C wide-string literal, with a
// NUL between them.
std::string replaceLiteral(const MacroTokens& t)
{
    const std::string search = cWideBody(UnquoteToken(t[1]));
    const std::string replacement = cWideBody(UnquoteToken(t[2]));
    const bool octalNext = !replacement.empty() && replacement[0] >= '0' && replacement[0] <= '7';
    return "L\"" + search + (octalNext ? "\\000" : "\\0") + replacement + "\"";
}

// This writes the exported line of one macro line and returns false when
// the line exports nothing.
bool pluginLine(const MacroTokens& t, CommandKind kind, std::string& out, bool& footer)
{
    const std::string& t1 = t[1];
    switch (kind) {
    case CommandKind::Cmdid: out = "Editor_ExecCommand(hwnd," + cCommandArgument(t1) + ");"; return true;
    case CommandKind::Put:
        out = "Editor_InsertStringW(hwnd," + cWideLiteral(t1) + ");";
        if (isEnterLiteral(t1)) {
            out += "\t//注";
            footer = true;
        }
        return true;
    case CommandKind::Input: out = "Editor_InsertStringW(hwnd," + cWideLiteral(t1) + ");"; return true;
    case CommandKind::Find:
        out = "Editor_FindW(hwnd," + std::to_string(findValue(t)) + "," + cWideLiteral(t1) + ");";
        return true;
    case CommandKind::Rep:
        out = "Editor_ReplaceW(hwnd," + std::to_string(repValue(t)) + "," + replaceLiteral(t) + ");";
        return true;
    case CommandKind::Repal:
        out = "Editor_ReplaceW(hwnd," + std::to_string(repalValue(t)) + "," + replaceLiteral(t) + ");";
        return true;
    case CommandKind::Conv: out = "Editor_Convert(hwnd," + std::to_string(convValue(t)) + ");"; return true;
    case CommandKind::Start:
    case CommandKind::None: break;
    }
    return false;
}

bool orvanticLine(const MacroTokens& t, CommandKind kind, std::string& out)
{
    const std::string& t1 = t[1];
    switch (kind) {
    case CommandKind::Cmdid: out = "EExecCommand " + commandArgument(t1); return true;
    case CommandKind::Put: out = isEnterLiteral(t1) ? std::string("EReturn") : "EInsertStringW " + t1; return true;
    case CommandKind::Input: out = "EInsertStringW " + t1; return true;
    case CommandKind::Find: out = "EFindW Null " + t1 + " " + std::to_string(findValue(t)); return true;
    case CommandKind::Rep: out = "EReplaceW Null " + t1 + " " + t[2] + " " + std::to_string(repValue(t)); return true;
    case CommandKind::Repal:
        out = "EReplaceW Null " + t1 + " " + t[2] + " " + std::to_string(repalValue(t));
        return true;
    case CommandKind::Conv: out = "EConvert Null " + std::to_string(convValue(t)); return true;
    case CommandKind::Start:
    case CommandKind::None: break;
    }
    return false;
}

} // namespace

std::string ExportMacro(const std::vector<std::string>& lines, ExportTarget target)
{
    std::string text;
    bool footer = false;
    std::string line;
    for (const std::string& macroLine : lines) {
        const MacroTokens tokens = SplitMacroLine(macroLine, 10);
        const CommandKind kind = KindOfKeyword(tokens[0]);
        const bool produced = target == ExportTarget::Plugin ? pluginLine(tokens, kind, line, footer)
                                                             : orvanticLine(tokens, kind, line);
        if (produced) {
            text += line;
            text += kEol;
        }
    }
    if (footer) {
        text += "//注:Enter キーによる改行の動作を再現させるには";
        text += kEol;
        text += "//   専用のコードを作成して記述する必要があります。";
        text += kEol;
    }
    return text;
}

} // namespace velquin
