// Safety backups in-process: the lock and who owns the files, when a backup is due, the rotation of
// eight generations, the restore at start-up and the emergency files written from a signal handler.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "../engine/window_fixture.h"
#include "file_fixtures.h"
#include "files/safety_backups.h"
#include "palette/drawing_colors.h"
#include "picture/pages.h"
#include "shell/directories.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

dword Clock_now = 0;
dword Test_clock() {
    return Clock_now;
}

// Another instance's hold on the lock: a descriptor of its own with the lock taken.
struct Foreign_lock {
    int fd = -1;
    explicit Foreign_lock(const std::string &directory) {
        fd = open((directory + "tess.lck").c_str(), O_WRONLY | O_CREAT, 0600);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~Foreign_lock() {
        if (fd >= 0) close(fd);
    }
};

struct Safety_backups : window_fixture::Window_test {
    harness::Temp_dir dir;
    std::string directory, saved_config;
    dword (*saved_clock)() = nullptr;

    void SetUp() override {
        Window_test::SetUp();
        directory = dir.path.string() + "/";
        saved_config = Config_directory;
        Config_directory = directory;
        saved_clock = Safety_clock;
        Safety_clock = Test_clock;
        Clock_now = 0;
        ASSERT_TRUE(Init_pages(8, 5));
        Backup_series = {'a'};
        Spare_backup_series = {'b'};
        Change_counter = Spare_change_counter = 0;
        Page_hooks.Note_change_for_backup = Note_change_for_backup;
    }
    void TearDown() override {
        Stop_safety_backups();
        Page_hooks.Note_change_for_backup = nullptr;
        Safety_clock = saved_clock;
        Config_directory = saved_config;
        Free_pages();
        Window_test::TearDown();
    }

    Picture_page *page() { return Main_history.current; }

    // One counted change of the main picture: a new undo step whose first pixel is `value`.
    void change(byte value = 7) {
        ASSERT_TRUE(Backup_current_layer());
        page()->layers[0][0] = value;
        End_of_modification();
        Finish_background_backup();
    }

    // Gives the main picture n layers, layer i filled with 10 * (i + 1) + seed.
    void make_layers(int n, int seed) {
        ASSERT_TRUE(Backup_layers(0xFFFFFFFFu));
        for (int i = page()->layer_count; i < n; ++i)
            ASSERT_EQ(Add_layer(&Main_history, i), 0);
        for (int i = 0; i < n; ++i)
            std::memset(page()->layers[i], 10 * (i + 1) + seed, Page_area(page()));
        End_of_modification();
    }

    // A backup-like GIF of n layers of 8 x 5, layer i filled with 10 * (i + 1) + seed.
    void write_gif(const std::string &name, int n, int seed) {
        std::vector<std::vector<byte>> planes(n, std::vector<byte>(40));
        std::vector<const byte *> layers;
        for (int i = 0; i < n; ++i) {
            std::fill(planes[i].begin(), planes[i].end(), static_cast<byte>(10 * (i + 1) + seed));
            layers.push_back(planes[i].data());
        }
        EXPECT_TRUE(
            files_test::Write_layered_gif(directory + name, 8, 5, layers, files_test::Grey_palette(), 255));
    }

    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir.path))
            names.insert(entry.path().filename().string());
        return names;
    }
    bool has(const std::string &name) const { return fs::exists(dir.path / name); }
};

TEST(Backup_names, OnlyLetterDigitsAndTheExtensionCount) {
    const struct {
        const char *name;
        bool backup;
    } cases[] = {
        {"a000012.bkp", true},      {"b1.bkp", true},       {"a999999.bkp", true},
        {"a12x.bkp", false},        {"a.gif", false},       {"a.bkp", false},
        {"c000001.bkp", false},     {"A000001.bkp", false}, {".a999999.bkp.12-0.tmp", false},
        {"a000001.bkp.tmp", false}, {"a000001.BKP", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Is_backup_file_name(c.name), c.backup) << c.name;
    EXPECT_EQ(Backup_file_name('a', 12), "a000012.bkp");
    EXPECT_EQ(Backup_file_name('b', EMERGENCY_NUMBER), "b999999.bkp");
}

TEST_F(Safety_backups, OnlyTheLockHolderDeletesTheLockFile) {
    ASSERT_EQ(Take_instance_lock(directory), 0);
    EXPECT_TRUE(has("tess.lck"));
    EXPECT_EQ(Foreign_lock(directory).fd, -1) << "the lock is exclusive";
    Drop_instance_lock(directory);
    EXPECT_FALSE(has("tess.lck"));

    Foreign_lock other(directory);
    ASSERT_GE(other.fd, 0);
    EXPECT_EQ(Take_instance_lock(directory), 255);
    Drop_instance_lock(directory);
    EXPECT_TRUE(has("tess.lck")) << "another instance's lock file stays";

    EXPECT_EQ(Take_instance_lock(directory + "no_such_folder/"), 255);
}

TEST_F(Safety_backups, AnInstanceWithoutTheLockLeavesTheOwnersFilesAlone) {
    write_gif("a000001.bkp", 1, 1);
    write_gif("a999999.bkp", 1, 2);
    const std::string before = harness::Read_file(dir.path / "a999999.bkp");
    Foreign_lock owner(directory);
    ASSERT_GE(owner.fd, 0);
    EXPECT_EQ(Start_safety_backups(), -1);
    EXPECT_FALSE(Backups_enabled);
    EXPECT_EQ(Main_history.count, 1u) << "nothing restored";
    for (int i = 0; i < 40; ++i)
        change();
    Write_emergency_backups();
    Stop_safety_backups();
    EXPECT_EQ(files(), (std::set<std::string>{"a000001.bkp", "a999999.bkp", "tess.lck"}));
    EXPECT_EQ(harness::Read_file(dir.path / "a999999.bkp"), before);
}

// When a backup becomes due: the change count and the time since the last one.
TEST_F(Safety_backups, ABackupIsDueAfterManyChangesOrAfterAPause) {
    const struct {
        const char *what;
        int changes_before_pause;
        dword pause_ms;
        int due_at; // the change that writes the first backup, 0 for none within 40
    } cases[] = {
        {"31 quick changes", 40, 0, 31},
        {"11 changes, 30 s later a 12th", 11, 30001, 12},
        {"11 changes, exactly 30 s later", 11, 30000, 31},
        {"10 changes, 30 s later: the 11th", 10, 30001, 11},
        {"one change, a minute later a second", 1, 60001, 2},
        {"one change, exactly a minute later: the 11th", 1, 60000, 11},
    };
    ASSERT_EQ(Start_safety_backups(), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.path / "a000000.bkp");
        Backup_series = {'a'};
        Clock_now = 1000;
        Backup_series.Last_time = Clock_now;
        Change_counter = 0;
        int due_at = 0;
        for (int n = 1; n <= 40 && due_at == 0; ++n) {
            if (n == c.changes_before_pause + 1) Clock_now += c.pause_ms;
            change();
            if (has("a000000.bkp")) due_at = n;
        }
        EXPECT_EQ(due_at, c.due_at);
    }
}

TEST_F(Safety_backups, EightGenerationsAreKeptAndAFailedWriteDeletesNone) {
    ASSERT_EQ(Start_safety_backups(), 0);
    make_layers(3, 1);
    auto backup = [&] {
        Change_counter = 30;
        change();
    };
    for (int i = 0; i < 8; ++i)
        backup();
    EXPECT_TRUE(has("a000000.bkp"));
    backup();
    EXPECT_FALSE(has("a000000.bkp")) << "the ninth deletes the file eight below it";
    EXPECT_TRUE(has("a000008.bkp"));

    // The next two cannot be put in place: a folder holds their names.
    fs::create_directory(dir.path / "a000009.bkp");
    fs::create_directory(dir.path / "a000010.bkp");
    backup();
    backup();
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(has(Backup_file_name('a', n))) << n << ": a failed backup deletes nothing";
    backup();
    EXPECT_FALSE(has("a000003.bkp"));
    EXPECT_TRUE(has("a000011.bkp"));

    // Every layer is in the file, and an independent reader takes it.
    const std::string images =
        files_test::Shell("giftopnm --image=all " + directory + "a000011.bkp 2>&1 | pnmfile --allimages");
    EXPECT_NE(images.find("Image 2:"), std::string::npos) << images;
    EXPECT_EQ(images.find("Image 3:"), std::string::npos) << images;
}

TEST_F(Safety_backups, LeftOverFilesBecomeUndoStepsOfTheirOwnPictures) {
    write_gif("a000003.bkp", 1, 3);
    write_gif("a000004.bkp", 3, 4);
    write_gif("b000001.bkp", 2, 1);
    write_gif("a12x.bkp", 1, 5);
    write_gif("a.gif", 1, 5);
    ASSERT_EQ(Start_safety_backups(), 3);

    // The newest on top, every layer back; the one before it one undo step down.
    ASSERT_EQ(page()->layer_count, 3);
    EXPECT_EQ(page()->layers[2][0], 34);
    EXPECT_EQ(std::string(Bounded_text(page()->file_name)), "NO_NAME.GIF") << "a save never writes a backup";
    EXPECT_EQ(Backup_series.Letter, 'a');
    EXPECT_EQ(Backup_series.Counter, 5u) << "the series goes on after the restored files";
    const Picture_page *older = page()->older;
    ASSERT_EQ(older->layer_count, 1);
    EXPECT_EQ(older->layers[0][0], 13);

    const Picture_page *spare = Spare_history.current;
    ASSERT_EQ(spare->layer_count, 2);
    EXPECT_EQ(spare->layers[1][0], 21);
    EXPECT_EQ(Spare_backup_series.Letter, 'b');
    EXPECT_EQ(Spare_backup_series.Counter, 2u);

    // The next backups of each picture carry its own letter and number.
    change();
    Change_counter = 30;
    change();
    EXPECT_TRUE(has("a000005.bkp"));
    ASSERT_TRUE(Exchange_pages());
    Change_counter = 30;
    change();
    EXPECT_TRUE(has("b000002.bkp"));

    Stop_safety_backups();
    EXPECT_EQ(files(), (std::set<std::string>{"a12x.bkp", "a.gif"}));
}

TEST_F(Safety_backups, OnlyTheSparesFilesAreShownInTheMainPage) {
    write_gif("b000007.bkp", 1, 2);
    ASSERT_EQ(Start_safety_backups(), 1);
    EXPECT_EQ(page()->layers[0][0], 12);
    EXPECT_EQ(Backup_series.Letter, 'b');
    EXPECT_EQ(Backup_series.Counter, 8u);
    EXPECT_EQ(Spare_backup_series.Counter, 0u);
}

TEST_F(Safety_backups, ASignalWhileRestoringWritesNothingOverTheFilesBeingRead) {
    write_gif("a000001.bkp", 1, 1);
    write_gif("a999999.bkp", 3, 2);
    const std::string newest = harness::Read_file(dir.path / "a999999.bkp");
    // The signal comes after the first file is back, before the newest one is.
    Page_hooks.Note_change_for_backup = [] { Write_emergency_backups(); };
    EXPECT_EQ(Start_safety_backups(), 2);
    EXPECT_EQ(harness::Read_file(dir.path / "a999999.bkp"), newest);
    EXPECT_EQ(page()->layer_count, 3);
}

TEST_F(Safety_backups, EmergencyFilesKeepEveryLayerAndFollowTheirPictures) {
    ASSERT_EQ(Start_safety_backups(), 0);
    make_layers(3, 5);
    ASSERT_TRUE(Exchange_pages());
    make_layers(2, 7);
    // The spare now holds the three-layer picture of letter a; the main page is letter b's.
    Write_emergency_backups();
    ASSERT_TRUE(has("a999999.bkp"));
    ASSERT_TRUE(has("b999999.bkp"));
    const std::string images =
        files_test::Shell("giftopnm --image=all " + directory + "a999999.bkp 2>&1 | pnmfile --allimages");
    EXPECT_NE(images.find("Image 2:"), std::string::npos) << images;

    // The next start: each file into its own picture, every layer back.
    const fs::path kept = dir.path / "kept";
    fs::create_directory(kept);
    for (const char *name : {"a999999.bkp", "b999999.bkp"})
        fs::copy_file(dir.path / name, kept / name);
    Stop_safety_backups();
    EXPECT_FALSE(has("a999999.bkp"));
    EXPECT_FALSE(has("tess.lck"));
    for (const char *name : {"a999999.bkp", "b999999.bkp"})
        fs::rename(kept / name, dir.path / name);
    Free_pages();
    ASSERT_TRUE(Init_pages(8, 5));
    Backup_series = {'a'};
    Spare_backup_series = {'b'};
    ASSERT_EQ(Start_safety_backups(), 2);
    ASSERT_EQ(page()->layer_count, 3);
    EXPECT_EQ(page()->layers[2][0], 35);
    ASSERT_EQ(Spare_history.current->layer_count, 2);
    EXPECT_EQ(Spare_history.current->layers[1][0], 27);
    EXPECT_EQ(Backup_series.Counter, 0u) << "the emergency number does not move the series";
}

// The changes after a due backup come while it is still being written in the background: each one
// takes its layers anew, so the file holds every layer as it was when the backup fell due. (A change
// that wrote into a layer the writer holds shows here, and under ThreadSanitizer as a race.)
TEST_F(Safety_backups, ChangesWhileABackupIsWrittenLeaveItThePictureAsItWas) {
    ASSERT_EQ(Start_safety_backups(), 0);
    for (int i = 0; i < 256; ++i)
        Current_palette[i] = {static_cast<byte>(i), static_cast<byte>(i), static_cast<byte>(i)};
    // Big enough that the writer is still at work while the changes below are made.
    constexpr int W = 900, H = 700, LAYERS = 3;
    ASSERT_TRUE(Backup_with_new_dimensions(true, LAYERS, W, H));
    const std::size_t area = Page_area(page());
    std::vector<std::vector<byte>> due(LAYERS, std::vector<byte>(area));
    for (int i = 0; i < LAYERS; ++i) {
        for (std::size_t p = 0; p < area; ++p)
            page()->layers[i][p] = static_cast<byte>((p * (i + 3) + p / W) % 251 + (i == 0 ? 0 : 1));
        std::copy(page()->layers[i], page()->layers[i] + area, due[i].begin());
    }
    Redraw_composite();
    Change_counter = 30;
    End_of_modification(); // the 31st change: the backup starts, and the changes go on

    Current_layer = 2;
    ASSERT_TRUE(Merge_layer_down());
    ASSERT_TRUE(Lower_layer());
    ASSERT_TRUE(Backup_current_layer());
    std::memset(page()->layers[Current_layer], 9, area);
    End_of_modification();
    Back_color = 77;
    ASSERT_TRUE(Set_transparent_color());
    ASSERT_TRUE(Backup_layers(0xFFFFFFFFu));
    for (int i = 0; i < page()->layer_count; ++i)
        std::memset(page()->layers[i], 200 + i, area);
    End_of_modification();
    Finish_background_backup();
    ASSERT_TRUE(has("a000000.bkp"));

    std::vector<const byte *> layers;
    for (const auto &layer : due)
        layers.push_back(layer.data());
    EXPECT_TRUE(files_test::Write_layered_gif(directory + "due.gif", W, H, layers, Current_palette));
    auto decoded = [&](const std::string &name) {
        return files_test::Shell("giftopnm --image=all " + directory + name + " 2>&1 | md5sum");
    };
    EXPECT_EQ(decoded("a000000.bkp"), decoded("due.gif"));
}

} // namespace
