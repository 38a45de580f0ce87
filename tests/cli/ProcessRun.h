#pragma once
// Runs a program with given input and environment and collects what it
// writes and its exit status.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velquin::test {

struct ProcessResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::string input; // standard input
    // Set, or unset when nullopt. Of the locale variables, those not named
    // here are LANG=C.UTF-8 and LANGUAGE, LC_ALL and LC_MESSAGES unset.
    std::map<std::string, std::optional<std::string>> env;
    std::string workingFolder;  // "" keeps ours
    bool outToTerminal = false; // standard output on a pseudo terminal
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

} // namespace velquin::test
