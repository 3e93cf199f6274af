#include "drawing/spray.h"

#include <cstdlib>

#include "drawing/shape_pixels.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "palette/colors.h"

word Spray_size = 31;
byte Spray_mono = 1;
byte Spray_mono_flow = 10;
std::array<byte, 256> Spray_multi_flow{};
byte Spray_delay = 0;

namespace {
// One random point of the square around the paintbrush, stamped when it lies within the disc.
void Spray_point(int radius, int limit, byte colour) {
    const int size = Spray_size ? Spray_size : 1;
    const int dx = std::rand() % size - radius;
    const int dy = std::rand() % size - radius;
    if (dx * dx + dy * dy <= limit && Paintbrush_stamp)
        Paintbrush_stamp(static_cast<short>(Picture_x + dx), static_cast<short>(Picture_y + dy), colour);
}
} // namespace

void Spray_once(int button) {
    const int radius = Spray_size / 2, limit = radius * radius;
    if (Spray_mono) {
        const byte colour = button == 1 ? Fore_color : Back_color;
        for (int i = 0; i < Spray_mono_flow; ++i)
            Spray_point(radius, limit, colour);
        return;
    }
    // Every colour once per burst, from a random one, upwards or downwards.
    const bool upwards = std::rand() & 1;
    int k = std::rand() % 256;
    for (int n = 0; n < 256; ++n) {
        for (int i = 0; i < Spray_multi_flow[k]; ++i)
            Spray_point(radius, limit, button == 1 ? static_cast<byte>(k) : Back_color);
        k = (k + (upwards ? 1 : 255)) & 255;
    }
}
