// How much memory one picture may take: what the machine can give, never more than Max_picture_memory.
#pragma once
#include <cstdint>
#include <string>

// A tighter limit of a program's own in bytes (the fuzz targets keep their inputs small); 0 for none.
extern std::uint64_t Picture_memory_cap;

// The limit in bytes now: the memory the machine has free, the setting (half the physical memory when
// unset) and Picture_memory_cap, whichever is least.
std::uint64_t Picture_memory_limit();

// Bytes a picture of that size takes with its layers, the undo copy of them and the composite.
std::uint64_t Picture_bytes(int width, int height, int layers);

// Empty when `bytes` fits under the limit; otherwise the message that refuses them.
std::string Memory_refusal(std::uint64_t bytes);
