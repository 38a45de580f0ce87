#include "storage/RecordedMacro.h"

#include "i18n/Messages.h"
#include "text/UnitBytes.h"

namespace velquin {

namespace {

std::string messageOf(RecordedMacroError::Kind kind)
{
    switch (kind) {
    case RecordedMacroError::Kind::NotRecorded: return Say(Message::NotRecorded);
    case RecordedMacroError::Kind::WrongType: break;
    }
    return Say(Message::WrongValueType);
}

} // namespace

RecordedMacroError::RecordedMacroError(Kind kind)
    : std::runtime_error(messageOf(kind))
    , m_kind(kind)
{
}

std::vector<std::uint16_t> ReadRecordedMacro(RegistryStore& store)
{
    store.openKey(kQuickMacroKey, true);
    return PeekRecordedMacro(store);
}

std::vector<std::uint16_t> PeekRecordedMacro(const RegistryStore& store)
{
    const std::optional<RegValue> value = store.readValue(kQuickMacroKey, kQuickMacroValue);
    if (!value)
        throw RecordedMacroError(RecordedMacroError::Kind::NotRecorded);
    if (value->type == REG_SZ || value->type == REG_EXPAND_SZ || value->type == REG_DWORD)
        throw RecordedMacroError(RecordedMacroError::Kind::WrongType);
    return UnitsFromBytes<std::vector<std::uint16_t>>(value->data);
}

void WriteRecordedMacro(RegistryStore& store, std::span<const std::uint16_t> image)
{
    std::vector<std::uint8_t> bytes;
    AppendUnitBytes(bytes, image);
    store.openKey(kQuickMacroKey, true);
    store.writeBinary(kQuickMacroKey, kQuickMacroValue, bytes);
}

} // namespace velquin
