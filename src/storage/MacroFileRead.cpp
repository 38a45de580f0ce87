#include "storage/MacroFileRead.h"

#include "i18n/Messages.h"
#include "platform/BoundedRead.h"

namespace velquin {

std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes)
{
    const BoundedRead read = ReadBoundedFile(path, maxSize, bytes);
    if (read.status == BoundedReadStatus::Missing)
        return Say(Message::FileMissing);
    if (!read.ok() || bytes.empty()) {
        bytes.clear();
        return Say(Message::FileUnusable);
    }
    return {};
}

} // namespace velquin
