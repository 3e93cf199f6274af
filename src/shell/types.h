// Fixed-width names used throughout, and the palette record every subsystem shares.
#pragma once
#include <array>
#include <cstdint>

using byte = std::uint8_t;
using word = std::uint16_t;
using dword = std::uint32_t;
using qword = std::uint64_t;

struct T_Components {
    byte R, G, B;
    bool operator==(const T_Components &) const = default;
};
using T_Palette = std::array<T_Components, 256>;
