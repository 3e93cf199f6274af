/*
 * Checks GIF reading and writing against other programs. Pictures saved by Save_as_brush must come
 * back unchanged through our loader, giftopnm and PIL, and files made by PIL, ImageMagick and
 * gifbuild must load with the right pixels or colours. The tests make a picture, pass it through a
 * tool by way of a temporary directory and compare what Load_as_surface returns. They need those
 * tools, and Python with PIL, to be installed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

namespace {

std::string str(const harness::fs::path &p) {
    return p.string();
}

// Python source for a list literal of pixel indices.
std::string py_list(const std::vector<byte> &v) {
    std::string s = "[";
    for (byte b : v)
        s += std::to_string(b) + ",";
    return s + "]";
}

// Gives the first n entries as one flat list, R, G, B, R and so on, the form in which PIL takes
// and returns palettes. The comma after the last number is legal in Python.
std::string py_palette(const T_Palette &p, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::to_string(p[i].R) + "," + std::to_string(p[i].G) + "," + std::to_string(p[i].B) + ",";
    return s + "]";
}

// Compares the size first, then pixel indices and the first colours palette entries. The
// assertions leave only this function, so the calling test carries on after a size mismatch.
void expect_same_image(const Image &got, const Image &want, int colours) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    EXPECT_EQ(got.pixels, want.pixels);
    for (int i = 0; i < colours; ++i)
        EXPECT_EQ(got.palette[i], want.palette[i]) << "entry " << i;
}

// Random-looking pixels defeat the dictionary, so the encoder goes through many clear codes.
Image Noise(int width, int height) {
    Image image = Pattern(width, height);
    dword seed = 12345;
    // Only the indices are replaced; the palette made by Pattern stays. The values span 0 to 255,
    // so they need all 256 entries.
    for (byte &p : image.pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<byte>(seed >> 16);
    }
    return image;
}

// The name serves both as trace text and as file name inside a shell command, so it must hold no
// spaces or shell characters.
struct Written_case {
    const char *name;
    Image image;
};

// With 8-bit root codes an LZW table has 4096 - 258 = 3838 free entries, far fewer than the 36503
// pixels of the noise picture. The single-colour row is the opposite case, where strings keep
// growing.
std::vector<Written_case> written_cases() {
    Image commented = Pattern(40, 30);
    commented.comment = std::string(32, 'c');
    return {{"tiny", Pattern(1, 1)},
            {"odd_sizes", Pattern(37, 23, 7)},
            {"one_colour", Pattern(300, 1, 1)},
            {"noise_with_clears", Noise(211, 173)},
            {"long_runs", Pattern(640, 40, 2)},
            {"comment", commented}};
}

} // namespace

TEST(Gif, WrittenFilesReadBackIdenticallyHereInGiftopnmAndInPil) {
    harness::Temp_dir dir;
    for (const Written_case &c : written_cases()) {
        SCOPED_TRACE(c.name);
        std::string path = str(dir.path / (std::string(c.name) + ".gif"));
        ASSERT_EQ(Save_as_brush(path, FORMAT_GIF, c.image), 0);

        Loaded back = Load_as_surface(path);
        EXPECT_EQ(back.status, 0);
        EXPECT_EQ(back.format, FORMAT_GIF);
        expect_same_image(back.image, c.image, 256);
        EXPECT_EQ(back.image.comment, c.image.comment);

        int status = -1;
        std::string ppm = str(dir.path / "out.ppm");
        // The order of the redirections matters: errors are first sent to the captured output, and
        // only then does the picture go to the file. The other way round, messages would end up
        // inside the picture and the check for silence would see nothing.
        std::string messages = Shell("giftopnm " + path + " 2>&1 >" + ppm, &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(messages, "") << "giftopnm complained";
        int w = 0, h = 0;
        std::vector<byte> rgb;
        ASSERT_TRUE(Read_ppm(ppm, w, h, rgb));
        ASSERT_EQ(w, c.image.width);
        ASSERT_EQ(h, c.image.height);
        bool same = true;
        // giftopnm writes colours, not indices, so each index is looked up in the source palette
        // first. The loop stops at the first difference, which gives one failure instead of
        // thousands. The size assertions above keep 3 * i in step with the decoded picture.
        for (std::size_t i = 0; i < c.image.pixels.size() && same; ++i) {
            const T_Components &e = c.image.palette[c.image.pixels[i]];
            same = rgb[3 * i] == e.R && rgb[3 * i + 1] == e.G && rgb[3 * i + 2] == e.B;
        }
        EXPECT_TRUE(same) << "giftopnm decoded other colours";

        // Mode P means that getdata returns palette indices, without which the comparison would be
        // meaningless. 768 is 256 entries of three numbers. A file without a comment prints an
        // empty line, so the expected text has the same shape for every case.
        std::string out = Python("from PIL import Image\n"
                                 "im = Image.open('" +
                                 path +
                                 "')\n"
                                 "assert im.mode == 'P', im.mode\n"
                                 "print(list(im.getdata()) == " +
                                 py_list(c.image.pixels) +
                                 ")\n"
                                 "print(im.getpalette()[:768] == " +
                                 py_palette(c.image.palette, 256) +
                                 ")\n"
                                 "print(im.info.get('comment', b'').decode())\n");
        EXPECT_EQ(out, "True\nTrue\n" + c.image.comment + "\n");
    }
}

TEST(Gif, FilesFromPilWithFewColoursLoadWithTheirPixelsAndPalette) {
    // 2 colours carry the minimum code size 2, the others 4 and 8.
    harness::Temp_dir dir;
    for (int colours : {2, 16, 256}) {
        SCOPED_TRACE(colours);
        // The size 45 x 31 is repeated in the Python text below and must be changed in both
        // places.
        Image want = Pattern(45, 31, colours);
        std::string path = str(dir.path / "pil.gif");
        int status = -1;
        // optimize=False keeps PIL from dropping unused colours and renumbering the rest, which
        // would change the indices compared below.
        std::string out = Python("from PIL import Image\n"
                                 "im = Image.new('P', (45, 31))\n"
                                 "im.putpalette(" +
                                     py_palette(want.palette, colours) +
                                     ")\n"
                                     "im.putdata(" +
                                     py_list(want.pixels) +
                                     ")\n"
                                     "im.save('" +
                                     path + "', optimize=False, comment=b'from pil')\n",
                                 &status);
        ASSERT_EQ(status, 0) << out;
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        // Only the entries given to PIL are compared, since nothing here fixes what stands after
        // them.
        expect_same_image(got.image, want, colours);
        EXPECT_EQ(got.image.comment, "from pil");
    }
}

TEST(Gif, InterlacedFilesFromImageMagickLoadAsGiftopnmReadsThem) {
    // Height 2 has empty middle passes; the others cover every pass. giftopnm is the reference, as
    // ImageMagick itself misplaces rows of some small interlaced pictures.
    harness::Temp_dir dir;
    // The passes take rows 0, 8, 16, then 4, 12, then 2, 6, then 1, 3, 5. Height 3 is the first
    // with a row in the third pass, 5 the first with one in the second, and 9 the first with two
    // rows in the first pass.
    for (int height : {1, 2, 3, 4, 5, 8, 9, 17, 33}) {
        SCOPED_TRACE(height);
        Image source = Pattern(13, height, 16);
        std::string flat = str(dir.path / "flat.gif"), interlaced = str(dir.path / "interlaced.gif");
        std::string ppm = str(dir.path / "reference.ppm");
        ASSERT_EQ(Save_as_brush(flat, FORMAT_GIF, source), 0);
        int status = -1;
        std::string out =
            Shell("/usr/bin/convert " + flat + " -interlace GIF " + interlaced + " 2>&1", &status);
        ASSERT_EQ(status, 0) << out;
        // Makes sure the file really is interlaced; a flat one would load just as well and the
        // test would prove nothing.
        ASSERT_NE(Shell("giftext " + interlaced).find("Image is Interlaced"), std::string::npos);
        Shell("giftopnm " + interlaced + " > " + ppm);
        int w = 0, h = 0;
        std::vector<byte> rgb;
        ASSERT_TRUE(Read_ppm(ppm, w, h, rgb));
        Loaded got = Load_as_surface(interlaced);
        EXPECT_EQ(got.status, 0);
        ASSERT_EQ(got.image.width, w);
        ASSERT_EQ(got.image.height, h);
        // Colours are compared instead of indices, because the reference holds only RGB and the
        // conversion may have reordered the palette.
        for (std::size_t i = 0; i < got.image.pixels.size(); ++i) {
            const T_Components &c = got.image.palette[got.image.pixels[i]];
            ASSERT_EQ(c, (T_Components{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]})) << "pixel " << i;
        }
    }
}

TEST(Gif, FileFromGifbuildWithCodeSizeThreeLoads) {
    harness::Temp_dir dir;
    const char digits[] = "01234567";
    const int w = 19, h = 11;
    // The size in this text must agree with w and h, and again in the image lines below. Eight
    // colours need 3 bits per pixel, which gives the code size under test.
    std::string text =
        "screen width 19\nscreen height 11\nscreen colors 8\nscreen background 0\n\nscreen map\n";
    // The word after "is" names the character that stands for the colour in the picture rows, so
    // digit i means entry i and the loaded indices can be compared directly.
    for (int i = 0; i < 8; ++i)
        text += "\trgb " + std::to_string(i * 30) + " " + std::to_string(255 - i) + " " + std::to_string(i) +
                " is " + std::to_string(i) + "\n";
    text += "end\n\nimage # 1\nimage left 0\nimage top 0\nimage bits 19 by 11\n";
    std::vector<byte> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Since 7 is -1 modulo 8, the index falls by one with each step to the right: row 0
            // reads 0, 7, 6, 5. Each row down adds 3, so row 1 starts with 3.
            byte p = static_cast<byte>((x * 7 + y * 3) % 8);
            pixels.push_back(p);
            text += digits[p];
        }
        text += "\n";
    }
    std::string source = str(dir.path / "in.txt"), gif = str(dir.path / "built.gif");
    harness::Write_file(source, text);
    int status = -1;
    std::string out = Shell("gifbuild " + source + " > " + gif + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    Loaded got = Load_as_surface(gif);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.image.pixels, pixels);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(got.image.palette[i], (T_Components{byte(i * 30), byte(255 - i), byte(i)}));
}

TEST(Gif, LocalPalettesAndSeveralFramesFromPil) {
    // Each frame has its own palette; on a surface the last frame covers the first.
    harness::Temp_dir dir;
    std::string path = str(dir.path / "frames.gif");
    int status = -1;
    // Both frames are filled with index 1, and only their palettes tell them apart: 10, 20, 30 in
    // the first and 200, 100, 50 in the second. Disposal 1 leaves a frame in place when the next
    // is drawn.
    std::string out = Python("from PIL import Image\n"
                             "a = Image.new('P', (6, 4), 1); a.putpalette([0,0,0, 10,20,30])\n"
                             "b = Image.new('P', (6, 4), 1); b.putpalette([0,0,0, 200,100,50])\n"
                             "a.save('" +
                                 path +
                                 "', save_all=True, append_images=[b], optimize=False, disposal=1)\n"
                                 "print(Image.open('" +
                                 path + "').n_frames)\n",
                             &status);
    ASSERT_EQ(status, 0) << out;
    // PIL can merge frames that look the same, so the count confirms that two were written.
    ASSERT_EQ(out, "2\n");
    Loaded got = Load_as_surface(path);
    EXPECT_EQ(got.status, 0);
    ASSERT_EQ(got.image.width, 6);
    // The index is looked up in the loaded palette, so the check holds whatever number the colour
    // got. Seeing 10, 20, 30 here would mean that the first frame or its palette had won.
    EXPECT_EQ(got.image.palette[got.image.pixels[0]], (T_Components{200, 100, 50}));
}
