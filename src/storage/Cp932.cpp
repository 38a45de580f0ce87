#include "storage/Cp932.h"

#include <cerrno>
#include <iconv.h>

namespace velquin {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

iconv_t handle(void* p)
{
    return static_cast<iconv_t>(p);
}

bool isAscii(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

Cp932Decoder::Cp932Decoder()
    : m_iconv(::iconv_open("UTF-8", "CP932"))
{
}

Cp932Decoder::~Cp932Decoder()
{
    if (handle(m_iconv) != reinterpret_cast<iconv_t>(-1))
        ::iconv_close(handle(m_iconv));
}

std::string Cp932Decoder::toUtf8(std::string_view bytes)
{
    // CP932 keeps ASCII as it is; most texts are ASCII.
    if (isAscii(bytes))
        return std::string(bytes);

    std::string out;
    if (handle(m_iconv) == reinterpret_cast<iconv_t>(-1)) {
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                out += kReplacement;
        }
        return out;
    }

    ::iconv(handle(m_iconv), nullptr, nullptr, nullptr, nullptr);
    out.reserve(bytes.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(handle(m_iconv), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (done != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // On EILSEQ or EINVAL (a lead byte at the end), write one replacement
        // character for the first byte and go on with the next.
        out += kReplacement;
        ++in;
        --inLeft;
        ::iconv(handle(m_iconv), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string Cp932ToUtf8(std::string_view bytes)
{
    Cp932Decoder decoder;
    return decoder.toUtf8(bytes);
}

} // namespace velquin
