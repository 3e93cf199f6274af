// Replays every saved input of one reader (its seeds and past crashes) through the fuzz target code, so
// the normal build checks them under the sanitizers without libFuzzer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_target.h"

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s reader folder...\n", argv[0]);
        return 2;
    }
    const Format_operation reader = Fuzzed_reader(argv[1]);
    if (!reader) {
        std::fprintf(stderr, "no reader called %s\n", argv[1]);
        return 2;
    }
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[i], ec)) continue;
        for (const auto &entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
            Fuzz_one_input(reader, data.data(), data.size());
            ++replayed;
        }
    }
    std::printf("%s: %d inputs replayed\n", argv[1], replayed);
    return replayed > 0 ? 0 : 1;
}
