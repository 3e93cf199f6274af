// The real program in a real X window: a stroke dragged with xdotool shows in the picture where the
// pointer went. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool On_path(const std::string &program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process, ended (TERM, then KILL) and reaped when the object goes.
struct Child {
    pid_t pid = -1;
    std::optional<int> status; // set once it has ended

    // Standard output and error go to `log` (none: discarded).
    Child(const std::vector<std::string> &argv, const std::vector<std::string> &env, const fs::path &cwd,
          int keep_fd = -1, const fs::path &log = {}) {
        std::fflush(nullptr);
        pid = fork();
        if (pid != 0) return;
        const int null = open("/dev/null", O_RDWR);
        const int out = log.empty() ? null : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 0);
        dup2(out, 1);
        dup2(out, 2);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keep_fd) close(fd);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        for (const std::string &assignment : env)
            putenv(strdup(assignment.c_str()));
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(strdup(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child() {
        for (int sig : {SIGTERM, SIGTERM, SIGKILL}) {
            if (Ended()) return;
            kill(pid, sig);
            for (int i = 0; i < 20 && !Ended(); ++i)
                std::this_thread::sleep_for(10ms);
        }
        if (!status) waitpid(pid, nullptr, 0);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool Ended() {
        if (status) return true;
        int wstatus = 0;
        if (pid <= 0 || waitpid(pid, &wstatus, WNOHANG) != pid) return pid <= 0;
        status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        return true;
    }
};

std::string Output_of(const std::string &command) {
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    return out;
}

int Shell_value(const std::string &text, const std::string &name) {
    const auto at = text.find(name + "=");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 1);
}

// An RGB screenshot of the whole X screen.
struct Screenshot {
    int width = 0, height = 0;
    std::string rgb;
    std::string At(int x, int y) const {
        return rgb.substr((static_cast<std::size_t>(y) * width + x) * 3, 3);
    }
};

TEST(Stroke_in_a_window, DraggedStrokeLandsWhereThePointerWent) {
    if (!On_path("Xvfb") || !On_path("xdotool") || !On_path("import"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";

    // Xvfb picks a free display and writes its number on the pipe.
    int display_pipe[2];
    ASSERT_EQ(pipe(display_pipe), 0);
    constexpr int SCREEN_W = 800, SCREEN_H = 600;
    Child server({"Xvfb", "-displayfd", std::to_string(display_pipe[1]), "-screen", "0", "800x600x24",
                  "-nolisten", "tcp"},
                 {}, {}, display_pipe[1]);
    close(display_pipe[1]);
    std::string number;
    char c;
    while (read(display_pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(display_pipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;
    const std::string x = "DISPLAY=" + display + " ";

    harness::Runnable_tree tree;
    // Every motion in its own pass, so a busy machine cannot merge the corner away.
    std::string settings = harness::Read_file(tree.data() / "tessdef.ini");
    const auto merge = settings.find("Merge_movement = 100");
    ASSERT_NE(merge, std::string::npos);
    settings.replace(merge, 20, "Merge_movement = 0");
    harness::Write_file(tree.root / "tess.ini", settings);
    harness::Temp_dir home;
    const fs::path log = home.path / "output.txt";
    Child program({tree.binary.string()},
                  {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "HOME=" + home.path.string()}, tree.root, -1,
                  log);

    std::string window;
    for (int i = 0; i < 500 && window.empty(); ++i) {
        if (program.Ended()) break;
        window = Output_of(x + "xdotool search --name '^Tessel$' 2>/dev/null | head -n 1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' '))
            window.pop_back();
        if (window.empty()) std::this_thread::sleep_for(20ms);
    }
    ASSERT_FALSE(program.Ended()) << "the program ended with status " << *program.status << ":\n"
                                  << harness::Read_file(log);
    ASSERT_FALSE(window.empty()) << "no Tessel window appeared";
    const std::string geometry = Output_of(x + "xdotool getwindowgeometry --shell " + window);
    const int left = Shell_value(geometry, "X"), top = Shell_value(geometry, "Y");
    ASSERT_GE(left, 0) << geometry;
    ASSERT_GE(top, 0) << geometry;

    // An L-shaped drag in window coordinates, each move a separate pass of the main loop.
    const std::string move = x + "xdotool mousemove --window " + window + " ";
    struct Point {
        int x, y;
    };
    const Point path[] = {{40, 40}, {60, 40}, {90, 40}, {90, 60}, {90, 80}};
    int failed_commands = 0;
    auto run = [&](const std::string &command) { failed_commands += std::system(command.c_str()) != 0; };
    run(move + "40 40");
    std::this_thread::sleep_for(100ms);
    run(x + "xdotool mousedown 1");
    for (const Point &p : path) {
        // Motions may be merged: a pause after the corner keeps the loop from cutting it.
        std::this_thread::sleep_for(p.x == 90 && p.y == 60 ? 200ms : 50ms);
        run(move + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    std::this_thread::sleep_for(50ms);
    run(x + "xdotool mouseup 1");
    run(move + "200 150"); // the cursor away from the stroke
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(program.Ended()) << "the program ended during the stroke with status " << *program.status;
    ASSERT_EQ(failed_commands, 0) << "xdotool could not drive the window";

    harness::Temp_dir shots;
    const fs::path raw = shots.path / "screen.rgb";
    ASSERT_EQ(std::system((x + "import -window root -depth 8 rgb:" + raw.string()).c_str()), 0);
    Screenshot shot{SCREEN_W, SCREEN_H, harness::Read_file(raw)};
    ASSERT_EQ(shot.rgb.size(), static_cast<std::size_t>(SCREEN_W * SCREEN_H * 3));

    auto at = [&](int wx, int wy) { return shot.At(left + wx, top + wy); };
    const std::string background = at(20, 20);
    const std::string ink = at(40, 40);
    ASSERT_NE(ink, background) << "the stroke's first point";
    std::vector<Point> wrong;
    for (int wx = 40; wx <= 90; ++wx)
        if (at(wx, 40) != ink) wrong.push_back({wx, 40});
    for (int wy = 40; wy <= 80; ++wy)
        if (at(90, wy) != ink) wrong.push_back({90, wy});
    // Nothing off the path: inside the corner, beside it and beyond both ends.
    for (Point p : {Point{60, 60}, Point{39, 40}, Point{91, 40}, Point{90, 81}, Point{65, 41}})
        if (at(p.x, p.y) != background) wrong.push_back(p);
    std::string listed;
    for (Point p : wrong)
        listed += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    EXPECT_TRUE(wrong.empty()) << "wrong pixels at" << listed;
}

} // namespace
