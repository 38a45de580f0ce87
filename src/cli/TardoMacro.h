#pragma once
// tardo-macro decodes, encodes, checks, exports and converts macros, and
// reads and writes the recorded macro, from the command line.

#include <iosfwd>
#include <string>
#include <vector>

namespace velquin {

struct CliStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false; // binary output is refused then
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // refused file, faulty line, I/O error
inline constexpr int kExitUsage = 2;

// Runs the tool on its arguments (without the program name) and returns the
// exit status.
int RunTardoMacro(const std::vector<std::string>& args, CliStreams& streams);

// Returns the usage text that --help prints, in the display language.
std::string TardoMacroUsage();

} // namespace velquin
