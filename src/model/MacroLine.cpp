#include "model/MacroLine.h"

#include "model/TextUnits.h"

namespace velquin {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void lowerAscii(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

template <typename Args>
std::string buildLine(CommandKind kind, const Args& args)
{
    std::string line(KeywordOf(kind));
    for (const auto& arg : args) {
        line += ' ';
        line += arg;
    }
    return line;
}

} // namespace

std::string_view KeywordOf(CommandKind kind)
{
    if (kind == CommandKind::None)
        return {};
    return kKeywords[static_cast<std::size_t>(kind)];
}

std::string DefaultLine(CommandKind kind)
{
    switch (kind) {
    case CommandKind::Start: return "start";
    case CommandKind::Cmdid: return "cmdid ";
    case CommandKind::Put: return "put \"\"";
    case CommandKind::Input: return "input \"\"";
    case CommandKind::Find: return "find \"\" 1 0 0 0 0 0";
    case CommandKind::Rep: return "rep \"\" \"\" 0 0 0";
    case CommandKind::Repal: return "repal \"\" \"\" 0 0 0 0";
    case CommandKind::Conv: return "conv 0 0 0 0 0 0 2";
    case CommandKind::None: break;
    }
    return {};
}

const std::string& MacroTokens::operator[](std::size_t index) const
{
    static const std::string empty;
    return index < m_tokens.size() ? m_tokens[index] : empty;
}

MacroTokens SplitMacroLine(std::string_view line, std::size_t limit)
{
    std::vector<std::string> tokens;
    std::string current;
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < line.size() && tokens.size() < limit) {
        const std::size_t len = Utf8CharLength(line, pos);
        const char c = line[pos];
        if (len > 1) {
            // A multi-byte character is kept whole and never read as a
            // backslash, a quote or a blank.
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
        } else if (isBlank(c)) {
            if (!current.empty()) {
                tokens.push_back(std::move(current));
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
    if (tokens.size() < limit && !current.empty())
        tokens.push_back(std::move(current));
    if (!tokens.empty())
        lowerAscii(tokens.front());
    return MacroTokens(std::move(tokens));
}

CommandKind KindOfKeyword(std::string_view token0)
{
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
        if (kKeywords[i] == token0)
            return static_cast<CommandKind>(i);
    }
    return CommandKind::None;
}

CommandKind KindOfLine(std::string_view line)
{
    return KindOfKeyword(SplitMacroLine(line, 1)[0]);
}

std::string BuildLine(CommandKind kind, std::initializer_list<std::string_view> args)
{
    return buildLine(kind, args);
}

std::string BuildLine(CommandKind kind, const std::vector<std::string>& args)
{
    return buildLine(kind, args);
}

} // namespace velquin
