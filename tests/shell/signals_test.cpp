// The signal handlers in a child process each: the ones that ask to end and the faults both write the
// emergency backups; the first end the process at once, the faults end it as the fault would.
#include "shell/signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "files/safety_backups.h"
#include "input/input.h"
#include "picture/pages.h"
#include "shell/directories.h"
#include "support/harness.h"

namespace {

// In the child: a two-layer main picture owned by this instance's backups, then the signal.
[[noreturn]] void Raise_with_a_picture(const std::string &directory, int signal_number) {
    Config_directory = directory;
    if (!Init_pages(4, 3) || Start_safety_backups() != 0 || Add_layer(&Main_history, 1) != 0) _exit(99);
    Install_signal_handlers();
    std::raise(signal_number);
    _exit(98);
}

TEST(Signal_handler, EveryFatalSignalLeavesTheEmergencyBackups) {
    const struct {
        int signal_number;
        bool ends_at_once;
    } cases[] = {{SIGTERM, true},  {SIGINT, true},   {SIGHUP, true},
                 {SIGSEGV, false}, {SIGABRT, false}, {SIGFPE, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(strsignal(c.signal_number));
        harness::Temp_dir dir;
        const std::string directory = dir.path.string() + "/";
        if (c.ends_at_once)
            EXPECT_EXIT(Raise_with_a_picture(directory, c.signal_number),
                        testing::ExitedWithCode(128 + c.signal_number), "");
        else
            EXPECT_EXIT(Raise_with_a_picture(directory, c.signal_number),
                        testing::KilledBySignal(c.signal_number), "");
        EXPECT_TRUE(std::filesystem::exists(dir.path / "a999999.bkp"));
        EXPECT_TRUE(std::filesystem::exists(dir.path / "b999999.bkp"));
        EXPECT_TRUE(std::filesystem::exists(dir.path / "tess.lck")) << "the normal exit did not run";
    }
}

TEST(Signal_handler, QuitSignalAsksTheNextInputPassToQuit) {
    harness::Dummy_video video;
    auto saved = std::signal(SIGUSR1, SIG_DFL);
    Install_signal_handlers();
    std::raise(SIGUSR1);
    Quit_requested = false;
    Read_input();
    EXPECT_TRUE(Quit_requested);
    Quit_requested = false;
    Read_input();
    EXPECT_FALSE(Quit_requested) << "one request per signal";
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT, SIGFPE})
        std::signal(s, SIG_DFL);
    std::signal(SIGUSR1, saved);
}

} // namespace
