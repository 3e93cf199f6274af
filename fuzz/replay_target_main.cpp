// Replays the saved inputs of a fuzz target that is not a reader, linked with the target itself:
// replay_TARGET FOLDER...
#include <cstdio>

#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size);

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder...\n", argv[0]);
        return 2;
    }
    return Replay_folders(argv[0], argv + 1, argc - 1, [](const unsigned char *data, std::size_t size) {
        LLVMFuzzerTestOneInput(data, size);
    });
}
