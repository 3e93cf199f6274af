// The list of a file chooser: the entries of a directory or the mount points, in display order, with
// their labels, and the rules that move the selection through ten visible lines.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/types.h"

enum File_kind : byte { KIND_FILE = 0, KIND_DIRECTORY = 1, KIND_DRIVE = 2 };

constexpr int LABEL_LENGTH = 18;
constexpr char ELLIPSIS_CHAR = '\x85';
constexpr int VISIBLE_LINES = 10;

using Item_label = std::array<char, LABEL_LENGTH + 1>;

struct File_item {
    Item_label Label{};
    std::string Full_name; // for drives the mount point's path
    File_kind Kind = KIND_FILE;
};

// Directories and drives come first, so items 0 ... Directory_count - 1 are those.
struct File_list {
    int Count = 0;
    int File_count = 0;
    int Directory_count = 0;
    std::vector<File_item> Items;
};

Item_label Make_item_label(std::string_view name, File_kind kind);
// `filter` is a format's ";"-separated extension list; "?" matches any one character.
bool Matches_filter(std::string_view name, std::string_view filter);

void Clear_file_list(File_list &list);
void Add_file_item(File_list &list, std::string_view name, File_kind kind);
// The entries of `directory` whose kind or extension the format's filter lets through; ".." is always
// there, even when the directory cannot be read.
void Collect_directory_entries(File_list &list, byte format, const std::string &directory = ".");
// "/", $HOME and the mounted file systems worth browsing.
void Collect_mount_points(File_list &list);
// The mount points listed in a mount table file; false when it cannot be read.
bool Add_mount_points_from(File_list &list, const char *table);
// Drives, then directories (".." first), then files, each in byte order of the name.
void Order_file_list(File_list &list);
// Null outside the list.
const File_item *Item_at(const File_list &list, int index);

// The selection is the item at Position + Offset; Offset is its line among the visible ten.
enum Selection_move : byte {
    MOVE_DOWN,
    MOVE_UP,
    MOVE_PAGE_DOWN,
    MOVE_PAGE_UP,
    MOVE_WHEEL_DOWN,
    MOVE_WHEEL_UP,
    MOVE_HOME,
    MOVE_END
};
void Move_selection(Selection_move move, int count, int &position, int &offset);
// Keeps the selection inside a list of `count` items after it was rebuilt.
void Limit_selection(int count, int &position, int &offset);
// Where the selection goes once the selected item was removed from a list of `count` items.
void Selection_after_deletion(int count, int &position, int &offset);
// Shows the item named `name` (exactly, else the last one equal ignoring case, else the first item).
void Bring_name_into_view(const File_list &list, std::string_view name, int &position, int &offset);
// The item sharing the longest case-insensitive prefix with `text`, or -1. `which`: 0 every item, 1
// files only, 2 directories only.
int Best_prefix_match(const File_list &list, std::string_view text, byte which);

// The current directory shown in 37 characters at most.
std::string Shortened_directory(std::string_view path);
// A bookmark's label: the directory's last component in 8 characters.
std::string Bookmark_label_of(std::string_view directory);
// The label as it is edited: without the ellipsis that marked it cut.
std::string Label_for_rename(std::string_view label);
// A typed name without a dot gets the filter's default extension (".pkm" when it has none).
std::string Name_with_default_extension(std::string_view name, byte format);
// The writable format whose extensions include the name's, preferring `format`; `format` when none.
byte Format_named_by_extension(std::string_view name, byte format);
