// Sixteen pixels at a time: a vector of bytes that both compilers lower to the machine's SIMD
// registers (plain SSE2 on x86-64), for the loops that move whole rows of pixels.
#pragma once
#include <cstring>

#include "shell/types.h"

using Lanes = byte __attribute__((vector_size(16)));
constexpr int LANES = sizeof(Lanes);

inline Lanes Load_lanes(const byte *p) {
    Lanes v;
    std::memcpy(&v, p, LANES);
    return v;
}

inline void Store_lanes(byte *p, Lanes v) {
    std::memcpy(p, &v, LANES);
}

inline Lanes Lanes_of(byte c) {
    return Lanes{} + c;
}

// All lanes where mask is set from a, the others from b; mask lanes are all ones or all zeros.
inline Lanes Select_lanes(Lanes mask, Lanes a, Lanes b) {
    return (a & mask) | (b & ~mask);
}

// Each of the first (last) eight lanes twice over: one row widened to twice its width.
inline Lanes Double_low_lanes(Lanes v) {
    return __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
}
inline Lanes Double_high_lanes(Lanes v) {
    return __builtin_shufflevector(v, v, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
}
