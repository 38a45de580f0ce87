#pragma once
// Converts between 16-bit units and the little-endian bytes that files and
// the registry hold.

#include <cstddef>
#include <cstdint>

namespace velquin {

// Returns the unit that the byte pair `low`, `high` holds.
template <typename Byte>
constexpr std::uint16_t UnitOfBytes(Byte low, Byte high)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(low) | (static_cast<unsigned char>(high) << 8));
}

// Appends each unit as its two bytes, the low one first; `Bytes` is a
// std::string or a std::vector of bytes.
template <typename Bytes, typename Units>
void AppendUnitBytes(Bytes& bytes, const Units& units)
{
    using Byte = typename Bytes::value_type;
    const std::size_t at = bytes.size();
    bytes.resize(at + 2 * units.size());
    Byte* out = bytes.data() + at;
    for (const auto unit : units) {
        *out++ = static_cast<Byte>(static_cast<std::uint16_t>(unit) & 0xFFu);
        *out++ = static_cast<Byte>(static_cast<std::uint16_t>(unit) >> 8);
    }
}

// Writes the units of the first 2 * count bytes at `out`.
template <typename Byte, typename Unit>
void UnitsOfBytes(const Byte* bytes, std::size_t count, Unit* out)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<Unit>(UnitOfBytes(bytes[2 * i], bytes[2 * i + 1]));
}

// Returns the units of a run of bytes as a container of `Units`
// (std::u16string or std::vector<std::uint16_t>). A last odd byte is dropped.
template <typename Units, typename Bytes>
Units UnitsFromBytes(const Bytes& bytes)
{
    Units units(bytes.size() / 2, typename Units::value_type{});
    UnitsOfBytes(bytes.data(), units.size(), units.data());
    return units;
}

} // namespace velquin
