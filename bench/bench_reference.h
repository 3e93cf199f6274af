// A reference measured in the same run as each figure and printed in its row: `ref_us` is the
// reference's time for the work of one iteration, `x_ref` the figure's time divided by it. Both are
// medians of single runs in this thread's processor time, so that a busy machine, which stops a run now
// and then, spoils them less than it spoils the wall-clock mean in the Time column.
#pragma once
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench_reference {

// Processor time of the calling thread, in seconds.
inline double Thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> &times) {
    if (times.empty()) return 0;
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// The median of `runs` timings of work(), in seconds.
template <typename Work> double Median_seconds(Work work, int runs = 15) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = Thread_seconds();
        work();
        times.push_back(Thread_seconds() - start);
    }
    return Median(times);
}

// The benchmark's loop running work() once per iteration; returns the median iteration in seconds.
template <typename Work> double Median_iteration(benchmark::State &state, Work work) {
    std::vector<double> times;
    times.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        const double start = Thread_seconds();
        work();
        times.push_back(Thread_seconds() - start);
    }
    return Median(times);
}

// One memcpy of `bytes` between buffers of its own.
inline double Memcpy_seconds(std::size_t bytes) {
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    std::memcpy(to.data(), from.data(), bytes); // the pages touched before the timing
    return Median_seconds([&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

// What a display of 32-bit pixels needs at the least: `count` 8-bit pixels through a palette into
// 32-bit ones, one table look-up and store each.
inline double Palette_to_rgb_seconds(std::size_t count) {
    std::vector<unsigned char> from(count);
    std::vector<std::uint32_t> to(count), palette(256);
    for (std::size_t i = 0; i < count; ++i)
        from[i] = static_cast<unsigned char>(i * 7);
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = 0xFF000000u | i * 0x010101u;
    return Median_seconds([&] {
        for (std::size_t i = 0; i < count; ++i)
            to[i] = palette[from[i]];
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

// The figure (seconds for one iteration) beside a reference doing one iteration's work in `reference`.
inline void Report(benchmark::State &state, double figure, double reference) {
    state.counters["ref_us"] = reference * 1e6;
    state.counters["x_ref"] = reference > 0 ? figure / reference : 0;
}

// A second reference in the same row, under its own name.
inline void Report_also(benchmark::State &state, const std::string &name, double figure, double reference) {
    state.counters[name + "_us"] = reference * 1e6;
    state.counters["x_" + name] = reference > 0 ? figure / reference : 0;
}

} // namespace bench_reference
