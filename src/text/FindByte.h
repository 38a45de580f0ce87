#pragma once
// Finding a byte in the short lines of a large text. For lines of a few dozen
// bytes the call into memchr costs more than the search itself, so these look
// at sixteen bytes at a time inline (SSE2, which every x86-64 has), else at
// eight.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquin {

namespace detail {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// A word with the high bit set in each byte of `word` equal to `c`, at least
// for the lowest such byte; bytes above it may be marked wrongly, which does
// not matter, as only the lowest mark is read.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c)
{
    const std::uint64_t x = word ^ (kEveryByte * c);
    return (x - kEveryByte) & ~x & (kEveryByte << 7);
}

} // namespace detail

// The position of the first `a` or `b` in `text` at or after `pos`, or
// text.size() when there is none.
inline std::size_t FindEitherByte(std::string_view text, std::size_t pos, char a, char b)
{
    const char* const begin = text.data();
    const char* p = begin + pos;
    const char* const end = begin + text.size();
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB))));
        if (found != 0)
            return static_cast<std::size_t>(p - begin) + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t found = detail::BytesEqual(word, static_cast<unsigned char>(a))
                | detail::BytesEqual(word, static_cast<unsigned char>(b));
            if (found != 0)
                return static_cast<std::size_t>(p - begin) + static_cast<std::size_t>(std::countr_zero(found) / 8);
        }
    }
    while (p < end && *p != a && *p != b)
        ++p;
    return static_cast<std::size_t>(p - begin);
}

// The position of the first `c` in `text` at or after `pos`, or text.size().
inline std::size_t FindByte(std::string_view text, std::size_t pos, char c)
{
    return FindEitherByte(text, pos, c, c);
}

} // namespace velquin
