#pragma once
// Helpers of the storage tests: the scratch folder, names of cases.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velquin::test {

// Names a parameterized case after its `what` text.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& p) const
    {
        std::string name = p.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }
};

} // namespace velquin::test
