// The real program under Xvfb, killed in the ways a desktop kills it: 31 quick changes make a backup of
// every layer, and whatever ended the run (SIGKILL after a backup, SIGTERM, SIGSEGV) the next start shows
// the recovery box with the pictures in its history; a normal quit leaves nothing; a second instance
// warns, loads its picture and leaves the first one's files alone. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_fixtures.h"
#include "support/e2e_session.h"

namespace {

namespace fs = std::filesystem;
using files_test::Shell;

constexpr int WIDTH = 64, HEIGHT = 48;

// A GIF of 8-bit greys written by our own layered writer; each layer from `pixel` (0 is transparent).
void Write_layers(const fs::path &path, int layer_count, byte (*pixel)(int layer, int x, int y)) {
    std::vector<std::vector<byte>> planes(layer_count, std::vector<byte>(WIDTH * HEIGHT));
    std::vector<const byte *> layers;
    for (int i = 0; i < layer_count; ++i) {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                planes[i][y * WIDTH + x] = pixel(i, x, y);
        layers.push_back(planes[i].data());
    }
    EXPECT_TRUE(
        files_test::Write_layered_gif(path.string(), WIDTH, HEIGHT, layers, files_test::Grey_palette()));
}

// Three layers: a grey gradient, and two small squares above it.
byte Layered_pixel(int layer, int x, int y) {
    if (layer == 0) return static_cast<byte>((x * 2 + y) % 200 + 40);
    const int left = layer == 1 ? 8 : 40;
    return x >= left && x < left + 10 && y >= 30 && y < 40 ? static_cast<byte>(240 + layer) : 0;
}

byte Flat_pixel(int, int, int) {
    return 100;
}

// Every image of a GIF as an independent reader decodes it, and their count.
std::string Decoded(const fs::path &path) {
    return Shell("giftopnm --image=all '" + path.string() + "' 2>&1 | md5sum");
}
int Image_count(const fs::path &path) {
    return std::stoi(
        Shell("giftopnm --image=all '" + path.string() + "' 2>/dev/null | pnmfile --allimages | wc -l"));
}

bool Is_backup_or_lock(const fs::path &path) {
    const std::string name = path.filename().string();
    return path.extension() == ".bkp" || name == "tess.lck";
}

std::vector<std::string> Backup_files(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        if (Is_backup_or_lock(entry.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Settings of every run: each click is one change.
const std::vector<std::string> SETTINGS{"Merge_movement = 0", "Opening_message = no"};

struct Backup_sessions : ::testing::Test {
    harness::Session session;
    fs::path start;

    void SetUp() override {
        if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
        ASSERT_TRUE(session.display.ok()) << session.display.error;
        start = session.tree.root / "start.gif";
        Write_layers(start, 3, Layered_pixel);
    }

    // A message box covers the middle of the window, where the picture and its black background are.
    static bool Box_shown(const harness::Rgb_image &shot) {
        for (int y = 170; y <= 250; y += 20) {
            int lit = 0;
            for (int x = 250; x < 390; x += 10)
                if (shot.At(x, y) != std::string(3, '\0') && !shot.At(x, y).empty()) ++lit;
            if (lit > 7) return true;
        }
        return false;
    }

    // Dots along row 20 of the picture, one click each: `count` changes from dot `first` on.
    static void Click_dots(harness::Session &on, int first, int count) {
        for (int i = first; i < first + count; ++i)
            on.Click(1 + 2 * i, 20);
        on.Move(300, 200);
    }

    // The next start after a lost run: the recovery box, then the recovered picture saved under the
    // name it was given and a normal quit, which leaves no backup and no lock behind. A recovered spare
    // picture is unsaved too: the quit asks about it, and it is discarded.
    void Recover_and_save(const fs::path &expected_backup, bool spare_recovered) {
        const std::string expected = Decoded(expected_backup);
        ASSERT_TRUE(session.Start(SETTINGS)) << session.Seen();
        const harness::Rgb_image &shot = session.shot;
        EXPECT_TRUE(session.Wait_for([&] { return Box_shown(shot); })) << "the recovery box shows\n"
                                                                       << session.Seen();
        session.Xdo({"key", "Return"});
        EXPECT_TRUE(session.Wait_for([&] { return !Box_shown(shot); })) << session.Seen();
        session.Xdo({"key", "shift+F2"});
        const fs::path saved = session.tree.root / "NO_NAME.GIF";
        EXPECT_TRUE(harness::Wait_until(10000, [&] { return fs::exists(saved); })) << session.Seen();
        session.Xdo({"key", "q"});
        if (spare_recovered) {
            EXPECT_TRUE(session.Wait_for([&] { return Box_shown(shot); }))
                << "the question about the spare picture\n"
                << session.Seen();
            session.Xdo({"key", "d"});
        }
        EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
        EXPECT_EQ(Decoded(saved), expected) << "the recovered picture is the one backed up";
        EXPECT_EQ(Image_count(saved), 3) << "with its layers";
        EXPECT_NE(Decoded(saved), Decoded(start)) << "and with the changes";
        EXPECT_EQ(Backup_files(session.tree.root), std::vector<std::string>{})
            << "a normal quit leaves nothing";
        EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
        fs::remove(saved);
    }
};

TEST_F(Backup_sessions, ThirtyOneChangesAreBackedUpAndASecondInstanceLeavesThemAlone) {
    ASSERT_TRUE(session.Start(SETTINGS, {start.string()})) << session.Seen();
    const harness::Rgb_image &shot = session.shot;
    const fs::path backup = session.tree.root / "a000000.bkp";
    // Loading the picture was the first change; 29 dots later the 30th is drawn and nothing is due.
    const std::string unchanged(3, static_cast<char>(Layered_pixel(0, 57, 20)));
    ASSERT_TRUE(session.Wait_for([&] { return shot.At(57, 20) == unchanged; })) << session.Seen();
    Click_dots(session, 0, 29);
    EXPECT_TRUE(session.Wait_for([&] { return shot.At(57, 20) != unchanged; })) << session.Seen();
    // Nothing to wait for: a backup wrongly due would be written within this time.
    EXPECT_FALSE(harness::Wait_until(300, [&] { return fs::exists(backup); }))
        << "30 changes are not yet due";
    Click_dots(session, 29, 1);
    ASSERT_TRUE(harness::Wait_until(10000, [&] { return fs::exists(backup); })) << session.Seen();
    EXPECT_EQ(Image_count(backup), 3) << "every layer is in the backup";
    const std::string backed_up = harness::Read_file(backup);

    // A second instance of the same program on a display of its own: the warning, its own picture, and
    // on a normal quit or a kill nothing of the first one's deleted or written over.
    const fs::path other = session.tree.root / "other.gif";
    Write_layers(other, 1, Flat_pixel);
    harness::Session second;
    second.program = &session.tree;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        ASSERT_TRUE(second.Start(SETTINGS, {other.string()})) << second.Seen();
        EXPECT_TRUE(second.Wait_for([&] { return Box_shown(second.shot); })) << "the warning shows\n"
                                                                             << second.Seen();
        second.Xdo({"key", "Return"});
        EXPECT_TRUE(second.Wait_for([&] { return second.shot.At(30, 10) == std::string(3, '\x64'); }))
            << "the picture named on its command line is loaded\n"
            << second.Seen();
        if (killed) {
            kill(second.run->pid, SIGTERM);
            EXPECT_EQ(second.run->Wait(10000), 128 + SIGTERM) << second.run->Output();
        } else {
            second.Xdo({"key", "q"});
            EXPECT_EQ(second.run->Wait(10000), 0) << second.run->Output();
        }
        EXPECT_EQ(Backup_files(session.tree.root), (std::vector<std::string>{"a000000.bkp", "tess.lck"}));
        EXPECT_EQ(harness::Read_file(backup), backed_up);
    }
    EXPECT_EQ(second.failures, "") << "xdotool could not drive the second window";

    kill(session.run->pid, SIGKILL);
    EXPECT_EQ(session.run->Wait(10000), 128 + SIGKILL);
    EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
    Recover_and_save(backup, false);
}

TEST_F(Backup_sessions, ASignalledEndLeavesEmergencyBackupsOfEveryLayer) {
    for (const int signal_number : {SIGTERM, SIGSEGV}) {
        SCOPED_TRACE(strsignal(signal_number));
        ASSERT_TRUE(session.Start(SETTINGS, {start.string()})) << session.Seen();
        const harness::Rgb_image &shot = session.shot;
        auto grey = [](int x) { return std::string(3, static_cast<char>(Layered_pixel(0, x, 20))); };
        ASSERT_TRUE(session.Wait_for([&] { return shot.At(31, 20) == grey(31); })) << session.Seen();
        Click_dots(session, 0, 20);
        EXPECT_TRUE(session.Wait_for([&] { return shot.At(39, 20) != grey(39); }))
            << "the dots are drawn before the signal comes\n"
            << session.Seen();
        kill(session.run->pid, signal_number);
        EXPECT_EQ(session.run->Wait(10000), 128 + signal_number) << session.run->Output();
        const fs::path emergency = session.tree.root / "a999999.bkp";
        ASSERT_TRUE(fs::exists(emergency)) << session.run->Output();
        EXPECT_EQ(Image_count(emergency), 3);
        Recover_and_save(emergency, true);
    }
}

} // namespace
