#pragma once
// The registry's value types and its error. They sit below every module that
// reads or writes a registry (the file's document, Wine's reg tool, the store).

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velquin {

inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

// A value as the registry hands it out. Strings are UTF-16LE with their
// terminating 0 unit, and a dword is 4 bytes little-endian.
struct RegValue {
    std::uint32_t type = REG_NONE;
    std::vector<std::uint8_t> data;

    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// Thrown when the registry file cannot be read, parsed or written. what()
// names the file and what is wrong with it.
class RegistryError : public std::runtime_error {
public:
    RegistryError(std::filesystem::path file, const std::string& message)
        : std::runtime_error(message)
        , m_file(std::move(file))
    {
    }
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace velquin
