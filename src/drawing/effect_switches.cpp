/*
 * Keeps the on/off state of the drawing effects and selects the function held in Active_effect.
 * The six colour effects go through one table, Switches, whose rows give the mode byte, the way to
 * choose the function and the rivals to clear. Stencil, mask, sieve and grid are independent flags
 * that are simply flipped. Init_effects resets modes and parameters together, and the digit entry
 * changes the opacity before the blend tables are computed again.
 */
#include "drawing/effect_switches.h"

#include <SDL.h>

#include <array>

#include "drawing/effect_tables.h"
#include "drawing/magnifier_grid.h"
#include "drawing/pixel_effects.h"
#include "screen/skin.h"
#include "shell/settings.h"

namespace {

enum Colour_effect { SHADE = 1, QUICK_SHADE = 2, TRANSPARENCY = 4, SMOOTH = 8, TILING = 16, SMEAR = 32 };

Effect_function Transparency_effect() {
    static constexpr std::array<Effect_function, 3> by_kind{Interpolate_effect, Additive_effect,
                                                            Subtractive_effect};
    return by_kind[Colorize_kind < by_kind.size() ? Colorize_kind : 0];
}

struct Effect_switch {
    byte *mode;
    Effect_function (*effect)(); // what Active_effect becomes when switched on
    unsigned excludes;
};

constexpr unsigned ALL = SHADE | QUICK_SHADE | TRANSPARENCY | SMOOTH | TILING | SMEAR;
template <Effect_function F> Effect_function Fixed() {
    return F;
}
// Smear can run together with transparency, so it keeps the function transparency selected. With
// transparency off it needs none, and a rival's function still in Active_effect is dropped.
Effect_function Smear_effect() {
    return Colorize_mode ? Active_effect : No_effect;
}

const std::array<Effect_switch, 6> Switches{{
    {&Shade_mode, Fixed<Shade_effect>, ALL & ~SHADE},
    {&Quick_shade_mode, Fixed<Quick_shade_effect>, ALL & ~QUICK_SHADE},
    {&Colorize_mode, Transparency_effect, ALL & ~TRANSPARENCY & ~SMEAR},
    {&Smooth_mode, Fixed<Smooth_effect>, ALL & ~SMOOTH},
    {&Tiling_mode, Fixed<Tiling_effect>, ALL & ~TILING},
    {&Smear_mode, Smear_effect, SHADE | QUICK_SHADE | SMOOTH | TILING},
}};

// The table follows the bit order of Colour_effect.
const Effect_switch &Switch(Colour_effect e) {
    // The bit number is the row, so SMOOTH = 8 gives row 3. A value with several bits set would
    // never match.
    int i = 0;
    while ((1u << i) != static_cast<unsigned>(e))
        ++i;
    return Switches[i];
}

void Switch_on(Colour_effect e) {
    const Effect_switch &s = Switch(e);
    Active_effect = s.effect();
    for (int i = 0; i < 6; ++i)
        if (s.excludes & (1u << i)) *Switch(static_cast<Colour_effect>(1u << i)).mode = 0;
    *s.mode = 1;
}

void Toggle(Colour_effect e) {
    const Effect_switch &s = Switch(e);
    if (*s.mode) {
        *s.mode = 0;
        // Transparency may still be on beside smear, so its function has to stay.
        if (e != SMEAR) Active_effect = No_effect;
    } else {
        Switch_on(e);
    }
}

std::uint32_t Last_digit_time = 0;
// Last_digit_time begins at 0, so without this flag a first digit soon after the start would count
// as a second one.
bool Digit_seen = false;

} // namespace

void Init_effects() {
    for (const auto &s : Switches)
        *s.mode = 0;
    Stencil_mode = Mask_mode = Sieve_mode = Grid_mode = 0;
    Grid_view = 0;
    Active_effect = No_effect;
    Colorize_opacity = 50;
    Colorize_kind = 0;
    Compute_blend_tables();
    Stencil_table.fill(1);
    Mask_table.fill(0);
    Smooth_matrix = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    Quick_shade_step = 1;
    Quick_shade_loop = 0;
    Grid_width = Grid_height = 8;
    Grid_offset_x = Grid_offset_y = 0;
    Tiling_offset_x = Tiling_offset_y = 0;
    // Set here as well, since Load_sieve_pattern returns early without a skin.
    Sieve_width = Sieve_height = 16;
    Load_sieve_pattern(0);
    Digit_seen = false;
}

void Load_sieve_pattern(int n) {
    if (!Current_skin || n < 0 || n >= SIEVE_PRESETS) return;
    const auto &rows = Current_skin->sieve_presets[n];
    Sieve_width = Sieve_height = 16;
    // The pattern is stored by columns: bit 3 of rows[2] lands at 3 * 16 + 2 = 50.
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r)
            Sieve_pattern[c * 16 + r] = (rows[r] >> c) & 1;
}

void Toggle_shade() {
    Toggle(SHADE);
}
void Toggle_quick_shade() {
    Toggle(QUICK_SHADE);
}
void Toggle_transparency() {
    Toggle(TRANSPARENCY);
}
void Toggle_smooth() {
    Toggle(SMOOTH);
}
void Toggle_smear() {
    Toggle(SMEAR);
}
void Toggle_tiling() {
    Toggle(TILING);
}
void Toggle_stencil() {
    Stencil_mode = !Stencil_mode;
}
void Toggle_mask() {
    Mask_mode = !Mask_mode;
}
void Toggle_sieve() {
    Sieve_mode = !Sieve_mode;
}
void Toggle_grid() {
    Grid_mode = !Grid_mode;
}
void Toggle_grid_view() {
    Grid_view = !Grid_view;
}

void Effects_all_off() {
    for (const auto &s : Switches)
        *s.mode = 0;
    Stencil_mode = Mask_mode = Sieve_mode = Grid_mode = 0;
    Active_effect = No_effect;
}

// Unlike the toggle, this also runs with transparency already on and then picks Active_effect
// again from the current Colorize_kind.
void Switch_transparency_on() {
    Switch_on(TRANSPARENCY);
}

void Set_transparency_by_digit(int d) {
    Set_transparency_by_digit_at(d, SDL_GetTicks());
}

// Typing 4 then 5 in time gives 40, then 45; another quick 7 gives 47, because the tens are kept
// and the units replaced. A result of 0 becomes 100, whose tens count as 0, so 0 then 5 gives 5.
void Set_transparency_by_digit_at(int d, std::uint32_t now) {
    if (!Colorize_mode) Switch_on(TRANSPARENCY);
    int opacity;
    // The unsigned difference stays right when the tick counter wraps.
    if (Digit_seen && now - Last_digit_time < Settings.Double_key_speed)
        opacity = (Colorize_opacity % 100) / 10 * 10 + d;
    else
        opacity = d * 10;
    Colorize_opacity = static_cast<byte>(opacity == 0 ? 100 : opacity);
    Last_digit_time = now;
    Digit_seen = true;
    Compute_blend_tables();
}

bool Any_effect_on() {
    return Shade_mode || Quick_shade_mode || Colorize_mode || Smooth_mode || Tiling_mode || Smear_mode ||
           Stencil_mode || Mask_mode || Sieve_mode || Grid_mode;
}
