#pragma once
// What the plug-in holds while it is loaded.

#include "plugin/PlugInInterface.h"
#include "plugin/ProgramPath.h"

#include <array>

namespace velquin {

struct PlugInState {
    // The program path built last: the properties dialog leaves the path it
    // tested here, and the command starts the path found here.
    std::array<char, kProgramPathSize> programPath{};
    // The parameter of the last event with VELQUIN_EVENT_KEEP_PARAM.
    LPARAM keptEventValue = 0;
};

PlugInState& plugInState();

} // namespace velquin
