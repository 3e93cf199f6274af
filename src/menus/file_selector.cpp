/*
 * Runs the modal window in which a file is picked to load or a name is given to save.
 * Button_Load_or_Save builds a Selector_window, Open lays out the controls and reads the starting
 * directory, and Run handles events until a file is confirmed or the window is left. Handlers that
 * want to finish set pending_confirm, and Run then calls Confirm, which either enters a directory
 * or fills the caller's File_selection. The list, the deletions and the previews work with names
 * relative to the process's working directory, so chdir comes before the list is read. Position,
 * filter and directory live in Main_selector and survive the closing.
 */
#include "menus/file_selector.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/help.h"
#include "engine/window_colors.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "files/preview.h"
#include "input/input.h"
#include "input/keys.h"
#include "input/shortcuts.h"
#include "menus/menu_button.h"
#include "menus/window_entries.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "shell/errors.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "ui/boxes.h"
#include "ui/readline.h"

Selector_state Main_selector;
Selector_state Spare_selector;
File_list Selector_list;

namespace {

// The numbers follow the order in which Open adds the controls, and Run matches them against
// Window_event's result. A control added in the middle of Open needs its entry at the same place
// here. The four bookmarks take 10 to 13, so nothing may follow them without starting at 14.
enum Selector_control : int {
    CONTROL_CONFIRM = 1,
    CONTROL_CANCEL,
    CONTROL_DELETE,
    CONTROL_LIST,
    CONTROL_SCROLLER,
    CONTROL_FORMAT,
    CONTROL_COMMENT,
    CONTROL_NAME,
    CONTROL_DRIVES,
    CONTROL_BOOKMARK_1,
};

constexpr word KEY_DRIVES = 323;
constexpr int LIST_X = 9, LIST_Y = 95, LIST_WIDTH = 144;
constexpr int NAME_CHARS = 27, QUICK_SEARCH_LENGTH = 50, DIRECTORY_CHARS = 37;
constexpr int BOOKMARK_LABEL_LENGTH = 8;
constexpr int TICK_MS = 55;
// Values of the bookmark menu items, returned through Window_click_value. A negative value there
// is a plain click, not an item.
enum Bookmark_choice : word { BOOKMARK_SET, BOOKMARK_RENAME, BOOKMARK_CLEAR };
enum Preview_state : byte { PREVIEW_WAITING, PREVIEW_DUE, PREVIEW_SHOWN };

// Falls back to the root when getcwd fails, for instance because the path does not fit the buffer.
std::string Current_directory() {
    std::array<char, MAX_PATH_LENGTH> buffer{};
    if (!getcwd(buffer.data(), buffer.size())) return "/";
    return buffer.data();
}

// The directory just left when going up: the last component of the current one.
std::string Last_component(const std::string &directory) {
    // "/home/pics" gives "pics", the root "/" gives an empty string, and a text without a slash
    // comes back whole.
    const std::size_t slash = directory.rfind('/');
    return slash == std::string::npos ? directory : directory.substr(slash + 1);
}

// Even bookmarks stand in the left column at 127, odd ones in the right at 216; with Bookmark_y, 0
// to 3 fill two rows at 18 and 30.
word Bookmark_x(int i) {
    return static_cast<word>(127 + 89 * (i % 2));
}
word Bookmark_y(int i) {
    return static_cast<word>(18 + 12 * (i / 2));
}

// The working state of one opening of the window. The control pointers are null until Open has
// run, and those used later are tested first because drawing can happen without them.
struct Selector_window {
    bool load;
    File_selection &selection;
    // A reference to the global, not a copy: what is changed here is where the next opening
    // starts. Exchange_selector_states swaps the contents, so the reference itself stays valid.
    Selector_state &state = Main_selector;
    File_list &list = Selector_list;
    std::array<char, 256> name{}; // the selected name, picked or typed
    // Decides what Confirm does with the name: KIND_FILE ends the dialog, any other kind is
    // entered as a directory.
    File_kind name_kind = KIND_FILE;
    // Letters typed so far for the search by prefix; a click, a move or a failed match starts it
    // afresh.
    std::string quick_search;
    bool preview_requested = true;
    Preview_state preview = PREVIEW_WAITING;
    Uint32 preview_start = 0;
    // Edit_comment writes straight into the caller's buffer, so the old text is copied here for a
    // cancel.
    std::string comment_on_entry;
    Hit_zone *comment_field = nullptr;
    Hit_zone *name_field = nullptr;
    Slider *scroller = nullptr;
    Choice_button *format_list = nullptr;
    std::array<Choice_button *, 4> bookmarks{};

    Selector_window(bool loading, File_selection &chosen) : load(loading), selection(chosen) {
        if (selection.Comment) comment_on_entry = selection.Comment;
    }

    bool saving() const { return !load; }
    int selected() const { return state.Position + state.Offset; }
    // A comment needs all three: a save, a buffer from the caller and a format that can hold one.
    bool comments_shown() const { return saving() && selection.Comment && Find_format(state.Format).Comment; }

    const char *Title() const {
        const bool brush = selection.Kind == CONTEXT_BRUSH;
        if (load) return brush ? "Load brush" : "Load picture";
        return brush ? "Save brush" : "Save picture";
    }

    // The text must not point into name itself, since that is wiped before the copy. Text beyond
    // 255 characters is cut, which leaves the closing zero in place.
    void Set_name(std::string_view text, File_kind kind) {
        name.fill(0);
        std::copy_n(text.begin(), std::min(text.size(), name.size() - 1), name.begin());
        name_kind = kind;
    }

    // The selected item's name in the name field; true when it changed.
    bool Take_selected_name() {
        const File_item *item = Item_at(list, selected());
        // With nothing selected the name stays as it was, and counts as unchanged.
        if (!item) return false;
        const bool changed = item->Full_name != name.data();
        Set_name(item->Full_name, item->Kind);
        return changed;
    }

    void Draw_list() {
        Cursor_hidden_scope hidden;
        // The whole area is blackened first, so the lines below a short list stay empty when the
        // loop stops at the first missing item.
        Rect_in_window(LIST_X, LIST_Y, LIST_WIDTH, 8 * VISIBLE_LINES, Gui_black);
        for (int line = 0; line < VISIBLE_LINES; ++line) {
            const File_item *item = Item_at(list, state.Position + line);
            if (!item) break;
            const bool file = item->Kind == KIND_FILE;
            const bool lit = line == state.Offset;
            // Files are one shade brighter than directories and drives, both on the selected line
            // and off it.
            const byte fore = lit ? (file ? Gui_white : Gui_light) : (file ? Gui_light : Gui_dark);
            Print_in_window_limited(LIST_X, static_cast<word>(LIST_Y + 8 * line), item->Label.data(),
                                    LABEL_LENGTH, fore, lit ? Gui_dark : Gui_black);
        }
        Update_window_rect(LIST_X, LIST_Y, LIST_WIDTH, 8 * VISIBLE_LINES);
        if (scroller) {
            // The slider counts in a word, so a longer list is capped at 65535. Count and position
            // are set before the thumb is computed from them.
            scroller->element_count = static_cast<word>(std::min(list.Count, 0xFFFF));
            scroller->position = static_cast<word>(state.Position);
            Compute_slider_thumb(*scroller);
            Draw_slider(*scroller);
        }
    }

    void Draw_name() {
        Cursor_hidden_scope hidden;
        Rect_in_window(82, 48, 8 * NAME_CHARS, 8, Gui_light);
        Print_in_window_limited(82, 48, name.data(), NAME_CHARS, Gui_black, Gui_light);
    }

    void Draw_directory() {
        Cursor_hidden_scope hidden;
        Rect_in_window(10, 84, 8 * DIRECTORY_CHARS, 8, Gui_light);
        Print_in_window_limited(10, 84, Shortened_directory(state.Directory).c_str(), DIRECTORY_CHARS,
                                Gui_black, Gui_light);
    }

    void Draw_comment() {
        if (comments_shown())
            Show_preview_comment(selection.Comment);
        else
            Show_preview_comment("");
    }

    void Draw_format_label() {
        if (format_list)
            Show_choice_label(*format_list, std::string(Find_format(state.Format).Label).c_str());
    }

    void Draw_all() {
        Draw_list();
        Draw_name();
        Draw_directory();
    }

    // No path is passed: the entries come from the working directory, so a chdir must already have
    // been made. Positions are valid only after the ordering.
    void Read_list() {
        Collect_directory_entries(list, state.Format);
        Order_file_list(list);
    }

    // After a filter change, a deletion or on opening.
    void Reload() {
        Read_list();
        // The new list may be shorter than the old one, so the selection is brought back inside it
        // before anything is drawn.
        Limit_selection(list.Count, state.Position, state.Offset);
        Draw_all();
    }

    // Loads nothing by itself: the next Preview_pass sees the flag and restarts the delay, so
    // quick moves through the list do not load every file passed.
    void Request_preview() { preview_requested = true; }

    void Draw_bookmark(int i) {
        Choice_button *b = bookmarks[i];
        if (!b) return;
        const bool defined = !Settings.Bookmark_directory[i].empty();
        // The menu is rebuilt at each drawing because its items depend on whether the bookmark is
        // defined: an empty one offers just "Set".
        Clear_choice_items(*b);
        Add_choice_item(*b, BOOKMARK_SET, "Set");
        if (defined) {
            Add_choice_item(*b, BOOKMARK_RENAME, "Rename");
            Add_choice_item(*b, BOOKMARK_CLEAR, "Clear");
        }
        // A defined bookmark is entered with a plain click; its menu is on the right button.
        b->active_buttons = defined ? 2 : 3;
        Cursor_hidden_scope hidden;
        Rect_in_window(static_cast<word>(b->x + 13), static_cast<word>(b->y + 2), 8 * BOOKMARK_LABEL_LENGTH,
                       8, Gui_light);
        const char *label = defined ? Settings.Bookmark_label[i].data() : "--------";
        Print_in_window_limited(static_cast<word>(b->x + 13), static_cast<word>(b->y + 2), label,
                                BOOKMARK_LABEL_LENGTH, Gui_black, Gui_light);
    }

    // The order matters in the second half: the format is settled before the list is read, since
    // it filters it, and the directory is entered before that too. The name comes last because
    // finding it needs the list.
    void Open() {
        Draw_frame_sunken(6, 44, 299, 37);
        Draw_frame_sunken(181, 93, 124, 84);
        Draw_frame_sunken(6, 93, 148, 84);
        struct Text {
            word x, y;
            const char *text;
        };
        constexpr std::array<Text, 7> texts{{{70, 18, "Format"},
                                             {9, 70, "Txt:"},
                                             {9, 47, "Filename"},
                                             {9, 59, "Image:"},
                                             {101, 59, "Size:"},
                                             {228, 59, "("},
                                             {292, 59, ")"}}};
        for (const Text &t : texts)
            Print_in_window(t.x, t.y, t.text, Gui_dark, Gui_light);

        Add_push_button(198, 180, 51, 14, load ? "Load" : "Save", 0, true, SDLK_RETURN);
        Add_push_button(253, 180, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(7, 180, 51, 14, "Delete", 0, true, SDLK_DELETE);
        Add_hit_zone(LIST_X, LIST_Y, LIST_WIDTH, 8 * VISIBLE_LINES);
        scroller = Add_slider(160, 94, 82, 0, VISIBLE_LINES, 0);
        format_list = Add_choice_button(68, 28, 52, 11, 52, "", 1, 0, 3, 0);
        if (format_list)
            for (const Image_format &f : Format_table) {
                // Loading offers the formats with a loader and the two general filters; saving
                // offers only formats that can be written, since a filter is no format to write.
                const bool listed = load
                                        ? (f.Load || f.Identifier == FORMAT_ALL || f.Identifier == FORMAT_ANY)
                                        : f.Save != nullptr;
                if (listed) Add_choice_item(*format_list, f.Identifier, f.Label.data());
            }
        comment_field = Add_text_field(43, 68, COMMENT_LENGTH);
        name_field = Add_text_field(80, 46, NAME_CHARS);
        // The button gets no caption of its own; its two lines of text are printed over it
        // afterwards.
        Add_push_button(7, 18, 53, 23, "", 0, true, KEY_DRIVES);
        Print_in_window(10, 22, "Select", Gui_black, Gui_light);
        Print_in_window(14, 30, "drive", Gui_black, Gui_light);
        for (int i = 0; i < 4; ++i) {
            // One pixel short of the grid in each direction, so that neighbours do not look joined.
            bookmarks[i] = Add_choice_button(Bookmark_x(i), Bookmark_y(i), 87, 10, 56, "", 0, 0, 3, 0);
            Show_drive_icon(static_cast<word>(Bookmark_x(i) + 3), static_cast<word>(Bookmark_y(i) + 2), 5);
            Draw_bookmark(i);
        }

        if (saving()) {
            // A general filter left from a load cannot name the format of a save, so the picture's
            // own format replaces it. The position belonged to the old filter's list and goes back
            // to the top.
            if (state.Format == FORMAT_ALL || state.Format == FORMAT_ANY) {
                state.Format = selection.Format;
                state.Position = state.Offset = 0;
            }
            // GIF steps in when the format has no writer, or when Find_format answered with an
            // entry other than the one asked for.
            if (!Find_format(state.Format).Save || Find_format(state.Format).Identifier != state.Format) {
                state.Format = FORMAT_GIF;
                state.Position = state.Offset = 0;
            }
        }
        Draw_format_label();
        Draw_comment();

        // A save starts beside the picture's own file, a load where the selector was last left.
        const std::string &start = saving() ? selection.Directory : state.Directory;
        if (!start.empty() && chdir(start.c_str()) != 0) {
            // The remembered directory is gone: the selector opens where the program is.
        }
        // Read back from the system rather than copied from start, so it is right whether or not
        // the chdir worked.
        state.Directory = Current_directory();
        Reload();
        if (saving()) {
            Set_name(selection.File_name, KIND_FILE);
            // Reload has already drawn the list at the remembered position, so it is drawn again
            // once the picture's own name has been brought into view.
            Bring_name_into_view(list, name.data(), state.Position, state.Offset);
            Draw_list();
        } else {
            Take_selected_name();
        }
        Draw_name();
        Request_preview();
        Update_window_area();
        Display_cursor();
    }

    void Enter_directory(const std::string &target) {
        const std::string left = Last_component(state.Directory);
        // Going up from "/home/pics" selects "pics", the directory just left; going anywhere else
        // selects "..", so that confirming again leads back.
        const std::string highlight = target == ".." ? left : "..";
        // A failed chdir returns before the list, name or position is touched, so the window still
        // shows the directory it is in.
        if (chdir(target.c_str()) != 0) {
            REPORT_ERROR(E_FLASH);
            return;
        }
        state.Directory = Current_directory();
        Read_list();
        Bring_name_into_view(list, highlight, state.Position, state.Offset);
        const std::string kept = name.data();
        const File_kind kept_kind = name_kind;
        // Saving keeps the name to save under; loading shows the item now selected.
        if (saving() && kept_kind == KIND_FILE)
            Set_name(kept, KIND_FILE);
        else
            Take_selected_name();
        Draw_all();
        Request_preview();
    }

    // Whether the name is a directory, as the mode sees it.
    void Decide_kind() {
        // A drive keeps its kind, as it was picked from the mount points and is entered like a
        // directory.
        if (name_kind == KIND_DRIVE) return;
        const bool directory = Is_directory(name.data());
        // When loading, a name that does not exist counts as a directory: Confirm then tries to
        // enter it, reports the error and keeps the window open. When saving, such a name is
        // simply a new file.
        name_kind = (directory || (load && !Path_exists(name.data()))) ? KIND_DIRECTORY : KIND_FILE;
    }

    // True when the dialog ends with the file.
    bool Confirm() {
        // An empty name is ignored and the window stays open.
        if (name[0] == '\0') return false;
        if (name_kind != KIND_FILE) {
            Enter_directory(name.data());
            return false;
        }
        // From here the caller's selection is filled. For a load, a filter up to FORMAT_ANY names
        // no single format, so the format the caller passed in is kept.
        selection.Directory = state.Directory;
        selection.File_name = name.data();
        if (saving())
            selection.Format = state.Format;
        else if (state.Format > FORMAT_ANY && Find_format(state.Format).Load)
            selection.Format = state.Format;
        return true;
    }

    void Delete_selected() {
        const File_item *item = Item_at(list, selected());
        // Refuses every name that begins with a dot, which covers ".." and hidden files, as well
        // as drives.
        if (!item || item->Full_name.starts_with('.') || item->Kind == KIND_DRIVE) return;
        // The list keeps its directories in front, so an index below Directory_count is one.
        const bool directory = selected() < list.Directory_count;
        if (!Confirmation_box(directory ? "Remove directory ?" : "Delete file ?")) return;
        // rmdir removes only empty directories; a full one fails and ends in the error below. The
        // item belongs to the list and must not be used once Reload has refilled it.
        const int removed = directory ? rmdir(item->Full_name.c_str()) : std::remove(item->Full_name.c_str());
        if (removed != 0) {
            REPORT_ERROR(E_FLASH);
        } else {
            // Works from the count before the deletion, so it has to come before Reload, which
            // reads the shorter list.
            Selection_after_deletion(list.Count, state.Position, state.Offset);
            Reload();
            Take_selected_name();
            Draw_name();
            Request_preview();
        }
        // The other page's selector may remember a line of this same directory that has since
        // moved, so it goes back to the top.
        if (state.Directory == Spare_selector.Directory && &state != &Spare_selector)
            Spare_selector.Position = Spare_selector.Offset = 0;
    }

    void Click_list() {
        int line = (Pointer_window_y() - LIST_Y) / 8;
        line = std::clamp(line, 0, std::max(0, list.Count - 1 - state.Position));
        quick_search.clear();
        bool confirmed = false;
        // The first click on a line selects it, a click on the line already selected confirms it.
        if (line == state.Offset) {
            if (const File_item *item = Item_at(list, selected())) {
                // For a directory or drive the field is filled again, as it may hold other text by
                // now. For a file the field is left alone, so a name typed there is the one
                // confirmed.
                if (item->Kind != KIND_FILE) Set_name(item->Full_name, item->Kind);
                confirmed = true;
            }
        } else {
            state.Offset = line;
            Take_selected_name();
            Draw_list();
            Draw_name();
        }
        Request_preview();
        // Without the wait, the button still held down would come back as a second click on the
        // same line and confirm it.
        Wait_buttons_released();
        pending_confirm = confirmed;
    }

    void Scrolled() {
        state.Position = scroller ? scroller->position : state.Position;
        Limit_selection(list.Count, state.Position, state.Offset);
        Take_selected_name();
        Draw_list();
        Draw_name();
        Request_preview();
    }

    void Choose_format(int format) {
        // Negative means the button was clicked without choosing an item.
        if (format < 0) return;
        state.Format = static_cast<byte>(format);
        state.Position = state.Offset = 0;
        Reload();
        // Loading follows the new list's first item; saving keeps the name in the field. Reload
        // drew the old name, hence the drawing that follows.
        if (load) Take_selected_name();
        Draw_name();
        Draw_format_label();
        Draw_comment();
        Request_preview();
    }

    void Edit_comment() {
        if (!comments_shown()) return;
        Cursor_hidden_scope hidden;
        // Edits the caller's buffer in place, so it must have room for COMMENT_LENGTH characters
        // and the closing zero.
        Edit_line(45, 70, selection.Comment, COMMENT_LENGTH, INPUT_TEXT);
    }

    void Edit_name() {
        const std::array<char, 256> before = name;
        bool accepted;
        {
            Cursor_hidden_scope hidden;
            accepted = Edit_line(82, 48, name.data(), NAME_CHARS, INPUT_FILE_NAME);
        }
        if (!accepted) {
            // A right click emptied the field when the edit began: the name it showed comes back.
            name = before;
            Draw_name();
            return;
        }
        // A name without a dot gets the format's extension, unless it is an existing directory,
        // which must keep its name to be entered.
        if (!std::strchr(name.data(), '.') && !Is_directory(name.data()))
            Set_name(Name_with_default_extension(name.data(), state.Format), KIND_FILE);
        // Cleared first because Decide_kind leaves KIND_DRIVE untouched: a drive selected earlier
        // would otherwise make the typed name a drive too.
        name_kind = KIND_FILE;
        Decide_kind();
        if (saving() && name_kind == KIND_FILE) {
            // A typed extension of a format that can be written means that format.
            const byte named = Format_named_by_extension(name.data(), state.Format);
            if (named != state.Format) {
                state.Format = named;
                Draw_format_label();
            }
        }
        Draw_name();
        // A quit during the editing must not end in a chosen file; Run returns false at its next
        // pass.
        if (!Quit_requested) pending_confirm = true;
    }

    void Drives() {
        // The mount points replace the entries in the list, but the working directory does not
        // change until one of them is confirmed.
        state.Position = state.Offset = 0;
        Collect_mount_points(list);
        Order_file_list(list);
        Take_selected_name();
        Draw_all();
        Request_preview();
    }

    void Bookmark(int i, int choice) {
        std::string &directory = Settings.Bookmark_directory[i];
        std::array<char, 9> &label = Settings.Bookmark_label[i];
        if (choice < 0) {
            // A plain click on an undefined bookmark does nothing; on a defined one it enters the
            // directory through the same path as a typed name.
            if (directory.empty()) return;
            Set_name(directory, KIND_DIRECTORY);
            pending_confirm = true;
            return;
        }
        if (choice == BOOKMARK_SET) {
            directory = state.Directory;
            label.fill(0);
            const std::string text = Bookmark_label_of(directory);
            // The label has nine bytes: at most eight characters are copied and the last byte
            // stays zero.
            std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 8), label.begin());
        } else if (choice == BOOKMARK_RENAME && !directory.empty()) {
            // The editing works on a copy, so that a refused edit leaves the label as it was;
            // Draw_bookmark then restores it on screen.
            std::array<char, 9> edited{};
            const std::string text = Label_for_rename(label.data());
            std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 8), edited.begin());
            Cursor_hidden_scope hidden;
            if (Edit_line(static_cast<word>(Bookmark_x(i) + 13), static_cast<word>(Bookmark_y(i) + 2),
                          edited.data(), BOOKMARK_LABEL_LENGTH, INPUT_TEXT))
                label = edited;
        } else if (choice == BOOKMARK_CLEAR && !directory.empty()) {
            if (!Confirmation_box("Erase bookmark ?")) return;
            directory.clear();
            label.fill(0);
        }
        Draw_bookmark(i);
    }

    void Move(Selection_move move) {
        Move_selection(move, list.Count, state.Position, state.Offset);
        quick_search.clear();
        // A move that ends on the same name leaves the preview already shown in place.
        if (Take_selected_name()) Request_preview();
        Draw_list();
        Draw_name();
    }

    void Quick_search(char c) {
        // Letters beyond the limit are dropped, while the search so far stays.
        if (quick_search.size() >= QUICK_SEARCH_LENGTH) return;
        quick_search += c;
        const int found = Best_prefix_match(list, quick_search, Settings.Find_file_fast);
        // After "p" and "i" the search is for "pi". When nothing begins that way the selection
        // stays and the next letter starts a new search.
        if (found < 0) {
            quick_search.clear();
            return;
        }
        Bring_name_into_view(list, list.Items[static_cast<std::size_t>(found)].Full_name, state.Position,
                             state.Offset);
        if (Take_selected_name()) Request_preview();
        Draw_list();
        Draw_name();
    }

    // True when the key ends the window without a file.
    bool Key_pressed() {
        struct Key_move {
            word key;
            Selection_move move;
        };
        constexpr std::array<Key_move, 8> moves{{{SDLK_DOWN, MOVE_DOWN},
                                                 {SDLK_UP, MOVE_UP},
                                                 {SDLK_PAGEDOWN, MOVE_PAGE_DOWN},
                                                 {SDLK_PAGEUP, MOVE_PAGE_UP},
                                                 {KEY_WHEEL_DOWN, MOVE_WHEEL_DOWN},
                                                 {KEY_WHEEL_UP, MOVE_WHEEL_UP},
                                                 {SDLK_HOME, MOVE_HOME},
                                                 {SDLK_END, MOVE_END}}};
        // The order of the tests is the priority: cancel, help and the opening command come before
        // the list keys, and plain letters are left for the search.
        if (Is_cancel_key(Key)) return true;
        if (saving() ? Open_help_key(BUTTON_SAVE, "SAVING A PICTURE")
                     : Open_help_key(BUTTON_LOAD, "FILE SELECTOR"))
            return false;
        // It closes the window once it was let go: held from the opening, it only repeats.
        if (selection.Command && Is_shortcut(Key, selection.Command)) return command_released;
        // Goes up only when the list starts with "..", so it has no effect where there is no
        // parent entry.
        if (Key == SDLK_BACKSPACE) {
            const File_item *first = Item_at(list, 0);
            if (first && first->Full_name == "..") {
                Set_name("..", KIND_DIRECTORY);
                pending_confirm = true;
            }
            return false;
        }
        for (const Key_move &m : moves)
            if (Key == m.key) {
                Move(m.move);
                return false;
            }
        // Printable characters count only without Ctrl, Alt or Meta, so that a shortcut does not
        // type into the search.
        if (Key_ANSI >= 32 && Key_ANSI <= 254 && (Key & (KEY_CTRL | KEY_ALT | KEY_META)) == 0)
            Quick_search(static_cast<char>(Key_ANSI));
        return false;
    }

    // Called once per event pass. A request clears an old preview and restarts the clock; a later
    // pass loads the file when the delay has run out and the selection has stayed.
    void Preview_pass() {
        const Uint32 now = Input_clock.now();
        if (preview_requested) {
            preview_requested = false;
            if (preview == PREVIEW_SHOWN) {
                Clear_preview_fields();
                Draw_comment();
            }
            preview = PREVIEW_WAITING;
            preview_start = now;
            return;
        }
        // Preview_delay counts steps of 55 ms: a delay of 5 means that more than 275 ms must pass,
        // and a negative one counts as 0. The unsigned subtraction stays right when the clock
        // wraps round.
        if (preview != PREVIEW_WAITING ||
            now - preview_start <= static_cast<Uint32>(std::max(0, Settings.Preview_delay)) * TICK_MS)
            return;
        // Marked before the tests below, so that a directory or an empty list is looked at once
        // and not again at every pass.
        preview = PREVIEW_SHOWN;
        const File_item *item = Item_at(list, selected());
        if (!item || selected() < list.Directory_count) return;
        Cursor_hidden_scope hidden;
        Transfer_context context;
        const std::string file = item->Full_name;
        Setup_preview_context(&context, file.c_str(), state.Directory.c_str());
        context.Selector_filter = state.Format;
        Load_image(&context);
        // Nothing returns between setup and here, so the context is released whatever the loading
        // gave.
        Release_context(&context);
        Update_window_rect(PREVIEW_X, PREVIEW_Y, PREVIEW_WIDTH, PREVIEW_HEIGHT);
    }

    // Set by the handlers instead of calling Confirm themselves, so that the event is finished
    // before the directory changes or the window ends.
    bool pending_confirm = false;
    // Once true it stays true: after the first release, the opening shortcut closes the window.
    bool command_released = false;

    // The key of the command that opened the window may still be down and repeating.
    bool Command_key_down() const {
        const Shortcut_keys *keys = Binding_keys(selection.Command);
        if (!selection.Command || !keys) return false;
        int count = 0;
        const Uint8 *down = SDL_GetKeyState(&count);
        for (word key : {keys->key, keys->second}) {
            const int sym = key & KEY_CODE_MASK;
            // The state table is indexed by key code, so keys flagged as scancodes are passed over
            // and count as not held. The test against count keeps the index inside the table.
            if (key != 0 && !(key & KEY_SCANCODE) && sym < count && down[sym]) return true;
        }
        return false;
    }

    // 1 a file was chosen, 0 cancelled.
    bool Run() {
        for (;;) {
            const int clicked = Window_event();
            if (Quit_requested) return false;
            // Checked before the keys are handled, so a fresh press of the shortcut is told apart
            // from the repeats of the one that opened the window.
            if (!command_released && !Command_key_down()) command_released = true;
            if (clicked > 0) quick_search.clear();
            switch (clicked) {
            case CONTROL_CONFIRM:
                // The field may hold a name whose kind has to be checked on disk, so it is decided
                // again before Confirm relies on it.
                Decide_kind();
                pending_confirm = true;
                break;
            case CONTROL_CANCEL:
                return false;
            case CONTROL_DELETE:
                Delete_selected();
                break;
            case CONTROL_LIST:
                Click_list();
                break;
            case CONTROL_SCROLLER:
                Scrolled();
                break;
            case CONTROL_FORMAT:
                Choose_format(Window_click_value);
                break;
            case CONTROL_COMMENT:
                Edit_comment();
                break;
            case CONTROL_NAME:
                Edit_name();
                break;
            case CONTROL_DRIVES:
                Drives();
                break;
            default:
                if (clicked >= CONTROL_BOOKMARK_1 && clicked < CONTROL_BOOKMARK_1 + 4)
                    Bookmark(clicked - CONTROL_BOOKMARK_1, Window_click_value);
                else if (clicked == 0 && Key != 0 && Key_pressed())
                    return false;
            }
            // The key is used up here; left standing, it would be handled again at the next pass.
            Key = 0;
            if (pending_confirm) {
                // Cleared before Confirm, which may enter a directory and return false; the loop
                // then goes on without confirming the new selection.
                pending_confirm = false;
                if (Confirm()) return true;
            }
            // Comes after the confirmation, so no preview is loaded for a file that was just
            // chosen.
            Preview_pass();
        }
    }
};

// The main picture's Load and Save buttons.
bool Select_picture_file(bool saving, std::string &directory, std::string &file_name, byte &format) {
    File_selection selection;
    selection.Kind = CONTEXT_PICTURE;
    selection.Directory = directory;
    selection.File_name = file_name;
    selection.Format = format;
    // Without a buffer the window shows and edits no comment, which is what a load needs.
    selection.Comment = saving ? Current_comment : nullptr;
    selection.Command = saving ? Bind_left(BUTTON_SAVE) : Bind_left(BUTTON_LOAD);
    // The caller's directory, name and format are written only after a choice; a cancel leaves all
    // three alone.
    if (!Button_Load_or_Save(!saving, selection)) return false;
    directory = selection.Directory;
    file_name = selection.File_name;
    format = selection.Format;
    return true;
}

// The page hook found at initialisation, kept so that the exchange here extends it instead of
// replacing it.
void (*Exchange_picture_state_before)() = nullptr;

void Exchange_selector_states() {
    std::swap(Main_selector, Spare_selector);
    if (Exchange_picture_state_before) Exchange_picture_state_before();
}

} // namespace

bool Button_Load_or_Save(bool load, File_selection &selection) {
    Selector_window selector(load, selection);
    // The background colour is put back at the end whether a file was chosen or not.
    const byte back_on_entry = Back_color;
    bool chosen = false;
    {
        Window_scope window(310, 200, selector.Title());
        // When the window cannot open, the function goes on to the clean-up and returns false.
        if (window) {
            selector.Open();
            chosen = selector.Run();
            // A preview showed the file's colours; the picture's come back before the window goes.
            Cursor_hidden_scope hidden;
            Apply_current_palette();
            Remap_interface_colors();
        }
    }
    Back_color = back_on_entry;
    // The key that closed the window must not reach the menu behind it.
    Key = 0;
    Clear_file_list(Selector_list);
    // Any way out without a file undoes the edits to the comment. The size passed is the one the
    // caller's buffer must have.
    if (!chosen && selection.Comment)
        std::snprintf(selection.Comment, COMMENT_LENGTH + 1, "%s", selector.comment_on_entry.c_str());
    return chosen;
}

void Init_file_selector(const std::string &start_directory) {
    Main_selector = Spare_selector = Selector_state{};
    Main_selector.Directory = Spare_selector.Directory = start_directory;
    Button_windows.Select_file = Select_picture_file;
    // A second initialisation must not store this file's own function as the earlier hook, or the
    // exchange would call itself without end.
    if (Page_hooks.Exchange_picture_state != Exchange_selector_states) {
        Exchange_picture_state_before = Page_hooks.Exchange_picture_state;
        Page_hooks.Exchange_picture_state = Exchange_selector_states;
    }
}
