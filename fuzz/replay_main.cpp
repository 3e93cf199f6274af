// Replays the saved inputs of one reader: replay READER FOLDER...
#include <cstdio>

#include "fuzz_target.h"
#include "replay.h"

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s reader folder...\n", argv[0]);
        return 2;
    }
    // Looked up before any folder is opened. An unknown name returns 2, which keeps it apart from
    // the 1 that Replay_folders returns when nothing was replayed.
    const Format_operation reader = Fuzzed_reader(argv[1]);
    if (!reader) {
        std::fprintf(stderr, "no reader called %s\n", argv[1]);
        return 2;
    }
    return Replay_folders(argv[1], argv + 2, argc - 2, [&](const unsigned char *data, std::size_t size) {
        Fuzz_one_input(reader, data, size);
    });
}
