// A save killed outright at any moment leaves the old file or the new one whole, never a part of one:
// the real converter writes a large picture over its last output and is killed at times spread over the
// first half of the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/formats/img.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int SIDE = 2000;

// A raw IMG picture, quick to read, so most of the converter's time goes into writing the GIF.
void Write_picture(const fs::path &path, int seed) {
    std::vector<byte> pixels(std::size_t(SIDE) * SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            pixels[std::size_t(y) * SIDE + x] = static_cast<byte>((x * seed + y * 3 + (x * y) % 7) / 5);
    T_Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<byte>(i), static_cast<byte>(255 - i), static_cast<byte>(i * seed)};
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(Write_IMG_to_descriptor(fd, SIDE, SIDE, palette, pixels.data(), SIDE));
    close(fd);
}

pid_t Start_converter(const fs::path &converter, const fs::path &input, const fs::path &output) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        execl(converter.c_str(), converter.c_str(), input.c_str(), output.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

int Wait_for(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Killed_save, LeavesTheOldFileOrTheNewOneWhole) {
    harness::Runnable_tree tree;
    harness::Temp_dir work;
    const fs::path pictures[2] = {work.path / "first.img", work.path / "second.img"};
    Write_picture(pictures[0], 5);
    Write_picture(pictures[1], 11);

    // Each picture's GIF written whole, and the time a whole save takes.
    std::string whole[2];
    Clock::duration full{};
    for (int i = 0; i < 2; ++i) {
        const fs::path reference = work.path / ("reference" + std::to_string(i) + ".gif");
        const auto start = Clock::now();
        ASSERT_EQ(Wait_for(Start_converter(tree.converter, pictures[i], reference)), 0);
        full = std::max(full, Clock::now() - start);
        whole[i] = harness::Read_file(reference);
        ASSERT_FALSE(whole[i].empty());
    }
    ASSERT_NE(whole[0], whole[1]);

    const fs::path target = work.path / "target.gif";
    fs::copy_file(work.path / "reference0.gif", target);
    int shown = 0, killed_while_running = 0;
    constexpr int RUNS = 16;
    for (int run = 0; run < RUNS; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int next = 1 - shown;
        const pid_t pid = Start_converter(tree.converter, pictures[next], target);
        // Spread over the first half of a whole save's time, so most kills find it running.
        std::this_thread::sleep_for(full * run / (2 * RUNS));
        kill(pid, SIGKILL);
        if (Wait_for(pid) == 128 + SIGKILL) ++killed_while_running;
        const std::string now = harness::Read_file(target);
        ASSERT_TRUE(now == whole[shown] || now == whole[next])
            << "the target holds " << now.size() << " bytes, neither whole file";
        if (now == whole[next]) shown = next;
    }
    EXPECT_GE(killed_while_running, RUNS / 4) << "the kills came after the saves had ended";

    // A killed save's temporary is cleared by the next save into that folder.
    ASSERT_EQ(Wait_for(Start_converter(tree.converter, pictures[0], target)), 0);
    for (const auto &entry : fs::directory_iterator(work.path))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

} // namespace
