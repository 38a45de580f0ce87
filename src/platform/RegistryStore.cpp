#include "platform/RegistryStore.h"

namespace velquin {

RegistryError::RegistryError(std::filesystem::path file, const std::string& message)
    : std::runtime_error(message), m_file(std::move(file)) {}

RegistryStore::RegistryStore(std::filesystem::path file) : m_file(std::move(file)) {}
bool RegistryStore::keyExists(std::string_view) const { return false; }
bool RegistryStore::openKey(std::string_view, bool) { return false; }
std::optional<RegValue> RegistryStore::readValue(std::string_view, std::string_view) const { return std::nullopt; }
std::optional<std::string> RegistryStore::readString(std::string_view, std::string_view) const { return std::nullopt; }
void RegistryStore::writeValue(std::string_view, std::string_view, const RegValue&) {}
void RegistryStore::writeBinary(std::string_view, std::string_view, std::span<const std::uint8_t>) {}
void RegistryStore::writeString(std::string_view, std::string_view, std::string_view) {}
void RegistryStore::writeDword(std::string_view, std::string_view, std::uint32_t) {}
bool RegistryStore::deleteValue(std::string_view, std::string_view) { return false; }
void RegistryStore::deleteKey(std::string_view) {}

} // namespace velquin
