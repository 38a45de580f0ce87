#pragma once
// The one character that a put line types.

#include <QString>

namespace velquin {

// A backslash with the character after it, else the first character of
// `text` (a character beyond U+FFFF stays whole); "" for "".
inline QString PutCharacter(const QString& text)
{
    // Length in UTF-16 units of the character at `from` (0 past the end).
    auto charLength = [&text](qsizetype from) -> qsizetype {
        if (from >= text.size())
            return 0;
        if (text.at(from).isHighSurrogate() && from + 1 < text.size() && text.at(from + 1).isLowSurrogate())
            return 2;
        return 1;
    };
    if (text.startsWith(QLatin1Char('\\')))
        return text.left(1 + charLength(1));
    return text.left(charLength(0));
}

} // namespace velquin
