#pragma once
// Helpers for ASCII letter case and hex digits. They do not depend on the locale.

#include <string>
#include <string_view>

namespace velquin {

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Returns `text` with its ASCII capitals made small and every other byte kept.
inline std::string AsciiLowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

constexpr bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Returns the value of a hex digit (either case), or -1 for any other character.
constexpr int HexValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    return -1;
}

constexpr bool IsHexDigit(char32_t c)
{
    return HexValue(c) >= 0;
}

inline constexpr char kHexDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";

// Writes the last `digits` hex digits of `value` at `out`, capitals unless
// `lower`; returns the end of what it wrote.
constexpr char* WriteHex(char* out, unsigned long value, int digits, bool lower = false)
{
    const char* table = lower ? kLowerHexDigits : kHexDigits;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *out++ = table[(value >> shift) & 0xF];
    return out;
}

} // namespace velquin
