#pragma once
// Reads and writes the macro that EmEditor recorded last, which is the
// registry value QuickMacro.

#include "platform/RegistryStore.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace velquin {

inline constexpr std::string_view kQuickMacroKey = "Software\\EmSoft\\EmEditor v3\\Common";
inline constexpr std::string_view kQuickMacroValue = "QuickMacro";

// Thrown when the recorded macro cannot be read. what() is the user's message.
class RecordedMacroError : public std::runtime_error {
public:
    enum class Kind {
        NotRecorded, // Message::NotRecorded
        WrongType,   // Message::WrongValueType
    };

    explicit RecordedMacroError(Kind kind);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Opens the key, creating it when it is missing, and reads the image of
// byte size / 2 little-endian units. A text, expandable text or dword value
// is refused; a value of any other type is read as bytes.
// Throws RecordedMacroError, or RegistryError when the file is unusable.
std::vector<std::uint16_t> ReadRecordedMacro(RegistryStore& store);
// Reads the image as ReadRecordedMacro does, with the same errors, but only
// reads: a missing key is not created and the file is never written.
std::vector<std::uint16_t> PeekRecordedMacro(const RegistryStore& store);

// Stores the image as the binary value QuickMacro, creating the key.
// Throws RegistryError when the file is unusable.
void WriteRecordedMacro(RegistryStore& store, std::span<const std::uint16_t> image);

} // namespace velquin
