// PutRunsToInput joins a line `put "c"` of one printable ASCII character
// without tokenizing it. The same lines with the keyword in capitals take
// the general way and must give the same input lines.

#include "tools/PutRunsToInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquin {
namespace {

TEST(PutRunsToInputPlainPut, SameLinesAsTheGeneralWay)
{
    for (int c = 0x20; c < 0x7F; ++c) {
        const std::string put = "put \"" + std::string(1, static_cast<char>(c)) + "\"";
        const std::string capital = "PUT" + put.substr(3);
        // Alone, opening, inside and closing a run, and next to a line that
        // is not a put.
        const std::vector<std::vector<std::string>> shapes = {
            {"start", "@"},
            {"start", "@", "put \"x\""},
            {"start", "put \"x\"", "@", "put \"y\""},
            {"start", "put \"x\"", "@"},
            {"start", "cmdid 4096", "@", "@", "find \"a\" 1 0 0 0 0 0"},
            {"start", "@", "put \"\\r\"", "@"}};
        for (const std::vector<std::string>& shape : shapes) {
            std::vector<std::string> plain = shape;
            std::vector<std::string> general = shape;
            for (std::size_t i = 0; i < shape.size(); ++i) {
                if (shape[i] == "@") {
                    plain[i] = put;
                    general[i] = capital;
                }
            }
            EXPECT_EQ(PutRunsToInput(plain), PutRunsToInput(general)) << put;
        }
    }
}

} // namespace
} // namespace velquin
