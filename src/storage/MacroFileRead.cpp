#include "storage/MacroFileRead.h"

#include "platform/BoundedRead.h"

namespace velquin {

std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes)
{
    const BoundedRead read = ReadBoundedFile(path, maxSize, bytes);
    if (read.status == BoundedReadStatus::Missing)
        return kFileMissingMessage;
    if (!read.ok() || bytes.empty()) {
        bytes.clear();
        return kFileUnusableMessage;
    }
    return {};
}

} // namespace velquin
