#pragma once
// Gives the long form of a path typed by the user or passed on the command line.

#include <string>
#include <string_view>

namespace velquin {

// Returns the long form of `path`. An empty path comes back unchanged. A
// relative path is made absolute against the working folder; a trailing '/'
// is kept. Each component of the path that exists is replaced by the name its
// folder lists for it: the exact name, else the one entry that matches
// without regard to ASCII case. From the first component that cannot be
// found on, the rest stays as typed.
std::string ExpandLongPath(std::string_view path);

} // namespace velquin
