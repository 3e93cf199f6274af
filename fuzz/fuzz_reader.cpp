// Feeds arbitrary bytes to one format reader, from memory, as the program would meet them in a file.
#include "fuzz_target.h"

#define FUZZ_STRING(name) #name
#define FUZZ_NAME(name) FUZZ_STRING(name)

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    static const Format_operation reader = Fuzzed_reader(FUZZ_NAME(FUZZ_READER));
    Fuzz_one_input(reader, data, size);
    return 0;
}
