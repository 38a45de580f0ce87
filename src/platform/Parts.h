#pragma once
// Work on a buffer of many megabytes, cut into parts, one a thread.

#include <cstddef>
#include <functional>

namespace velquin {

// How many parts `bytes` of work is worth: one for every 2 MiB, at most as
// many as there are processors (and 8); 1 below 4 MiB.
std::size_t PartsFor(std::size_t bytes);

// Runs work(k) for each part k < parts: part 0 on the calling thread, the
// others on threads of their own; returns when all are done. `work` must not
// throw.
void RunParts(std::size_t parts, const std::function<void(std::size_t)>& work);

} // namespace velquin
