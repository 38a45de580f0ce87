// Any bytes as a command list, through put-to-input and through merging:
// a list that stores whole still stores whole afterwards and makes the host
// type the same units and do the same commands.

#include "FuzzCheck.h"
#include "FuzzLines.h"
#include "tools/MergeInputRuns.h"
#include "tools/PutRunsToInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velquin;
    const std::vector<std::string> lines = fuzz::ListOfBytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> puts = PutRunsToInput(lines);
    const std::vector<std::string> merged = MergeInputRuns(lines);
    VELQUIN_FUZZ_CHECK(!puts.empty() && puts.front() == "start" && puts.size() <= lines.size());
    VELQUIN_FUZZ_CHECK(!merged.empty() && merged.front() == "start" && merged.size() <= lines.size());
    // Each is done after one run.
    VELQUIN_FUZZ_CHECK(MergeInputRuns(merged) == merged);

    const std::optional<std::vector<std::uint16_t>> image = fuzz::StoredImage(lines);
    if (!image)
        return 0;
    const std::vector<std::u16string> effect = fuzz::Effect(*image);
    for (const auto* converted : {&puts, &merged}) {
        const std::optional<std::vector<std::uint16_t>> after = fuzz::StoredImage(*converted);
        VELQUIN_FUZZ_CHECK(after.has_value());
        VELQUIN_FUZZ_CHECK(fuzz::Effect(*after) == effect);
    }
    return 0;
}
