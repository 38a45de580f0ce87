#pragma once
// Starts the editor as its own process: the executable itself, no shell,
// no arguments, the caller's working folder and environment.

namespace velquin {

// False when the program could not be started.
bool startProgram(const char* path);

} // namespace velquin
