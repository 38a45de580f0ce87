/*
 * Turns exceptions from the registry store into plain return values. OpenPluginKey hands out a key
 * that owns its store, and the read and write functions work through that store under the key's
 * name. DeletePluginKey opens a store of its own, so it needs no open key.
 */
#include "plugin/PlugInKey.h"

#include <utility>

namespace velquin {

namespace {

void setError(std::string* error, const std::exception& failure)
{
    if (error != nullptr)
        *error = failure.what();
}

} // namespace

PlugInKey::PlugInKey(RegistryStore store, std::string_view name)
    : m_store(std::move(store))
    , m_name(name)
{
}

std::optional<PlugInKey> OpenPluginKey(std::string* error)
{
    try {
        RegistryStore store;
        if (!store.openKey(kPlugInKeyName, true))
            return std::nullopt;
        // The store moves into the key, so it lives exactly as long as the key the caller holds.
        return PlugInKey(std::move(store), kPlugInKeyName);
    } catch (const std::exception& failure) {
        setError(error, failure);
        return std::nullopt;
    }
}

void QueryStringValue(const std::optional<PlugInKey>& key, std::string_view name,
                      std::string& buffer)
{
    if (!key)
        return;
    try {
        // The buffer is assigned only when a string came back, so a caller can preload it with a
        // default.
        if (std::optional<std::string> text = key->store().readString(key->name(), name))
            buffer = std::move(*text);
    } catch (const std::exception&) {
        // An unreadable registry reads as a missing value.
    }
}

bool SetStringValue(std::optional<PlugInKey>& key, std::string_view name, std::string_view text,
                    std::string* error)
{
    // A missing key counts as success and leaves error untouched; false therefore means that a
    // write was tried and failed.
    if (!key)
        return true;
    try {
        key->store().writeString(key->name(), name, text);
        return true;
    } catch (const std::exception& failure) {
        setError(error, failure);
        return false;
    }
}

bool DeletePluginKey(std::string* error)
{
    try {
        RegistryStore store;
        store.deleteKey(kPlugInKeyName);
        return true;
    } catch (const std::exception& failure) {
        setError(error, failure);
        return false;
    }
}

} // namespace velquin
