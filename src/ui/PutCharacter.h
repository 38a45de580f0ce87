#pragma once
// The one character that a put line types.

#include <QString>

namespace velquin {

// A backslash with the character after it, else the first character of
// `text` (a character beyond U+FFFF stays whole); "" for "".
QString PutCharacter(const QString& text);

} // namespace velquin
