#pragma once
// Rewrites of the command list between put and input lines.

#include <string>
#include <vector>

namespace velquin {

// Every run of consecutive put lines becomes one input line holding their
// characters in order; a put of Enter (\r or \n) stays as it is and ends the
// run. Lines of other kinds are kept byte for byte. `lines` is a whole
// macro, "start" first (see CommandList.h); the result is the new whole
// macro (afterwards the window selects "start").
//
// A put of a character beyond U+FFFF stores its first unit only; it joins
// as the \x escape of that unit. A put whose character cannot join an input
// text and still store the same unit (a \x escape with a bad digit, or of
// the unit 0, raw or escaped) is kept as it is and ends the run like an
// Enter put.
std::vector<std::string> PutRunsToInput(const std::vector<std::string>& lines);

} // namespace velquin
