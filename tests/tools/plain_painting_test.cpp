// With no effect on, the fill, the filled shapes, the gradients and the paintbrush stamp write whole spans
// into the layer, the composite and the views; the picture and the screen must be exactly those of the
// pixel-by-pixel path through the effects.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "brush/brush_state.h"
#include "drawing/fill.h"
#include "drawing/filled_shapes.h"
#include "drawing/gradient.h"
#include "drawing/magnifier_grid.h"
#include "drawing/paint_spans.h"
#include "drawing/trace.h"
#include "engine/view.h"
#include "engine/view_display.h"
#include "support/screen_check.h"
#include "tool_fixture.h"

namespace tool_tests {
namespace {

// The colour every operation paints with; a case may make it the transparent colour.
byte Paint_colour = 5;

// The same colours as the effect it wraps, but not No_effect: painting takes the pixel-by-pixel path.
Effect_function Wrapped_effect = No_effect;
byte Through_wrapped_effect(word x, word y, byte c) {
    return Wrapped_effect(x, y, c);
}

struct Painting_state {
    const char *name;
    bool plain; // the spans are expected
    void (*apply)();
};
void PrintTo(const Painting_state &s, std::ostream *os) {
    *os << s.name;
}

struct Painting_operation {
    const char *name;
    void (*run)();
};
void PrintTo(const Painting_operation &o, std::ostream *os) {
    *os << o.name;
}

constexpr int W = 400, H = 300; // the fixture's picture

// Three layers: the current one in the middle, a frame of transparent colour 0 above with a block of 9
// in it, colour 4 below.
void Three_layers() {
    ASSERT_EQ(Add_layer(&Main_history, 0), 0);
    ASSERT_EQ(Add_layer(&Main_history, 2), 0);
    std::fill(Main_history.current->layers[0], Main_history.current->layers[0] + W * H, 4);
    byte *top = Main_history.current->layers[2];
    std::fill(top, top + W * H, 0);
    for (int y = 40; y < 90; ++y)
        for (int x = 50; x < 140; ++x)
            top[y * W + x] = 9;
    Current_layer = 1;
}

void Magnifier() {
    Magnifier_on = 1;
    Magnifier_factor = 3;
    Compute_magnifier_size();
    Magnifier_x = 20;
    Magnifier_y = 10;
    Centre_view_on_magnifier();
}

const Painting_state States[] = {
    {"plain", true, [] {}},
    {"grid_snapping_only", true, [] { Toggle_grid(); }},
    {"smear_right_button", true,
     [] {
         Toggle_smear();
         Active_shade_table = &Right_shade_table;
     }},
    {"sieve", false,
     [] {
         for (int i = 0; i < 256; ++i)
             Sieve_pattern[i] = (i / 16 + i % 16) % 2;
         Sieve_width = Sieve_height = 3;
         Toggle_sieve();
     }},
    {"stencil", false,
     [] {
         Stencil_table.fill(0);
         Stencil_table[3] = 1;
         Toggle_stencil();
     }},
    {"shade", false,
     [] {
         for (int i = 0; i < 256; ++i)
             Left_shade_table[i] = static_cast<byte>(i + 1);
         Toggle_shade();
     }},
    {"transparency", false, [] { Toggle_transparency(); }},
    {"three_layers", true, Three_layers},
    {"transparent_colour_over_lower_layers", true,
     [] {
         Three_layers();
         Paint_colour = 0;
     }},
    {"current_layer_hidden", true,
     [] {
         Three_layers();
         Visible_layers = 0b101;
     }},
    {"upper_layer_hidden", true,
     [] {
         Three_layers();
         Visible_layers = 0b011;
     }},
    {"picture_far_corner", true,
     [] {
         // As far as the view scrolls: the drawing limits meet the picture's right and bottom edges.
         Scroll_x = static_cast<short>(W - Screen_width);
         Scroll_y = static_cast<short>(H - Menu_top);
     }},
    {"magnifier_in_views", true, Magnifier},
    {"magnifier_selected_routine", true,
     [] {
         Magnifier();
         Select_preview_pixel();
     }},
    {"magnifier_with_grid_and_layers", true,
     [] {
         Three_layers();
         Magnifier();
         Grid_view = 1;
     }},
};

// Operations are placed from the view's top-left picture pixel, so each one paints in every state.
short X(int dx) {
    return static_cast<short>(Limit_left + dx);
}
short Y(int dy) {
    return static_cast<short>(Limit_top + dy);
}

// Stamps inside the view and over each corner of the drawing limits.
void Stamp_at_corners() {
    for (auto [x, y] : {std::pair{X(30), Y(25)}, std::pair{Limit_left, Limit_top},
                        std::pair{Limit_right, Limit_bottom}, std::pair{X(60), Y(45)}})
        Draw_paintbrush(x, y, Paint_colour, false);
}

void Stamp_with(byte shape, int size) {
    Set_paintbrush_shape(shape);
    Build_paintbrush(size, size);
    Stamp_at_corners();
}

void Grabbed_brush(byte shape) {
    Brush_state.Width = 7;
    Brush_state.Height = 5;
    Brush_state.Pixels = std::make_unique<byte[]>(35);
    for (int i = 0; i < 35; ++i)
        Brush_state.Pixels[i] = static_cast<byte>(i % 4 == 0 ? Back_color : 20 + i % 3);
    Brush_state.Handle_x = 3;
    Brush_state.Handle_y = 2;
    Paintbrush_shape = shape;
    Stamp_at_corners();
}

void Use_gradient(Gradient_rule rule) {
    Gradient_lower = 30;
    Gradient_upper = 45;
    Gradient_count = 16;
    Gradient_mix = 5;
    Gradient_inverted = 0;
    Gradient_function = rule;
}

const Painting_operation Operations[] = {
    {"flood_fill", [] { Fill_region_at(X(10), Y(10), Paint_colour); }},
    {"flood_fill_far_corner", [] { Fill_region_at(Limit_right, Limit_bottom, Paint_colour); }},
    {"filled_rectangle", [] { Fill_rectangle(X(-5), Y(20), X(600), Y(70), Paint_colour); }},
    {"filled_circle",
     [] {
         Circle_limit = 30 * 30;
         Fill_circle(X(40), Y(30), 30, Paint_colour);
     }},
    {"filled_ellipse", [] { Fill_ellipse(Limit_right, Limit_bottom, 60, 25, Paint_colour); }},
    {"filled_polygon",
     [] {
         const short points[] = {X(5), Y(5), X(120), Y(30), X(60), Y(90), X(-10), Y(60)};
         Fill_polygon(4, points, Paint_colour);
     }},
    {"gradient_rectangle",
     [] {
         Use_gradient(Gradient_basic_dithering);
         Draw_gradient_rectangle(X(0), Y(0), X(150), Y(80), X(10), Y(5), X(130), Y(70));
     }},
    {"gradient_rectangle_vertical",
     [] {
         Use_gradient(Gradient_no_dithering);
         Draw_gradient_rectangle(X(20), Y(10), X(90), Y(60), X(30), Y(10), X(30), Y(60));
     }},
    {"gradient_sphere",
     [] {
         Use_gradient(Gradient_enhanced_dithering);
         Circle_limit = 40 * 40;
         Draw_gradient_sphere(X(50), Y(40), 40, X(40), Y(30));
     }},
    {"gradient_ellipse",
     [] {
         Use_gradient(Gradient_no_dithering);
         Draw_gradient_ellipse(Limit_right, Y(50), 50, 30, X(60), Y(40));
     }},
    {"replace_colour", [] { Replace_color(Paint_colour); }},
    {"stamp_disc", [] { Stamp_with(SHAPE_DISC, 9); }},
    {"stamp_square", [] { Stamp_with(SHAPE_SQUARE, 6); }},
    {"stamp_colour_brush", [] { Grabbed_brush(SHAPE_COLOR_BRUSH); }},
    {"stamp_mono_brush", [] { Grabbed_brush(SHAPE_MONO_BRUSH); }},
};

// Everything the painting can reach.
struct Painted {
    std::vector<std::vector<byte>> layers;
    std::vector<byte> composite, screen;
    bool changed; // the current layer
};

// The first difference of two equal-sized blocks, or nothing.
::testing::AssertionResult Same(const std::vector<byte> &fast, const std::vector<byte> &slow) {
    if (fast.size() != slow.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (std::size_t i = 0; i < fast.size(); ++i)
        if (fast[i] != slow[i])
            return ::testing::AssertionFailure() << "first difference at " << i << ": spans " << int(fast[i])
                                                 << ", pixel by pixel " << int(slow[i]);
    return ::testing::AssertionSuccess();
}

class Plain_painting_test
    : public Tool_test,
      public ::testing::WithParamInterface<std::tuple<Painting_state, Painting_operation>> {
  protected:
    void TearDown() override {
        Default_brushes();
        Tool_test::TearDown();
    }

    // The menu shows the paintbrush: both runs start with the fixture's.
    static void Default_brushes() {
        Brush_state.Pixels = std::make_unique<byte[]>(1);
        Brush_state.Width = Brush_state.Height = 1;
        Brush_state.Handle_x = Brush_state.Handle_y = 0;
        Set_paintbrush_shape(SHAPE_DISC);
        Build_paintbrush(1, 1);
    }

    // A background of 1 with walls of 3 around a pocket of 2 and a picture-wide stripe of 6, so the fills
    // have holes, several runs per row and regions that meet the picture's edges.
    static void Draw_picture() {
        byte *p = Main_history.current->layers[Current_layer];
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool wall = (x == 15 || x == 35) && y > 5 && y < 60;
                const bool pocket = x > 15 && x < 35 && y > 20 && y < 30;
                p[y * W + x] = wall ? 3 : pocket ? 2 : y == 50 ? 6 : (x * 7 + y * 3) % 11 == 0 ? 3 : 1;
            }
    }

    Painted Paint(bool pixel_by_pixel) {
        static_assert(W == PICTURE_W && H == PICTURE_H);
        Free_pages();
        EXPECT_TRUE(Init_pages(W, H));
        Init_effects();
        Current_layer = 0;
        Visible_layers = 0xFFFFFFFFu;
        Scroll_x = Scroll_y = 0;
        Magnifier_on = 0;
        Grid_view = 0;
        Preview_pixel = Preview_pixel_in_views;
        Active_shade_table = &Left_shade_table;
        Paint_colour = 5;
        Default_brushes();
        Draw_picture();
        const auto &[state, operation] = GetParam();
        state.apply();
        Compute_view_limits();
        // The paintbrush's point, which the colour replacement reads and the status line shows.
        Picture_x = X(10), Picture_y = Y(10);
        SDL_FillRect(Screen_surface, nullptr, 0);
        Redraw_composite();
        End_of_modification();
        Display_all_screen();
        Display_menu();
        EXPECT_EQ(Plain_painting(), state.plain);

        if (pixel_by_pixel) {
            Wrapped_effect = Active_effect;
            Active_effect = Through_wrapped_effect;
        }
        std::srand(11);
        Backup_layers(0xFFFFFFFFu);
        const std::vector<byte> before(Layer(), Layer() + W * H);

        operation.run();
        if (pixel_by_pixel) Active_effect = Wrapped_effect;

        Painted out;
        out.changed = !Same(before, {Layer(), Layer() + W * H});
        for (int i = 0; i < Main_history.current->layer_count; ++i)
            out.layers.emplace_back(Main_history.current->layers[i], Main_history.current->layers[i] + W * H);
        out.composite.assign(Composite_image, Composite_image + W * H);
        const auto *s = static_cast<const byte *>(Screen_surface->pixels);
        out.screen.assign(s, s + static_cast<std::size_t>(Screen_surface->pitch) * Screen_surface->h);
        return out;
    }
};

TEST_P(Plain_painting_test, SpansPaintWhatThePixelByPixelPathPaints) {
    const Painted slow = Paint(true);
    const Painted fast = Paint(false);
    EXPECT_TRUE(harness::Screen_matches_redraw());
    ASSERT_EQ(fast.layers.size(), slow.layers.size());
    for (std::size_t i = 0; i < fast.layers.size(); ++i)
        EXPECT_TRUE(Same(fast.layers[i], slow.layers[i])) << "layer " << i;
    EXPECT_TRUE(Same(fast.composite, slow.composite)) << "composite";
    EXPECT_TRUE(Same(fast.screen, slow.screen)) << "screen";
    EXPECT_TRUE(fast.changed) << "the operation painted something";
}

INSTANTIATE_TEST_SUITE_P(Tools, Plain_painting_test,
                         ::testing::Combine(::testing::ValuesIn(States), ::testing::ValuesIn(Operations)),
                         [](const auto &test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    std::get<1>(test.param).name;
                         });

} // namespace
} // namespace tool_tests
