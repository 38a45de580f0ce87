#pragma once
// Joining consecutive input lines.

#include <string>
#include <vector>

namespace velquin {

// Every run of consecutive input lines becomes one input line, rebuilt as
// `input "` + the texts joined + `"`, also a run of one. Lines of other
// kinds are kept byte for byte. `lines` is a whole macro, "start" first
// (see CommandList.h); the result is the new whole macro (afterwards the
// window selects "start").
//
// Each text is joined in a form that stores the same units next to its
// neighbours (see StandalonePiece); an input line whose text has none (a bad
// \x digit, the unit 0) is kept as it is and ends the run.
std::vector<std::string> MergeInputRuns(const std::vector<std::string>& lines);

} // namespace velquin
