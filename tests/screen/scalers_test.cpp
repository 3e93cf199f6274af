/*
 * Compares the drawing routines of each pixel ratio with slow references that set one screen pixel
 * at a time. SetUp gives both sides the same start: a Model with a known pattern, and a surface
 * painted from it with each model pixel as a block of Pixel_width x Pixel_height bytes. A case
 * runs the real routine on the surface and its reference on the Model; then the surface bytes and
 * the dirty rectangle are compared. Input travels through globals, so SetUp must run again before
 * each case. Separate tests cover the choice of routine set, a missing surface and Zoom_a_line.
 */
#include "screen/scalers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brush/brush_state.h"
#include "drawing/magnifier_grid.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "support/harness.h"

namespace {

constexpr byte BORDER = 0xEE;                   // surface bytes right of or below the screen: never written
constexpr int PICTURE_W = 700, PICTURE_H = 500; // wider and taller than the screen at 1 x 1
constexpr int BRUSH_W = 7, BRUSH_H = 5;
constexpr byte TRANSPARENT = 9;

// The screen as the program sees it, one byte per screen pixel, with the dirty rectangle it should leave.
struct Model {
    int w = 0, h = 0;
    std::vector<byte> px;
    bool updated = false;
    int min_x = 0, min_y = 0, max_x = 0, max_y = 0;

    byte get(int x, int y) const { return px[y * w + x]; }
    // Drops writes outside the screen, so a reference may run over the edges and still give the
    // clipped picture that the real routine must produce.
    void set(int x, int y, byte c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[y * w + x] = c;
    }
    void fill(int x, int y, int fw, int fh, byte c) {
        for (int j = 0; j < fh; ++j)
            for (int i = 0; i < fw; ++i)
                set(x + i, y + j, c);
    }
    // Mirrors the program's dirty rectangle, with exclusive right and bottom edges. The size is
    // cut at the right and bottom of the screen only; x and y are taken as given. On a screen 643
    // wide, a rectangle at 60 with width 585 is cut to 583, so max_x becomes 643.
    void update(int x, int y, int uw, int uh) {
        uw = std::min(uw, w - x);
        uh = std::min(uh, h - y);
        if (uw <= 0 || uh <= 0) return;
        if (!updated) {
            min_x = min_y = 10000;
            max_x = max_y = 0;
        }
        updated = true;
        min_x = std::min(min_x, x);
        min_y = std::min(min_y, y);
        max_x = std::max(max_x, x + uw);
        max_y = std::max(max_y, y + uh);
    }
};

struct Ratio_case {
    int ratio, pw, ph;
};
void PrintTo(const Ratio_case &r, std::ostream *os) {
    *os << r.pw << "x" << r.ph;
}
// The first number goes to Install_scalers, the other two to Pixel_width and Pixel_height. They
// have to agree, since the comparison reads the surface in blocks of pw x ph.
constexpr Ratio_case Ratios[] = {{0, 1, 1}, {1, 2, 1}, {2, 1, 2}, {3, 2, 2},
                                 {4, 3, 3}, {5, 4, 2}, {6, 2, 4}, {7, 4, 4}};

std::vector<byte> Picture(PICTURE_W *PICTURE_H);
std::vector<byte> Zoom_buffer(4 * 3 * 660);

byte Picture_pixel(int x, int y) {
    return Picture[y * PICTURE_W + x];
}
byte Brush_pixel(int x, int y) {
    return Brush_state.Pixels[y * BRUSH_W + x];
}

class Scalers_test : public ::testing::TestWithParam<Ratio_case> {
  protected:
    // 643 × 482 leaves a border strip right of and below the screen for most ratios.
    harness::Dummy_video video{643, 482};
    Model model;

    // Also called by the test body before each case, so it has to undo what a case changed, such
    // as the brush that one case makes fully transparent.
    void SetUp() override {
        const Ratio_case &r = GetParam();
        Screen_surface = video.surface;
        Pixel_width = r.pw;
        Pixel_height = r.ph;
        // The division rounds down, which is what leaves a border: at 4 x 4, 643 x 482 gives 160 x
        // 120 screen pixels and uses only 640 x 480 surface bytes.
        Screen_width = static_cast<short>(video.surface->w / r.pw);
        Screen_height = static_cast<short>(video.surface->h / r.ph);
        Menu_top = 100;
        Install_scalers(r.ratio);

        for (int i = 0; i < PICTURE_W * PICTURE_H; ++i)
            Picture[i] = static_cast<byte>(i * 37 / 5);
        Composite_image = Picture.data();
        Brush_state.Pixels = std::make_unique<byte[]>(BRUSH_W * BRUSH_H);
        Brush_state.Width = BRUSH_W;
        Brush_state.Height = BRUSH_H;
        // Every third pixel is transparent; since the width 7 is no multiple of 3, the holes shift
        // from row to row. The other values run from 101 to 134 and never equal TRANSPARENT.
        for (int i = 0; i < BRUSH_W * BRUSH_H; ++i)
            Brush_state.Pixels[i] = (i % 3 == 0) ? TRANSPARENT : static_cast<byte>(100 + i);

        Scroll_x = 3;
        Scroll_y = 2;
        Separator_x = 50;
        Zoom_x = 60;
        Magnifier_factor = 3;
        Magnifier_x = 10;
        Magnifier_y = 4;
        // 33 magnified pixels of 3 end at 60 + 99 = 159, so the view still fits the narrowest
        // screen, 160 pixels at a pixel width of 4.
        Magnifier_width = 33;
        Magnifier_height = 34; // 100 rows / 3, rounded up: the last magnified row is cut by the menu
        // The limits are inclusive image coordinates: the normal view spans 3 to 52 across and 2
        // to 101 down, the magnified one 10 to 42 and 4 to 37.
        Limit_left = Scroll_x;
        Limit_top = Scroll_y;
        Limit_right = static_cast<short>(Scroll_x + Separator_x - 1);
        Limit_bottom = static_cast<short>(Scroll_y + Menu_top - 1);
        Zoom_limit_left = Magnifier_x;
        Zoom_limit_top = Magnifier_y;
        Zoom_right_edge = static_cast<short>(Magnifier_x + Magnifier_width - 1);
        Zoom_bottom_edge = static_cast<short>(Magnifier_y + Magnifier_height - 1);
        Grid_view = 0;

        model.updated = false;
        model.w = Screen_width;
        model.h = Screen_height;
        model.px.resize(model.w * model.h);
        for (int y = 0; y < model.h; ++y)
            for (int x = 0; x < model.w; ++x)
                model.px[y * model.w + x] = static_cast<byte>(x * 7 + y * 13);
        Paint_surface_from_model();
        Update_min_x = Update_min_y = 10000;
        Update_max_x = Update_max_y = 0;
    }

    void TearDown() override {
        Screen_surface = nullptr;
        Composite_image = nullptr;
    }

    void Paint_surface_from_model() {
        SDL_Surface *s = video.surface;
        auto *bytes = static_cast<byte *>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Integer division maps a block of surface bytes to one screen pixel. At a pixel
                // width of 4, x = 640 gives 160, which equals model.w and so gets BORDER.
                int sx = x / Pixel_width, sy = y / Pixel_height;
                bytes[y * s->pitch + x] = (sx < model.w && sy < model.h) ? model.get(sx, sy) : BORDER;
            }
    }

    // Every surface byte is its screen pixel's model value (whole blocks), the border is untouched and
    // the dirty rectangle is the model's.
    void Expect_surface_matches_model() {
        SDL_Surface *s = video.surface;
        int wrong = 0;
        for (int y = 0; y < s->h && wrong < 5; ++y)
            for (int x = 0; x < s->w && wrong < 5; ++x) {
                int sx = x / Pixel_width, sy = y / Pixel_height;
                byte expected = (sx < model.w && sy < model.h) ? model.get(sx, sy) : BORDER;
                byte got = harness::Surface_pixel(s, x, y);
                if (got != expected) {
                    ADD_FAILURE() << "surface (" << x << ", " << y << ") is " << int(got) << ", expected "
                                  << int(expected);
                    ++wrong;
                }
            }
        if (model.updated) {
            EXPECT_EQ(Update_min_x, model.min_x);
            EXPECT_EQ(Update_min_y, model.min_y);
            EXPECT_EQ(Update_max_x, model.max_x);
            EXPECT_EQ(Update_max_y, model.max_y);
        } else {
            // Without an update the globals must still hold the values from SetUp, which catches a
            // routine that marks an area although its reference does not.
            EXPECT_EQ(Update_min_x, 10000) << "no update expected";
            EXPECT_EQ(Update_max_x, 0) << "no update expected";
        }
    }
};

// Straightforward references: one screen pixel at a time, from the routine's description.
void Ref_brush(Model &m, int x, int y, int bx, int by, int w, int h, bool mono, byte color,
               const std::function<byte(int, int)> &source) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            byte v = source(bx + i, by + j);
            // Transparency is decided on the source value before mono replaces it, so a one-colour
            // brush keeps its shape.
            if (v != TRANSPARENT) m.set(x + i, y + j, mono ? color : v);
        }
}

// w counts source pixels, while end_y is an exclusive screen row and not a height. With y = 20,
// end_y = 30 and factor 3, ten rows are drawn: three full source rows and one line of a fourth.
void Ref_zoomed(Model &m, int x, int y, int sx, int sy, int w, int end_y, bool skip_transparent, bool mono,
                byte color, const std::function<byte(int, int)> &source) {
    int f = Magnifier_factor;
    for (int j = 0; y + j < end_y; ++j)
        for (int i = 0; i < w * f; ++i) {
            byte v = source(sx + i / f, sy + j / f);
            if (skip_transparent && v == TRANSPARENT) continue;
            m.set(x + i, y + j, mono ? color : v);
        }
}

// A reference that does not call Model::update states that the routine leaves the dirty rectangle
// alone. real touches only the surface, so the reference still finds the Model as it was before
// drawing.
struct Scaler_case {
    const char *name;
    std::function<void()> real;
    std::function<void(Model &)> reference;
};

// Values wrap at 256. With seed 188 the entry at index 7 is 188 + 77 = 265, stored as 9, which is
// TRANSPARENT.
std::vector<byte> Row_of(int n, int seed) {
    std::vector<byte> row(n);
    for (int i = 0; i < n; ++i)
        row[i] = static_cast<byte>(seed + i * 11);
    return row;
}

// Gives the row form that Draw_screen_row_scaled takes, one byte per surface column. It reads
// Pixel_width when called, so the result fits only the ratio set by the latest SetUp.
std::vector<byte> Widened(const std::vector<byte> &row) {
    std::vector<byte> wide(row.size() * Pixel_width);
    Zoom_a_line(row.data(), wide.data(), Pixel_width, static_cast<word>(row.size()));
    return wide;
}

// Magnified pixels from Zoom_x to past the screen's right edge, the last one cut by it.
word Zoomed_to_the_edge() {
    // The added pixel makes the row reach past the edge. At 643 wide, 583 / 3 + 1 is 195 source
    // pixels or 585 screen pixels from 60 on, so the last two columns, 643 and 644, must be cut.
    return static_cast<word>((Screen_width - Zoom_x) / Magnifier_factor + 1);
}

// Built once and shared by the ratios. That works because the lambdas read the screen size, scroll
// and zoom globals when they run, not when the list is made.
const std::vector<Scaler_case> &Cases() {
    static const std::vector<Scaler_case> cases = {
        {"Put_screen_pixel", [] { Put_screen_pixel(1, 1, 200); }, [](Model &m) { m.set(1, 1, 200); }},
        {"Put_screen_pixel on the last screen pixel",
         [] { Put_screen_pixel(Screen_width - 1, Screen_height - 1, 201); },
         [](Model &m) { m.set(m.w - 1, m.h - 1, 201); }},
        {"Put_screen_pixel off the screen writes nothing",
         [] {
             Put_screen_pixel(Screen_width, 0, 1);
             Put_screen_pixel(0, Screen_height, 1);
         },
         [](Model &) {}},
        {"Show_picture", [] { Show_picture(40, 30, PICTURE_W); },
         [](Model &m) {
             for (int y = 0; y < 30; ++y)
                 for (int x = 0; x < 40; ++x)
                     m.set(x, y, Picture_pixel(x + Scroll_x, y + Scroll_y));
         }},
        {"Show_picture over the whole screen, to the last column and row",
         [] { Show_picture(Screen_width, Screen_height, PICTURE_W); },
         [](Model &m) {
             for (int y = 0; y < m.h; ++y)
                 for (int x = 0; x < m.w; ++x)
                     m.set(x, y, Picture_pixel(x + Scroll_x, y + Scroll_y));
         }},
        {"Show_picture of an odd width", [] { Show_picture(37, 3, PICTURE_W); },
         [](Model &m) {
             for (int y = 0; y < 3; ++y)
                 for (int x = 0; x < 37; ++x)
                     m.set(x, y, Picture_pixel(x + Scroll_x, y + Scroll_y));
         }},
        {"Fill_screen_rect", [] { Fill_screen_rect(5, 6, 10, 7, 77); },
         [](Model &m) { m.fill(5, 6, 10, 7, 77); }},
        {"Fill_screen_rect cut at the screen edges",
         [] { Fill_screen_rect(Screen_width - 3, Screen_height - 2, 10, 10, 78); },
         [](Model &m) { m.fill(m.w - 3, m.h - 2, 3, 2, 78); }},
        {"Preview_pixel_normal inside the view", [] { Preview_pixel_normal(20, 30, 90); },
         [](Model &m) { m.set(20 - Scroll_x, 30 - Scroll_y, 90); }},
        {"Preview_pixel_normal outside the view draws nothing",
         [] {
             // Each call breaks a single limit by one: 2 against 3, 53 against 52 and 102 against
             // 101.
             Preview_pixel_normal(2, 30, 90);               // left of Limit_left
             Preview_pixel_normal(Limit_right + 1, 30, 90); // right of the normal view
             Preview_pixel_normal(20, Limit_bottom + 1, 90);
         },
         [](Model &) {}},
        {"Preview_pixel_magnified", [] { Preview_pixel_magnified(12, 6, 91); },
         [](Model &m) {
             // Image pixel (12, 6) appears twice: at (9, 4) in the normal view, and as a 3 x 3
             // block at (66, 6), because it lies two pixels right of and below the magnifier's
             // corner.
             m.set(12 - Scroll_x, 6 - Scroll_y, 91);
             m.fill(Zoom_x + 3 * 2, 3 * 2, 3, 3, 91);
         }},
        {"Preview_pixel_magnified on the row cut by the menu",
         [] { Preview_pixel_magnified(Zoom_right_edge, Zoom_bottom_edge, 92); },
         [](Model &m) {
             m.set(Zoom_right_edge - Scroll_x, Zoom_bottom_edge - Scroll_y, 92);
             m.fill(Zoom_x + 3 * (Zoom_right_edge - Magnifier_x), 99, 3, 1, 92); // rows 99..101 cut to 99
         }},
        {"Xor_hline", [] { Xor_hline(2, 3, 20); },
         [](Model &m) {
             // For a byte, 255 - v flips every bit, the same as v ^ 0xFF, so a second pass brings
             // the old value back.
             for (int i = 0; i < 20; ++i)
                 m.set(2 + i, 3, 255 - m.get(2 + i, 3));
         }},
        {"Xor_vline", [] { Xor_vline(4, 1, 17); },
         [](Model &m) {
             for (int j = 0; j < 17; ++j)
                 m.set(4, 1 + j, 255 - m.get(4, 1 + j));
         }},
        {"Xor_hline twice restores the screen",
         [] {
             Xor_hline(2, 3, 20);
             Xor_hline(2, 3, 20);
         },
         [](Model &) {}},
        {"Show_brush_colour", [] { Show_brush_colour(10, 11, 1, 1, 5, 3, TRANSPARENT, BRUSH_W); },
         [](Model &m) {
             Ref_brush(m, 10, 11, 1, 1, 5, 3, false, 0, Brush_pixel);
             m.update(10, 11, 5, 3);
         }},
        {"Show_brush_colour of an all-transparent brush still updates",
         [] {
             // Nothing is drawn here, yet the whole brush rectangle must be marked: the update
             // follows the size passed in, not the pixels written.
             for (int i = 0; i < BRUSH_W * BRUSH_H; ++i)
                 Brush_state.Pixels[i] = TRANSPARENT;
             Show_brush_colour(10, 11, 0, 0, BRUSH_W, BRUSH_H, TRANSPARENT, BRUSH_W);
         },
         [](Model &m) { m.update(10, 11, BRUSH_W, BRUSH_H); }},
        {"Show_brush_mono", [] { Show_brush_mono(30, 4, 0, 2, 7, 3, TRANSPARENT, 33, BRUSH_W); },
         [](Model &m) {
             Ref_brush(m, 30, 4, 0, 2, 7, 3, true, 33, Brush_pixel);
             m.update(30, 4, 7, 3);
         }},
        {"Erase_brush", [] { Erase_brush(8, 9, 0, 0, 12, 6, 0, PICTURE_W); },
         [](Model &m) {
             for (int j = 0; j < 6; ++j)
                 for (int i = 0; i < 12; ++i)
                     m.set(8 + i, 9 + j, Picture_pixel(8 + i + Scroll_x, 9 + j + Scroll_y));
             m.update(8, 9, 12, 6);
         }},
        {"Remap_screen_rect",
         [] {
             static std::array<byte, 256> table = [] {
                 std::array<byte, 256> t{};
                 // The table changes every value, since i ^ 0x5A never equals i, so a pixel left
                 // out by the routine shows up.
                 for (int i = 0; i < 256; ++i)
                     t[i] = static_cast<byte>(i ^ 0x5A);
                 return t;
             }();
             Remap_screen_rect(3, 4, 9, 5, table.data());
         },
         [](Model &m) {
             for (int j = 0; j < 5; ++j)
                 for (int i = 0; i < 9; ++i)
                     m.set(3 + i, 4 + j, m.get(3 + i, 4 + j) ^ 0x5A);
             m.update(3, 4, 9, 5);
         }},
        {"Draw_screen_row",
         [] {
             auto row = Row_of(25, 3);
             Draw_screen_row(6, 7, 25, row.data());
         },
         [](Model &m) {
             auto row = Row_of(25, 3);
             for (int i = 0; i < 25; ++i)
                 m.set(6 + i, 7, row[i]);
         }},
        {"Draw_screen_row_scaled",
         [] {
             auto row = Widened(Row_of(25, 4));
             Draw_screen_row_scaled(6, 8, 25, row.data());
         },
         [](Model &m) {
             auto row = Row_of(25, 4);
             for (int i = 0; i < 25; ++i)
                 m.set(6 + i, 8, row[i]);
         }},
        {"Show_picture_zoomed stops after exactly h rows",
         [] { Show_picture_zoomed(20, 47, PICTURE_W, Zoom_buffer.data()); },
         [](Model &m) {
             // 47 rows are 15 magnified rows of three plus two lines, so the routine has to stop
             // inside a magnified row.
             Ref_zoomed(m, Zoom_x, 0, Magnifier_x, Magnifier_y, 20, 47, false, false, 0, Picture_pixel);
             m.update(Zoom_x, 0, 20 * 3, 47);
         }},
        {"Show_picture_zoomed cut by the screen's right edge",
         [] { Show_picture_zoomed(Zoomed_to_the_edge(), 20, PICTURE_W, Zoom_buffer.data()); },
         [](Model &m) {
             int w = Zoomed_to_the_edge();
             Ref_zoomed(m, Zoom_x, 0, Magnifier_x, Magnifier_y, w, 20, false, false, 0, Picture_pixel);
             m.update(Zoom_x, 0, w * 3, 20);
         }},
        {"Show_brush_colour_zoomed",
         [] { Show_brush_colour_zoomed(61, 5, 1, 0, 4, 12, TRANSPARENT, BRUSH_W, Zoom_buffer.data()); },
         [](Model &m) { Ref_zoomed(m, 61, 5, 1, 0, 4, 12, true, false, 0, Brush_pixel); }},
        {"Show_brush_mono_zoomed",
         [] { Show_brush_mono_zoomed(62, 20, 2, 1, 5, 30, TRANSPARENT, 44, BRUSH_W, Zoom_buffer.data()); },
         [](Model &m) {
             Ref_zoomed(m, 62, 20, 2, 1, 5, 30, true, true, 44, Brush_pixel);
             m.update(62, 20, 5 * 3, 10);
         }},
        {"Erase_brush_zoomed",
         [] { Erase_brush_zoomed(60, 3, 10, 5, 6, 11, 0, PICTURE_W, Zoom_buffer.data()); },
         [](Model &m) {
             // Unlike the brush references, this one copies the value 9 too: TRANSPARENT has no
             // meaning in the picture. The marked height is 11 - 3 = 8 rows.
             Ref_zoomed(m, 60, 3, 10, 5, 6, 11, false, false, 0, Picture_pixel);
             m.update(60, 3, 6 * 3, 8);
         }},
        {"Show_brush_buffer",
         [] {
             static const std::vector<byte> buffer =
                 Row_of(6 * 4, 188); // 6 wide, 4 high; (1, 1) is TRANSPARENT
             Show_brush_buffer(buffer.data(), 40, 50, 1, 1, 4, 3, TRANSPARENT, 6);
         },
         [](Model &m) {
             auto buffer = Row_of(6 * 4, 188);
             Ref_brush(m, 40, 50, 1, 1, 4, 3, false, 0, [&](int x, int y) { return buffer[y * 6 + x]; });
         }},
    };
    return cases;
}

TEST_P(Scalers_test, EachRoutineMatchesTheReferenceAndItsUpdateRectangle) {
    for (const Scaler_case &c : Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.real();
        c.reference(model);
        Expect_surface_matches_model();
    }
}

TEST_P(Scalers_test, ReadScreenRowGivesTheTopSurfaceRowForDrawScreenRowScaled) {
    std::vector<byte> saved(Pixel_width * 30);
    Read_screen_row(5, 9, 30, saved.data());
    std::vector<byte> expected(Pixel_width * 30);
    for (int i = 0; i < 30 * Pixel_width; ++i)
        expected[i] = model.get(5 + i / Pixel_width, 9);
    EXPECT_EQ(saved, expected);

    // Wipes the screen so that only the saved row can bring the values back. The Model is not
    // told, so it still holds the old row to compare with.
    Fill_screen_rect(0, 0, Screen_width, Screen_height, 0);
    Draw_screen_row_scaled(5, 9, 30, saved.data());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Get_screen_pixel(5 + i, 9), model.get(5 + i, 9));
}

TEST_P(Scalers_test, SinglePixelReadsTakeTheTopLeftOfTheBlock) {
    Put_screen_pixel(3, 2, 50);
    auto *bytes = static_cast<byte *>(video.surface->pixels);
    // Changes only the top left byte of the block that was just filled with 50, so a read from
    // elsewhere in the block would still give 50.
    bytes[(2 * Pixel_height) * video.surface->pitch + 3 * Pixel_width] = 51;
    EXPECT_EQ(Get_screen_pixel(3, 2), 51);
    EXPECT_EQ(Get_screen_pixel(Screen_width, 0), 0) << "off the screen";
}

INSTANTIATE_TEST_SUITE_P(AllRatios, Scalers_test, ::testing::ValuesIn(Ratios),
                         [](const ::testing::TestParamInfo<Ratio_case> &param_info) {
                             return "ratio" + std::to_string(param_info.param.ratio);
                         });

TEST(Scalers, TripleSetPutsExactlyOneThreeByThreeBlock) {
    harness::Dummy_video video{60, 60};
    Screen_surface = video.surface;
    Screen_width = Screen_height = 20;
    Install_scalers(4);
    SDL_FillRect(video.surface, nullptr, 0);
    Put_screen_pixel(1, 1, 7);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            bool inside = x >= 3 && x <= 5 && y >= 3 && y <= 5;
            ASSERT_EQ(harness::Surface_pixel(video.surface, x, y), inside ? 7 : 0) << x << ", " << y;
        }
    Screen_surface = nullptr;
}

TEST(Scalers, OutOfRangeRatiosInstallTheSimpleSet) {
    for (int ratio : {-1, 8, 99}) {
        // Ratio 3 goes in first, so the simple set must really be put back. The values -1 and 8
        // lie just outside the range 0 to 7.
        Install_scalers(3);
        Install_scalers(ratio);
        EXPECT_EQ(Put_screen_pixel, Scaler_set_simple.Put_screen_pixel) << ratio;
        EXPECT_EQ(Show_brush_buffer, Scaler_set_simple.Show_brush_buffer) << ratio;
    }
}

// With one surface column per screen pixel, a widened row is the plain row, so both table entries
// can be the same function. The wide set needs two bytes per pixel and therefore a routine of its
// own.
TEST(Scalers, SimpleAndTallShareTheRowRoutineForPreparedRows) {
    EXPECT_EQ(Scaler_set_simple.Draw_screen_row_scaled, Scaler_set_simple.Draw_screen_row);
    EXPECT_EQ(Scaler_set_tall.Draw_screen_row_scaled, Scaler_set_tall.Draw_screen_row);
    EXPECT_NE(Scaler_set_wide.Draw_screen_row_scaled, Scaler_set_wide.Draw_screen_row);
}

TEST(Scalers, NothingIsDrawnWithoutASurface) {
    Screen_surface = nullptr;
    // A non-zero size keeps the coordinates on the screen, so the missing surface is the only
    // reason left not to draw.
    Screen_width = Screen_height = 100;
    Install_scalers(3);
    Put_screen_pixel(1, 1, 1);
    Fill_screen_rect(0, 0, 10, 10, 1);
    Xor_hline(0, 0, 10);
    EXPECT_EQ(Get_screen_pixel(1, 1), 0);
}

// Factors below, at and above the sixteen-byte store, rows shorter and longer than one store and than
// several shuffle periods, on both paths: each byte repeated factor times and not one byte written past
// the row.
TEST(Zoom_a_line, RepeatsEachByteFactorTimesAndStopsAtTheRowEnd) {
    // Saved because the loop overwrites this global. When it is false from the start, both passes
    // take the store path.
    const bool shuffles = Zoom_by_byte_shuffles;
    for (bool path : {shuffles, false}) {
        Zoom_by_byte_shuffles = path;
        for (int factor : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 16, 17, 33, 64})
            for (int width : {1, 3, 5, 15, 16, 17, 41, 64, 213}) {
                SCOPED_TRACE(testing::Message() << "factor " << factor << ", width " << width
                                                << (path ? ", shuffles" : ", stores"));
                std::vector<byte> source = Row_of(width, 9);
                std::vector<byte> out(factor * width + 32, 0xFF);
                Zoom_a_line(source.data(), out.data(), static_cast<word>(factor), static_cast<word>(width));
                std::vector<byte> expected(out.size(), 0xFF);
                // With factor 0 the loop does not run, so there is no division by zero and the
                // output must stay untouched.
                for (int i = 0; i < factor * width; ++i)
                    expected[i] = source[i / factor];
                EXPECT_EQ(out, expected);
            }
    }
    Zoom_by_byte_shuffles = shuffles;
}

} // namespace
