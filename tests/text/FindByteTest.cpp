#include "text/FindByte.h"

#include <gtest/gtest.h>

#include <string>

namespace velquin {
namespace {

// Every position of the byte sought, in texts long enough to be searched
// sixteen and eight bytes at a time and by the byte-by-byte tail, against a
// plain search; with bytes above 127 around it, which must never match.
TEST(FindByte, FindsTheFirstAtEveryPositionAndLength)
{
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            std::string text(length, '\xAA');
            for (std::size_t i = 0; i < length; i += 3)
                text[i] = '\x8A'; // '\n' with the high bit set
            if (at < length)
                text[at] = '\n';
            if (at + 5 < length)
                text[at + 5] = '\n'; // a later one is not the answer
            for (std::size_t from = 0; from <= length; from += 7) {
                const std::size_t expected = text.find('\n', from);
                EXPECT_EQ(FindByte(text, from, '\n'), expected == std::string::npos ? length : expected)
                    << "length " << length << ", at " << at << ", from " << from;
            }
        }
    }
}

TEST(FindByte, EitherOfTwoBytes)
{
    const std::string text = "C:\\\\windows\\\\system32 and then a \"quote\" at the end";
    EXPECT_EQ(FindEitherByte(text, 0, '"', '\\'), 2u);
    EXPECT_EQ(FindEitherByte(text, 4, '"', '\\'), 11u);
    EXPECT_EQ(FindEitherByte(text, 13, '"', '\\'), text.find('"'));
    EXPECT_EQ(FindEitherByte(text, text.find('"') + 1, '"', '\\'), text.rfind('"'));
    EXPECT_EQ(FindEitherByte(text, text.rfind('"') + 1, '"', '\\'), text.size());
    EXPECT_EQ(FindEitherByte(text, 0, '\0', '\x7F'), text.size());
    EXPECT_EQ(FindEitherByte(std::string(33, '\0'), 0, '\0', 'x'), 0u);
}

} // namespace
} // namespace velquin
