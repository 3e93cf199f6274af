/*
 * Checks saving and loading of the binary settings file, its refusal of damaged input and its
 * conversion of older versions. Small helpers build files byte by byte: a 7-byte header, then
 * chunks made of a type byte, a 16-bit declared size and content. The fixture points the
 * configuration directory at a temporary folder and loads default settings, so a test can write
 * bytes, load them and look at the global tables. Loading applies chunks in turn, so what was read
 * before an error stays in force.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/effect_tables.h"
#include "drawing/gradient_presets.h"
#include "input/shortcuts.h"
#include "palette/colors.h"
#include "palette/shade_lists.h"
#include "screen/sdlscreen.h"
#include "shell/directories.h"
#include "shell/old_keys.h"
#include "support/harness.h"

namespace {

// Low byte first: 8209 is 0x2011 and becomes the bytes 0x11, 0x20.
std::string le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// The declared size is passed separately because it need not equal the content's length. A
// shortcut record declares 8 bytes but takes 6, and the damaged cases declare wrong sizes on
// purpose.
std::string chunk(int type, int declared, const std::string &content) {
    return std::string(1, static_cast<char>(type)) + le16(declared) + content;
}
// The length is given because the text holds zero bytes; without it the string would end after the
// 0x02. The four bytes after "CFG" are the version, here 2.0.98 with beta 0.
const std::string Header = std::string("CFG\x02\x00\x62\x00", 7);

word key_of(word number) {
    Shortcut_keys keys;
    EXPECT_TRUE(Get_shortcut_keys(number, keys));
    return keys.key;
}

class Config_file : public ::testing::Test {
  protected:
    harness::Dummy_video video;
    harness::Temp_dir dir;
    // Initialised before SetUp runs, so it holds the directory from before the redirection.
    std::string saved_config_directory = Config_directory;

    void SetUp() override {
        Config_directory = dir.path.string() + "/";
        Build_video_modes();
        Set_default_configuration();
    }
    void TearDown() override {
        Config_directory = saved_config_directory;
        Set_default_configuration();
    }
    std::filesystem::path cfg() const { return dir.path / "tess.cfg"; }
    // With full set to false, the mode ratings are taken from the file and the other settings stay
    // as they are.
    int load_bytes(const std::string &bytes, bool full = true) {
        harness::Write_file(cfg(), bytes);
        return Load_configuration_file(full);
    }
    static int index_of(const char *name) { return Find_video_mode(name); }
};

TEST_F(Config_file, MissingFileKeepsTheDefaults) {
    // A missing file has its own result, apart from CFG_CORRUPT, and the values set by SetUp must
    // survive it.
    EXPECT_EQ(Load_configuration_file(true), CFG_MISSING);
    EXPECT_EQ(Grid_width, 8);
    EXPECT_EQ(Shade_lists[0].entries[17], 32);
    EXPECT_EQ(Shade_lists[0].entries[16], 256);
    EXPECT_EQ(Stencil_table[200], 1);
    EXPECT_EQ(key_of(0), 0x111);
}

TEST_F(Config_file, WrittenFileReadsBackUnchanged) {
    // Values are changed across all the saved tables, so a chunk that is skipped or misplaced
    // shows up after reloading.
    Set_shortcut_keys(124, 0x2066, 0x145); // "Replace color"
    Video_modes[index_of("800x600")].state = 3;
    Video_modes[index_of("320x240")].state = 0;
    Video_modes[index_of("640x480")].state = 2;
    // The last entry, with the top bit set, checks that both bytes of a word and the far end of
    // the list are kept.
    Shade_lists[3].entries[511] = 0x8042;
    for (int i = 0; i < 5; ++i)
        Shade_lists[3].entries[i] = static_cast<word>(200 + i);
    Shade_lists[3].step = 4;
    Shade_lists[3].mode = 2;
    Current_shade = 3;
    Mask_table[9] = 1;
    Stencil_table[10] = 0;
    Gradient_preset[15] = {3, 200, 1, 77, 2};
    Current_gradient = 15;
    Smooth_matrix[4] = 9;
    Excluded_colors[255] = 1;
    Quick_shade_step = 5;
    Quick_shade_loop = 2;
    Grid_width = 80;
    Grid_height = 3;
    Grid_offset_x = 2;
    Grid_offset_y = 1;
    // Copies, because the globals are overwritten before the comparison.
    const auto shades = Shade_lists;
    const auto modes = Video_modes;

    ASSERT_EQ(Save_configuration_file(), CFG_OK);
    // Saving goes through this temporary name, which must be gone after success.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "tess.cfg.tmp"));
    const std::string bytes = harness::Read_file(cfg());
    EXPECT_EQ(bytes.substr(0, 7), Header);
    // The 7-byte header, ten chunk headers of 3 bytes, 181 shortcuts of 6 and three mode records
    // of 5, as many as were rated above, then the fixed-size contents: 10359 bytes in all.
    EXPECT_EQ(bytes.size(), 7u + 10 * 3 + 181 * 6 + 3 * 5 + 8209 + 256 + 256 + 225 + 9 + 256 + 2 + 8);

    // Wipes the values from memory, so those checked below can come only from the file.
    Set_default_configuration();
    Build_video_modes();
    ASSERT_EQ(Load_configuration_file(true), CFG_OK);
    EXPECT_EQ(key_of(124), 0x2066);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Shade_lists[i].entries, shades[i].entries) << i;
        EXPECT_EQ(Shade_lists[i].step, shades[i].step) << i;
        EXPECT_EQ(Shade_lists[i].mode, shades[i].mode) << i;
    }
    EXPECT_EQ(Current_shade, 3);
    // The tables follow the current list read back, not the defaults' list.
    EXPECT_EQ(Left_shade_table[200], 204);
    EXPECT_EQ(Right_shade_table[204], 200);
    EXPECT_EQ(Left_shade_table[201], 201);
    for (int m = 0; m < Video_mode_count; ++m)
        EXPECT_EQ(Video_modes[m].state, modes[m].state) << m;
    EXPECT_EQ(Video_modes[0].state, 0x80);
    EXPECT_EQ(Mask_table[9], 1);
    EXPECT_EQ(Stencil_table[10], 0);
    EXPECT_EQ(Gradient_preset[15].mix, 77u);
    EXPECT_EQ(Gradient_preset[15].method, 2u);
    EXPECT_EQ(Current_gradient, 15);
    EXPECT_EQ(Smooth_matrix[4], 9);
    EXPECT_EQ(Excluded_colors[255], 1);
    EXPECT_EQ(Quick_shade_step, 5);
    EXPECT_EQ(Quick_shade_loop, 2);
    EXPECT_EQ(Grid_width, 80);
    EXPECT_EQ(Grid_offset_y, 1);

    // Only the ratings come back when the settings window reloads.
    Set_default_configuration();
    Build_video_modes();
    ASSERT_EQ(Load_configuration_file(false), CFG_OK);
    for (int m = 0; m < Video_mode_count; ++m)
        EXPECT_EQ(Video_modes[m].state, modes[m].state) << m;
    // These three are back at their defaults although the file holds other values, which shows
    // that the partial load left them out.
    EXPECT_EQ(Mask_table[9], 0);
    EXPECT_EQ(Grid_width, 8);
    EXPECT_EQ(key_of(124), 0x1066);
}

TEST_F(Config_file, DamagedFilesKeepWhatWasReadBefore) {
    // A valid chunk that sets the whole mask to 1. Put before a bad chunk, it shows whether
    // earlier data was kept.
    const std::string mask_chunk = chunk(3, 256, std::string(256, '\x01'));
    // "short chunk" declares 256 bytes but has 10, and none of them may reach the mask. "size cut"
    // ends within a chunk's size field. Shade 8 and gradient 16 are one past the last valid index,
    // and grid sizes run from 1 to 80. An older version such as 2.0.97 beta 4 loads, while 2.0.98
    // beta 1 is refused.
    const struct {
        const char *what;
        std::string bytes;
        int result;
        bool mask_applied;
    } cases[] = {
        {"header alone", Header, CFG_CORRUPT, false},
        {"empty", "", CFG_CORRUPT, false},
        {"wrong magic", "CFX" + Header.substr(3) + mask_chunk, CFG_CORRUPT, false},
        {"major 3", "CFG\x03" + Header.substr(4) + mask_chunk, CFG_VERSION, false},
        {"2.0.99", std::string("CFG\x02\x00\x63\x00", 7) + mask_chunk, CFG_VERSION, false},
        {"beta 1", std::string("CFG\x02\x00\x62\x01", 7) + mask_chunk, CFG_VERSION, false},
        {"2.0.97 beta 4", std::string("CFG\x02\x00\x61\x04", 7) + mask_chunk, CFG_OK, true},
        {"unknown chunk", Header + mask_chunk + chunk(10, 1, "x"), CFG_CORRUPT, true},
        {"short chunk", Header + chunk(3, 256, std::string(10, '\x01')), CFG_CORRUPT, false},
        {"declared size", Header + chunk(3, 255, std::string(256, '\x01')), CFG_CORRUPT, false},
        {"size cut", Header + mask_chunk + "\x09\x08", CFG_CORRUPT, true},
        {"shade 8", Header + mask_chunk + chunk(2, 8225, std::string(8209, '\x08')), CFG_CORRUPT, true},
        {"gradient 16", Header + mask_chunk + chunk(5, 257, std::string(225, '\x10')), CFG_CORRUPT, true},
        {"grid 0", Header + mask_chunk + chunk(9, 8, le16(0) + le16(8) + le16(0) + le16(0)), CFG_CORRUPT,
         true},
        {"grid 81", Header + mask_chunk + chunk(9, 8, le16(8) + le16(81) + le16(0) + le16(0)), CFG_CORRUPT,
         true},
        {"grid 80", Header + mask_chunk + chunk(9, 8, le16(80) + le16(1) + le16(0) + le16(0)), CFG_OK, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the mask that an earlier case may have set to 1, which would hide a chunk that
        // was not applied.
        Set_default_configuration();
        EXPECT_EQ(load_bytes(c.bytes), c.result);
        EXPECT_EQ(Mask_table[100], c.mask_applied ? 1 : 0);
        EXPECT_EQ(Current_shade, 0);
        EXPECT_EQ(Current_gradient, 0);
        EXPECT_EQ(Grid_width, std::string(c.what) == "grid 80" ? 80 : 8);
    }
}

// Number 999 is unknown. Record 124 before it is applied, and the one for shortcut 0 after it is
// not, so that key keeps its default 0x111.
TEST_F(Config_file, UnknownShortcutNumberStopsAfterTheRecordsBefore) {
    const std::string records =
        le16(124) + le16(0x41) + le16(0) + le16(999) + le16(0x42) + le16(0) + le16(0) + le16(0x43) + le16(0);
    EXPECT_EQ(load_bytes(Header + chunk(0, 3 * 8, records)), CFG_CORRUPT);
    EXPECT_EQ(key_of(124), 0x41);
    EXPECT_EQ(key_of(0), 0x111);
}

TEST_F(Config_file, OldVersionsConvertTheirKeys) {
    // 2.0.97: 255 stood for no key.
    const std::string v97 =
        std::string("CFG\x02\x00\x61\x00", 7) + chunk(0, 8, le16(87) + le16(255) + le16(255));
    EXPECT_EQ(load_bytes(v97), CFG_OK);
    Shortcut_keys keys;
    ASSERT_TRUE(Get_shortcut_keys(87, keys));
    EXPECT_EQ(keys, (Shortcut_keys{0, 0}));
    // 2.0.96: the first key is an old scan code (Shift + A), the second is kept as it is.
    const std::string v96 =
        std::string("CFG\x02\x00\x60\x07", 7) + chunk(0, 8, le16(0) + le16(0x11E) + le16(0x145));
    EXPECT_EQ(load_bytes(v96), CFG_OK);
    ASSERT_TRUE(Get_shortcut_keys(0, keys));
    EXPECT_EQ(keys, (Shortcut_keys{0x1061, 0x145}));
}

TEST_F(Config_file, RatingsOfModesNotOfferedAreIgnored) {
    // A record is the state byte, then width and height. The unlisted 123x45 is skipped without an
    // error, and the 7 given for 320x200 arrives as 3.
    const std::string records = std::string("\x03", 1) + le16(123) + le16(45) + std::string("\x02", 1) +
                                le16(640) + le16(480) + std::string("\x07", 1) + le16(320) + le16(200);
    EXPECT_EQ(load_bytes(Header + chunk(1, 3 * 8, records), false), CFG_OK);
    EXPECT_EQ(Video_modes[0].state, 0x80); // the window keeps its marker
    EXPECT_EQ(Video_modes[index_of("640x480")].state, 2);
    EXPECT_EQ(Video_modes[index_of("320x200")].state, 3);
}

TEST_F(Config_file, FailedWriteLeavesThePreviousFile) {
    harness::Write_file(cfg(), "previous");
    // A directory in the temporary file's place makes the write fail. The old settings must stay,
    // and the directory must not be removed as if it were a leftover.
    std::filesystem::create_directory(dir.path / "tess.cfg.tmp");
    EXPECT_EQ(Save_configuration_file(), CFG_WRITE_ERROR);
    EXPECT_EQ(harness::Read_file(cfg()), "previous");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "tess.cfg.tmp"));
    // Here the target folder does not exist at all, which gives the same result.
    Config_directory = (dir.path / "missing").string() + "/";
    EXPECT_EQ(Save_configuration_file(), CFG_WRITE_ERROR);
}

TEST(Convert_old_key, MapsScanCodesAndModifiers) {
    // Modifiers 0x100, 0x200 and 0x400 become 0x1000, 0x2000 and 0x4000 and add up, so 0x71E gives
    // 0x7061. Function keys had separate scan codes when combined with a modifier: 0x154 converts
    // to 0x111A, but 0x13B has no meaning and gives 0. A modifier key alone, such as 0x1D or 0x2A,
    // gives 0 too.
    const struct {
        word old_key, key;
    } cases[] = {
        {0x01, 27},      {0x101, 0x101B}, {0x201, 0x201B}, {0x401, 0x401B}, {0x1C, 13},    {0x1E, 0x61},
        {0x11E, 0x1061}, {0x31E, 0x3061}, {0x71E, 0x7061}, {0x3B, 0x11A},   {0x13B, 0},    {0x23B, 0},
        {0x154, 0x111A}, {0x25E, 0x211A}, {0x468, 0x411A}, {0x48, 0x111},   {0x248, 0},    {0x448, 0x4111},
        {0x28D, 0x2111}, {0x4B, 0x114},   {0x24B, 0x2114}, {0x4D, 0x113},   {0x50, 0x112}, {0x1D, 0},
        {0x2A, 0},       {0xFF, 0},       {0x85, 0x124},   {0x39, 0x20},    {0x53, 0x7F},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.old_key);
        EXPECT_EQ(Convert_old_key(c.old_key), c.key);
    }
}

} // namespace
