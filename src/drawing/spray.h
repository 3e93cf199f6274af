// The spray: bursts of paintbrush stamps at random points of a disc around the paintbrush position.
#pragma once
#include <array>

#include "shell/types.h"

extern word Spray_size;                        // 1 .. 256, the diameter
extern byte Spray_mono;                        // 1: one colour, 0: every colour by its own flow
extern byte Spray_mono_flow;                   // 1 .. 99 stamps per burst
extern std::array<byte, 256> Spray_multi_flow; // stamps per burst of each colour, 0 .. 49
extern byte Spray_delay;                       // tens of milliseconds between two bursts

// One burst; button 1 is the left mouse button (fore colour), anything else the right one.
void Spray_once(int button);
