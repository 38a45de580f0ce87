#pragma once
// The one character that a put line types, as its box holds it.

#include "model/Escapes.h"
#include "ui/EditText.h"

#include <QString>

#include <string>

namespace velquin {

// The part of `text` that spells the one unit a put stores (PutSpelling):
// a `\x` escape with its four digits, a backslash with the character after
// it, else the first character (one beyond U+FFFF stays whole); "" for "".
inline QString PutCharacter(const QString& text)
{
    const std::string utf8 = text.toStdString();
    return TextOfUtf8(PutSpelling(utf8));
}

} // namespace velquin
