// The end-to-end harness itself: its display answers every client, and no X server, lock file or
// socket outlives a test, whether it ends, crashes or overruns its time. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

bool Process_gone(pid_t pid) {
    if (kill(pid, 0) != 0) return true;
    // An orphan its new parent has not reaped yet has ended all the same.
    std::istringstream stat(harness::Read_file("/proc/" + std::to_string(pid) + "/stat"));
    std::string number, name, state;
    stat >> number >> name >> state;
    return state == "Z";
}

// What a server on `display` (":N") run by `pid` could have left: its lock file, and its socket
// (which a lock of a later server on the same number would own).
std::string Left_behind(const std::string &display, pid_t pid) {
    const std::string number = display.substr(1);
    const fs::path lock = "/tmp/.X" + number + "-lock", socket = "/tmp/.X11-unix/X" + number;
    std::string left;
    if (!Process_gone(pid)) left += "the server is running; ";
    const std::string holder = harness::Read_file(lock);
    if (!holder.empty() && std::atoi(holder.c_str()) == pid) left += "its lock file; ";
    if (holder.empty() && fs::exists(socket)) left += "its socket; ";
    return left;
}

TEST(Xvfb_display, AnswersEveryClientAndLeavesNoLockOrSocket) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    std::string name;
    pid_t pid = -1;
    {
        harness::Xvfb_display display;
        ASSERT_TRUE(display.ok()) << display.error;
        name = display.name;
        pid = display.pid;
        // Clients coming and going in quick succession, as SDL's start-up and xdotool do: a server
        // that resets when its last client leaves refuses some of them.
        harness::Temp_dir dir;
        const fs::path refused = dir.path / "refused";
        const std::string loop = "(for i in $(seq 40); do /usr/bin/xdpyinfo -display " + name +
                                 " >/dev/null 2>&1 || echo refused; done) & ";
        ASSERT_EQ(
            std::system(("{ " + loop + loop + loop + loop + "wait; } >'" + refused.string() + "'").c_str()),
            0);
        EXPECT_EQ(harness::Read_file(refused), "");
    }
    // A server another test starts meanwhile may be taking the number over: give it its moment.
    harness::Wait_until(15000, [&] { return Left_behind(name, pid).empty(); });
    EXPECT_EQ(Left_behind(name, pid), "");
}

// Run by the cases below in a process of its own: takes a display and a program on it, tells the
// file named by TESSEL_E2E_HELD what it holds, and waits to be ended.
TEST(Xvfb_display_child, DISABLED_HoldsADisplay) {
    const char *held = std::getenv("TESSEL_E2E_HELD");
    if (!held) GTEST_SKIP() << "run by the Xvfb_display cases";
    harness::Xvfb_display display;
    ASSERT_TRUE(display.ok()) << display.error;
    harness::Background_run program("/usr/bin/sleep", {"600"}, display);
    harness::Write_file(std::string(held) + ".part", display.name + " " + std::to_string(display.pid) + " " +
                                                         std::to_string(program.pid) + "\n");
    fs::rename(std::string(held) + ".part", held);
    harness::Sleep_ms(600 * 1000);
}

struct Ending {
    const char *name;
    const char *time_limit; // seconds, for the child
    bool killed;            // by SIGKILL, as a crash ends it; otherwise by its own time limit
};

void PrintTo(const Ending &ending, std::ostream *os) {
    *os << ending.name;
}

class Xvfb_display_ending : public testing::TestWithParam<Ending> {};

TEST_P(Xvfb_display_ending, LeavesNoServerProgramLockOrSocket) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    const Ending &ending = GetParam();
    harness::Temp_dir dir;
    const fs::path held = dir.path / "held", output = dir.path / "output";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{self, "--gtest_also_run_disabled_tests",
                                  "--gtest_filter=Xvfb_display_child.DISABLED_HoldsADisplay"};
    std::vector<std::string> env{"TESSEL_E2E_HELD=" + held.string(),
                                 std::string("TESSEL_E2E_TIME_LIMIT=") + ending.time_limit};
    for (char **entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, 8) != "TESSEL_E") env.emplace_back(*entry);
    std::vector<char *> argv, envp;
    for (auto &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    std::string display;
    pid_t server = -1, program = -1;
    const bool holding = harness::Wait_until(60000, [&] {
        std::istringstream said(harness::Read_file(held));
        return static_cast<bool>(said >> display >> server >> program);
    });
    if (!holding || ending.killed) kill(child, SIGKILL);
    int status = 0;
    const bool ended = harness::Wait_until(60000, [&] { return waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(holding) << harness::Read_file(output);
    ASSERT_TRUE(ended) << "the test did not end\n" << harness::Read_file(output);
    if (!ending.killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << harness::Read_file(output);
        EXPECT_NE(harness::Read_file(output).find("ran out of its"), std::string::npos)
            << harness::Read_file(output);
    }
    EXPECT_TRUE(harness::Wait_until(
        15000, [&] { return Process_gone(program) && Left_behind(display, server).empty(); }))
        << (Process_gone(program) ? "" : "the program is running; ") << Left_behind(display, server);
}

INSTANTIATE_TEST_SUITE_P(Endings, Xvfb_display_ending,
                         testing::Values(Ending{"Crashed", "600", true},
                                         Ending{"OverranItsTime", "3", false}),
                         testing::PrintToStringParamName());
} // namespace
