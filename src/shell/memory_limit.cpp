/*
 * Decides whether a picture fits in memory and words the refusal when it does not. Memory_refusal
 * compares a need, such as Picture_bytes computes, with Picture_memory_limit, which asks the
 * system anew at each call, so the same picture may pass once and be refused later.
 */
#include "shell/memory_limit.h"

#include <sys/sysinfo.h>

#include <algorithm>

#include "shell/settings.h"

std::uint64_t Picture_memory_cap = 0;

namespace {

constexpr std::uint64_t KILOBYTE = 1024;
constexpr std::uint64_t MEGABYTE = 1024 * KILOBYTE;

// Whole megabytes, or kilobytes below ten megabytes; a need is rounded up, a limit down.
std::string size_text(std::uint64_t bytes, bool round_up) {
    const std::uint64_t unit = bytes >= 10 * MEGABYTE ? MEGABYTE : KILOBYTE;
    // A refused need thus prints larger than the limit: one byte over 10 MB reads 11 MB against 10
    // MB.
    const std::uint64_t count = (bytes + (round_up ? unit - 1 : 0)) / unit;
    return std::to_string(count) + (unit == MEGABYTE ? " MB" : " KB");
}

} // namespace

std::uint64_t Picture_memory_limit() {
    struct sysinfo info {};
    // Stays unlimited when sysinfo fails and neither the setting nor the cap is positive.
    std::uint64_t limit = UINT64_MAX;
    if (sysinfo(&info) == 0) {
        const std::uint64_t unit = std::max<std::uint64_t>(1, info.mem_unit);
        const std::uint64_t physical = info.totalram * unit;
        // What can be had without taking it from other programs: free and buffer pages, and swap.
        const std::uint64_t available =
            (static_cast<std::uint64_t>(info.freeram) + info.bufferram + info.freeswap) * unit;
        // A negative setting counts as unset.
        limit = Settings.Max_picture_memory > 0 ? Settings.Max_picture_memory * MEGABYTE : physical / 2;
        limit = std::min(limit, available);
    } else if (Settings.Max_picture_memory > 0) {
        limit = Settings.Max_picture_memory * MEGABYTE;
    }
    if (Picture_memory_cap > 0) limit = std::min(limit, Picture_memory_cap);
    return limit;
}

std::uint64_t Picture_bytes(int width, int height, int layers) {
    const std::uint64_t area =
        static_cast<std::uint64_t>(std::max(width, 0)) * static_cast<std::uint64_t>(std::max(height, 0));
    // Widened before multiplying, as an int product could overflow. 320 x 200 with 3 layers takes
    // 64000 * 7 = 448000 bytes.
    return area * (2 * static_cast<std::uint64_t>(std::max(layers, 1)) + 1);
}

std::string Memory_refusal(std::uint64_t bytes) {
    const std::uint64_t limit = Picture_memory_limit();
    if (bytes <= limit) return {};
    return "This picture needs " + size_text(bytes, true) + " of memory; the limit is " +
           size_text(limit, false) + ".";
}
