#pragma once
// Converts the Shift-JIS (code page 932) texts of v2 macro files to UTF-8.

#include <string>
#include <string_view>

namespace velquin {

// Converts CP932 bytes to UTF-8 through iconv. A byte sequence that is not
// valid CP932 becomes U+FFFD and conversion goes on after its first byte.
// Reuse one converter for many texts; it is not thread-safe.
class Cp932Decoder {
public:
    Cp932Decoder();
    ~Cp932Decoder();
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    std::string toUtf8(std::string_view bytes);

private:
    void* m_iconv; // iconv_t, or (iconv_t)-1 when the system lacks CP932
};

// Converts once, with a converter of its own.
std::string Cp932ToUtf8(std::string_view bytes);

} // namespace velquin
