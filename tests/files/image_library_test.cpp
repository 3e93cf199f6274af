/*
 * Checks the formats that are read through SDL_image. Python with PIL, helped by ImageMagick and
 * ppmtoilbm where PIL does not write the format, creates a file from a formula. One test loads it
 * with Load_as_surface and recomputes the expected colour at each pixel; the other compares the
 * size that Declared_image_size finds in the header with the surface that IMG_Load decodes. The
 * script text is assembled from C++ strings, so the save snippets can rely on the names im, path,
 * subprocess and Image.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>

#include "file_fixtures.h"
#include "screen/image_header.h"
#include "screen/image_surface.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// A true-colour picture of 60 colours, as a Python list of RGB tuples.
constexpr int WIDTH = 24, HEIGHT = 16;
// Red changes every 4 columns and blue with x % 4, so the 24 columns have 24 different pairs; with
// 8 levels of green that makes 192 colours. They fit into a palette of 256, which is why lossless
// formats can be held to a tolerance of 0. The largest red is 40 * 5 = 200, so no component leaves
// the range of a byte.
T_Components colour_at(int x, int y) {
    return {static_cast<byte>(40 * (x / 4)), static_cast<byte>(25 * (y / 2)),
            static_cast<byte>(200 - 60 * (x % 4))};
}

// The tuples go row by row from the top, the order in which putdata fills an image. Python accepts
// the comma left after the last one.
std::string py_pixels() {
    std::string s = "[";
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            T_Components c = colour_at(x, y);
            s += "(" + std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) + "),";
        }
    return s + "]";
}

// The check=True turns a failed conversion into a Python exception, so it shows up as a non-zero
// status in the test.
constexpr const char *CONVERT =
    "im.save(path + '.png'); subprocess.run(['/usr/bin/convert', path + '.png', path], check=True)";

struct Library_case {
    const char *extension;
    const char *save; // Python that writes `im` to `path`
    int tolerance;    // largest component difference allowed (lossy formats)
};

} // namespace

// The expected colours come from colour_at and not from a second decoder, so palette order does
// not matter: each pixel is looked up through the loaded palette first.
TEST(Image_library, TrueColourFilesOfTheMiscRowAreReducedToTheirOwnColours) {
    const Library_case cases[] = {
        {"tga", "im.save(path)", 0},
        {"ppm", "im.save(path)", 0},
        {"tif", "im.save(path)", 0},
        // The image library reads 32-bit icons, which PIL does not write.
        {"ico", CONVERT, 0},
        {"xpm", CONVERT, 0},
        // Blocks of 8 x 8 flat colour survive the compression nearly unchanged.
        {"jpg", "im.resize((96, 64), Image.NEAREST).save(path, quality=100, subsampling=0)", 12},
    };
    harness::Temp_dir dir;
    for (const Library_case &c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string path = (dir.path / (std::string("picture.") + c.extension)).string();
        int status = -1;
        std::string out =
            Python("import subprocess\nfrom PIL import Image\npath = '" + path +
                       "'\nim = Image.new('RGB', (" + std::to_string(WIDTH) + ", " + std::to_string(HEIGHT) +
                       "))\nim.putdata(" + py_pixels() + ")\n" + c.save + "\n",
                   &status);
        ASSERT_EQ(status, 0) << out;
        Loaded got = Load_as_surface(path);
        ASSERT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_GIF) << "the context says GIF; the picture records misc.";
        // The JPEG is saved at 96 x 64, four times the size, so its scale is 4 and pixels 0 to 3
        // all stand for column 0. The other files give 1.
        const int scale = got.image.width / WIDTH;
        ASSERT_GE(scale, 1);
        ASSERT_EQ(got.image.height, HEIGHT * scale);
        // Keeps the largest difference of any single component over the whole picture, so one bad
        // pixel is enough to fail.
        int worst = 0;
        for (int y = 0; y < got.image.height; ++y)
            for (int x = 0; x < got.image.width; ++x) {
                const T_Components &have = got.image.palette[got.image.pixels[y * got.image.width + x]];
                const T_Components want = colour_at(x / scale, y / scale);
                worst = std::max(
                    {worst, std::abs(have.R - want.R), std::abs(have.G - want.G), std::abs(have.B - want.B)});
            }
        EXPECT_LE(worst, c.tolerance);
    }
}

// The size read from the header is the size of the surface the library decodes, for every kind it reads.
TEST(Image_library, HeadersDeclareTheSizeTheLibraryDecodes) {
    struct Kind {
        const char *extension;
        const char *save; // Python that writes `im` to `path`
    } kinds[] = {
        {"bmp", "im.save(path)"},
        {"gif", "im.save(path)"},
        {"jpg", "im.save(path)"},
        {"pcx", "im.save(path)"},
        {"png", "im.save(path)"},
        {"ppm", "im.save(path)"},
        {"pgm", "im.convert('L').save(path)"},
        {"tif", "im.save(path)"},
        {"tga", "im.save(path)"},
        {"webp", "im.save(path, quality=50)"},
        {"ico", CONVERT},
        {"xpm", CONVERT},
        {"iff", "im.save(path + '.ppm'); subprocess.run('ppmtoilbm ' + path + '.ppm > ' + path, shell=True)"},
        // The thumbnails of the xv viewer: 3-3-2 bits a pixel after a header of comment lines.
        {"xv", "open(path, 'wb').write(b'P7 332\\n#XVVERSION:3.10\\n#END_OF_COMMENTS\\n37 23 255\\n' + "
               "bytes(37 * 23))"},
    };
    harness::Temp_dir dir;
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.extension);
        const std::string path = (dir.path / (std::string("picture.") + k.extension)).string();
        int status = -1;
        // The picture needs 37 * 23 = 851 pixels; three copies of the 384 tuples give 1152, which
        // the slice cuts to fit. Unequal, odd sides would reveal a swapped width and height or a
        // rounded size.
        const std::string out = Python("import subprocess\nfrom PIL import Image\npath = '" + path +
                                           "'\nim = Image.new('RGB', (37, 23))\nim.putdata((" + py_pixels() +
                                           " * 3)[:37 * 23])\n" + k.save + "\n",
                                       &status);
        ASSERT_EQ(status, 0) << out;
        Declared_size size;
        ASSERT_TRUE(Declared_image_size(path, size));
        // IMG_Load also goes by the file's extension, which TGA needs because it has no signature
        // at its start.
        const Surface_ptr decoded(IMG_Load(path.c_str()));
        ASSERT_TRUE(decoded) << IMG_GetError();
        EXPECT_EQ(size.width, static_cast<std::uint64_t>(decoded->w));
        EXPECT_EQ(size.height, static_cast<std::uint64_t>(decoded->h));
    }
    // A file that is no picture must be refused rather than given some size.
    harness::Write_file((dir.path / "plain.txt").string(), "not a picture");
    Declared_size size;
    EXPECT_FALSE(Declared_image_size((dir.path / "plain.txt").string(), size));
}
