// Formats that no independent tool reads come back byte for byte through tessel-convert.
#include <gtest/gtest.h>

#include "files/convert_fixture.h"

namespace {

using namespace convert_test;
using files_test::Bytes;
using files_test::Le;

// Each case carries a whole file as its content. The name becomes the suffix of the test's name,
// so it must be unique and hold just letters, digits and underscores; the two cel cases share an
// extension and differ there.
struct Round_trip_case {
    const char *name;
    const char *extension;
    std::string file;
};

// Found by googletest through argument-dependent lookup; without it a failure would dump the raw
// bytes of the struct in place of the case's name.
void PrintTo(const Round_trip_case &c, std::ostream *os) {
    *os << c.name;
}

std::string img_file() {
    std::string header(128, '\0');
    header.replace(0, 10, Bytes({0x01, 0x00, 0x47, 0x12, 0x6D, 0xB0}) + Le(5, 2) + Le(3, 2));
    header[14] = '\xFF';
    header[32] = '\x40';
    // The text is exactly 63 characters and fills offsets 33 to 95, so the header keeps its 128
    // bytes. Any other length would shift the palette and pixels behind it.
    header.replace(33, 63, "TESSEL by BrightHarbor (IMG format taken from PV (c)K.Lorendal)");
    std::string palette;
    for (int i = 0; i < 256; ++i)
        palette += Bytes({i, (i * 3) & 0xFF, 255 - i, 0});
    std::string pixels;
    // 15 pixels for the 5 x 3 size in the header. The values 0, 17, 34 up to 238 are distinct, so
    // swapped rows or columns would show.
    for (int i = 0; i < 15; ++i)
        pixels += static_cast<char>(i * 17);
    return header + palette + pixels;
}

std::string colorix_file() {
    std::string palette, pixels;
    // Components stay within 0 to 63, the range of six bits; the 12 pixels below match the 4 x 3
    // size.
    for (int i = 0; i < 768; ++i)
        palette += static_cast<char>((i * 7) % 64);
    for (int i = 0; i < 12; ++i)
        pixels += static_cast<char>(i * 21);
    return "RIX3" + Le(4, 2) + Le(3, 2) + Bytes({175, 0}) + palette + pixels;
}

std::string jasc_file() {
    std::string text = "JASC-PAL\n0100\n256\n";
    // Entry 60 gives "60 44 195", since 300 % 256 is 44. Single blanks and bare line feeds matter,
    // because the result is compared byte for byte.
    for (int i = 0; i < 256; ++i)
        text +=
            std::to_string(i) + " " + std::to_string((i * 5) % 256) + " " + std::to_string(255 - i) + "\n";
    return text;
}

std::string old_kcf_file() {
    std::string colours;
    // The second byte stays below 16, so two bytes hold 12 bits and no stray high bits: entry 7 is
    // 0x03, 0x07.
    for (int i = 0; i < 160; ++i)
        colours += Bytes({(i * 37) & 0xFF, i % 16});
    return colours;
}

class Convert_round_trip : public ::testing::TestWithParam<Round_trip_case> {};

} // namespace

TEST_P(Convert_round_trip, GivesTheSameBytesBack) {
    const Round_trip_case &c = GetParam();
    Converter_fixture f;
    // Both names share the extension, so the conversion stays within one format.
    const std::string in = std::string("in.") + c.extension, out = std::string("out.") + c.extension;
    harness::Write_file(f.At(in), c.file);
    const auto converted = f.Convert({in, out});
    ASSERT_EQ(converted.status, 0) << converted.error;
    EXPECT_EQ(converted.output + converted.error, "");
    EXPECT_EQ(harness::Read_file(f.At(out)), c.file);
}

// The 10 x 4 cell of the old form takes 24 bytes; the new form's cell starts at its first coloured row and
// column; the old-form KiSS palette holds ten groups of sixteen 12-bit colours.
INSTANTIATE_TEST_SUITE_P(
    Formats, Convert_round_trip,
    ::testing::Values(Round_trip_case{"img", "img", img_file()},
                      Round_trip_case{"colorix", "sci", colorix_file()},
                      Round_trip_case{"jasc_palette", "pal", jasc_file()},
                      Round_trip_case{"cel_old_form", "cel",
                                      Le(10, 2) + Le(4, 2) + Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE,
                                                                    0xF0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB,
                                                                    0xCD, 0xEF, 0x10, 0x32, 0x54, 0x76})},
                      Round_trip_case{"cel_new_form", "cel",
                                      "KiSS" + Bytes({0x20, 8, 0, 0}) + Le(3, 2) + Le(2, 2) + Le(2, 2) +
                                          Le(1, 2) + std::string(16, '\0') + Bytes({40, 0, 1, 0, 200, 0})},
                      Round_trip_case{"kcf_old_form", "kcf", old_kcf_file()}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Convert_round_trip, ARawPaletteBecomesJascTextOfTheSameColours) {
    Converter_fixture f;
    std::string block, want = "JASC-PAL\n0100\n256\n";
    for (int i = 0; i < 256; ++i) {
        // Four bytes an entry, the last zero and the others below 64: entry 70 is 6, 57, 17, 0.
        // The expected text holds the same three values widened to eight bits.
        block += Bytes({i % 64, 63 - i % 64, (i / 4) % 64, 0});
        auto eight = [](int c) { return std::to_string(Six_to_eight_bits(static_cast<byte>(c))); };
        want += eight(i % 64) + " " + eight(63 - i % 64) + " " + eight((i / 4) % 64) + "\n";
    }
    harness::Write_file(f.At("raw.pal"), block);
    const auto converted = f.Convert({"raw.pal", "text.pal"});
    ASSERT_EQ(converted.status, 0) << converted.error;
    EXPECT_EQ(harness::Read_file(f.At("text.pal")), want);
}
