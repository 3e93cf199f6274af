// One fuzz input through one format reader, shared by the libFuzzer targets and the seed replay test.
#pragma once
#include <cstddef>
#include <string_view>

#include "files/loadsave.h"

// The reader of that short name (gif, pkm, pcx...), or null.
Format_operation Fuzzed_reader(std::string_view name);
void Fuzz_one_input(Format_operation reader, const unsigned char *data, std::size_t size);
