/*
 * Converts colours between RGB and HSL through floating point, with all components scaled to
 * 0..255. Results are truncated to bytes, so a round trip may come back slightly darker: pure red
 * has a lightness of 127.5, stored as 127.
 */
#include "palette/hsl.h"

#include <algorithm>

Hsl_components Rgb_to_hsl(byte r, byte g, byte b) {
    const double red = r / 255.0, green = g / 255.0, blue = b / 255.0;
    const double max = std::max({red, green, blue}), min = std::min({red, green, blue});
    const double l = (max + min) / 2;
    // A grey has no hue, and delta would be 0 in the divisions below.
    if (max == min) return {0, 0, static_cast<byte>(l * 255)};
    const double delta = max - min;
    const double s = l <= 0.5 ? delta / (max + min) : delta / (2 - max - min);
    double h;
    if (max == red)
        h = 42.5 * (green - blue) / delta;
    else if (max == green)
        h = 85 + 42.5 * (blue - red) / delta;
    else
        h = 170 + 42.5 * (red - green) / delta;
    // Only the red case goes negative, when blue exceeds green: magenta gives -42.5, which wraps
    // to 212.5 and is stored as 212.
    if (h < 0) h += 255;
    return {static_cast<byte>(h), static_cast<byte>(s * 255), static_cast<byte>(l * 255)};
}

namespace {

// One channel at position t on a hue circle of length 1: it rises from p to q, holds, falls back
// and rests at p. Callers shift t by a third at most, so one wrap is enough.
double level(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

} // namespace

T_Components Hsl_to_rgb(byte h, byte s, byte l) {
    if (s == 0) return {l, l, l};
    const double hue = h / 255.0, saturation = s / 255.0, lightness = l / 255.0;
    const double q =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    auto component = [&](double t) { return static_cast<byte>(level(p, q, t) * 255); };
    return {component(hue + 1.0 / 3), component(hue), component(hue - 1.0 / 3)};
}
