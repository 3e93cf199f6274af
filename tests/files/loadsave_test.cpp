/*
 * Exercises what the picture formats share: the format table, detection, the fallback to the image
 * library, storing of loaded pixels, safe replacement of files and byte-level input and output.
 * Most tests go through Save_as_brush and Load_as_surface, while the lower-level ones set up a
 * Transfer_context, call Prepare_target, store pixels and release the context. Failures travel
 * through the global Io_status, which those tests set to 0 before each step they judge.
 */
#include "files/loadsave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <unistd.h>

#include "file_fixtures.h"
#include "files/byteio.h"
#include "shell/alloc.h"
#include "support/harness.h"

using namespace files_test;

TEST(Format_table, RowsKeepTheirOrderAndFindFormatFallsBackToGif) {
    // Identifiers by row, which are not in numeric order: 3 comes before 2, and 14 after 16. The
    // list needs an element for each of the FORMAT_COUNT rows, since the loop reads it by row.
    const int identifiers[] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 14, 17, 18};
    for (int row = 0; row < FORMAT_COUNT; ++row)
        EXPECT_EQ(Format_table[row].Identifier, identifiers[row]);
    EXPECT_EQ(Find_format(6).Label, " pkm");
    EXPECT_EQ(Find_format(99).Identifier, FORMAT_GIF);
    // Identifier 16 is in row 15, so this lookup has to search by identifier and not use the
    // number as a row.
    EXPECT_TRUE(Find_format(16).Palette_only);
    EXPECT_TRUE(Find_format(3).Layers);
    EXPECT_EQ(Find_format(7).Extensions, "lbm;iff");
}

TEST(Load_image, DetectionIgnoresTheNameAndUnknownFilesFailQuietly) {
    harness::Temp_dir dir;
    std::string pkm_named_gif = (dir.path / "really_a_pkm.gif").string();
    ASSERT_EQ(Save_as_brush(pkm_named_gif, FORMAT_PKM, Pattern(4, 4)), 0);
    EXPECT_EQ(Load_as_surface(pkm_named_gif).format, FORMAT_PKM);

    std::string junk = (dir.path / "junk.gif").string();
    harness::Write_file(junk, "this is not a picture at all");
    Loaded got;
    std::string out = harness::Capture_stdout([&] { got = Load_as_surface(junk); });
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(out, "") << "an unknown file gives no warning";
}

TEST(Load_image, FilesWithoutAReaderComeThroughTheImageLibrary) {
    harness::Temp_dir dir;
    std::string tga = (dir.path / "p.tga").string();
    int status = -1;
    Python("from PIL import Image\nim = Image.new('P', (5, 3), 2)\nim.putpalette([0,0,0, 1,2,3, 40,50,60])\n"
           "im.save('" +
               tga + "')\n",
           &status);
    ASSERT_EQ(status, 0);
    Loaded got = Load_as_surface(tga);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.image.width, 5);
    // The colour is looked up through the pixel, so the check holds even if the loader numbers the
    // colours differently from the file.
    EXPECT_EQ(got.image.palette[got.image.pixels[0]], (T_Components{40, 50, 60}));
}

TEST(Load_to_surface, GivesAnEightBitSurfaceWithThePaletteOrNothing) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "s.gif").string();
    Image image = Pattern(7, 5);
    ASSERT_EQ(Save_as_brush(path, FORMAT_GIF, image), 0);
    SDL_Surface *surface = Load_to_surface(path.c_str());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->format->BitsPerPixel, 8);
    EXPECT_EQ(surface->w, 7);
    const SDL_Color &c = surface->format->palette->colors[9];
    EXPECT_EQ((T_Components{c.r, c.g, c.b}), image.palette[9]);
    // The caller owns the returned surface and has to free it.
    SDL_FreeSurface(surface);
    EXPECT_EQ(Load_to_surface((dir.path / "missing.gif").string().c_str()), nullptr);
}

TEST(Loaded_pixels, PixelsOutsideThePictureAndSizesOutOfRangeAreRefused) {
    Transfer_context context;
    Setup_surface_context(&context, "x", "");
    // A zero in either direction, a width one above 32767 and a negative height each have to be
    // refused by themselves.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {32768, 1}, {1, -3}}) {
        // Reset on each pass; otherwise a 1 left by the previous size would hide one that was
        // wrongly accepted.
        Io_status = 0;
        Prepare_target(&context, w, h, 0, FORMAT_GIF, RATIO_SQUARE, false);
        EXPECT_EQ(Io_status, 1) << w << " x " << h;
    }
    Io_status = 0;
    Prepare_target(&context, 2, 2, 0, FORMAT_GIF, RATIO_SQUARE, false);
    ASSERT_EQ(Io_status, 0);
    SDL_FillRect(context.Surface, nullptr, 0);
    // One step beyond each of the four edges, then a position far to the left, where an unchecked
    // write would land well outside the buffer.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {-100000, 1}})
        Put_loaded_pixel(&context, x, y, 7);
    Put_loaded_pixel(&context, 1, 1, 9);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(harness::Surface_pixel(context.Surface, x, y), (x == 1 && y == 1) ? 9 : 0);
    SDL_FreeSurface(context.Surface);
    Release_context(&context);
}

// A row may start left of the image or run past its right edge, and only the overlap is stored.
// Four pixels from x = -2 lose their first two, so 3 and 4 land in columns 0 and 1. A row that
// ends just before column 0, starts at column 3, lies above or below the image, or has no pixels
// changes nothing.
TEST(Loaded_pixels, RowsAreClippedToTheImageForEveryDestinationThatKeepsPixels) {
    const byte row[6] = {1, 2, 3, 4, 5, 6};
    const struct {
        int x, y, count;
        std::array<byte, 3> expected; // the 3 x 1 image afterwards, from zero
    } cases[] = {
        {0, 0, 3, {1, 2, 3}}, {1, 0, 6, {0, 1, 2}}, {-2, 0, 4, {3, 4, 0}}, {-6, 0, 6, {0, 0, 0}},
        {3, 0, 2, {0, 0, 0}}, {0, 1, 3, {0, 0, 0}}, {0, -1, 3, {0, 0, 0}}, {0, 0, 0, {0, 0, 0}},
    };
    for (Context_kind kind : {CONTEXT_BRUSH, CONTEXT_SURFACE})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << int(kind) << ", " << c.count << " from " << c.x << "," << c.y);
            Transfer_context context;
            if (kind == CONTEXT_BRUSH) Setup_brush_context(&context, "x", "");
            if (kind == CONTEXT_SURFACE) Setup_surface_context(&context, "x", "");
            Io_status = 0;
            Prepare_target(&context, 3, 1, 0, FORMAT_GIF, RATIO_SQUARE, false);
            ASSERT_EQ(Io_status, 0);
            // A brush keeps its pixels in Target, a surface in its own memory. With a single row,
            // padding between surface rows plays no part.
            byte *pixels =
                kind == CONTEXT_BRUSH ? context.Target : static_cast<byte *>(context.Surface->pixels);
            std::fill_n(pixels, 3, 0);
            Put_loaded_row(&context, c.x, c.y, row, c.count);
            EXPECT_EQ((std::array<byte, 3>{pixels[0], pixels[1], pixels[2]}), c.expected);
            if (context.Surface) SDL_FreeSurface(context.Surface);
            Release_context(&context);
        }
}

TEST(Save_image, AFailedSaveLeavesWhatWasThereAndNoTemporaryFile) {
    harness::Temp_dir dir;
    for (byte format : {FORMAT_GIF, FORMAT_PKM, FORMAT_PNG}) {
        SCOPED_TRACE(int(format));
        // A directory stands where the file should go: the rename over it must fail.
        harness::fs::path target = dir.path / "picture";
        harness::fs::create_directory(target);
        harness::Write_file(target / "inside", "keep");
        EXPECT_EQ(Save_as_brush(target.string(), format, Pattern(8, 8)), 1);
        EXPECT_TRUE(harness::fs::is_directory(target));
        EXPECT_EQ(harness::Read_file(target / "inside"), "keep");
        int entries = 0;
        // Counts whatever lies beside the target, so a leftover is found under any name.
        for (auto &e : harness::fs::directory_iterator(dir.path))
            entries += e.path() != target;
        EXPECT_EQ(entries, 0) << "the temporary file was left behind";
        harness::fs::remove_all(target);

        // A successful save replaces an old file whole.
        harness::Write_file(target, std::string(100000, 'x'));
        EXPECT_EQ(Save_as_brush(target.string(), format, Pattern(3, 3)), 0);
        EXPECT_EQ(Load_as_surface(target.string()).image.pixels, Pattern(3, 3).pixels);
        harness::fs::remove(target);
    }
}

// Repeats the save with one more allocation allowed each time, so that each allocation in turn is
// the one refused. Each failure must return 1 and leave the old file alone in the directory; the
// first success ends the loop.
TEST(Save_image, ASaveShortOfMemoryFailsAndKeepsTheOldFile) {
    harness::Temp_dir dir;
    for (byte format : {FORMAT_GIF, FORMAT_PKM, FORMAT_PNG}) {
        SCOPED_TRACE(int(format));
        const harness::fs::path target = dir.path / "picture";
        harness::Write_file(target, "old picture");
        int refusals = 0;
        for (long successes = 0;; ++successes) {
            // Stops the otherwise endless loop if saving still fails with 19 allocations allowed.
            ASSERT_LT(successes, 20) << "never succeeded";
            int status;
            {
                // The scope ends before the checks, so their own allocations and the final load
                // are not refused.
                Allocation_failure_scope scope(successes);
                status = Save_as_brush(target.string(), format, Pattern(8, 8));
            }
            if (status == 0) break;
            ++refusals;
            EXPECT_EQ(status, 1);
            EXPECT_EQ(harness::Read_file(target), "old picture");
            EXPECT_EQ(std::distance(harness::fs::directory_iterator(dir.path), {}), 1)
                << "the temporary file was left behind";
        }
        EXPECT_GT(refusals, 0); // the writer's buffers come from the allocator
        EXPECT_EQ(Load_as_surface(target.string()).image.pixels, Pattern(8, 8).pixels);
        harness::fs::remove(target);
    }
}

TEST(Byte_io, NumbersRoundTripInBothOrdersAndShortReadsFail) {
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(Put_le16(file, 0x1234) && Put_be16(file, 0x1234) && Put_le32(file, 0x89ABCDEF) &&
                Put_be32(file, 0x89ABCDEF) && Put_byte(file, 0xFE));
    std::rewind(file);
    byte raw[13];
    // The raw bytes are compared first, because a writer and reader with the same wrong order
    // would still round-trip. 0x1234 is 34 12 low byte first and 12 34 high byte first; the five
    // numbers take 2 + 2 + 4 + 4 + 1 = 13 bytes.
    ASSERT_TRUE(Get_block(file, raw, 13));
    const byte expected[13] = {0x34, 0x12, 0x12, 0x34, 0xEF, 0xCD, 0xAB, 0x89, 0x89, 0xAB, 0xCD, 0xEF, 0xFE};
    EXPECT_TRUE(std::equal(raw, raw + 13, expected));
    std::rewind(file);
    word w1, w2;
    dword d1, d2;
    byte b;
    ASSERT_TRUE(Get_le16(file, w1) && Get_be16(file, w2) && Get_le32(file, d1) && Get_be32(file, d2) &&
                Get_byte(file, b));
    EXPECT_EQ(w1, 0x1234);
    EXPECT_EQ(w2, 0x1234);
    EXPECT_EQ(d1, 0x89ABCDEFu);
    EXPECT_EQ(d2, 0x89ABCDEFu);
    EXPECT_EQ(b, 0xFE);
    EXPECT_FALSE(Get_byte(file, b));
    // One byte is left from here, so a 16-bit read gets only half its number and must fail.
    std::fseek(file, -1, SEEK_END);
    EXPECT_FALSE(Get_le16(file, w1));
    std::fclose(file);
}

TEST(Byte_io, ABufferedWriteThatCannotBeStoredSetsTheStatus) {
    // On Linux this device opens normally but refuses written data for lack of space.
    std::FILE *full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full";
    Io_status = 0;
    Start_buffered_write();
    for (int i = 0; i < 70000; ++i)
        Buffered_write_byte(full, static_cast<byte>(i));
    // The last bytes may still wait in a buffer, so the failure must reach Io_status here at the
    // latest; the result of fclose is not looked at.
    Finish_buffered_write(full);
    std::fclose(full);
    EXPECT_EQ(Io_status, 1);
}
