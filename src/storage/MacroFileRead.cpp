#include "storage/MacroFileRead.h"

#include "platform/SafeFile.h"

namespace velquin {

std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize,
                               std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    std::optional<std::string> content = ReadWholeFile(path, maxSize, &error);
    if (!content)
        return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory
                   ? kFileMissingMessage
                   : kFileUnusableMessage;
    if (content->empty())
        return kFileUnusableMessage;
    bytes = std::move(*content);
    return {};
}

} // namespace velquin
