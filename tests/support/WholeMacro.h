#pragma once
// A whole macro for the tests: "start", then the lines a case names (see
// the rule of start in model/CommandList.h).

#include "model/CommandList.h"

#include <string>
#include <vector>

namespace velquin::test {

inline std::vector<std::string> WithStart(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), std::string(kStartLine));
    return lines;
}

} // namespace velquin::test
