#include "palette/colors.h"

#include "picture/pages.h"

byte Fore_color = 15;
byte Back_color = 0;
std::array<byte, 256> Excluded_colors{};

byte Best_color_in(const T_Palette &palette, const byte *excluded, byte r, byte g, byte b) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 256; ++i) {
        if (excluded && excluded[i]) continue;
        const T_Components &c = palette[i];
        int rm = (r + c.R) / 2;
        int dr = c.R - r, dg = c.G - g, db = c.B - b;
        long distance = 4L * dg * dg + (((rm + 512L) * dr * dr) >> 8) + (((767L - rm) * db * db) >> 8);
        if (distance == 0) return static_cast<byte>(i);
        if (best_distance < 0 || distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return static_cast<byte>(best);
}

byte Best_color(byte r, byte g, byte b) {
    return Best_color_in(Current_palette, Excluded_colors.data(), r, g, b);
}

byte Best_color_any(byte r, byte g, byte b) {
    return Best_color_in(Current_palette, nullptr, r, g, b);
}
