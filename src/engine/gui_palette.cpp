/*
 * Chooses five distinct palette entries for the interface and keeps the loaded skin's pixels in
 * step with them. Apply_current_palette puts the palette on the screen, then Compute_gui_colors
 * ranks the entries with Four_best_matches and stores its choices in the shared Gui_ variables.
 * The skin's pixels hold palette indexes, so when a choice changes they are rewritten from the old
 * index to the new one; the old values must therefore be read before the variables are
 * overwritten.
 */
#include "engine/gui_palette.h"

#include <algorithm>
#include <utility>

#include "picture/pages.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"

namespace {

// The weights add up to 100 and no root is taken, as only the order matters: black to white gives
// 100 * 255 * 255 = 6502500, within a 32-bit long.
long Distance(const T_Components &a, const T_Components &b) {
    long dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
    return 30 * dr * dr + 59 * dg * dg + 11 * db * db;
}

long Luminance(const T_Components &c) {
    return 30L * c.R + 59L * c.G + 11L * c.B;
}

bool Is_one_of(byte c, std::initializer_list<byte> taken) {
    return std::find(taken.begin(), taken.end(), c) != taken.end();
}

template <std::size_t N> void Remap(byte (&pixels)[N], const std::array<byte, 256> &table) {
    for (byte &p : pixels)
        p = table[p];
}

// Peels off one array dimension per call until the byte overload above takes the innermost row.
template <typename T, std::size_t N> void Remap(T (&block)[N], const std::array<byte, 256> &table) {
    for (auto &inner : block)
        Remap(inner, table);
}

// Every interface graphic of the skin: cursors, bars, icons, layer sprites, fonts and small icons.
void Remap_skin(Skin &skin, const std::array<byte, 256> &table) {
    Remap(skin.cursor_sprites, table);
    Remap(skin.menu_bar_image, table);
    Remap(skin.layer_bar_image, table);
    Remap(skin.status_bar_image, table);
    Remap(skin.menu_sprites, table);
    Remap(skin.effect_sprites, table);
    Remap(skin.layer_sprites, table);
    Remap(skin.help_font_normal, table);
    Remap(skin.help_font_bold, table);
    Remap(skin.help_font_title, table);
    Remap(skin.drive_sprites, table);
    Remap(skin.logo, table);
}

} // namespace

std::array<byte, 4> Four_best_matches(const T_Palette &palette, T_Components wish) {
    std::array<byte, 4> best{};
    std::array<long, 4> distance;
    // -1 marks a free slot, since a real distance is never negative.
    distance.fill(-1);
    for (int i = 0; i < 256; ++i) {
        long d = Distance(palette[i], wish);
        for (std::size_t k = 0; k < best.size(); ++k) {
            if (distance[k] >= 0 && d >= distance[k]) continue;
            // Shifts the worse matches down one slot; the last drops out.
            for (std::size_t j = best.size() - 1; j > k; --j) {
                best[j] = best[j - 1];
                distance[j] = distance[j - 1];
            }
            best[k] = static_cast<byte>(i);
            distance[k] = d;
            break;
        }
    }
    return best;
}

void Compute_gui_colors(const T_Palette &palette) {
    const std::array<byte, 5> old{Gui_black, Gui_dark, Gui_light, Gui_white, Gui_transparent};
    const auto &wish = Settings.Menu_colors; // black, dark, light, white

    byte black = Four_best_matches(palette, wish[0])[0];
    auto m = Four_best_matches(palette, wish[3]);
    byte white = m[0] != black ? m[0] : m[1];
    m = Four_best_matches(palette, wish[2]);
    // Three candidates suffice: they are distinct and only two entries are taken.
    byte light = *std::find_if(m.begin(), m.begin() + 3, [&](byte c) {
        return !Is_one_of(c, {black, white});
    });
    m = Four_best_matches(palette, wish[1]);
    byte dark = *std::find_if(m.begin(), m.end(), [&](byte c) {
        return !Is_one_of(c, {black, white, light});
    });
    // The nearest entries may come out in reverse on an odd palette, so light and dark are ordered
    // by luminance.
    if (Luminance(palette[light]) < Luminance(palette[dark])) std::swap(light, dark);
    byte transparent = 0;
    // Four entries are taken, so this stops at 4 at the latest.
    while (Is_one_of(transparent, {black, dark, light, white}))
        ++transparent;

    Gui_black = black;
    Gui_dark = dark;
    Gui_light = light;
    Gui_white = white;
    Gui_transparent = transparent;
    const std::array<byte, 5> now{Gui_black, Gui_dark, Gui_light, Gui_white, Gui_transparent};
    if (now != old && Current_skin) {
        // One table, so that an old index that is also a new one is not remapped twice.
        std::array<byte, 256> table;
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<byte>(i);
        for (std::size_t k = 0; k < old.size(); ++k)
            table[old[k]] = now[k];
        Remap_skin(*Current_skin, table);
    }
    Clear_screen_border(Gui_black);
}

void Apply_current_palette() {
    Apply_palette(Current_palette);
    Compute_gui_colors(Current_palette);
}
