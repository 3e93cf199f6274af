/*
 * Checks how command-line arguments become program state, errors or help text, and how the help
 * lists the video modes. Most tests go through a fixture that builds a real mode list, sets known
 * globals, runs the analyser in the test process and keeps its printed text, exit status and
 * picture count. The tests then compare those with the globals the analyser changed. Since the
 * globals outlive a test, the fixture resets those it touches before and after each one, and the
 * help test saves and restores the mode table itself.
 */
#include "shell/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/sdlscreen.h"
#include "shell/errors.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace {

// An exact name wins over a substring: "tall" gives 2 although "tall2" contains it too. Without an
// exact match the text must occur in a single option, so "uad" gives 6, while "tal" fits both
// "tall" and "tall2" and gives -1. Case counts, as "HELP" shows.
TEST(Match_option, ExactThenSingleSubstring) {
    const struct {
        const char *text;
        int code;
    } cases[] = {
        {"?", 0},    {"h", 0},     {"H", 0},   {"help", 0},  {"mode", 1}, {"tall", 2},    {"tall2", 7},
        {"wide", 3}, {"wide2", 8}, {"uad", 6}, {"doub", 4},  {"rgb", 9},  {"sk", 10},     {"trip", 5},
        {"tal", -1}, {"wid", -1},  {"", -1},   {"HELP", -1}, {"x", -1},   {"helpme", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Match_option(c.text), c.code);
    }
}

// Runs the analyser in-process over a real mode list and keeps what it printed and how it ended.
class Command_line : public ::testing::Test {
  protected:
    harness::Dummy_video video;
    harness::Catch_fatal_exits catcher;
    Command_line_picture main_picture, spare_picture;
    // The tests expect -1 here when the analyser returned instead of exiting.
    int status = -1;
    // No real count is -1, so a 0 read after a run shows that the analyser returned.
    int pictures = -1;
    std::string output;

    void SetUp() override {
        Build_video_modes();
        Pixel_ratio = 0;
        Rgb_scale = 256;
        Settings.Skin_file = "skin_classic.png";
        Settings.Default_video_mode = 0;
    }
    void TearDown() override {
        Pixel_ratio = 0;
        Rgb_scale = 256;
        Current_mode_index = 0;
        Settings = T_Config{};
    }
    void run(std::vector<std::string> args) {
        // The program name takes the place of argv[0]. It must go in before the pointers are
        // collected, because inserting into the vector can move the strings.
        args.insert(args.begin(), "tessel");
        std::vector<char *> argv;
        for (auto &a : args)
            argv.push_back(a.data());
        // Ends the array as for main(), without being counted: {"-rgb", "2"} gives an argc of 3.
        argv.push_back(nullptr);
        output = harness::Capture_stdout(
            [&] {
                pictures = Analyze_command_line(static_cast<int>(args.size()), argv.data(), main_picture,
                                                spare_picture);
            },
            &status);
    }
    // Takes the expected help from Print_usage itself, so the comparisons follow its wording and
    // the current mode list.
    static std::string usage() {
        return harness::Capture_stdout([] { Print_usage(); });
    }
};

TEST_F(Command_line, HelpOptionsPrintUsageAndExitWithZero) {
    for (const char *arg : {"-h", "--help", "/?", "-H", "/h", "-?"}) {
        SCOPED_TRACE(arg);
        run({arg});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(output, usage());
    }
}

TEST_F(Command_line, InvalidArgumentsEndWithErrorEight) {
    harness::Temp_dir dir;
    const std::string a = (dir.path / "a.gif").string(), b = (dir.path / "b.gif").string(),
                      c = (dir.path / "c.gif").string();
    // The files must exist, so that {a, b, c} fails for its third picture and not for a missing
    // one.
    for (const auto &p : {a, b, c})
        harness::Write_file(p, "x");
    // The -rgb values 1 and 257 lie just outside the range 2 to 256, whose ends
    // OptionsSetTheirState accepts. "12x" shows that trailing characters spoil a number, and
    // "-tal" that an ambiguous option is refused.
    const std::vector<std::vector<std::string>> cases = {
        {"-tal"},
        {"-"},
        {"--"},
        {"-rgb", "1"},
        {"-rgb", "257"},
        {"-rgb", "12x"},
        {"-rgb"},
        {"-mode"},
        {"-mode", "window"},
        {"-mode", "123x456"},
        {"-skin"},
        {a, b, c},
        {"/no/such/picture.gif"},
        {"missing.gif"},
        {"/" + std::string(40000, 'a')},
    };
    for (const auto &args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : std::string()));
        run(args);
        EXPECT_EQ(status, 8);
        const std::string head = "Error number 8 occured in file ";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(output.rfind(head, 0), 0u) << output;
        // The source file and line printed between the two checked pieces are not compared.
        EXPECT_NE(
            output.find(", function Analyze_command_line.\nError: Invalid parameter or file not found.\n\n" +
                        usage()),
            std::string::npos);
    }
}

TEST_F(Command_line, OptionsSetTheirState) {
    // Options work from left to right: in the last row -double sets ratio 3, then -tall replaces
    // it with 2, and the -rgb between them still applies.
    const struct {
        std::vector<std::string> args;
        int ratio, rgb;
    } cases[] = {
        {{"-uad"}, 7, 256},        {{"--tall"}, 2, 256},
        {{"/tall2"}, 6, 256},      {{"-wide"}, 1, 256},
        {{"-wide2"}, 5, 256},      {{"-double"}, 3, 256},
        {{"-triple"}, 4, 256},     {{"-rgb", "2"}, 0, 2},
        {{"-rgb", "256"}, 0, 256}, {{"-double", "-rgb", "64", "-tall"}, 2, 64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.front());
        // Without this reset the "-rgb" rows, which expect ratio 0, would find the 4 left by
        // "-triple".
        Pixel_ratio = 0;
        Rgb_scale = 256;
        run(c.args);
        EXPECT_EQ(status, -1) << output;
        EXPECT_EQ(pictures, 0);
        EXPECT_EQ(Pixel_ratio, c.ratio);
        EXPECT_EQ(Rgb_scale, c.rgb);
        EXPECT_FALSE(Mode_from_command_line);
    }
}

TEST_F(Command_line, ModeIsFoundIgnoringCaseAndDisabledModesAreRefused) {
    run({"-mode", "320X240"});
    EXPECT_EQ(status, -1);
    // Stops the test before a failed lookup is used as an index. Entry 0 is the window, so a
    // resolution found by name lies above it.
    ASSERT_GT(Current_mode_index, 0);
    EXPECT_STREQ(Video_mode_name(Current_mode_index), "320x240");
    EXPECT_TRUE(Mode_from_command_line);

    // State 3 marks the mode as disabled. The name is still known, hence error 9 and not the 8 for
    // invalid parameters.
    Video_modes[Find_video_mode("800x600")].state = 3;
    run({"-mode", "800x600"});
    EXPECT_EQ(status, 9);
    EXPECT_NE(output.find("Error: The requested video mode has been disabled from the resolution menu!\n"),
              std::string::npos);
}

TEST_F(Command_line, WithoutModeTheDefaultVideoModeIsCurrent) {
    Settings.Default_video_mode = 5;
    // A leftover value that differs from the default, so the 5 below must have been set by the
    // run.
    Current_mode_index = 9;
    run({"-skin", "other.png"});
    EXPECT_EQ(Current_mode_index, 5);
    EXPECT_EQ(Settings.Skin_file, "other.png");
}

TEST_F(Command_line, PicturesAreStoredAsAbsoluteDirectoryAndName) {
    harness::Temp_dir dir;
    std::filesystem::create_directories(dir.path / "sub");
    harness::Write_file(dir.path / "sub" / "one.gif", "x");
    harness::Write_file(dir.path / "two.pcx", "x");
    std::filesystem::create_symlink(dir.path / "two.pcx", dir.path / "sub" / "link.pcx");
    // The temporary folder may itself lie behind a symbolic link, so its resolved path is what the
    // stored directories are compared with.
    const std::string real = std::filesystem::canonical(dir.path).string();
    // The first path loses its "sub/.." detour. The second is a link, and both its directory and
    // its name become those of the target.
    run({(dir.path / "sub" / ".." / "sub" / "one.gif").string(), (dir.path / "sub" / "link.pcx").string()});
    EXPECT_EQ(status, -1) << output;
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(main_picture.directory, real + "/sub/");
    EXPECT_EQ(main_picture.file_name, "one.gif");
    EXPECT_EQ(spare_picture.directory, real + "/");
    EXPECT_EQ(spare_picture.file_name, "two.pcx");
}

TEST_F(Command_line, PicturesTooLongForThePagesAreRefused) {
    harness::Temp_dir dir;
    // Each name is short enough for common file systems, but together the three exceed 300
    // characters, so the file can be created and only its whole path is too long.
    const auto deep = dir.path / std::string(100, 'd') / std::string(100, 'e') / std::string(100, 'f');
    std::filesystem::create_directories(deep);
    harness::Write_file(deep / "a.gif", "x");
    run({(deep / "a.gif").string()});
    EXPECT_EQ(status, E_PATH_TOO_LONG);
    EXPECT_NE(output.find("Error: The picture's path is too long"), std::string::npos) << output;
    EXPECT_EQ(output.find("not found"), std::string::npos) << "the file exists";
}

TEST(Print_usage, ListsSixModesPerLineEndingWithOneNewline) {
    const int saved_count = Video_mode_count;
    const auto saved_modes = Video_modes;
    const struct {
        // Each name is right-aligned in 12 columns. Six modes fill a line exactly and must not
        // leave an empty line after it; the seventh starts a new one.
        int count;
        const char *tail;
    } cases[] = {
        {6, "      window     320x200     320x201     320x202     320x203     320x204\n"},
        {7, "      window     320x200     320x201     320x202     320x203     320x204\n     320x205\n"},
        {1, "      window\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        Video_mode_count = c.count;
        Video_modes[0] = {640, 480, 0, 0, 0x80};
        for (int i = 1; i < c.count; ++i)
            Video_modes[i] = {320, static_cast<short>(199 + i), 0, 1, 1};
        const std::string out = harness::Capture_stdout([] { Print_usage(); });
        const std::string head = "Available video modes:\n\n";
        ASSERT_NE(out.find(head), std::string::npos);
        // Compares up to the end of the output, so an extra newline would fail.
        EXPECT_EQ(out.substr(out.find(head) + head.size()), c.tail);
        EXPECT_EQ(out.rfind("Syntax: tessel [<arguments>] [<picture1>] [<picture2>]\n\n<arguments> can be:]\n"
                            "\t-? -h -H -help    for this help screen\n",
                            0),
                  0u);
    }
    Video_mode_count = saved_count;
    Video_modes = saved_modes;
}

} // namespace
