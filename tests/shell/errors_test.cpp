/*
 * Checks the text and the exit status that the error reporter gives for each kind of report. Fatal
 * reports run inside the test process: a Catch_fatal_exits object stands while Capture_stdout runs
 * the call, returns what was printed and passes the exit code out through its status pointer. A
 * report that returns leaves that status at its starting value. The hooks and the corrupt line
 * number are globals the reporter reads, so a test sets them before the call.
 */
#include "shell/errors.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

// expected_tail is what follows the common first line; an empty one means that line is the entire
// output.
struct Fatal_case {
    int code;
    const char *expected_tail;
};

TEST(Report_error, FatalCodesPrintTheirExplanationAndExitWithTheCode) {
    // The last two codes have no explanation of their own, yet they must still print the first
    // line and exit with their number.
    const Fatal_case cases[] = {
        {E_SKIN_MISSING, "Error: File containing the GUI graphics is missing!\n"
                         "This program cannot run without this file.\n"},
        {E_NO_MEMORY, "Error: Not enough memory!\n\n"
                      "You should try exiting other programs to free some bytes for Tessel.\n\n"},
        {E_START_DIR_MISSING, "Error: Directory you ran the program from not found!\n"},
        {E_CFG_MISSING, ""},
        {42, ""},
    };
    harness::Catch_fatal_exits catcher;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        int status = 0;
        std::string out = harness::Capture_stdout([&] { Report_error(c.code, "f.cpp", 7, "fn"); }, &status);
        EXPECT_EQ(status, c.code);
        std::string head =
            "Error number " + std::to_string(c.code) + " occured in file f.cpp, line 7, function fn.\n";
        EXPECT_EQ(out, head + c.expected_tail);
    }
}

// The reporter lives below the screen and the command line: the flash and the usage come through its hooks.
TEST(Report_error, FlashAndUsageComeFromTheHooks) {
    const Error_hooks saved = Error_hook;
    // Being static, the counter can be used by a lambda without a capture. It is set to zero
    // separately because a static keeps its value if the test is repeated in one process.
    static int flashes = 0;
    flashes = 0;
    Error_hook.flash_screen = [] { ++flashes; };
    Error_hook.print_usage = [] { std::printf("usage\n"); };
    harness::Catch_fatal_exits catcher;
    // No exit code here is -1, so finding it unchanged shows that the report returned.
    int status = -1;
    std::string out = harness::Capture_stdout([] { Report_error(E_FLASH, "f.cpp", 7, "fn"); }, &status);
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(status, -1) << "code 0 returns";
    out = harness::Capture_stdout([] { Report_error(E_COMMAND_LINE, "f.cpp", 7, "fn"); }, &status);
    EXPECT_EQ(status, E_COMMAND_LINE);
    EXPECT_NE(out.find("Error: Invalid parameter or file not found.\n\nusage\n"), std::string::npos) << out;

    // With the hooks cleared, the same report must neither fail nor raise the count above 1.
    Error_hook = {};
    out = harness::Capture_stdout([] { Report_error(E_FLASH, "f.cpp", 7, "fn"); });
    EXPECT_EQ(flashes, 1) << "an empty hook is skipped";
    Error_hook = saved;
}

TEST(Report_error, CorruptIniNamesTheLine) {
    harness::Catch_fatal_exits catcher;
    Ini_error_line = 23;
    int status = 0;
    std::string out = harness::Capture_stdout([] { Report_error(E_INI_CORRUPT, "a", 1, "b"); }, &status);
    EXPECT_EQ(status, 12);
    EXPECT_NE(out.find("Error: File tess.ini is corrupt!\nIt contains bad values at line 23.\n\n"
                       "You can re-generate it by deleting the file and running Tessel again.\n"),
              std::string::npos);
}

TEST(Report_warning, FormatsMessageAndTrace) {
    // Neither call ends the program, so no exit catcher is needed and both lines arrive in one
    // capture, in call order.
    std::string out = harness::Capture_stdout([] {
        Report_warning("oops", "x.cpp", 3, "f");
        Debug_trace("y.cpp", 4, "g", "Corrupted CFG file.", 0);
    });
    EXPECT_EQ(out,
              "Warning in file x.cpp, line 3, function f : oops\ny.cpp 4 g | Corrupted CFG file. : 0###\n");
}

} // namespace
