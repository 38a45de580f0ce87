/*
 * Moves the recorded macro between its registry value and a vector of 16-bit units. Both readers
 * hand the store's answer to one conversion, so they refuse the same values with the same errors
 * and differ only in the store call.
 */
#include "storage/RecordedMacro.h"

#include "i18n/Messages.h"
#include "text/UnitBytes.h"

namespace velquin {

namespace {

std::string messageOf(RecordedMacroError::Kind kind)
{
    switch (kind) {
    case RecordedMacroError::Kind::NotRecorded: return Say(Message::NotRecorded);
    // Leaving the switch here lets the return below also cover a value outside the enumerators.
    case RecordedMacroError::Kind::WrongType: break;
    }
    return Say(Message::WrongValueType);
}

std::vector<std::uint16_t> ImageOf(const std::optional<RegValue>& value)
{
    if (!value)
        throw RecordedMacroError(RecordedMacroError::Kind::NotRecorded);
    // The missing value is ruled out first, because this line dereferences it. REG_BINARY and the
    // remaining types pass as raw bytes.
    if (value->type == REG_SZ || value->type == REG_EXPAND_SZ || value->type == REG_DWORD)
        throw RecordedMacroError(RecordedMacroError::Kind::WrongType);
    return UnitsFromBytes<std::vector<std::uint16_t>>(value->data);
}

} // namespace

RecordedMacroError::RecordedMacroError(Kind kind)
    : std::runtime_error(messageOf(kind))
    , m_kind(kind)
{
}

std::vector<std::uint16_t> ReadRecordedMacro(RegistryStore& store)
{
    return ImageOf(store.openKeyAndReadValue(kQuickMacroKey, kQuickMacroValue));
}

std::vector<std::uint16_t> PeekRecordedMacro(const RegistryStore& store)
{
    return ImageOf(store.readValue(kQuickMacroKey, kQuickMacroValue));
}

void WriteRecordedMacro(RegistryStore& store, std::span<const std::uint16_t> image)
{
    std::vector<std::uint8_t> bytes;
    AppendUnitBytes(bytes, image);
    // Writing the value creates the key when it is missing.
    store.writeBinary(kQuickMacroKey, kQuickMacroValue, bytes);
}

} // namespace velquin
