// The switches of the drawing effects and how they exclude one another, the start-up defaults and the
// digit shortcut of the transparency.
#pragma once
#include <cstdint>

#include "shell/types.h"

// At least one of the ten drawing effects is on (the effects button is then drawn pressed).
bool Any_effect_on();
// Start-up state: every switch off, no effect, the parameters at their defaults.
void Init_effects();
// The skin's predefined sieve pattern n (16 x 16) becomes the sieve, read as the skin draws it (bit c
// of a row is column c); nothing without a skin.
void Load_sieve_pattern(int n);

// Each toggles its switch; switching a colour effect on selects it and switches its rivals off.
void Toggle_shade();
void Toggle_quick_shade();
void Toggle_transparency();
void Toggle_smooth();
void Toggle_smear();
void Toggle_tiling();
void Toggle_stencil();
void Toggle_mask();
void Toggle_sieve();
// Snapping only: the caller recomputes the paintbrush position with the cursor hidden.
void Toggle_grid();
// The caller redraws the whole screen afterwards.
void Toggle_grid_view();
// Every switch but the grid view.
void Effects_all_off();
// Switches transparency on with the exclusions of its row (the transparency window confirmed).
void Switch_transparency_on();

// The digit key d (0 .. 9) sets the opacity; a second digit within Double_key_speed adds the units.
void Set_transparency_by_digit(int d);
void Set_transparency_by_digit_at(int d, std::uint32_t now_ms);
