/*
 * Checks the file selector's list from its input to what is shown: items are gathered from a
 * directory or a mount table, put in order, labelled, and then reached by index, by name or by
 * typed prefix. The selection is a pair, the first visible item and the line within a window of
 * ten, whose sum is the item's index. Most rules are tables of cases run through parameterised
 * tests. The directory tests also depend on the global Settings, which their fixture saves and
 * restores around each test. Lists built by hand are sorted before their indexes are compared.
 */
#include "files/file_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/loadsave.h"
#include "shell/settings.h"
#include "support/case_names.h"
#include "support/harness.h"

namespace {

using harness::Case_name;
using harness::PrintTo;

// Stops at the first NUL but keeps blanks, so the expected labels must spell out their padding.
std::string label_text(const Item_label &label) {
    return std::string(label.data());
}

// A string rather than a char, so that expected labels can be joined with +.
const std::string E(1, ELLIPSIS_CHAR);

struct Label_case {
    const char *name;
    std::string file;
    File_kind kind;
    std::string label;
};

class Item_labels : public testing::TestWithParam<Label_case> {};

// The terminator is checked at its fixed place as well: a label must fill its places exactly, with
// blanks where the name is short.
TEST_P(Item_labels, FillTheirEighteenPlaces) {
    const Label_case &c = GetParam();
    const Item_label label = Make_item_label(c.file, c.kind);
    EXPECT_EQ(label_text(label), c.label);
    EXPECT_EQ(label[LABEL_LENGTH], '\0');
}

// A file label is 14 places of base name, then a dot and three places of extension. A base of 18
// keeps 13 characters and the ellipsis, which again makes 14. A directory has 17 places for its
// name and an eighteenth that holds a blank or the ellipsis. The leading dot of ".profile.gif"
// does not split the name, and the name is not padded before its extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, Item_labels,
    testing::Values(
        Label_case{"Parent", "..", KIND_DIRECTORY, "<-PARENT DIRECTORY"},
        Label_case{"ShortDirectory", "pics", KIND_DIRECTORY, "pics              "},
        Label_case{"DirectoryOf17", "abcdefghijklmnopq", KIND_DIRECTORY, "abcdefghijklmnopq "},
        Label_case{"DirectoryOf18IsCut", "abcdefghijklmnopqr", KIND_DIRECTORY, "abcdefghijklmnopq" + E},
        Label_case{"DriveKeepsSlashes", "/media/usb", KIND_DRIVE, "/media/usb        "},
        Label_case{"DotFileIsShownWhole", ".profile.gif", KIND_FILE, ".profile.gif      "},
        Label_case{"File", "ship.gif", KIND_FILE, "ship          .gif"},
        Label_case{"LongExtensionKeepsThree", "ship.jpeg", KIND_FILE, "ship          .jpe"},
        Label_case{"BaseOf14Fits", "abcdefghijklmn.png", KIND_FILE, "abcdefghijklmn.png"},
        Label_case{"BaseOf18IsCut", "abcdefghijklmnopqr.png", KIND_FILE, "abcdefghijklm" + E + ".png"},
        Label_case{"NoDotKeepsTheLoneDot", "README", KIND_FILE, "README        .   "},
        Label_case{"LastDotSplits", "a.b.pcx", KIND_FILE, "a.b           .pcx"},
        // UTF-8 bytes are placed as they are: "é" takes two places.
        Label_case{"Utf8BytesKept", "caf\xC3\xA9.gif", KIND_FILE, "caf\xC3\xA9         .gif"}),
    Case_name());

// The filter is a list of extension patterns separated by semicolons, without dots; "*" stands for
// any name.
struct Filter_case {
    const char *name;
    std::string file;
    std::string filter;
    bool matches;
};

class Filters : public testing::TestWithParam<Filter_case> {};

TEST_P(Filters, MatchTheExtension) {
    const Filter_case &c = GetParam();
    EXPECT_EQ(Matches_filter(c.file, c.filter), c.matches);
}

// What follows the last dot is compared with each pattern at equal length, so "gifs" and "gi" both
// fail against "gif". A name without a dot has an empty extension: it fails "gif" but fits the
// empty pattern between the semicolons of "png;;bmp". The question mark needs a character to stand
// for, so "sc" does not fit "sc?".
INSTANTIATE_TEST_SUITE_P(Cases, Filters,
                         testing::Values(Filter_case{"StarTakesAll", "README", "*", true},
                                         Filter_case{"CaseIsIgnored", "SHIP.GIF", "gif", true},
                                         Filter_case{"LaterPattern", "a.iff", "lbm;iff", true},
                                         Filter_case{"QuestionMarkIsOneChar", "a.scq", "sc?", true},
                                         Filter_case{"QuestionMarkNeedsAChar", "a.sc", "sc?", false},
                                         Filter_case{"LengthMustBeEqual", "a.gifs", "gif", false},
                                         Filter_case{"ShorterExtension", "a.gi", "gif", false},
                                         Filter_case{"LastDotCounts", "a.gif.bak", "gif", false},
                                         Filter_case{"NoDotNoMatch", "gif", "gif", false},
                                         Filter_case{"NoDotEmptyPattern", "gif", "png;;bmp", true},
                                         Filter_case{"TrailingDotEmptyPattern", "a.", "png;", true},
                                         Filter_case{"HighBytesCompareExactly", "a.\xC3\xA9", "\xC3\xA9",
                                                     true}),
                         Case_name());

// Position is the index of the first visible item and offset the line of the selection below it, 0
// to 9; the selected item is their sum.
struct Move_case {
    const char *name;
    Selection_move move;
    int count, position, offset;
    int new_position, new_offset;
};

class Selection_moves : public testing::TestWithParam<Move_case> {};

TEST_P(Selection_moves, FollowTheirRule) {
    const Move_case &c = GetParam();
    // Move_selection changes both numbers in place, so the test works on copies of the constant
    // case.
    int p = c.position, o = c.offset;
    Move_selection(c.move, c.count, p, o);
    EXPECT_EQ(p, c.new_position);
    EXPECT_EQ(o, c.new_offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, Selection_moves,
                         testing::Values(Move_case{"DownInsideTheLines", MOVE_DOWN, 30, 0, 3, 0, 4},
                                         Move_case{"DownAtTheBottomScrolls", MOVE_DOWN, 30, 5, 9, 6, 9},
                                         Move_case{"DownAtTheEndStays", MOVE_DOWN, 30, 20, 9, 20, 9},
                                         Move_case{"DownInShortListStopsAtLast", MOVE_DOWN, 3, 0, 2, 0, 2},
                                         Move_case{"UpInsideTheLines", MOVE_UP, 30, 4, 3, 4, 2},
                                         Move_case{"UpAtTheTopScrolls", MOVE_UP, 30, 4, 0, 3, 0},
                                         Move_case{"UpAtTheStartStays", MOVE_UP, 30, 0, 0, 0, 0},
                                         Move_case{"PageDownToBottomLine", MOVE_PAGE_DOWN, 30, 0, 2, 0, 9},
                                         Move_case{"PageDownFromBottomLine", MOVE_PAGE_DOWN, 30, 0, 9, 9, 9},
                                         Move_case{"PageDownNearTheEnd", MOVE_PAGE_DOWN, 30, 15, 9, 20, 9},
                                         Move_case{"PageDownShortList", MOVE_PAGE_DOWN, 6, 0, 1, 0, 5},
                                         Move_case{"PageDownOnLastStays", MOVE_PAGE_DOWN, 6, 0, 5, 0, 5},
                                         Move_case{"WheelDownByThree", MOVE_WHEEL_DOWN, 30, 0, 9, 3, 9},
                                         Move_case{"PageUpToTopLine", MOVE_PAGE_UP, 30, 12, 5, 12, 0},
                                         Move_case{"PageUpFromTopLine", MOVE_PAGE_UP, 30, 12, 0, 3, 0},
                                         Move_case{"PageUpNotBelowZero", MOVE_PAGE_UP, 30, 4, 0, 0, 0},
                                         Move_case{"WheelUpByThree", MOVE_WHEEL_UP, 30, 12, 0, 9, 0},
                                         Move_case{"Home", MOVE_HOME, 30, 12, 6, 0, 0},
                                         Move_case{"End", MOVE_END, 30, 0, 0, 20, 9},
                                         Move_case{"EndOfThreeItems", MOVE_END, 3, 0, 0, 0, 2},
                                         Move_case{"EmptyListStaysAtZero", MOVE_END, 0, 0, 0, 0, 0}),
                         Case_name());

// The count is that of the list before the deletion.
struct Deletion_case {
    const char *name;
    int count, position, offset;
    int new_position, new_offset;
};

class Deletions : public testing::TestWithParam<Deletion_case> {};

// The selection after the list was read again without the deleted item.
TEST_P(Deletions, KeepTheSelectionOnANeighbour) {
    const Deletion_case &c = GetParam();
    int p = c.position, o = c.offset;
    // The order follows real use: the first call still sees the old count, the second the count of
    // the list read again, one shorter.
    Selection_after_deletion(c.count, p, o);
    Limit_selection(c.count - 1, p, o);
    EXPECT_EQ(p, c.new_position);
    EXPECT_EQ(o, c.new_offset);
    // The shorter list ends at index count - 2, so the selection must not point past it.
    EXPECT_LE(p + o, c.count - 2);
}

// Deleting item 24 of 25 selects 23, the new last one. Deleting item 18 at position 15 keeps index
// 18, now the following item, but as 14 + 4, because 24 items allow no position above 14. In the
// long list nothing moves and the next item slides under the selection.
INSTANTIATE_TEST_SUITE_P(Cases, Deletions,
                         testing::Values(Deletion_case{"LastOfTwentyFive", 25, 15, 9, 14, 9},
                                         Deletion_case{"LastOfShortList", 5, 0, 4, 0, 3},
                                         Deletion_case{"MiddleWhenScrolledToTheEnd", 25, 15, 3, 14, 4},
                                         Deletion_case{"MiddleOfLongList", 40, 10, 3, 10, 3},
                                         Deletion_case{"FirstOfShortList", 5, 0, 0, 0, 0}),
                         Case_name());

struct Limit_case {
    const char *name;
    int count, position, offset;
    int new_position, new_offset;
};

class Limits : public testing::TestWithParam<Limit_case> {};

// Covers a selection kept from a longer list: it must come back inside the current one with the
// window as full as it can be.
TEST_P(Limits, KeepTheSelectionInTheList) {
    const Limit_case &c = GetParam();
    int p = c.position, o = c.offset;
    Limit_selection(c.count, p, o);
    EXPECT_EQ(p, c.new_position);
    EXPECT_EQ(o, c.new_offset);
}

// For 12 items, 10 + 9 points at 19 and becomes 2 + 9, the last item. For 4 items, 6 + 2 becomes 0
// + 3. An empty list gives 0 and 0, not -1, so callers still have to check the item they fetch.
INSTANTIATE_TEST_SUITE_P(Cases, Limits,
                         testing::Values(Limit_case{"InsideUnchanged", 30, 5, 3, 5, 3},
                                         Limit_case{"PastTheEndComesBack", 12, 10, 9, 2, 9},
                                         Limit_case{"ShortListFromTheTop", 4, 6, 2, 0, 3},
                                         Limit_case{"EmptyListGivesZero", 0, 3, 4, 0, 0}),
                         Case_name());

// Sorts after adding, so a test may give its items in any order and still rely on the final
// indexes.
File_list list_of(const std::vector<std::pair<std::string, File_kind>> &items) {
    File_list list;
    for (const auto &[name, kind] : items)
        Add_file_item(list, name, kind);
    Order_file_list(list);
    return list;
}

// Goes through Item_at, which must return an item for each index below Count; the result is
// dereferenced without a check.
std::vector<std::string> names_of(const File_list &list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count; ++i)
        names.push_back(Item_at(list, i)->Full_name);
    return names;
}

TEST(File_list_order, DrivesThenDirectoriesThenFilesInByteOrder) {
    File_list list = list_of({{"b.gif", KIND_FILE},
                              {"zeta", KIND_DIRECTORY},
                              {"-old", KIND_DIRECTORY},
                              {"/mnt", KIND_DRIVE},
                              {"B.gif", KIND_FILE},
                              {"\xC3\xA9t\xC3\xA9.gif", KIND_FILE},
                              {"..", KIND_DIRECTORY},
                              {"a.gif", KIND_FILE}});
    // ".." leads the directories even before "-old", whose "-" sorts before "."; bytes above 127 last.
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"/mnt", "..", "-old", "zeta", "B.gif", "a.gif",
                                                        "b.gif", "\xC3\xA9t\xC3\xA9.gif"}));
    EXPECT_EQ(list.Count, 8);
    // Drives count as directories: /mnt, "..", -old and zeta make four.
    EXPECT_EQ(list.Directory_count, 4);
    EXPECT_EQ(list.File_count, 4);
    // An index equal to Count and a negative one both give null rather than the nearest item.
    EXPECT_EQ(Item_at(list, 8), nullptr);
    EXPECT_EQ(Item_at(list, -1), nullptr);
    Clear_file_list(list);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(Item_at(list, 0), nullptr);
}

// A directory of ordinary, hidden and linked entries, made anew for each test because googletest
// builds a new fixture object every time.
class Directory_reading : public testing::Test {
  protected:
    void SetUp() override {
        // Must come before a test changes the global settings, since TearDown copies this back.
        saved = Settings;
        for (const char *file :
             {"ship.gif", "ship.png", "Notes.txt", ".hidden.gif", "noext", "caf\xC3\xA9.GIF"})
            harness::Write_file(dir.path / file, "x");
        for (const char *sub : {"sub", ".git"})
            std::filesystem::create_directory(dir.path / sub);
        // Link targets are relative to the link's own directory. The working link is listed under
        // its own name, while the dangling one has nothing behind it and stays out of the lists.
        std::filesystem::create_symlink("ship.gif", dir.path / "link.gif");
        std::filesystem::create_symlink("missing.gif", dir.path / "dangling.gif");
        std::filesystem::create_directory_symlink("sub", dir.path / "sublink");
        // A pipe whose extension passes the GIF filter, yet it must not be listed: it is neither a
        // regular file nor a directory.
        mkfifo((dir.path / "pipe.gif").c_str(), 0600);
    }
    void TearDown() override { Settings = saved; }
    // Reads and sorts in one go. The order in which the system hands out directory entries is
    // unspecified, so unsorted names could not be compared.
    std::vector<std::string> read(byte format) {
        File_list list;
        Collect_directory_entries(list, format, dir.path.string());
        Order_file_list(list);
        return names_of(list);
    }
    harness::Temp_dir dir;
    T_Config saved;
};

// The filter applies to files alone, so directories and the link to one appear under either
// format. ".." stays although hidden directories are off. Capitals sort first in byte order, which
// puts Notes.txt before the lower-case names.
TEST_F(Directory_reading, ListsDirectoriesAndTheFilesTheFilterLetsThrough) {
    Settings.Show_hidden_files = 0;
    Settings.Show_hidden_directories = 0;
    EXPECT_EQ(read(FORMAT_GIF),
              (std::vector<std::string>{"..", "sub", "sublink", "caf\xC3\xA9.GIF", "link.gif", "ship.gif"}));
    EXPECT_EQ(read(FORMAT_ANY),
              (std::vector<std::string>{"..", "sub", "sublink", "Notes.txt", "caf\xC3\xA9.GIF", "link.gif",
                                        "noext", "ship.gif", "ship.png"}));
}

TEST_F(Directory_reading, ShowsHiddenNamesOnlyWhenAsked) {
    // Both switches are turned on with -1; .git and .hidden.gif then join the lists, each within
    // its own group.
    Settings.Show_hidden_files = -1;
    Settings.Show_hidden_directories = -1;
    EXPECT_EQ(read(FORMAT_GIF), (std::vector<std::string>{"..", ".git", "sub", "sublink", ".hidden.gif",
                                                          "caf\xC3\xA9.GIF", "link.gif", "ship.gif"}));
}

TEST_F(Directory_reading, CountsAndLabelsTheItems) {
    File_list list;
    Collect_directory_entries(list, FORMAT_PNG, dir.path.string());
    Order_file_list(list);
    // "..", sub and sublink make three, which needs hidden directories to be off; this test leaves
    // the settings as it finds them. With .git shown there would be four, and index 3 would no
    // longer be the file.
    EXPECT_EQ(list.Directory_count, 3);
    EXPECT_EQ(list.File_count, 1);
    EXPECT_EQ(label_text(Item_at(list, 3)->Label), "ship          .png");
    EXPECT_EQ(Item_at(list, 3)->Kind, KIND_FILE);
}

TEST(Directory_reading_failure, AnUnreadableDirectoryStillOffersTheWayOut) {
    File_list list;
    // The old item must be gone afterwards: collecting empties the list before it reads, even when
    // the reading fails.
    Add_file_item(list, "stale", KIND_FILE);
    Collect_directory_entries(list, FORMAT_ANY, "/nonexistent/for/sure");
    ASSERT_EQ(names_of(list), std::vector<std::string>{".."});
    EXPECT_EQ(list.Directory_count, 1);
    // A selection left over from a longer list has to land on the lone "..", at index 0.
    int p = 3, o = 7;
    Limit_selection(list.Count, p, o);
    EXPECT_EQ(p + o, 0);
}

TEST(Mount_points, SkipsPseudoFileSystemsAndTheRoots) {
    harness::Temp_dir dir;
    // In a mount table a blank inside a path is written as the octal escape \040, so the stick's
    // path must come back with a real blank. Besides the pseudo file systems, /, /home and the
    // network mount are left out. The two others keep the order of the table.
    harness::Write_file(dir.path / "mounts", "/dev/sda1 / ext4 rw 0 0\n"
                                             "proc /proc proc rw 0 0\n"
                                             "tmpfs /run tmpfs rw 0 0\n"
                                             "/dev/sda2 /home ext4 rw 0 0\n"
                                             "/dev/sdb1 /media/my\\040stick vfat rw 0 0\n"
                                             "server:/x /net nfs rw 0 0\n"
                                             "/dev/sdc1 /mnt/data ext4 rw 0 0\n");
    File_list list;
    EXPECT_TRUE(Add_mount_points_from(list, (dir.path / "mounts").c_str()));
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"/media/my stick", "/mnt/data"}));
    EXPECT_EQ(Item_at(list, 0)->Kind, KIND_DRIVE);
    // False means the table could not be opened, which differs from a table that adds nothing.
    EXPECT_FALSE(Add_mount_points_from(list, (dir.path / "none").c_str()));
}

TEST(Mount_points, StartWithTheRootAndHome) {
    const char *home = std::getenv("HOME");
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    std::string saved = home ? home : "";
    setenv("HOME", "/tmp/somewhere", 1);
    File_list list;
    Collect_mount_points(list);
    // HOME is put back before the assertions, since a failing ASSERT leaves the test at once and
    // later tests would see the false value. A variable that was unset is unset again, not left
    // empty.
    if (home)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    // A lower bound, because the mounts of the machine running the test may follow these two.
    ASSERT_GE(list.Count, 2);
    EXPECT_EQ(Item_at(list, 0)->Full_name, "/");
    EXPECT_EQ(Item_at(list, 1)->Full_name, "/tmp/somewhere");
    EXPECT_EQ(list.Directory_count, list.Count);
}

TEST(Name_into_view, PrefersTheExactNameThenTheLastOneIgnoringCase) {
    File_list list;
    Add_file_item(list, "..", KIND_DIRECTORY);
    // Sorted, f10 stands at index 2, so each of these names has the index of its number less 8:
    // f20 is 12 and f37 is 29.
    for (int i = 0; i < 30; ++i)
        Add_file_item(list, "f" + std::to_string(10 + i) + ".gif", KIND_FILE);
    Add_file_item(list, "SHIP.gif", KIND_FILE);
    Add_file_item(list, "ship.GIF", KIND_FILE);
    Add_file_item(list, "ship.gif", KIND_FILE);
    Order_file_list(list); // .., SHIP.gif, f10 ... f39, ship.GIF, ship.gif: 34 items
    struct Case {
        const char *name;
        int position, offset;
    };
    for (const Case &c :
         {Case{"ship.gif", 24, 9}, Case{"ship.GIF", 24, 8}, Case{"Ship.Gif", 24, 9}, Case{"f20.gif", 8, 4},
          Case{"f12.gif", 0, 4}, Case{"nothing", 0, 0}, Case{"f36.gif", 24, 4}, Case{"f37.gif", 24, 5}}) {
        SCOPED_TRACE(c.name);
        // Starts from impossible values, so a call that left them unset would fail, even for the
        // name that is not found.
        int p = -1, o = -1;
        Bring_name_into_view(list, c.name, p, o);
        EXPECT_EQ(p, c.position);
        EXPECT_EQ(o, c.offset);
    }
}

TEST(Quick_search, FindsTheLongestPrefixAmongTheAllowedKinds) {
    File_list list = list_of({{"..", KIND_DIRECTORY},
                              {"abc_dir", KIND_DIRECTORY},
                              {"ABd.gif", KIND_FILE},
                              {"aBcd.gif", KIND_FILE},
                              {"abce.gif", KIND_FILE},
                              {"/media", KIND_DRIVE}});
    // Order: /media, .., abc_dir, ABd.gif, aBcd.gif, abce.gif
    struct Case {
        const char *text;
        // 0 searches everything, 1 files and 2 directories; drives do not count as directories
        // here, so "/m" with 2 finds nothing.
        byte which;
        int index;
    };
    // Case is ignored and the first of equal matches wins: "abc" among files stops at aBcd.gif,
    // index 4, before abce.gif. The fourth letter of "abcE" moves it on to 5. Without a match the
    // result is -1.
    for (const Case &c : {Case{"abc", 1, 4}, Case{"abc", 0, 2}, Case{"abc", 2, 2}, Case{"abd", 0, 3},
                          Case{"abcE", 1, 5}, Case{"/m", 0, 0}, Case{"/m", 2, -1}, Case{"xyz", 0, -1}}) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.which));
        EXPECT_EQ(Best_prefix_match(list, c.text, c.which), c.index);
    }
}

TEST(Directory_line, ShortensLongPathsAtASlash) {
    struct Case {
        std::string path, shown;
    };
    const std::string long_tail(40, 'x');
    // The line holds 37 characters: three from the start, three dots and a tail. In the second
    // case the tail starts at /holidays and makes 33; starting at /pictures would make 42. The
    // third has no later slash to start at, so the tail is cut inside the name, 6 + 30 characters.
    for (const Case &c :
         {Case{"/home/user/pictures", "/home/user/pictures"},
          Case{"/home/user/pictures/holidays/2025/summer/beach", "/ho.../holidays/2025/summer/beach"},
          Case{"/a/" + long_tail, "/a/..." + long_tail.substr(10)}}) {
        SCOPED_TRACE(c.path);
        const std::string shown = Shortened_directory(c.path);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), 37u);
    }
}

TEST(Bookmark_labels, TakeTheLastComponentInEightCharacters) {
    struct Case {
        std::string directory, label;
    };
    // Eight characters fit; a longer name keeps seven and the ellipsis. A path that ends in a
    // slash has no last component, so the path itself is used and cut by the same rule.
    for (const Case &c :
         {Case{"/home/user/pictures", "pictures"}, Case{"/home/user/holidays2025", "holiday" + E},
          Case{"/", "/"}, Case{"/srv/", "/srv/"}, Case{"/home/user/", "/home/u" + E},
          Case{"plain", "plain"}}) {
        SCOPED_TRACE(c.directory);
        EXPECT_EQ(Bookmark_label_of(c.directory), c.label);
    }
    // Renaming starts from the label without its ellipsis, so the mark does not become part of the
    // new name.
    EXPECT_EQ(Label_for_rename("holiday" + E), "holiday");
    EXPECT_EQ(Label_for_rename("pics"), "pics");
}

TEST(Typed_names, GetTheFiltersExtensionAndNameTheirFormat) {
    // The wildcard extension is appended as it stands, and "ship.sc?" must then be recognised as
    // the same format below. A name that already has a dot is left alone, even if its extension is
    // unknown.
    EXPECT_EQ(Name_with_default_extension("ship", FORMAT_SCX), "ship.sc?");
    EXPECT_EQ(Name_with_default_extension("ship", FORMAT_ALL), "ship.pkm");
    EXPECT_EQ(Name_with_default_extension("ship", FORMAT_GIF), "ship.gif");
    EXPECT_EQ(Name_with_default_extension("ship.x", FORMAT_GIF), "ship.x");
    struct Case {
        const char *name;
        byte filter, format;
    };
    // A known extension overrides the filter, and an unknown or absent one falls back to it.
    // ship.scr would also fit "sc?" but has to name FORMAT_CPC, so the order or exactness of the
    // lookup matters. ship.jpg keeps the filter's format.
    for (const Case &c : {Case{"ship.png", FORMAT_GIF, FORMAT_PNG}, Case{"ship.PCX", FORMAT_GIF, FORMAT_PCX},
                          Case{"ship.iff", FORMAT_GIF, FORMAT_LBM}, Case{"ship.scq", FORMAT_GIF, FORMAT_SCX},
                          Case{"ship.scr", FORMAT_GIF, FORMAT_CPC}, Case{"ship.jpg", FORMAT_PNG, FORMAT_PNG},
                          Case{"ship.txt", FORMAT_BMP, FORMAT_BMP}, Case{"ship", FORMAT_BMP, FORMAT_BMP},
                          Case{"ship.sc?", FORMAT_SCX, FORMAT_SCX}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format_named_by_extension(c.name, c.filter), c.format);
    }
}

} // namespace
