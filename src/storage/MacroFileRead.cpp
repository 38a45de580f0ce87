/*
 * Reads the bytes of a macro file and decides whether they may be used, answering with a message
 * text where an empty string means that the file passed.
 */
#include "storage/MacroFileRead.h"

#include "i18n/Messages.h"
#include "platform/BoundedRead.h"
#include "text/Ascii.h"

namespace velquin {

std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes)
{
    const BoundedRead read = ReadBoundedFile(path, maxSize, bytes);
    if (read.status == BoundedReadStatus::Missing)
        return Say(Message::FileMissing);
    // An empty file can be read without an error but holds no macro, so it is refused like a
    // failed read. Clearing the buffer keeps partial bytes from the caller.
    if (!read.ok() || bytes.empty()) {
        bytes.clear();
        return Say(Message::FileUnusable);
    }
    return {};
}

bool HasExtension(const std::filesystem::path& path, std::string_view extension)
{
    // The extension is the file name from its last dot on (".eq3" alone
    // counts too, as it does for the host).
    const std::string name = path.filename().string();
    // For "a.b.eq3" the last dot is at 3, and 7 - 3 = 4 matches the length of ".eq3".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != extension.size())
        return false;
    return EqualsAsciiNoCase(std::string_view(name).substr(dot), extension);
}

std::string CheckMacroFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string_view extension,
                                std::string_view leadingBytes)
{
    if (bytes.empty() || bytes.size() > kMacroFileMaxSize)
        return Say(Message::FileUnusable);
    if (!HasExtension(path, extension))
        return Say(Message::FileUnusable);
    if (!bytes.starts_with(leadingBytes))
        return Say(Message::FileUnusable);
    return {};
}

} // namespace velquin
