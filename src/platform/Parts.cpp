/*
 * Splits work across threads by size, with the calling thread taking a share.
 */
#include "platform/Parts.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace velquin {

std::size_t PartsFor(std::size_t bytes)
{
    constexpr std::size_t kBytesPerPart = std::size_t{2} << 20;
    constexpr std::size_t kMostParts = 8;
    // hardware_concurrency may return 0 when the count is unknown.
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min({processors, kMostParts, bytes / kBytesPerPart}));
}

void RunParts(std::size_t parts, const std::function<void(std::size_t)>& work)
{
    // Each jthread joins when the vector is destroyed, which is what makes the function wait for
    // the other parts.
    std::vector<std::jthread> workers;
    workers.reserve(parts);
    for (std::size_t k = 1; k < parts; ++k)
        workers.emplace_back(work, k);
    if (parts > 0)
        work(0);
}

} // namespace velquin
