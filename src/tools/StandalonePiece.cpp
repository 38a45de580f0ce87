#include "tools/StandalonePiece.h"

#include "model/Escapes.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"

namespace velquin {

namespace {

// This gives the length of the \x escape at `pos`: its two characters and
// up to four more.
std::size_t hexEscapeLength(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 2;
    for (int k = 0; k < 4 && end < text.size(); ++k)
        end += Utf8CharLength(text, end);
    return end - pos;
}

} // namespace

std::string_view FirstLiteralItem(std::string_view piece)
{
    if (piece.empty())
        return {};
    if (piece[0] == '\\' && piece.size() >= 2) {
        if (IsPairLetter(piece[1]))
            return piece.substr(0, 2);
        if (piece[1] == 'x')
            return piece.substr(0, hexEscapeLength(piece, 0));
        return piece.substr(0, 1);
    }
    return piece.substr(0, Utf8CharLength(piece, 0));
}

std::optional<std::string> StandalonePiece(std::string_view piece)
{
    std::string out;
    out.reserve(piece.size() + 2);
    std::size_t pos = 0;
    while (pos < piece.size()) {
        const char c = piece[pos];
        if (c == '\0') {
            return std::nullopt; // A raw unit 0, like \x0000, cuts a stored text short.
        } else if (c == '"') {
            out += "\\\"";
            ++pos;
        } else if (c != '\\') {
            const std::size_t len = Utf8CharLength(piece, pos);
            if (len == 1 && static_cast<unsigned char>(c) >= 0x80) {
                // A byte that starts no UTF-8 character stores U+FFFD. Written
                // raw, it could join the bytes of a neighbouring piece into a
                // character of its own.
                out += "\\xFFFD";
            } else {
                out.append(piece, pos, len);
            }
            pos += len;
        } else if (pos + 1 < piece.size() && IsPairLetter(piece[pos + 1])) {
            out.append(piece, pos, 2);
            pos += 2;
        } else if (pos + 1 < piece.size() && piece[pos + 1] == 'x') {
            const std::size_t len = hexEscapeLength(piece, pos);
            const std::string_view digits = piece.substr(pos + 2, len - 2);
            if (digits.size() > 4)
                return std::nullopt; // A multi-byte character is among the digits.
            bool zero = true;
            for (const char d : digits) {
                if (!IsHexDigit(static_cast<unsigned char>(d)))
                    return std::nullopt;
                zero = zero && d == '0';
            }
            if (zero)
                return std::nullopt;
            out += "\\x";
            out += digits;
            out.append(4 - digits.size(), '0');
            pos += len;
        } else {
            // A backslash that starts no escape stands for itself.
            out += "\\\\";
            ++pos;
        }
    }
    return out;
}

} // namespace velquin
