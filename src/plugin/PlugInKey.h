#pragma once
// The plug-in's own registry key, under the user's registry, and its one
// value "Path": the folder that holds the editor.

#include "platform/RegistryStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace velquin {

inline constexpr std::string_view kPlugInKeyName =
    "Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";
inline constexpr std::string_view kPathValueName = "Path";

// An open key of the registry file.
class PlugInKey {
public:
    PlugInKey(RegistryStore store, std::string_view name);

    RegistryStore& store() { return m_store; }
    const RegistryStore& store() const { return m_store; }
    const std::string& name() const { return m_name; }

private:
    RegistryStore m_store;
    std::string m_name;
};

// Opens the plug-in's key, making it and its parents when missing. Nothing
// when the registry cannot be read or written; then error (when given)
// holds the reason.
std::optional<PlugInKey> OpenPluginKey(std::string* error = nullptr);

// Reads a string value into buffer; a missing value, a value of another type
// or no key leave buffer as it was.
void QueryStringValue(const std::optional<PlugInKey>& key, std::string_view name,
                      std::string& buffer);

// Writes text as a string value. Nothing happens without a key. False when
// the registry cannot be written; then error (when given) holds the reason.
bool SetStringValue(std::optional<PlugInKey>& key, std::string_view name, std::string_view text,
                    std::string* error = nullptr);

// Removes the plug-in's key with everything in it; the keys above it stay.
// False when the registry cannot be written, with the reason in error.
bool DeletePluginKey(std::string* error = nullptr);

} // namespace velquin
