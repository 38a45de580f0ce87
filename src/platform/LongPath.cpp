/*
 * Rewrites a path one component at a time, from the root down, by looking each name up in the
 * folder found so far. ExpandLongPath first reduces its input to an absolute path without a
 * trailing slash, which ExpandAbsolute needs.
 */
#include "platform/LongPath.h"

#include "text/Ascii.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace velquin {

namespace fs = std::filesystem;

namespace {

// Returns the name under which `folder` lists `name`: the exact name, else
// the one entry that matches without regard to case, or nullopt when there
// is none.
std::optional<std::string> ListedName(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "/" : folder, ec);
    if (ec) {
        // An unreadable folder may still be searchable, so keep a name that exists.
        struct stat info { };
        if (::lstat((folder + "/" + name).c_str(), &info) == 0)
            return name;
        return std::nullopt;
    }
    std::optional<std::string> match;
    int matches = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string entry = it->path().filename().string();
        if (entry == name)
            return entry;
        // The scan goes on after a match, since an exact name may still follow and a second match
        // makes the choice ambiguous: "abc" beside "Abc" and "ABC" gives nullopt.
        if (EqualsAsciiNoCase(entry, name)) {
            ++matches;
            match = std::move(entry);
        }
    }
    if (matches == 1)
        return match;
    return std::nullopt;
}

std::string ExpandAbsolute(std::string_view path)
{
    std::vector<std::string> parts;
    // Starts after the leading slash. For "/" this leaves one empty part, so the result is "/"
    // again.
    std::size_t start = 1;
    for (;;) {
        std::size_t slash = path.find('/', start);
        parts.emplace_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    std::string result;
    bool found = true;
    for (const std::string& part : parts) {
        std::string name = part;
        // Directory iteration does not list "." and "..", so looking them up could end the
        // expansion early; they and empty parts are copied as typed.
        if (found && !part.empty() && part != "." && part != "..") {
            if (auto listed = ListedName(result, part))
                name = *listed;
            else
                found = false;
        }
        result += '/';
        result += name;
    }
    return result;
}

} // namespace

std::string ExpandLongPath(std::string_view path)
{
    if (path.empty())
        return {};
    // The recursion takes off one slash at a time and puts each back, so "/a//" keeps both.
    if (path.size() > 1 && path.back() == '/')
        return ExpandLongPath(path.substr(0, path.size() - 1)) + '/';
    if (path.front() == '/')
        return ExpandAbsolute(path);
    std::error_code ec;
    std::string folder = fs::current_path(ec).string();
    if (ec)
        return std::string(path);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return ExpandAbsolute(folder + std::string(path));
}

} // namespace velquin
