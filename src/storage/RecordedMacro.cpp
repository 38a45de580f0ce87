#include "storage/RecordedMacro.h"

namespace velquin {

namespace {

const char* messageOf(RecordedMacroError::Kind kind)
{
    switch (kind) {
    case RecordedMacroError::Kind::NotRecorded:
        return "クイックマクロが記録されていません。";
    case RecordedMacroError::Kind::WrongType:
        break;
    }
    return "'QuickMacro' のデータ型が不正です";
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
    std::vector<std::uint16_t> units(value->data.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<std::uint16_t>(value->data[2 * i] | (value->data[2 * i + 1] << 8));
    return units;
}

void WriteRecordedMacro(RegistryStore& store, std::span<const std::uint16_t> image)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.size() * 2);
    for (std::uint16_t unit : image) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    store.openKey(kQuickMacroKey, true);
    store.writeBinary(kQuickMacroKey, kQuickMacroValue, bytes);
}

} // namespace velquin
