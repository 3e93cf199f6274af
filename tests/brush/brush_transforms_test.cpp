/*
 * Tests the operations that rework the whole brush: turns, flips, stretch, free rotation,
 * distortion, outline and nibble. A case loads a brush written as rows, puts the handle in a known
 * corner, runs the operation and reads back pixels and handle. Operations that rebuild the brush
 * centre the handle, while flips keep it. Other tests follow the smear buffer, which is sized
 * along with the brush, and make allocations fail to show that the old brush, handle and buffers
 * survive.
 */
#include "brush/brush.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "brush/block_transforms.h"
#include "brush_fixture.h"
#include "drawing/smear.h"
#include "shell/alloc.h"
#include "support/case_names.h"
#include "support/harness.h"

namespace {

using harness::PrintTo;

using brush_test::Brush_rows;
using brush_test::Rows;
using brush_test::Set_brush;

struct Brush_transforms : brush_test::Brush_test {};

// The expected handle is half the new width and height, rounded down, except where the brush is
// left as it was.
struct Shape_case {
    const char *name;
    std::function<void()> transform;
    Rows in, out;
    word handle_x, handle_y;
};

constexpr float Pi = 3.14159265f;

TEST_F(Brush_transforms, ReshapeTheBrushAndCentreTheHandle) {
    // Outline adds a pixel on every side, so 4x3 becomes 6x5; nibble takes one off, so 6x5 becomes
    // 4x3. Both look at the four direct neighbours in the brush as it was: in the nibble case the
    // x at 4,1 stays although its left neighbour at 3,1 goes for touching the hole at 2,1. A 2x5
    // brush has no column left inside such a border, so it stays unchanged, handle included.
    const Shape_case cases[] = {
        {"90 degrees", Rotate_90_deg, {"123"}, {"3", "2", "1"}, 0, 1},
        {"90 degrees of 3x2", Rotate_90_deg, {"abc", "def"}, {"cf", "be", "ad"}, 1, 1},
        {"180 degrees", Rotate_180_deg, {"abc", "def"}, {"fed", "cba"}, 1, 1},
        {"stretch", [] { Stretch_brush(0, 0, 3, 0); }, {"ab"}, {"aabb"}, 2, 0},
        {"stretch right to left", [] { Stretch_brush(3, 0, 0, 0); }, {"ab"}, {"bbaa"}, 2, 0},
        {"stretch bottom to top", [] { Stretch_brush(5, 7, 5, 5); }, {"a", "b"}, {"b", "b", "a"}, 0, 1},
        // 2/10 steps floor to 13107: forwards 6 + 4 pixels, backwards from 2 - 1/65536 also 6 + 4.
        {"stretch mirrored both ways",
         [] { Stretch_brush(10, 10, 1, 1); },
         {"ab", "cd"},
         {"ddddddcccc", "ddddddcccc", "ddddddcccc", "ddddddcccc", "ddddddcccc", "ddddddcccc", "bbbbbbaaaa",
          "bbbbbbaaaa", "bbbbbbaaaa", "bbbbbbaaaa"},
         5,
         5},
        {"rotate by 0",
         [] { Rotate_brush(0); },
         {"abcd", "efgh", "ijkl", "mnop"},
         {"abcd", "efgh", "ijkl", "mnop"},
         2,
         2},
        {"rotate a bar by 45 degrees", [] { Rotate_brush(Pi / 4); }, {"123"}, {".3", "22", "1."}, 1, 1},
        {"rotate by a quarter turn", [] { Rotate_brush(Pi / 2); }, {"abc", "def"}, {"cf", "be", "ad"}, 1, 1},
        {"rotate by a half turn",
         [] { Rotate_brush(Pi); },
         {"abcd", "efgh", "ijkl"},
         {"lkji", "hgfe", "dcba"},
         2,
         1},
        {"distort onto its own corners",
         [] { Distort_brush(0, 0, 3, 0, 3, 2, 0, 2); },
         {"abc", "def"},
         {"abc", "def"},
         1,
         1},
        {"distort with the left and right corners exchanged",
         [] { Distort_brush(3, 0, 0, 0, 0, 2, 3, 2); },
         {"abc", "def"},
         {"cba", "fed"},
         1,
         1},
        {"distort upside down",
         [] { Distort_brush(0, 3, 3, 3, 3, 0, 0, 0); },
         {"abc", "def", "ghi"},
         {"ghi", "def", "abc"},
         1,
         1},
        {"distort a quarter turn",
         [] { Distort_brush(0, 3, 0, 0, 2, 0, 2, 3); },
         {"abc", "def"},
         {"cf", "be", "ad"},
         1,
         1},
        {"distort to twice the size",
         [] { Distort_brush(10, 20, 14, 20, 14, 24, 10, 24); },
         {"ab", "cd"},
         {"aabb", "aabb", "ccdd", "ccdd"},
         2,
         2},
        {"distort onto one point", [] { Distort_brush(4, 4, 4, 4, 4, 4, 4, 4); }, {"ab", "cd"}, {"d"}, 0, 0},
        // The hole in the middle is outlined too; the outline pixels do not grow from one another.
        {"outline a ring with a hole",
         Outline_brush,
         {"xxx.", "x.xx", "xxx."},
         {".###..", "#xxx#.", "#x#xx#", "#xxx#.", ".###.."},
         3,
         2},
        {"nibble a shape with a hole",
         Nibble_brush,
         {"xxxxx.", "xx.xxx", "xxxxxx", "xxxxx.", "xxxxxx"},
         {"...x", "x.xx", "xxx."},
         2,
         1},
        {"nibble a 2x5 brush",
         Nibble_brush,
         {"ab", "cd", "ef", "gh", "ij"},
         {"ab", "cd", "ef", "gh", "ij"},
         0,
         0},
        {"nibble to a single pixel", Nibble_brush, {"xxx", "xyx", "xxx"}, {"y"}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Set_brush(c.in);
        // Starting from 0,0 makes the centring visible; after the 2x5 nibble the handle must still
        // be there.
        Set_brush_handle(HANDLE_TOP_LEFT);
        c.transform();
        EXPECT_EQ(Brush_rows(), c.out);
        EXPECT_EQ(Brush_state.Handle_x, c.handle_x);
        EXPECT_EQ(Brush_state.Handle_y, c.handle_y);
    }
}

TEST_F(Brush_transforms, FlipsMirrorInPlaceAndKeepTheHandle) {
    Set_brush({"abc", "def"});
    // Top right of a 3x2 brush is 2,0. The flips move the pixels but do not mirror the handle, so
    // it is still 2,0 at the end.
    Set_brush_handle(HANDLE_TOP_RIGHT);
    Flip_brush_horizontally();
    EXPECT_EQ(Brush_rows(), (Rows{"cba", "fed"}));
    Flip_brush_vertically();
    EXPECT_EQ(Brush_rows(), (Rows{"fed", "cba"}));
    EXPECT_EQ(Brush_state.Handle_x, 2);
    EXPECT_EQ(Brush_state.Handle_y, 0);
}

// The exact turns serve as the reference. Pi is a rounded float, and sampling must still hit the
// same source pixel everywhere for the rows to be equal. The brush is reloaded before each turn
// because a turn replaces it.
TEST_F(Brush_transforms, FreeRotationAgreesWithTheQuarterAndHalfTurns) {
    const Rows brushes[] = {{"abc", "def"}, {"abcd", "efgh", "ijkl"}, {"abcde", "fghij", "klmno", "pqrst"}};
    for (const auto &in : brushes) {
        SCOPED_TRACE(in[0]);
        Set_brush(in);
        Rotate_90_deg();
        const Rows quarter = Brush_rows();
        Set_brush(in);
        Rotate_brush(Pi / 2);
        EXPECT_EQ(Brush_rows(), quarter);

        Set_brush(in);
        Rotate_180_deg();
        const Rows half = Brush_rows();
        Set_brush(in);
        Rotate_brush(Pi);
        EXPECT_EQ(Brush_rows(), half);
    }
}

TEST_F(Brush_transforms, OutlineInTheBackColourOnlyAddsATransparentFrame) {
    Fore_color = Back_color;
    Set_brush({"ab", "c."});
    Outline_brush();
    EXPECT_EQ(Brush_rows(), (Rows{"....", ".ab.", ".c..", "...."}));
}

TEST_F(Brush_transforms, TheSmearBufferFollowsTheBrushSize) {
    Set_brush({"ab"});
    EXPECT_EQ(Smear_width, 127);
    EXPECT_EQ(Smear_height, 127);
    // Corners are inclusive, so this makes a 200x10 brush. On each axis the buffer takes the
    // larger of 127 and the brush size: 200x127 here, then 127x200 once the turn has made the
    // brush 10x200.
    Stretch_brush(0, 0, 199, 9);
    EXPECT_EQ(Brush_state.Width, 200);
    EXPECT_EQ(Smear_width, 200);
    EXPECT_EQ(Smear_height, 127);
    Rotate_90_deg();
    EXPECT_EQ(Smear_width, 127);
    EXPECT_EQ(Smear_height, 200);
    ASSERT_NE(Smear_buffer, nullptr);
}

struct Failure_case {
    const char *name; // the function that reports the failure
    std::function<void()> transform;
    long successes; // allocations that still succeed before the one that fails
};

struct Brush_out_of_memory : brush_test::Brush_test, ::testing::WithParamInterface<Failure_case> {};

TEST_P(Brush_out_of_memory, LeavesThePreviousBrushWhole) {
    const Failure_case &c = GetParam();
    Set_brush({"abc", "def", "ghi"});
    Set_brush_handle(HANDLE_BOTTOM_RIGHT);
    // The raw addresses are kept to show that a failed transform leaves the very same buffers in
    // place, not just equal pixels.
    const byte *pixels = Brush_state.Pixels.get();
    const byte *smear = Smear_buffer.get();
    std::string out;
    {
        // With one success allowed, the 300 pixel wide stretch gets its pixel block and fails on
        // the smear buffer. The new pixels must not have reached Brush_state by then.
        Allocation_failure_scope failing(c.successes);
        out = harness::Capture_stdout(c.transform);
    }
    EXPECT_NE(out.find(std::string("function ") + c.name + "."), std::string::npos) << out;
    EXPECT_EQ(Brush_rows(), (Rows{"abc", "def", "ghi"}));
    EXPECT_EQ(Brush_state.Pixels.get(), pixels);
    EXPECT_EQ(Smear_buffer.get(), smear);
    EXPECT_EQ(Smear_width, 127);
    EXPECT_EQ(Brush_state.Handle_x, 2);
    EXPECT_EQ(Brush_state.Handle_y, 2);
}

// Stretch_brush is listed twice, so the index goes in front to keep the test names unique, as in
// 1_Stretch_brush and 2_Stretch_brush.
INSTANTIATE_TEST_SUITE_P(
    EveryTransform, Brush_out_of_memory,
    ::testing::Values(Failure_case{"Rotate_90_deg", Rotate_90_deg, 0},
                      Failure_case{"Stretch_brush", [] { Stretch_brush(0, 0, 9, 9); }, 0},
                      // The pixels fit, the larger smear buffer does not.
                      Failure_case{"Stretch_brush", [] { Stretch_brush(0, 0, 299, 9); }, 1},
                      Failure_case{"Rotate_brush", [] { Rotate_brush(1.0f); }, 0},
                      Failure_case{"Distort_brush", [] { Distort_brush(0, 0, 5, 1, 6, 6, 1, 5); }, 0},
                      Failure_case{"Outline_brush", Outline_brush, 0},
                      Failure_case{"Nibble_brush", Nibble_brush, 0},
                      Failure_case{"Realloc_brush", [] { Realloc_brush(4, 4); }, 0}),
    [](const auto &test) { return std::to_string(test.index) + "_" + test.param.name; });

} // namespace
