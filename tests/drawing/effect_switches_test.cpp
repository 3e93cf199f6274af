/*
 * Runs the effect toggles in sequences and checks which switches stay on, which function becomes
 * the active effect, and which opacity a series of digit keys gives. The switches, the active
 * effect and the settings are globals, so each test starts from Init_effects and the fixture puts
 * both the effects and the settings back afterwards. The switch state is compared as one string,
 * so a toggle that disturbs an unrelated switch fails as well.
 */
#include "drawing/effect_switches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/magnifier_grid.h"
#include "drawing/pixel_effects.h"
#include "shell/settings.h"

namespace {

struct Effects_reset : ::testing::Test {
    T_Config saved = Settings;
    void SetUp() override { Init_effects(); }
    void TearDown() override {
        Init_effects();
        Settings = saved;
    }
};

// The switch states as a string in the order: shade, quick shade, transparency, smooth, smear, tiling,
// stencil, mask, sieve, grid, grid view.
std::string States() {
    // The order of this list fixes the meaning of each column in the expected strings, so a new
    // switch means editing those strings too. A nonzero value of any size counts as '1'.
    std::string s;
    for (byte b : {Shade_mode, Quick_shade_mode, Colorize_mode, Smooth_mode, Smear_mode, Tiling_mode,
                   Stencil_mode, Mask_mode, Sieve_mode, Grid_mode, Grid_view})
        s += b ? '1' : '0';
    return s;
}

// The toggles run from left to right, and order matters: shade then smear ends with smear alone,
// while smear then shade ends with shade alone. Smear by itself leaves No_effect as the active
// effect.
struct Switch_case {
    const char *name;
    std::vector<void (*)()> toggles;
    std::string states;
    Effect_function effect;
};

using Effect_switches = Effects_reset;

TEST_F(Effect_switches, SwitchingOnExcludesTheRivalsOfItsRow) {
    const Switch_case cases[] = {
        {"shade", {Toggle_shade}, "10000000000", Shade_effect},
        {"shade off again", {Toggle_shade, Toggle_shade}, "00000000000", No_effect},
        {"quick shade replaces shade", {Toggle_shade, Toggle_quick_shade}, "01000000000", Quick_shade_effect},
        {"transparency keeps smear", {Toggle_smear, Toggle_transparency}, "00101000000", Interpolate_effect},
        {"smear keeps transparency", {Toggle_transparency, Toggle_smear}, "00101000000", Interpolate_effect},
        {"smear drops shade", {Toggle_shade, Toggle_smear}, "00001000000", No_effect},
        {"smear off changes nothing else",
         {Toggle_transparency, Toggle_smear, Toggle_smear},
         "00100000000",
         Interpolate_effect},
        {"shade drops smear and transparency",
         {Toggle_transparency, Toggle_smear, Toggle_shade},
         "10000000000",
         Shade_effect},
        {"smooth", {Toggle_tiling, Toggle_smooth}, "00010000000", Smooth_effect},
        {"tiling", {Toggle_smooth, Toggle_tiling}, "00000100000", Tiling_effect},
        {"free switches combine",
         {Toggle_stencil, Toggle_mask, Toggle_sieve, Toggle_grid, Toggle_grid_view, Toggle_shade},
         "10000011111",
         Shade_effect},
        {"all off keeps the grid view",
         {Toggle_stencil, Toggle_grid_view, Toggle_smooth, Toggle_smear, Effects_all_off},
         "00000000001",
         No_effect},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the same globals, so without this reset a case would inherit the
        // switches of the one before.
        Init_effects();
        for (auto t : c.toggles)
            t();
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Active_effect, c.effect);
    }
}

TEST_F(Effect_switches, TransparencyEffectFollowsTheKind) {
    const Effect_function by_kind[] = {Interpolate_effect, Additive_effect, Subtractive_effect};
    for (byte kind = 0; kind < 3; ++kind) {
        Init_effects();
        // The kind is set before the toggle, because switching transparency on is what selects the
        // effect function here.
        Colorize_kind = kind;
        Toggle_transparency();
        EXPECT_EQ(Active_effect, by_kind[kind]);
    }
}

struct Digit_case {
    const char *name;
    std::vector<std::pair<int, std::uint32_t>> keys; // digit, time in ms
    int opacity;
};

TEST_F(Effect_switches, DigitKeysSetTheOpacity) {
    // With 500 ms, keys at 1000 and 1200 join into 57, while keys at 1000 and 1600 are 600 ms
    // apart, so the 7 starts a new entry and gives 70.
    Settings.Double_key_speed = 500;
    const Digit_case cases[] = {
        {"one digit", {{5, 1000}}, 50},
        {"zero alone", {{0, 1000}}, 100},
        {"two quick digits", {{5, 1000}, {7, 1200}}, 57},
        {"one then zero", {{1, 1000}, {0, 1100}}, 10},
        {"zero then five", {{0, 1000}, {5, 1100}}, 5},
        {"slow second digit starts again", {{5, 1000}, {7, 1600}}, 70},
        {"a third quick digit replaces the units", {{1, 1000}, {2, 1100}, {3, 1200}}, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Init_effects();
        // Shade is switched on first so that the expected states also prove that a digit key turns
        // transparency on and drops shade.
        Toggle_shade();
        for (auto [d, t] : c.keys)
            Set_transparency_by_digit_at(d, t);
        EXPECT_EQ(Colorize_opacity, c.opacity);
        EXPECT_EQ(States(), "00100000000");
        // Integer division truncates: an opacity of 57 gives 14592 / 100 = 145, and 100 gives 256.
        EXPECT_EQ(Blend_paint_table[1], c.opacity * 256 / 100);
    }
}

} // namespace
