#pragma once
// Splits one fuzz input into parts: the parts are separated by the byte
// 0x1E, the last part runs to the end of the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::fuzz {

inline constexpr char kPartSeparator = '\x1e';

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size)
    {
    }

    // The first byte, 0 when nothing is left.
    unsigned char byte()
    {
        if (m_rest.empty())
            return 0;
        const auto value = static_cast<unsigned char>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }
    // Up to the next separator, which is dropped.
    std::string_view part()
    {
        const std::size_t end = m_rest.find(kPartSeparator);
        const std::string_view piece = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return piece;
    }
    std::string_view rest()
    {
        const std::string_view piece = m_rest;
        m_rest = {};
        return piece;
    }

private:
    std::string_view m_rest;
};

} // namespace velquin::fuzz
