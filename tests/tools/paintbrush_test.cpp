#include "tools/paintbrush.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../drawing/drawing_fixture.h"
#include "brush/brush_state.h"
#include "drawing/effect_tables.h"
#include "drawing/smear.h"
#include "engine/operations.h"
#include "input/input.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "support/harness.h"

namespace {

std::vector<std::string> Mask_rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < Paintbrush_height; ++i) {
        std::string r;
        for (int j = 0; j < Paintbrush_width; ++j)
            r += Paintbrush_mask[i * PAINTBRUSH_MAX + j] ? '#' : '.';
        rows.push_back(r);
    }
    return rows;
}

struct Shape_case {
    byte kind;
    int w, h;
    std::vector<std::string> mask;
};

TEST(Build_paintbrush, BuildsEachGeometricShape) {
    const Shape_case cases[] = {
        {SHAPE_DISC, 1, 1, {"#"}},
        {SHAPE_DISC, 3, 3, {".#.", "###", ".#."}},
        {SHAPE_DISC, 4, 4, {".##.", "####", "####", ".##."}},
        {SHAPE_DISC, 3, 5, {"...", ".#.", "###", ".#.", "..."}}, // the width alone sets the circle
        {SHAPE_SQUARE, 2, 3, {"##", "##", "##"}},
        {SHAPE_HORIZONTAL_BAR, 4, 3, {"####"}},
        {SHAPE_VERTICAL_BAR, 3, 2, {"#", "#"}},
        {SHAPE_SLASH, 3, 3, {"..#", ".#.", "#.."}},
        {SHAPE_BACKSLASH, 3, 3, {"#..", ".#.", "..#"}},
        {SHAPE_CROSS_X, 3, 3, {"#.#", ".#.", "#.#"}},
        {SHAPE_CROSS_PLUS, 5, 5, {"..#..", "..#..", "#####", "..#..", "..#.."}},
        {SHAPE_DIAMOND, 5, 5, {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {SHAPE_SIEVE_DISC, 1, 1, {"#"}},
        {SHAPE_SIEVE_DISC, 2, 2, {".#", "#."}},
        {SHAPE_SIEVE_DISC, 4, 4, {".#..", "#.#.", ".#.#", "..#."}},
        {SHAPE_SIEVE_SQUARE, 3, 2, {"#.#", ".#."}},
        {SHAPE_DISC, 300, -4, {}}, // clamped to 127 x 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.w << "x" << c.h);
        Paintbrush_mask.fill(1); // stale cells must not show through
        Paintbrush_shape = c.kind;
        Build_paintbrush(c.w, c.h);
        if (c.mask.empty()) {
            EXPECT_EQ(Paintbrush_width, 127);
            EXPECT_EQ(Paintbrush_height, 1);
            continue;
        }
        EXPECT_EQ(Mask_rows(), c.mask);
        EXPECT_EQ(Paintbrush_offset_x, Paintbrush_width / 2);
        EXPECT_EQ(Paintbrush_offset_y, Paintbrush_height / 2);
    }
    Paintbrush_shape = SHAPE_DISC;
    Build_paintbrush(1, 1);
}

TEST(Build_paintbrush, RandomCellsStayInsideTheDiscAndNeverTouch) {
    std::srand(7);
    Paintbrush_shape = SHAPE_RANDOM;
    Build_paintbrush(21, 21);
    auto rows = Mask_rows();
    int set = 0;
    for (int i = 0; i < 21; ++i)
        for (int j = 0; j < 21; ++j) {
            if (rows[i][j] != '#') continue;
            ++set;
            int e = 2 * i + 1 - 21, f = 2 * j + 1 - 21;
            EXPECT_LT(e * e + f * f, 21 * 21) << i << "," << j;
            if (j > 0) {
                EXPECT_NE(rows[i][j - 1], '#') << i << "," << j;
            }
            if (i > 0) {
                EXPECT_NE(rows[i - 1][j], '#') << i << "," << j;
            }
        }
    EXPECT_GT(set, 0);
    Paintbrush_shape = SHAPE_DISC;
    Build_paintbrush(1, 1);
}

struct Size_case {
    byte kind;
    int w, h;
    bool enlarge;
    int ew, eh;
};

TEST(Shrink_and_enlarge, StepTheSizeByKind) {
    const Size_case cases[] = {
        {SHAPE_DISC, 1, 1, false, 1, 1},           {SHAPE_DISC, 127, 127, true, 127, 127},
        {SHAPE_DISC, 126, 127, true, 127, 127},    {SHAPE_SQUARE, 4, 6, false, 3, 5},
        {SHAPE_CROSS_PLUS, 4, 4, true, 5, 5},      {SHAPE_CROSS_PLUS, 5, 5, true, 7, 7},
        {SHAPE_DIAMOND, 5, 5, false, 3, 3},        {SHAPE_CROSS_X, 6, 6, false, 5, 5},
        {SHAPE_HORIZONTAL_BAR, 5, 1, false, 4, 1}, {SHAPE_VERTICAL_BAR, 1, 5, true, 1, 6},
        {SHAPE_VERTICAL_BAR, 1, 2, false, 1, 1},   {SHAPE_FREE_FORM, 8, 8, true, 8, 8},
        {SHAPE_COLOR_BRUSH, 8, 8, false, 8, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.kind) << " " << c.w << "x" << c.h << (c.enlarge ? " +" : " -"));
        Paintbrush_shape = c.kind;
        Paintbrush_width = static_cast<short>(c.w), Paintbrush_height = static_cast<short>(c.h);
        c.enlarge ? Enlarge_paintbrush() : Shrink_paintbrush();
        EXPECT_EQ(Paintbrush_width, c.ew);
        EXPECT_EQ(Paintbrush_height, c.eh);
    }
    Paintbrush_shape = SHAPE_DISC;
    Build_paintbrush(1, 1);
}

TEST(Set_paintbrush_shape, WaitsWhileTheFillOrThePipetteIsCurrent) {
    int shown = 0;
    static int *counter = &shown;
    Paintbrush_menu_display = [] { ++*counter; };
    Paintbrush_shape = SHAPE_POINT;
    Current_operation = OP_FLOODFILL;
    Set_paintbrush_shape(SHAPE_SQUARE);
    EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    EXPECT_EQ(Fill_saved_shape, SHAPE_SQUARE);
    Current_operation = OP_PIPETTE;
    Set_paintbrush_shape(SHAPE_DIAMOND);
    EXPECT_EQ(Pipette_saved_shape, SHAPE_DIAMOND);
    Current_operation = OP_FREEHAND_CONTINUOUS;
    Set_paintbrush_shape(SHAPE_DISC);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(shown, 3);
    Paintbrush_menu_display = nullptr;
}

struct Paintbrush_stamp : drawing_tests::Drawing_test {
    void SetUp() override {
        Drawing_test::SetUp();
        Mouse_buttons = 0;
        Paintbrush_shape = SHAPE_DISC;
        Build_paintbrush(3, 3);
        Fill_layer(1);
    }
    void TearDown() override {
        Paintbrush_shape = SHAPE_DISC;
        Build_paintbrush(1, 1);
        Brush_state.Pixels = std::make_unique<byte[]>(1);
        Brush_state.Width = Brush_state.Height = 1;
        Brush_state.Handle_x = Brush_state.Handle_y = 0;
        Drawing_test::TearDown();
    }
    std::vector<std::string> Rows(int x0, int y0, int w, int h) {
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + h; ++y) {
            std::string r;
            for (int x = x0; x < x0 + w; ++x)
                r += char('0' + Pixel(x, y));
            rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(Paintbrush_stamp, PermanentStampChangesOnlyTheVisiblePart) {
    Limit_left = 2; // the view starts at column 2
    Draw_paintbrush(2, 2, 9, false);
    EXPECT_EQ(Rows(0, 0, 5, 5), (std::vector<std::string>{"11111", "11911", "11991", "11911", "11111"}));
}

TEST_F(Paintbrush_stamp, PreviewLeavesThePicture) {
    auto before = Layer_pixels();
    Draw_paintbrush(5, 5, 9, true);
    Hide_paintbrush(5, 5);
    EXPECT_EQ(Layer_pixels(), before);
}

TEST_F(Paintbrush_stamp, PointShapeNeverPaints) {
    Paintbrush_shape = SHAPE_POINT;
    auto before = Layer_pixels();
    Draw_paintbrush(5, 5, 9, false);
    EXPECT_EQ(Layer_pixels(), before);
}

TEST_F(Paintbrush_stamp, ColourBrushKeepsItsColoursOnlyWithTheLeftButton) {
    Back_color = 0;
    // 3 x 2 brush, handle at its centre cell (1, 1); 0 is transparent.
    Brush_state.Pixels = std::make_unique<byte[]>(6);
    const byte pixels[6] = {0, 5, 6, 7, 0, 8};
    std::copy(pixels, pixels + 6, Brush_state.Pixels.get());
    Brush_state.Width = 3, Brush_state.Height = 2, Brush_state.Handle_x = 1, Brush_state.Handle_y = 1;
    struct {
        byte kind;
        bool left;
        byte colour;
        std::vector<std::string> rows;
    } cases[] = {
        {SHAPE_COLOR_BRUSH, true, 4, {"156", "718"}},
        {SHAPE_COLOR_BRUSH, false, 0, {"100", "010"}},
        {SHAPE_MONO_BRUSH, true, 4, {"144", "414"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << (c.left ? " left" : " right"));
        Fill_layer(1);
        Paintbrush_shape = c.kind;
        Active_shade_table = c.left ? &Left_shade_table : &Right_shade_table;
        Draw_paintbrush(4, 4, c.colour, false);
        EXPECT_EQ(Rows(3, 3, 3, 2), c.rows);
    }
}

TEST_F(Paintbrush_stamp, SmearDragsThePickedUpPixelsWithTheLeftButton) {
    Build_paintbrush(1, 1);
    Pixel(2, 2) = 7;
    Redraw_composite();
    Smear_mode = 1;
    Smear_start = 1;
    Draw_paintbrush(2, 2, 9, false); // picks up 7, draws nothing
    EXPECT_EQ(Rows(0, 2, 6, 1)[0], "117111");
    Draw_paintbrush(3, 2, 9, false); // drops the 7, picks up the 1 that was there
    Draw_paintbrush(4, 2, 9, false);
    EXPECT_EQ(Rows(0, 2, 6, 1)[0], "117711");

    Active_shade_table = &Right_shade_table; // the right button stamps normally
    Draw_paintbrush(5, 2, 9, false);
    EXPECT_EQ(Rows(0, 2, 6, 1)[0], "117719");
}

TEST_F(Paintbrush_stamp, PreviewShowsOnScreenAndHidingRestoresThePicture) {
    harness::Dummy_video video(64, 64);
    Screen_surface = video.surface;
    Screen_width = Screen_height = Menu_top = 64;
    Install_scalers(0);
    SDL_FillRect(video.surface, nullptr, 1);
    Fore_color = 12;
    Draw_paintbrush(5, 5, 3, true);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 5, 5), 12);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 5, 4), 12);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 4, 4), 1); // corner of the 3-disc is not covered
    Mouse_buttons = 1;                                         // a held button stops the hiding too
    Hide_paintbrush(5, 5);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 5, 5), 12);
    Mouse_buttons = 0;
    Hide_paintbrush(5, 5);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 5, 5), 1);
    Mouse_buttons = 1;
    Draw_paintbrush(5, 5, 3, true);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 5, 5), 1);
    Mouse_buttons = 0;
    Screen_surface = nullptr;
}

} // namespace
