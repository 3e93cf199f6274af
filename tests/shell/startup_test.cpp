// The real binary, run from a private copy of the runnable tree.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace {

TEST(Startup, HelpOptionsPrintTheUsageWithEveryModeAndExitWithZero) {
    harness::Runnable_tree tree;
    const auto first = harness::Run(tree.binary, {"-h"});
    EXPECT_EQ(first.status, 0);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // output begins with this text.
    EXPECT_EQ(first.output.rfind("Syntax: tessel [<arguments>] [<picture1>] [<picture2>]\n\n", 0), 0u);
    EXPECT_NE(first.output.find("Available video modes:\n\n      window     320x200     320x224     320x240"),
              std::string::npos);
    EXPECT_NE(first.output.find("1024x768\n"), std::string::npos);
    // Each other spelling must give exactly the output of -h, so the checks above hold for them as
    // well.
    for (const char *arg : {"--help", "/?", "-H"}) {
        SCOPED_TRACE(arg);
        const auto again = harness::Run(tree.binary, {arg});
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.output, first.output);
    }
}

TEST(Startup, BadArgumentsEndWithErrorEightAndTheUsage) {
    harness::Runnable_tree tree;
    // The first list names its type so that the braced ones after it can be converted to it. The
    // cases include an option without its value, a number that is refused and a picture that does
    // not exist.
    for (const auto &args : {std::vector<std::string>{"-tal"}, {"-mode"}, {"-rgb", "257"}, {"no_such.gif"}}) {
        SCOPED_TRACE(args.front());
        const auto run = harness::Run(tree.binary, args);
        EXPECT_EQ(run.status, 8);
        // The source file and line between this prefix and the function name are left unchecked,
        // so moving code in the program does not break the test.
        EXPECT_EQ(run.output.rfind("Error number 8 occured in file ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(
                      ", function Analyze_command_line.\nError: Invalid parameter or file not found.\n\n"
                      "Syntax: tessel"),
                  std::string::npos);
    }
}

TEST(Startup, WithoutSdlNothingIsWrittenAndTheStatusIsAFailure) {
    harness::Runnable_tree tree;
    // SDL cannot start a video driver it does not know, so the failure is the same on a machine
    // with or without a display.
    const auto run = harness::Run(tree.binary, {}, {}, {"SDL_VIDEODRIVER=no_such_driver"});
    EXPECT_NE(run.status, 0);
    // The whole output is compared: the run must stop here without a further report.
    EXPECT_EQ(run.output, "Couldn't initialize SDL.\n");
    EXPECT_FALSE(std::filesystem::exists(tree.root / "tess.ini"));
    EXPECT_FALSE(std::filesystem::exists(tree.root / "tess.cfg"));
}

TEST(Startup, StopsAtTheSkinWhileNoSkinImageExists) {
    harness::Runnable_tree tree;
    // The whole folder goes, the classic skin included, so there is nothing to fall back on.
    std::filesystem::remove_all(tree.data() / "skins");
    // The second set must be accepted by the command line, capital X included: a refused argument
    // would end with status 8 instead of 1.
    for (const auto &args : {std::vector<std::string>{}, {"-mode", "320X240", "-double"}}) {
        const auto run = harness::Run(tree.binary, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("Error: File containing the GUI graphics is missing!\n"), std::string::npos)
            << run.output;
    }
}

TEST(Startup, AMissingSkinFallsBackToTheClassicOne) {
    harness::Runnable_tree tree;
    // Only the requested skin is missing here; the skins folder is intact, so the run must reach a
    // normal end without the graphics error.
    const auto run = harness::Run_editor(tree.binary, {"-skin", "skin_no_such.png"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("GUI graphics"), std::string::npos) << run.output;
}

} // namespace

namespace {

TEST(Startup, DamagedConfigurationFilesAreTracedAndStartUpGoesOn) {
    harness::Runnable_tree tree;
    // Without skins the run stops before shutdown could rewrite the configuration.
    std::filesystem::remove_all(tree.data() / "skins");
    // The lengths are given because the bytes contain zeros, at which a plain literal would be
    // cut. The first case is one byte short of the seven-byte header; the second has a full header
    // whose fifth byte is 1, where a file saved by the program has 0.
    const struct {
        std::string bytes;
        const char *trace;
    } cases[] = {
        {std::string("CFG\x02\x00\x62", 6), "| Corrupted CFG file. : 0###\n"},
        {std::string("CFG\x02\x01\x62\x00\x03", 8), "| Unknown CFG file version, not loaded. : 0###\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trace);
        harness::Write_file(tree.root / "tess.cfg", c.bytes);
        const auto run = harness::Run(tree.binary, {});
        EXPECT_NE(run.output.find(c.trace), std::string::npos) << run.output;
        // Reaching the skin error shows that the bad file was passed over and start-up continued.
        EXPECT_NE(run.output.find("Error: File containing the GUI graphics is missing!\n"),
                  std::string::npos);
        // The damaged file must be left byte for byte as it was.
        EXPECT_EQ(harness::Read_file(tree.root / "tess.cfg"), c.bytes);
    }
}

} // namespace

namespace {

TEST(Startup, SettingsFileErrorsAreFatal) {
    harness::Runnable_tree tree;
    harness::Write_file(tree.root / "tess.ini",
                        "[MOUSE]\nX_sensitivity = 1\nY_sensitivity = 1\nX_correction_factor = 0\n"
                        "Y_correction_factor = 0\nCursor_aspect = 0\n");
    auto run = harness::Run(tree.binary, {});
    EXPECT_EQ(run.status, 12);
    EXPECT_NE(run.output.find("Error: File tess.ini is corrupt!\nIt contains bad values at line 6.\n\n"
                              "You can re-generate it by deleting the file and running Tessel again.\n"),
              std::string::npos)
        << run.output;

    // Both files must go: the damaged tess.ini could otherwise be reported again, and the template
    // would otherwise be there to read.
    std::filesystem::remove(tree.root / "tess.ini");
    std::filesystem::remove(tree.data() / "tessdef.ini");
    run = harness::Run(tree.binary, {});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(
        run.output.find("Error: File tessdef.ini is missing!\nThis program cannot run without this file.\n"),
        std::string::npos)
        << run.output;
}

TEST(Startup, DataIsFoundFromTheProgramsOwnPath) {
    harness::Runnable_tree tree;
    harness::Temp_dir elsewhere;
    // A relative program path: the directory comes from /proc/self/exe, not from the working directory.
    const auto relative = std::filesystem::relative(tree.binary, elsewhere.path);
    // The third argument is the working directory, the one the relative program path was computed
    // from.
    const auto run = harness::Run_editor(relative, {}, elsewhere.path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("tessdef.ini is missing"), std::string::npos);
    // The settings must not land in the working directory either.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path / "tess.ini"));
}

} // namespace
