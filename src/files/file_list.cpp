/*
 * Builds and orders the list of a file chooser, moves the selection through it and derives labels,
 * file names and formats from names. A list is filled from a directory or from the mount tables;
 * both leave the entries in the order found, so Order_file_list must run before code relies on
 * directories and drives coming first. The counts are derived from Items by count_kinds, which has
 * to follow a change to the items. The selection functions keep no state of their own: they
 * rewrite the caller's position and offset, whose sum is the index of the selected item.
 */
#include "files/file_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "files/loadsave.h"
#include "shell/settings.h"

namespace {

constexpr std::string_view PARENT = "..";

// Folds ASCII letters only and ignores the locale, so bytes of accented or multi-byte characters
// compare as they are.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The name in a field of `width`, its last place an ellipsis when it does not fit in `width - 1`.
void fill_field(char *field, std::string_view name, std::size_t width, std::size_t cut_above) {
    // Directories pass 17 for a width of 18, so a name of 18 characters is already cut; the base
    // name of a file passes 14 for 14 and may fill its field. A shorter name leaves the rest
    // untouched, so the caller must have put spaces there.
    if (name.size() > cut_above) {
        std::copy_n(name.begin(), width - 1, field);
        field[width - 1] = ELLIPSIS_CHAR;
        return;
    }
    std::copy(name.begin(), name.end(), field);
}

// Each "?" stands for exactly one character, so the lengths must agree: "sc?" matches "SC2" but
// not "sc".
bool pattern_matches(std::string_view pattern, std::string_view extension) {
    if (pattern.size() != extension.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && lower(pattern[i]) != lower(extension[i])) return false;
    return true;
}

void count_kinds(File_list &list) {
    list.Count = static_cast<int>(list.Items.size());
    // Drives count as directories here, since both stand ahead of the files.
    list.Directory_count = static_cast<int>(std::count_if(
        list.Items.begin(), list.Items.end(), [](const File_item &i) { return i.Kind != KIND_FILE; }));
    list.File_count = list.Count - list.Directory_count;
}

struct Dir_closer {
    void operator()(DIR *d) const { closedir(d); }
};
// A table opened with setmntent has to be closed with endmntent; unique_ptr skips the call when
// the open failed.
struct Mount_table_closer {
    void operator()(FILE *f) const { endmntent(f); }
};

// File systems that hold nothing a user would browse for pictures.
constexpr std::array<std::string_view, 14> Skipped_file_systems{{"autofs", "none", "proc", "subfs", "sysfs",
                                                                 "usbfs", "devpts", "tmpfs", "kernfs",
                                                                 "ignore", "devfs", "fdesc", "nfs", "volfs"}};

} // namespace

Item_label Make_item_label(std::string_view name, File_kind kind) {
    // The array has one place more than the label and starts zeroed, so the text stays terminated
    // after 18 columns are filled. The parent text is exactly 18 characters long and must not
    // grow.
    Item_label label{};
    std::fill_n(label.begin(), LABEL_LENGTH, ' ');
    if (name == PARENT) {
        std::string_view parent = "<-PARENT DIRECTORY";
        std::copy(parent.begin(), parent.end(), label.begin());
        return label;
    }
    // A leading dot is no extension separator here: splitting ".profile" would leave an empty base
    // name, so such files use the whole width as directories do.
    if (kind != KIND_FILE || name.starts_with('.')) {
        fill_field(label.data(), name, LABEL_LENGTH, LABEL_LENGTH - 1);
        return label;
    }
    // Columns 0 to 13 hold the base name, 14 the dot and 15 to 17 the extension's first three
    // characters. "picture.jpeg" shows "picture" padded to 14, then ".jpe"; a name without a dot
    // still gets the one in column 14.
    label[14] = '.';
    const std::size_t dot = name.rfind('.');
    fill_field(label.data(), name.substr(0, dot), 14, 14);
    if (dot != std::string_view::npos) {
        std::string_view extension = name.substr(dot + 1, 3);
        std::copy(extension.begin(), extension.end(), label.begin() + 15);
    }
    return label;
}

// Tries the patterns from left to right against what follows the last dot, so "a.tar.gz" is tested
// as "gz". A name without a dot matches only "*" or an empty pattern, such as the one after the
// last ";" in "gif;".
bool Matches_filter(std::string_view name, std::string_view filter) {
    const std::size_t dot = name.rfind('.');
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(filter.find(';', start), filter.size());
        std::string_view pattern = filter.substr(start, end - start);
        if (pattern == "*") return true;
        if (dot == std::string_view::npos ? pattern.empty() : pattern_matches(pattern, name.substr(dot + 1)))
            return true;
        if (end >= filter.size()) return false;
        start = end + 1;
    }
}

void Clear_file_list(File_list &list) {
    list.Items.clear();
    count_kinds(list);
}

// Copies the name, so the caller's buffer may be reused afterwards. The new item goes to the end;
// nothing is sorted here.
void Add_file_item(File_list &list, std::string_view name, File_kind kind) {
    File_item item;
    item.Label = Make_item_label(name, kind);
    item.Full_name = name;
    item.Kind = kind;
    list.Items.push_back(std::move(item));
    count_kinds(list);
}

void Collect_directory_entries(File_list &list, byte format, const std::string &directory) {
    list.Items.clear();
    // The filter applies to files alone; directories are listed whatever their names, subject to
    // the hidden setting.
    const std::string_view filter = Find_format(format).Extensions;
    bool parent_seen = false;
    // A null handle skips the loop, which leaves a list holding just the parent entry.
    std::unique_ptr<DIR, Dir_closer> dir(opendir(directory.c_str()));
    while (dir) {
        const dirent *entry = readdir(dir.get());
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name == ".") continue;
        bool is_directory = entry->d_type == DT_DIR, is_file = entry->d_type == DT_REG;
        // Links and file systems that do not tell the type are asked; a dangling link is neither.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            // Flags of 0 make fstatat follow a link, so a link to a directory is listed as a
            // directory. The name is resolved relative to the open directory, not the process's
            // current one.
            if (fstatat(dirfd(dir.get()), entry->d_name, &st, 0) != 0) continue;
            is_directory = S_ISDIR(st.st_mode);
            is_file = S_ISREG(st.st_mode);
        }
        const bool hidden = name.starts_with('.');
        if (is_directory) {
            // The parent entry begins with a dot too, so it is recognised before the hidden test
            // could drop it.
            if (name == PARENT) {
                parent_seen = true;
            } else if (hidden && !Settings.Show_hidden_directories) {
                continue;
            }
            list.Items.push_back({Make_item_label(name, KIND_DIRECTORY), std::string(name), KIND_DIRECTORY});
        } else if (is_file && !(hidden && !Settings.Show_hidden_files) && Matches_filter(name, filter)) {
            list.Items.push_back({Make_item_label(name, KIND_FILE), std::string(name), KIND_FILE});
        }
    }
    // The way out stays, so the list is never empty and the selection always has an item.
    if (!parent_seen)
        list.Items.push_back({Make_item_label(PARENT, KIND_DIRECTORY), std::string(PARENT), KIND_DIRECTORY});
    // Items were appended directly, so the counts are made once here instead of once per entry.
    count_kinds(list);
}

bool Add_mount_points_from(File_list &list, const char *table) {
    std::unique_ptr<FILE, Mount_table_closer> mounts(setmntent(table, "r"));
    if (!mounts) return false;
    // getmntent reuses its storage on the next call; the path survives because Add_file_item
    // copies it into the item.
    while (const mntent *m = getmntent(mounts.get())) {
        const std::string_view type = m->mnt_type, path = m->mnt_dir;
        if (std::find(Skipped_file_systems.begin(), Skipped_file_systems.end(), type) !=
            Skipped_file_systems.end())
            continue;
        // Collect_mount_points has already added "/" itself, so listing it again would double it.
        if (path == "/" || path == "/home") continue;
        Add_file_item(list, path, KIND_DRIVE);
    }
    return true;
}

void Collect_mount_points(File_list &list) {
    Clear_file_list(list);
    Add_file_item(list, "/", KIND_DRIVE);
    if (const char *home = std::getenv("HOME")) Add_file_item(list, home, KIND_DRIVE);
    // Containers and some systems have no /etc/mtab; the kernel's own table is always there.
    if (!Add_mount_points_from(list, "/proc/self/mounts")) Add_mount_points_from(list, "/etc/mtab");
}

void Order_file_list(File_list &list) {
    std::sort(list.Items.begin(), list.Items.end(), [](const File_item &a, const File_item &b) {
        // The larger kind value sorts first: drives (2), directories (1), files (0). Renumbering
        // File_kind would change the display order.
        if (a.Kind != b.Kind) return a.Kind > b.Kind;
        // ".." heads the directories even before names that begin with a space, "-" or "!".
        if (a.Kind == KIND_DIRECTORY && (a.Full_name == PARENT) != (b.Full_name == PARENT))
            return a.Full_name == PARENT;
        return a.Full_name < b.Full_name; // char_traits compares as unsigned bytes
    });
    count_kinds(list);
}

const File_item *Item_at(const File_list &list, int index) {
    if (index < 0 || index >= static_cast<int>(list.Items.size())) return nullptr;
    return &list.Items[static_cast<std::size_t>(index)];
}

// Expects a valid window on entry: offset from 0 to 9, and position either 0 or at most count -
// 10. After the list has changed, Limit_selection restores this. An empty list resets both values
// to 0.
void Move_selection(Selection_move move, int count, int &position, int &offset) {
    const int n = count, last = VISIBLE_LINES - 1;
    if (n <= 0) {
        position = offset = 0;
        return;
    }
    int &p = position, &o = offset;
    switch (move) {
    case MOVE_DOWN:
        // The selection walks down the visible lines first; only from the bottom line does the
        // window scroll. The test against n stops it at the last item of a list shorter than the
        // window.
        if (o < last && o + 1 < n)
            ++o;
        else if (p + VISIBLE_LINES < n)
            ++p;
        break;
    case MOVE_UP:
        if (o > 0)
            --o;
        else if (p > 0)
            --p;
        break;
    case MOVE_PAGE_DOWN:
    case MOVE_WHEEL_DOWN: {
        const int k = move == MOVE_PAGE_DOWN ? 9 : 3;
        if (p + o >= n - 1) break;
        // The first press only takes the selection to the bottom line, or to the last item of a
        // short list; the window moves from the next press on.
        if (o < last) {
            if (n < VISIBLE_LINES) {
                p = 0;
                o = n - 1;
            } else {
                o = last;
            }
        } else {
            // For a page, n > p + 18 means that ten lines still fit after a move of 9; otherwise
            // the window goes to the end. With 30 items and the bottom line selected, position
            // runs 0, 9, 18, 20, and the old bottom item becomes the top line on each full page.
            p = n > p + 2 * last ? p + k : n - VISIBLE_LINES;
        }
        break;
    }
    case MOVE_PAGE_UP:
    case MOVE_WHEEL_UP: {
        const int k = move == MOVE_PAGE_UP ? 9 : 3;
        if (p + o <= 0) break;
        // Mirrors the way down: first to the top line, then the window moves, stopping at 0.
        if (o > 0)
            o = 0;
        else
            p = std::max(0, p - k);
        break;
    }
    case MOVE_HOME:
        p = o = 0;
        break;
    case MOVE_END:
        if (n < VISIBLE_LINES) {
            p = 0;
            o = n - 1;
        } else {
            p = n - VISIBLE_LINES;
            o = last;
        }
        break;
    }
}

// Keeps the selected index where possible and fits the window around it. With 12 items left,
// position 8 and offset 7 select 15, which becomes 11; position drops to 2 and offset becomes 9.
// An empty list gives 0 and 0.
void Limit_selection(int count, int &position, int &offset) {
    const int selected = std::clamp(position + offset, 0, std::max(0, count - 1));
    position = std::clamp(position, 0, std::max(0, count - VISIBLE_LINES));
    // Matters when the offset came in negative: the window then starts at the selected item, so
    // the new offset is not below 0.
    position = std::min(position, selected);
    offset = selected - position;
}

// The count is the one before the removal. Away from the end nothing changes, because the next
// item slides into the selected place.
void Selection_after_deletion(int count, int &position, int &offset) {
    // The last item was removed, so the selection goes to the one before it, by scrolling if the
    // window can still move up.
    if (position + offset == count - 1) {
        if (position > 0)
            --position;
        else if (offset > 0)
            --offset;
    } else if (position > 0 && position + VISIBLE_LINES == count) {
        --position;
        ++offset;
    }
}

void Bring_name_into_view(const File_list &list, std::string_view name, int &position, int &offset) {
    // An exact match ends the search, while a match ignoring case is overwritten by later ones.
    // Starting folded at 0 provides the fallback to the first item.
    int index = -1, folded = 0;
    for (int i = 0; i < list.Count && index < 0; ++i) {
        const std::string &full = list.Items[static_cast<std::size_t>(i)].Full_name;
        if (full == name)
            index = i;
        else if (same_ignoring_case(full, name))
            folded = i;
    }
    if (index < 0) index = folded;
    const int n = list.Count;
    // Away from both ends the item lands on the fifth line: of 20 items, index 12 gives position 8
    // and offset 4. From index 15 on the window stays at 10 and the offset grows instead.
    if (index <= 4 || n <= VISIBLE_LINES) {
        position = 0;
        offset = index;
    } else if (index < n - 5) {
        position = index - 4;
        offset = 4;
    } else {
        position = n - VISIBLE_LINES;
        offset = index - position;
    }
}

// Drives are considered only when which is 0. Empty text, or text whose first character matches
// nothing, gives -1.
int Best_prefix_match(const File_list &list, std::string_view text, byte which) {
    int best = -1;
    std::size_t best_length = 0;
    for (int i = 0; i < list.Count; ++i) {
        const File_item &item = list.Items[static_cast<std::size_t>(i)];
        const bool allowed = which == 0 || (which == 1 && item.Kind == KIND_FILE) ||
                             (which == 2 && item.Kind == KIND_DIRECTORY);
        if (!allowed) continue;
        std::size_t length = 0;
        while (length < text.size() && length < item.Full_name.size() &&
               lower(text[length]) == lower(item.Full_name[length]))
            ++length;
        // The strict comparison keeps the earliest of equally good items, so the result depends on
        // the list's order.
        if (length > best_length) {
            best = i;
            best_length = length;
        }
    }
    return best;
}

std::string Shortened_directory(std::string_view path) {
    // 37 characters fill the line between the window's left edge and its right one.
    if (path.size() < 38) return std::string(path);
    std::size_t from = std::string_view::npos;
    // Takes the first slash that leaves at most 31 characters including itself; with the first
    // three characters and the dots that makes 37. For a path of 50 characters the slash must be
    // at index 19 or later.
    for (std::size_t i = 3; i < path.size(); ++i)
        if (path[i] == '/' && path.size() - i - 1 < 31) {
            from = i;
            break;
        }
    // A last component too long for the line shows its end.
    if (from == std::string_view::npos) from = path.size() - 30;
    return std::string(path.substr(0, 3)) + "..." + std::string(path.substr(from));
}

std::string Bookmark_label_of(std::string_view directory) {
    std::string_view label = directory;
    const std::size_t slash = directory.rfind('/');
    // A slash at the very end has no component after it, so "/" keeps its own text as the label.
    if (slash != std::string_view::npos && slash + 1 < directory.size()) label = directory.substr(slash + 1);
    if (label.size() <= 8) return std::string(label);
    return std::string(label.substr(0, 7)) + ELLIPSIS_CHAR;
}

std::string Label_for_rename(std::string_view label) {
    // Removes the mark only; the characters cut off earlier are not restored.
    if (label.ends_with(ELLIPSIS_CHAR)) label.remove_suffix(1);
    return std::string(label);
}

std::string Name_with_default_extension(std::string_view name, byte format) {
    // Any dot counts, even a leading or final one, so ".picture" and "picture." are returned
    // unchanged.
    if (name.find('.') != std::string_view::npos) return std::string(name);
    std::string_view extension = Find_format(format).Default_extension;
    return std::string(name) + "." + std::string(extension.empty() ? "pkm" : extension);
}

byte Format_named_by_extension(std::string_view name, byte format) {
    if (name.find('.') == std::string_view::npos) return format;
    const Image_format &current = Find_format(format);
    // The identifier is compared so that an entry Find_format returned for another format is not
    // mistaken for the requested one. Testing this format first keeps the choice when several
    // share an extension.
    if (current.Identifier == format && current.Save && Matches_filter(name, current.Extensions))
        return format;
    // Among the other writable formats the first match in the table wins, so the table's order
    // decides shared extensions.
    for (const Image_format &f : Format_table)
        if (f.Save && Matches_filter(name, f.Extensions)) return f.Identifier;
    return format;
}
