/*
 * Checks the PCX reader and writer against outside tools, against exact bytes and against damaged
 * files. Pictures travel from Pattern through ppmtopcx or ImageMagick into the reader, or from the
 * writer back into the reader, pcxtoppm and PIL. For special cases, Header_fields, header and
 * end_palette build files by hand. Load_as_surface gives the finished picture, while Read_as_brush
 * shows what the reader delivers before colours are reduced.
 */
#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

namespace {

std::string str(const harness::fs::path &p) {
    return p.string();
}

std::string le16(int v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

// The defaults describe a valid packed picture of 4 x 2 pixels with 8 bits in one plane, so a test
// changes only the field it is about. The palette must stay 48 bytes long, 16 colours of 3 bytes,
// or the header fields after it would move.
struct Header_fields {
    int version = 5, encoding = 1, bits = 8, width = 4, height = 2, planes = 1, bytes_per_line = 4;
    std::string palette = std::string(48, '\0');
};

// Lays the fields out in file order and fills up to 128 bytes with zeros. The corners are
// inclusive, so a width of 4 is stored as 0 to 3. The plane count lands at offset 65 and the bytes
// per line at 66, where the test of the runs reads them back.
std::string header(const Header_fields &f) {
    std::string h = std::string{char(10), char(f.version), char(f.encoding), char(f.bits)} + le16(0) +
                    le16(0) + le16(f.width - 1) + le16(f.height - 1) + le16(72) + le16(72) + f.palette +
                    '\0' + char(f.planes) + le16(f.bytes_per_line) + le16(1) + le16(0) + le16(0);
    return h + std::string(128 - h.size(), '\0');
}

// The byte 12 and 256 colours of 3 bytes, 769 bytes in all, as they stand at the end of a file
// with 8 bits per pixel.
std::string end_palette(const T_Palette &palette) {
    std::string s = "\x0C";
    for (const T_Components &c : palette)
        s += {char(c.R), char(c.G), char(c.B)};
    return s;
}

// Reads a file with the PCX reader into a brush, whose buffers the reader fills as they are.
struct Read_as_brush {
    explicit Read_as_brush(const std::string &path) {
        Setup_brush_context(&context, path.c_str(), "");
        Load_PCX(&context);
        // Copied at once, because Io_status is global and the next load changes it.
        status = Io_status;
    }
    // The buffers last only as long as this object, so a test must look at them while it is alive.
    ~Read_as_brush() { Release_context(&context); }
    Transfer_context context;
    int status;
};

} // namespace

TEST(Pcx, FilesFromPpmtopcxAndImageMagickLoadWithTheirColours) {
    struct Case {
        const char *what;
        int width, height, colours;
        std::string command; // makes out.pcx from in.ppm
    } cases[] = {
        {"ppmtopcx, 2 colours: 1 plane of 1 bit", 37, 11, 2, "ppmtopcx"},
        {"ppmtopcx, 4 colours: 2 planes", 37, 11, 4, "ppmtopcx"},
        {"ppmtopcx, 8 colours: 3 planes of 1 bit", 37, 11, 8, "ppmtopcx"},
        {"ppmtopcx, 16 colours: 4 planes", 37, 11, 16, "ppmtopcx"},
        {"ppmtopcx -packed, 4 colours: 2 bits", 23, 5, 4, "ppmtopcx -packed"},
        {"ppmtopcx -packed, 16 colours: 4 bits", 23, 5, 16, "ppmtopcx -packed"},
        {"ppmtopcx -planes 4 with 3 colours", 9, 9, 3, "ppmtopcx -planes 4"},
        {"ppmtopcx -8bit", 37, 11, 16, "ppmtopcx -8bit"},
        {"ppmtopcx, 200 colours", 41, 13, 200, "ppmtopcx"},
        {"ppmtopcx, one pixel", 1, 1, 1, "ppmtopcx -8bit"},
        {"ImageMagick, 256 colours", 63, 20, 256, "/usr/bin/convert ppm:- -type Palette pcx:-"},
        {"ImageMagick, 2 colours", 35, 8, 2, "/usr/bin/convert ppm:- -type Palette pcx:-"},
    };
    harness::Temp_dir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Image source = Pattern(c.width, c.height, c.colours);
        std::string ppm = str(dir.path / "in.ppm"), pcx = str(dir.path / "out.pcx");
        ASSERT_TRUE(Write_ppm(ppm, c.width, c.height, Rgb_of(source)));
        int status = -1;
        Shell(c.command + " < " + ppm + " > " + pcx + " 2>/dev/null", &status);
        ASSERT_EQ(status, 0);
        Loaded got = Load_as_surface(pcx);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_PCX);
        ASSERT_EQ(got.image.width, c.width);
        ASSERT_EQ(got.image.height, c.height);
        // Compared as RGB and not as pixel numbers, because each tool may order the palette in its
        // own way.
        EXPECT_EQ(Rgb_of(got.image), Rgb_of(source));
    }
}

TEST(Pcx, TrueColourFilesDeliverTheirColoursToTheReduction) {
    const int width = 21, height = 6;
    std::vector<byte> rgb;
    for (int i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {byte(i * 7), byte(255 - i), byte(i * i)});
    harness::Temp_dir dir;
    std::string ppm = str(dir.path / "in.ppm");
    ASSERT_TRUE(Write_ppm(ppm, width, height, rgb));
    for (const char *command : {"ppmtopcx -24bit", "/usr/bin/convert ppm:- -type TrueColor pcx:-"}) {
        SCOPED_TRACE(command);
        std::string pcx = str(dir.path / "true.pcx");
        int status = -1;
        Shell(std::string(command) + " < " + ppm + " > " + pcx + " 2>/dev/null", &status);
        ASSERT_EQ(status, 0);
        Read_as_brush read(pcx);
        EXPECT_EQ(read.status, 0);
        // Has to stop the test when there is no buffer, since the loop reads from it.
        ASSERT_TRUE(read.context.Rgb_buffer);
        for (int i = 0; i < width * height; ++i) {
            const T_Components &c = read.context.Rgb_buffer[i];
            ASSERT_EQ(c, (T_Components{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]})) << "pixel " << i;
        }
        // Fewer colours than a palette holds come through the reduction unchanged.
        Loaded got = Load_as_surface(pcx);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(Rgb_of(got.image), rgb);
    }
}

// Reads each saved file with three independent readers, so a mistake that our writer and reader
// share still shows. The pictures cover a padded odd row, runs longer than one packet can hold,
// and pixel values of 192 and above, which cannot be stored as plain bytes.
TEST(Pcx, WrittenFilesReadBackIdenticallyHereInPcxtoppmAndInPil) {
    struct Case {
        const char *what;
        Image image;
    } cases[] = {
        {"odd width", Pattern(37, 23)},
        {"three pixels wide", Pattern(3, 2)},
        {"one pixel", Pattern(1, 1)},
        {"long runs", Pattern(300, 4, 1)},
        {"colours of 192 and above", Pattern(256, 3)},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "ours.pcx");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Save_as_brush(path, FORMAT_PCX, c.image), 0);
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_PCX);
        EXPECT_EQ(got.image.pixels, c.image.pixels);
        EXPECT_EQ(got.image.palette, c.image.palette);
        EXPECT_EQ(Tool_rgb("pcxtoppm " + path, c.image.width, c.image.height), Rgb_of(c.image));
        std::string list = "[";
        for (byte b : c.image.pixels)
            list += std::to_string(b) + ",";
        std::string palette = "[";
        for (const T_Components &e : c.image.palette)
            palette += std::to_string(e.R) + "," + std::to_string(e.G) + "," + std::to_string(e.B) + ",";
        std::string out =
            Python("from PIL import Image\n"
                   "im = Image.open('" +
                   path +
                   "')\n"
                   "print(im.mode, im.size == (" +
                   std::to_string(c.image.width) + "," + std::to_string(c.image.height) +
                   "), list(im.getdata()) == " + list + "], im.getpalette() == " + palette + "])\n");
        // The image mode followed by the results for size, pixels and palette, so a failure shows
        // which of them differs.
        EXPECT_EQ(out, "P True True True\n");
    }
}

TEST(Pcx, RowsAreWrittenInRunsOfAtMost63ThatStayInTheirRow) {
    struct Case {
        const char *what;
        std::vector<byte> row;
        // A byte of 0xC0 plus a length of up to 63 repeats the next byte: 100 pixels become 0xFF
        // for 63 and 0xE5 for 37. A lone 200 is 0xC8, which would read as a run of 8, so it needs
        // 0xC1 in front, while 7 stands as it is.
        std::string packed;
    } cases[] = {
        {"100 equal pixels: 63 and 37", std::vector<byte>(100, 5), "\xFF\x05\xE5\x05"},
        {"a single pixel of 200", {200, 7}, "\xC1\xC8\x07"},
        {"three pixels: a padding 0 ends the row", {1, 1, 2}, std::string("\xC2\x01\x02\x00", 4)},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "runs.pcx");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Image image = Pattern(static_cast<int>(c.row.size()), 2);
        std::copy(c.row.begin(), c.row.end(), image.pixels.begin());
        // Both rows are the same, so a writer that let runs continue into the next row would join
        // them and miss the expected bytes.
        std::copy(c.row.begin(), c.row.end(), image.pixels.begin() + static_cast<long>(c.row.size()));
        ASSERT_EQ(Save_as_brush(path, FORMAT_PCX, image), 0);
        std::string file = harness::Read_file(path);
        EXPECT_EQ(file.substr(128, 2 * c.packed.size()), c.packed + c.packed);
        // Header, two packed rows and the palette with its mark; nothing may stand between them.
        EXPECT_EQ(file.size(), 128 + 2 * c.packed.size() + 769);
        // The stored row length is rounded up to an even number, so 3 pixels give 4.
        EXPECT_EQ(le16(static_cast<int>(c.row.size() + (c.row.size() & 1))), file.substr(66, 2));
    }
}

TEST(Pcx, PalettesComeFromTheEndTheHeaderOrTheStandardColours) {
    T_Palette ramp{};
    for (int i = 0; i < 256; ++i)
        ramp[i] = {byte(i), byte(i / 2), byte(255 - i)};
    std::string header_colours;
    for (int i = 0; i < 16; ++i)
        header_colours += {char(i * 16), char(i * 8), char(i * 4)};
    struct Case {
        const char *what;
        std::string file;
        std::vector<T_Components> first_entries;
    } cases[] = {
        {"8 bits with the palette at the end",
         [&] {
             Header_fields f;
             f.palette = header_colours;
             // 0xC8 is a run of 8, which fills both rows of the 4 x 2 picture with colour 3.
             return header(f) + "\xC8\x03" + end_palette(ramp);
         }(),
         {ramp[0], ramp[1], ramp[2]}},
        {"8 bits whose end does not start with 12: the header's colours",
         [&] {
             Header_fields f;
             f.palette = header_colours;
             std::string e = end_palette(ramp);
             // Without the 12 in front, the 768 bytes after it do not count as a palette.
             e[0] = 11;
             return header(f) + "\xC8\x03" + e;
         }(),
         {{0, 0, 0}, {16, 8, 4}, {32, 16, 8}}},
        {"monochrome with a black header: white for 1",
         [] {
             Header_fields f;
             f.bits = 1;
             f.bytes_per_line = 2;
             // Two rows of 2 bytes each. 0x55 is below 0xC0 and so stands for itself, giving the
             // pixels 0 1 0 1.
             return header(f) + std::string(4, '\x55');
         }(),
         {{0, 0, 0}, {252, 252, 252}}},
        {"4 colours with a black header: the standard ones",
         [] {
             Header_fields f;
             f.bits = 2;
             f.bytes_per_line = 2;
             // 0x1B is 00 01 10 11 in binary, so each row shows the four colours once, in order.
             return header(f) + std::string(4, '\x1B');
         }(),
         {{0, 0, 0}, {84, 252, 84}, {252, 84, 84}, {252, 252, 84}}},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "palette.pcx");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        for (std::size_t i = 0; i < c.first_entries.size(); ++i)
            EXPECT_EQ(got.image.palette[i], c.first_entries[i]) << "entry " << i;
    }
}

// Each case changes one thing in a valid file. Status 1 means that the header is refused and no
// picture is made; status 2 means that the data fails and the rows completed before that are kept.
TEST(Pcx, BadFilesEndWithTheRightStatusAndKeepTheRowsRead) {
    // 4 x 2, 8 bits: rows "1 2 3 4" and "4 6 7 8".
    const std::string rows = "\x01\x02\x03\x04\x04\x06\x07\x08";
    // The change is applied to fresh defaults on each call, so no case carries over into the next.
    auto file = [&](auto change, const std::string &data) {
        Header_fields f;
        change(f);
        return header(f) + data;
    };
    auto same = [](Header_fields &) {};
    struct Case {
        const char *what;
        std::string bytes;
        int status;
        int rows_kept;
    } cases[] = {
        {"valid", file(same, rows), 0, 2},
        {"not packed", file([](Header_fields &f) { f.encoding = 0; }, rows), 0, 2},
        {"a run crossing the end of a row", file(same, std::string("\x01\x02\x03\xC2\x04\x06\x07\x08", 8)), 0,
         2},
        {"bytes per line 0", file([](Header_fields &f) { f.bytes_per_line = 0; }, rows), 1, 0},
        {"bytes per line short of the width", file([](Header_fields &f) { f.bytes_per_line = 2; }, rows), 1,
         0},
        {"bytes per line short of 1-bit planes",
         file([](Header_fields &f) { f.bits = 1, f.planes = 4, f.width = 40; }, rows), 1, 0},
        {"header cut short", file(same, "").substr(0, 100), 1, 0},
        {"data cut in the second row", file(same, rows.substr(0, 6)), 2, 1},
        {"run past the last pixel", file(same, rows.substr(0, 7) + "\xC9\x08"), 2, 2},
        {"run cut before its value", file(same, rows.substr(0, 7) + "\xC1"), 2, 1},
        {"empty runs only", file(same, std::string(6000, '\xC0')), 2, 0},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "bad.pcx");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.bytes);
        Loaded got = Load_as_surface(path);
        // A header bad enough may fail in detection already, and then another reader's status is
        // as good as 1.
        if (c.status == 1 && got.format != FORMAT_PCX) {
            EXPECT_NE(got.status, 0); // not even taken for a PCX file
            continue;
        }
        EXPECT_EQ(got.status, c.status);
        if (c.status == 1) continue;
        ASSERT_EQ(got.image.width, 4);
        const std::vector<byte> want{1, 2, 3, 4, 4, 6, 7, 8};
        // Only the rows known to be complete are compared. A run of 9 with one pixel left still
        // fills that pixel, so both rows count; a run without its value leaves the second row
        // unfinished.
        EXPECT_EQ(std::vector<byte>(got.image.pixels.begin(), got.image.pixels.begin() + 4 * c.rows_kept),
                  std::vector<byte>(want.begin(), want.begin() + 4 * c.rows_kept));
    }
}

// Cuts a file of our own, which ends in a palette, and one from ppmtopcx, which is taken to end
// with its pixel data. Inside the data the status must be 2; from the end of the data on, the load
// only has to return.
TEST(Pcx, EveryTruncationFailsCleanly) {
    harness::Temp_dir dir;
    std::string ours = str(dir.path / "ours.pcx"), planar = str(dir.path / "planar.pcx");
    std::string ppm = str(dir.path / "in.ppm");
    Image image = Pattern(13, 5, 16);
    ASSERT_TRUE(Write_ppm(ppm, 13, 5, Rgb_of(image)));
    ASSERT_EQ(Save_as_brush(ours, FORMAT_PCX, image), 0);
    Shell("ppmtopcx " + ppm + " > " + planar + " 2>/dev/null");
    std::string path = str(dir.path / "cut.pcx");
    for (const std::string &source : {ours, planar}) {
        const std::string whole = harness::Read_file(source);
        // The last 769 bytes of our file are the palette with its mark, so a cut there leaves the
        // pixels whole.
        const std::size_t data_end = source == ours ? whole.size() - 769 : whole.size();
        // Every cut near the header's end and in the data; a sample of the others.
        for (std::size_t length = 0; length < whole.size();
             length += length + 8 < 128 || length > data_end + 8 ? 7 : 1) {
            SCOPED_TRACE(source + " cut at " + std::to_string(length));
            harness::Write_file(path, whole.substr(0, length));
            Loaded got = Load_as_surface(path);
            // Without its whole header the file is no PCX; a cut palette at the end leaves the header's.
            if (length < 128) {
                EXPECT_NE(got.status, 0);
            } else if (length < data_end) {
                EXPECT_EQ(got.status, 2);
            }
        }
    }
}
