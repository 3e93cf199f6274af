// Every format against independent tools, both ways, through the tessel-convert program.
//
// To add a format, add rows to Interop_cases below; nothing else changes. A row names:
//   - `extension`: the file extension the row's files get (in.EXT, out.EXT);
//   - `width`, `height`, `colours`, `levels`: the reference picture the test draws (ref.ppm, and ref.gif made
//     from it by ppmtogif): `colours` distinct colours whose components take `levels` evenly spaced values,
//     and pixels are compared at that precision (16 for a 4-bit palette, 8 for tools that read 3 bits);
//   - `make`: a shell command that writes in.EXT from ref.ppm (or ref.gif) with an independent tool. The
//     test reads in.EXT with tessel-convert (--info must name `format_name` and the size) and checks the
//     pixels by converting it to GIF and decoding that with giftopnm. Empty: no tool writes the format.
//   - `options`: tessel-convert options for writing (such as "--ratio wide"), then `read`: a shell command
//     that reads our out.EXT (written from ref.gif) into check.ppm (8 bits, maxval 255) with an independent
//     tool (pipe it through ppmtoppm and pamdepth 255 where the tool writes another kind or depth).
//     Empty: no tool reads the format.
// Commands run in the work folder; "{convert}" is the converter, "pil.py" the PIL helper (Pil_helper).
// A format no tool knows (our own PKM) gets a row whose commands go through the converter itself.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

#include "files/convert_fixture.h"

namespace {

using namespace convert_test;

struct Interop_case {
    const char *name;
    const char *extension;
    const char *format_name;
    int width, height, colours, levels;
    const char *make;
    const char *options;
    const char *read;
};

void PrintTo(const Interop_case &c, std::ostream *os) {
    *os << c.name;
}

constexpr Interop_case Interop_cases[] = {
    {"gif_giflib", "gif", "gif", 61, 37, 200, 16, "ppmtogif ref.ppm > in.gif", "",
     "giftopnm out.gif > check.ppm"},
    {"gif_pil", "gif", "gif", 40, 25, 256, 256, "/usr/bin/python3 pil.py write ref.ppm in.gif", "",
     "/usr/bin/python3 pil.py read out.gif check.ppm"},
    {"gif_imagemagick", "gif", "gif", 33, 50, 90, 16, "/usr/bin/convert ref.ppm in.gif", "",
     "/usr/bin/convert out.gif -depth 8 check.ppm"},
    {"gif_interlaced", "gif", "gif", 17, 29, 12, 16, "/usr/bin/convert ref.ppm -interlace GIF in.gif", "",
     ""},
    {"gif_two_colours", "gif", "gif", 9, 5, 2, 2, "/usr/bin/python3 pil.py write ref.ppm in.gif", "", ""},
    {"png_pil", "png", "png", 45, 31, 256, 256, "/usr/bin/python3 pil.py write ref.ppm in.png", "",
     "/usr/bin/python3 pil.py read out.png check.ppm"},
    {"png_netpbm", "png", "png", 52, 27, 180, 256, "pnmtopng ref.ppm > in.png", "",
     "pngtopnm out.png > check.ppm"},
    {"png_imagemagick", "png", "png", 33, 50, 90, 16, "/usr/bin/convert ref.ppm in.png", "",
     "/usr/bin/convert out.png -depth 8 check.ppm"},
    // True colour of at most 256 colours comes back exact.
    {"png_rgb_16_bits_interlaced", "png", "png", 29, 17, 60, 256,
     "/usr/bin/convert ref.ppm -interlace PNG -depth 16 PNG48:in.png", "", ""},
    {"png_wide_pixels", "png", "png", 20, 12, 16, 16, "pnmtopng ref.ppm > in.png", "--ratio wide",
     "pngtopnm out.png > check.ppm"},
    // Atari ST: 320 x 200 in 16 colours. netpbm's tools read and write 3 bits per component (no STE bit);
    // our own round trip keeps the STE's 4 bits.
    {"pi1_netpbm", "pi1", "pi1", 320, 200, 16, 8, "ppmtopi1 ref.ppm > in.pi1", "",
     "pi1toppm out.pi1 | pamdepth 255 > check.ppm"},
    {"neo_netpbm", "neo", "neo", 320, 200, 16, 8, "ppmtoneo ref.ppm > in.neo", "",
     "neotoppm out.neo | pamdepth 255 > check.ppm"},
    {"pc1_netpbm", "pc1", "pc1", 320, 200, 16, 8, "", "", "pc1toppm out.pc1 | pamdepth 255 > check.ppm"},
    {"pc1_round_trip", "pc1", "pc1", 320, 200, 16, 16, "{convert} ref.gif in.pc1", "",
     "{convert} out.pc1 check.gif && giftopnm check.gif > check.ppm"},
    // PKM keeps 6 bits of each component.
    {"pkm_round_trip", "pkm", "pkm", 70, 31, 256, 64, "{convert} ref.gif in.pkm", "",
     "{convert} out.pkm check.gif && giftopnm check.gif > check.ppm"},
    {"pcx_planes", "pcx", "pcx", 37, 11, 16, 16, "ppmtopcx ref.ppm > in.pcx", "",
     "pcxtoppm out.pcx > check.ppm"},
    {"pcx_three_planes", "pcx", "pcx", 23, 9, 8, 2, "ppmtopcx ref.ppm > in.pcx", "", ""},
    {"pcx_packed_bits", "pcx", "pcx", 21, 6, 4, 4, "ppmtopcx -packed ref.ppm > in.pcx", "", ""},
    {"pcx_8bit", "pcx", "pcx", 61, 37, 200, 256, "ppmtopcx -8bit ref.ppm > in.pcx", "",
     "pcxtoppm out.pcx > check.ppm"},
    {"pcx_24bit", "pcx", "pcx", 45, 20, 200, 256, "ppmtopcx -24bit ref.ppm > in.pcx", "", ""},
    {"pcx_pil", "pcx", "pcx", 40, 25, 256, 256, "/usr/bin/python3 pil.py write ref.ppm in.pcx", "",
     "/usr/bin/python3 pil.py read out.pcx check.ppm"},
    {"pcx_imagemagick", "pcx", "pcx", 33, 50, 90, 16, "/usr/bin/convert ref.ppm -type Palette in.pcx", "",
     "/usr/bin/convert out.pcx -depth 8 check.ppm"},
    // IFF keeps 6 bits of each component. ilbmtoppm pads no PBM row, so its rows have an even width.
    {"lbm_planes", "lbm", "lbm", 37, 11, 16, 16, "ppmtoilbm ref.ppm > in.lbm", "", ""},
    {"lbm_8_planes", "lbm", "lbm", 62, 31, 200, 64, "ppmtoilbm -mp 8 ref.ppm > in.lbm", "",
     "ilbmtoppm out.lbm > check.ppm"},
    {"lbm_round_trip", "lbm", "lbm", 70, 31, 256, 64, "{convert} ref.gif in.lbm", "",
     "{convert} out.lbm check.gif && giftopnm check.gif > check.ppm"},
    {"pcx_round_trip", "pcx", "pcx", 71, 30, 256, 256, "{convert} ref.gif in.pcx", "",
     "{convert} out.pcx check.gif && giftopnm check.gif > check.ppm"},
    {"lbm_uncompressed", "lbm", "lbm", 30, 7, 32, 16, "ppmtoilbm -ecs -nocompress ref.ppm > in.lbm", "", ""},
    {"bmp_netpbm_8_bits", "bmp", "bmp", 37, 19, 200, 16, "ppmtobmp -bpp 8 ref.ppm > in.bmp", "",
     "bmptopnm out.bmp > check.ppm"},
    {"bmp_netpbm_4_bits", "bmp", "bmp", 33, 9, 16, 16, "ppmtobmp -bpp 4 ref.ppm > in.bmp", "", ""},
    {"bmp_netpbm_1_bit", "bmp", "bmp", 33, 7, 2, 2, "ppmtobmp -bpp 1 ref.ppm > in.bmp", "", ""},
    {"bmp_imagemagick_rle8", "bmp", "bmp", 41, 23, 100, 16,
     "/usr/bin/convert ref.ppm -type Palette -compress RLE bmp3:in.bmp", "",
     "/usr/bin/convert out.bmp -depth 8 check.ppm"},
    // ImageMagick's own default: the 124-byte header.
    {"bmp_imagemagick_124_byte_header", "bmp", "bmp", 29, 13, 60, 16,
     "/usr/bin/convert ref.ppm -type Palette bmp:in.bmp", "", ""},
    {"bmp_pil", "bmp", "bmp", 40, 25, 256, 256, "/usr/bin/python3 pil.py write ref.ppm in.bmp", "",
     "/usr/bin/python3 pil.py read out.bmp check.ppm"},
    {"bmp_netpbm_24_bits", "bmp", "bmp", 23, 11, 200, 256, "ppmtobmp -bpp 24 ref.ppm > in.bmp", "", ""},
    // Our 16-bit reader keeps each field's bits at the top of its byte: compared at 3 bits.
    {"bmp_imagemagick_565", "bmp", "bmp", 19, 9, 60, 8,
     "/usr/bin/convert ref.ppm -define bmp:subtype=RGB565 bmp:in.bmp", "", ""},
    {"bmp_imagemagick_32_bits_masks", "bmp", "bmp", 17, 6, 90, 256,
     "/usr/bin/convert ref.ppm -alpha on bmp:in.bmp", "", ""},
    {"img_round_trip", "img", "img", 50, 20, 256, 256, "{convert} ref.gif in.img", "",
     "{convert} out.img check.gif && giftopnm check.gif > check.ppm"},
    // ColoRIX keeps 6 bits of each component.
    {"colorix_round_trip", "sci", "sc?", 45, 17, 256, 64, "{convert} ref.gif in.sci", "",
     "{convert} out.sci check.gif && giftopnm check.gif > check.ppm"},
};

// Writes a paletted file of the reference picture with exactly its colours, or reads any file to PPM.
constexpr const char *Pil_helper = R"(import sys
from PIL import Image
if sys.argv[1] == "write":
    rgb = Image.open(sys.argv[2]).convert("RGB")
    colours = sorted(set(rgb.getdata()))
    index = {c: i for i, c in enumerate(colours)}
    p = Image.new("P", rgb.size)
    p.putdata([index[c] for c in rgb.getdata()])
    p.putpalette([v for c in colours for v in c])
    p.save(sys.argv[3])
else:
    Image.open(sys.argv[2]).convert("RGB").save(sys.argv[3], "PPM")
)";

class Convert_interop : public ::testing::TestWithParam<Interop_case> {
  protected:
    Converter_fixture f;
    Rgb_picture ref;

    void SetUp() override {
        const Interop_case &c = GetParam();
        ref = Reference_picture(c.width, c.height, c.colours, c.levels);
        Write_ppm(f.At("ref.ppm"), ref);
        harness::Write_file(f.At("pil.py"), Pil_helper);
        std::string out;
        ASSERT_EQ(f.Shell("ppmtogif ref.ppm > ref.gif", &out), 0) << out;
    }

    void Run_shell(const std::string &command) {
        std::string out;
        ASSERT_EQ(f.Shell(command, &out), 0) << command << "\n" << out;
    }
};

// Each direction runs over the rows that have a tool for it.
class Convert_interop_read : public Convert_interop {};
class Convert_interop_write : public Convert_interop {};

std::vector<Interop_case> Cases_with(const char *Interop_case::*command) {
    std::vector<Interop_case> cases;
    for (const Interop_case &c : Interop_cases)
        if (*(c.*command)) cases.push_back(c);
    return cases;
}

TEST_P(Convert_interop_read, ReadsWhatTheToolWrites) {
    const Interop_case &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Run_shell(c.make));
    const std::string input = std::string("in.") + c.extension;

    const auto info = f.Convert({"--info", input});
    ASSERT_EQ(info.status, 0) << info.error;
    std::ostringstream head;
    head << input << ": format=" << c.format_name << " width=" << c.width << " height=" << c.height << " ";
    EXPECT_EQ(info.output.rfind(head.str(), 0), 0u) << info.output;

    const auto converted = f.Convert({input, "back.gif"});
    ASSERT_EQ(converted.status, 0) << converted.error;
    EXPECT_EQ(converted.output + converted.error, "");
    // giftopnm writes a PBM for a black-and-white picture.
    ASSERT_NO_FATAL_FAILURE(Run_shell("giftopnm back.gif | ppmtoppm > back.ppm"));
    Expect_same_picture(f.At("back.ppm"), ref, c.levels);
}

TEST_P(Convert_interop_write, WritesWhatTheToolReads) {
    const Interop_case &c = GetParam();
    std::vector<std::string> args;
    std::istringstream options(c.options);
    for (std::string word; options >> word;)
        args.push_back(word);
    args.push_back("ref.gif");
    args.push_back(std::string("out.") + c.extension);
    const auto converted = f.Convert(args);
    ASSERT_EQ(converted.status, 0) << converted.error;
    EXPECT_EQ(converted.output + converted.error, "");
    ASSERT_NO_FATAL_FAILURE(Run_shell(c.read));
    Expect_same_picture(f.At("check.ppm"), ref, c.levels);
}

std::string Case_name(const ::testing::TestParamInfo<Interop_case> &p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, Convert_interop_read, ::testing::ValuesIn(Cases_with(&Interop_case::make)),
                         Case_name);
INSTANTIATE_TEST_SUITE_P(Formats, Convert_interop_write, ::testing::ValuesIn(Cases_with(&Interop_case::read)),
                         Case_name);

} // namespace
