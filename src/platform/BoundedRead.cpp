/*
 * Turns the result of ReadWholeFile into a status and an errno value, testing the refusals first
 * and leaving Unreadable for what no other test matched.
 */
#include "platform/BoundedRead.h"

#include "platform/SafeFile.h"

#include <cerrno>
#include <system_error>

namespace velquin {

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    std::optional<std::string> content = ReadWholeFile(path, maxSize, &error);
    if (content) {
        bytes = std::move(*content);
        return {BoundedReadStatus::Ok, 0};
    }
    if (error == ReadRefusal::NotRegularFile)
        return {BoundedReadStatus::NotRegular, 0};
    if (error == ReadRefusal::TooLarge)
        return {BoundedReadStatus::TooLarge, 0};
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return {BoundedReadStatus::Missing, error.value()};
    // The number is passed on only from the generic category, because in another category it need
    // not be an errno value.
    return {BoundedReadStatus::Unreadable, error.category() == std::generic_category() ? error.value() : 0};
}

} // namespace velquin
