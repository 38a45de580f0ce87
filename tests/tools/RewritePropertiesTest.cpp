// The put/input rewrites never change what a macro types: over many lists
// built from awkward lines, the units stored before and after are the same.
#include <gtest/gtest.h>

#include <random>

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "tools/MergeInputRuns.h"
#include "tools/PutRunsToInput.h"

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

// Everything the lines type, in order, as saving stores it: a put its first
// unit, an input its units up to a unit 0. Other lines type nothing.
std::u16string typedUnits(const Lines& lines)
{
    std::u16string units;
    for (const std::string& line : lines) {
        // The keyword is compared in small letters although the pools hold PUT and INPUT lines
        // too, so this counts on SplitMacroLine to lower it.
        const MacroTokens tokens = SplitMacroLine(line, 10);
        // For an input such as "a\x0000b" only the a counts. Without a unit 0, find gives npos and
        // substr keeps the whole text. A put whose first unit is 0 does count that unit.
        const std::u16string literal = LiteralToUnits(tokens[1]);
        if (tokens[0] == "put" && !literal.empty())
            units += literal.front();
        else if (tokens[0] == "input")
            units += literal.substr(0, literal.find(u'\0'));
    }
    return units;
}

// The pool must not be empty, since size() - 1 would wrap around to a huge index.
Lines randomList(std::mt19937& rng, const std::vector<std::string>& pool)
{
    // Zero is allowed, so some lists are the "start" line alone and the longest have eleven lines.
    std::uniform_int_distribution<std::size_t> length(0, 10);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    Lines lines = {"start"};
    for (std::size_t n = length(rng); n > 0; --n)
        lines.push_back(pool[pick(rng)]);
    return lines;
}

TEST(RewriteProperties, PutRunsToInputTypesTheSame)
{
    const std::vector<std::string> pool = {"put \"a\"",           "put \"\\t\"",          "put \"\\\\\"",
                                           "put \"\\\"\"",        "put \"\\x3042\"",      "put \"\\x41\"",
                                           "put \"\\\"",          "put \"\\q\"",          "put \"\"\"",
                                           "put \" \"",           "put \"\xE3\x82\xBD\"", "put \"\\xD800\"",
                                           "put \"\\x0000\"",     "put \"\\r\"",          "put \"\\n\"",
                                           "put \"ab\"",          "put \"\\x\"",          "PUT \"z\" 1",
                                           "cmdid EEID_FILE_NEW", "input \"q\"",          "conv 0 0 0 0 0 0 2"};
    // The fixed seed gives the same lists on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
        const Lines before = randomList(rng, pool);
        const Lines after = PutRunsToInput(before);
        EXPECT_EQ(typedUnits(after), typedUnits(before)) << ::testing::PrintToString(after);
        for (const std::string& line : after) {
            // Equal units alone would also hold for a list returned unchanged. So each put that is
            // left must have a reason to stay: it is an Enter, or its first unit is 0, which would
            // cut the joined text short.
            if (KindOfLine(line) == CommandKind::Put) {
                const std::u16string unit = LiteralToUnits(SplitMacroLine(line, 2)[1]);
                EXPECT_TRUE(unit == u"\r" || unit == u"\n" || (!unit.empty() && unit.front() == 0)) << line;
            }
        }
    }
}

TEST(RewriteProperties, MergeInputRunsTypesTheSame)
{
    // Random neighbours make pairs that are risky to join, such as a lone backslash before "n" or
    // \x4 before "1". The halves \xD83D and \xDE00 also meet, in either order.
    const std::vector<std::string> pool = {
        "input \"ab\"",      "input \"a\\\"",     "input \"n\"",
        "input \"\\x4\"",    "input \"1\"",       "input \"x\"y z\"",
        "input \"\\q\\\\\"", "input \"\\\"\\t\"", "input \"\xE3\x82\xBD\xF0\x9F\x98\x80\"",
        "input \"\"",        "input abc",         "input \"a\\x0000b\"",
        "input \"\\xD83D\"", "input \"\\xDE00\"", "INPUT  \"w\"  x",
        "put \"p\"",         "cmdid 4096"};
    std::mt19937 rng(6);
    for (int i = 0; i < 3000; ++i) {
        const Lines before = randomList(rng, pool);
        const Lines after = MergeInputRuns(before);
        EXPECT_EQ(typedUnits(after), typedUnits(before)) << ::testing::PrintToString(after);
    }
}

} // namespace
} // namespace velquin
