// Replays every saved input in some folders (seeds and past crashes) through one fuzz target's code, so the
// normal build checks them under the sanitizers without libFuzzer.
#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Feeds each file of the folders (those that do not exist are skipped) to `one`; returns the exit status:
// 0 when at least one input was replayed.
template <class One> int Replay_folders(const char *name, char *const *folders, int count, One one) {
    int replayed = 0;
    for (int i = 0; i < count; ++i) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folders[i], ec)) continue;
        for (const auto &entry : std::filesystem::directory_iterator(folders[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
            one(data.data(), data.size());
            ++replayed;
        }
    }
    std::printf("%s: %d inputs replayed\n", name, replayed);
    return replayed > 0 ? 0 : 1;
}
