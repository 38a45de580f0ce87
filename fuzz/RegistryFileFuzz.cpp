// Any bytes as a registry file, and one change to it: a file that parses
// writes back byte for byte; after the change the written file parses
// again, the value or key concerned is exactly as asked and every other
// value reads as before.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "platform/RegistryDocument.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace velquin;

std::string FoldKey(std::string_view key)
{
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    return AsciiLowered(key);
}

// Text as the registry's UTF-16 names hold it: invalid UTF-8 is no name a
// caller can give.
std::string Valid(std::string_view text)
{
    return UnitsToUtf8(Utf8ToUnits(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const unsigned op = input.byte() % 7;
    const auto type = static_cast<std::uint32_t>(input.byte());
    const std::string key = Valid(input.part());
    const std::string name = Valid(input.part());
    const std::string_view valueBytes = input.part();
    const std::string_view content = input.rest();

    RegistryDocument before;
    try {
        before = RegistryDocument::parse(content);
    } catch (const RegistryParseError& error) {
        VELQUIN_FUZZ_CHECK(error.line() >= 1);
        return 0;
    }
    VELQUIN_FUZZ_CHECK(before.serialize()
                       == (content.empty() ? std::string(kRegistryHeader) + "\n" : std::string(content)));

    RegValue value;
    switch (op) {
    case 0: value = {REG_BINARY, {valueBytes.begin(), valueBytes.end()}}; break;
    case 1: {
        std::u16string units = Utf8ToUnits(valueBytes);
        units.push_back(u'\0');
        value.type = REG_SZ;
        AppendUnitBytes(value.data, units);
        break;
    }
    case 2: value = {REG_DWORD, {1, 2, 3, static_cast<std::uint8_t>(valueBytes.size())}}; break;
    case 3: value = {type, {valueBytes.begin(), valueBytes.end()}}; break;
    default: break;
    }

    RegistryDocument after = before;
    const std::string foldedKey = FoldKey(key);
    const std::string foldedName = AsciiLowered(name);
    bool changed = false;
    if (op <= 3)
        changed = after.setValue(key, name, value, 1700000000);
    else if (op == 4)
        changed = after.removeValue(key, name, 1700000000);
    else if (op == 5)
        changed = after.createKey(key, 1700000000);
    else
        changed = after.removeKey(key);
    if (!changed)
        VELQUIN_FUZZ_CHECK(after.serialize() == before.serialize());

    // What is written is read back the same.
    const std::string written = after.serialize();
    RegistryDocument reread;
    bool parses = true;
    try {
        reread = RegistryDocument::parse(written);
    } catch (const RegistryParseError&) {
        parses = false;
    }
    VELQUIN_FUZZ_CHECK(parses); // what is written is always read
    VELQUIN_FUZZ_CHECK(reread.serialize() == written);

    const auto concerned = [&](const std::pair<std::string, std::string>& entry) {
        if (op <= 4)
            return entry.first == foldedKey && entry.second == foldedName;
        if (op == 6)
            return !foldedKey.empty() && (entry.first == foldedKey || entry.first.starts_with(foldedKey + '\\'));
        return false;
    };
    if (op <= 3 && !foldedKey.empty())
        VELQUIN_FUZZ_CHECK(reread.value(key, name) == value);
    if (op == 4)
        VELQUIN_FUZZ_CHECK(!reread.value(key, name));
    if (op == 5 && !foldedKey.empty())
        VELQUIN_FUZZ_CHECK(reread.keyExists(key));
    if (op == 6 && !foldedKey.empty())
        VELQUIN_FUZZ_CHECK(!reread.keyExists(key));
    for (const auto& entry : before.valueNames())
        if (!concerned(entry))
            VELQUIN_FUZZ_CHECK(reread.value(entry.first, entry.second) == before.value(entry.first, entry.second));
    return 0;
}
