/*
 * Carries out saving and loading for the picture and the brush. The picture commands take
 * directory, name and format from the current page of the main history, with or without a trip
 * through the file selector, and hand them to Save_picture_to or Load_picture_from. Those two do
 * the file work and bring the page state or the screen up to date. The brush commands fill a
 * File_selection from Brush_state instead and store the chosen place back there.
 */
#include "menus/file_commands.h"

#include <cstdio>

#include "brush/brush_state.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/view.h"
#include "files/load_picture.h"
#include "files/loadsave.h"
#include "input/shortcuts.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "menus/file_selector.h"
#include "menus/menu_windows.h"
#include "menus/window_entries.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "shell/errors.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "tools/paintbrush.h"
#include "tools/paintbrush_state.h"
#include "ui/boxes.h"

namespace {

// The old file moves aside to its BAK name; false (with the flash) when that cannot be done.
bool Keep_backup_copy(const std::string &directory, const std::string &file_name) {
    std::string target = Join_path(file_name, directory);
    std::string backup = Join_path(Backup_name_of(file_name), directory);
    // A file that already ends in .BAK is its own backup name. Going on would delete it as the old
    // backup and then find nothing to rename.
    if (backup == target) return true;
    // The old backup goes first because rename does not replace an existing file on every
    // platform.
    if (Path_exists(backup) && std::remove(backup.c_str()) != 0) {
        REPORT_ERROR(E_FLASH);
        return false;
    }
    if (std::rename(target.c_str(), backup.c_str()) != 0) {
        REPORT_ERROR(E_FLASH);
        return false;
    }
    return true;
}

bool Format_keeps_whole_picture(byte format) {
    const Image_format &f = Find_format(format);
    // An entry with another identifier means that the lookup did not find this format, and that
    // counts as not keeping the picture.
    if (f.Identifier != format || f.Palette_only) return false;
    // A format without layers is enough for a single-layer page; with three layers the same format
    // gives false.
    return f.Layers || Main_history.current->layer_count == 1;
}

// Returns a copy, so the text stays valid while a save or load rewrites the page's own fields.
std::string Page_directory() {
    return std::string(Bounded_text(Main_history.current->directory));
}

std::string Page_file_name() {
    return std::string(Bounded_text(Main_history.current->file_name));
}

// The brush's own file, starting beside the picture.
File_selection Brush_selection(word command) {
    File_selection selection;
    selection.Kind = CONTEXT_BRUSH;
    // Only the directory falls back to the picture's; name and format come from the brush state
    // even when they are empty.
    selection.Directory = Brush_state.Directory.empty() ? Page_directory() : Brush_state.Directory;
    selection.File_name = Brush_state.File_name;
    selection.Format = Brush_state.Format;
    selection.Command = command;
    return selection;
}

} // namespace

// Only the last extension is replaced: "A.B.GIF" gives "A.B.BAK", and "PIC" without a dot gives
// "PIC.BAK".
std::string Backup_name_of(const std::string &file_name) {
    std::size_t dot = file_name.rfind('.');
    return (dot == std::string::npos ? file_name : file_name.substr(0, dot)) + ".BAK";
}

// The order matters: question, then backup, then writing. A refusal or a failed backup returns
// before the new file is written.
bool Save_picture_to(const std::string &directory, const std::string &file_name, byte format) {
    std::string path = Join_path(file_name, directory);
    bool exists = Path_exists(path);
    if (exists && !Confirmation_box("Erase old file ?")) return false;
    if (exists && Settings.Backup && !Keep_backup_copy(directory, file_name)) return false;
    if (Save_picture(directory, file_name, format) != 0) return false;
    // The page takes the new name and loses its modified mark only if the file holds all of it.
    // Three layers saved to a flat format still return true, but the page stays modified under its
    // old name.
    if (Format_keeps_whole_picture(format)) {
        Picture_page *page = Main_history.current;
        Copy_bounded(page->directory, directory);
        Copy_bounded(page->file_name, file_name);
        page->format = format;
        Current_format = format;
        Picture_modified = 0;
        Cursor_hidden_scope hidden;
        Display_file_name();
    }
    return true;
}

// Asks before overwriting just as "Save as" does, since the check sits in Save_picture_to.
bool Save_picture_to_current_name() {
    return Save_picture_to(Page_directory(), Page_file_name(), Main_history.current->format);
}

bool Load_picture_from(const std::string &directory, const std::string &file_name, byte format) {
    const signed char status = Load_picture(directory, file_name, format);
    // Status 2 ends the magnifier just as 0 does, yet only 0 is reported as success. The redisplay
    // below runs for every status.
    if ((status == 0 || status == 2) && Magnifier_on) Unselect_button(BUTTON_MAGNIFIER);
    Redisplay_picture();
    return status == 0;
}

void Button_Save_as() {
    Release_button_at_end release(BUTTON_SAVE);
    if (!Button_windows.Select_file) return;
    // The selector edits these local copies, so cancelling leaves the page's own name and format
    // as they were.
    std::string directory = Page_directory(), file_name = Page_file_name();
    byte format = Main_history.current->format;
    if (!Button_windows.Select_file(true, directory, file_name, format)) return;
    Save_picture_to(directory, file_name, format);
}

void Button_Autosave() {
    Release_button_at_end release(BUTTON_SAVE);
    Save_picture_to_current_name();
}

void Button_Load() {
    Release_button_at_end release(BUTTON_LOAD);
    if (!Button_windows.Select_file) return;
    std::string directory = Page_directory(), file_name = Page_file_name();
    byte format = Main_history.current->format;
    if (!Button_windows.Select_file(false, directory, file_name, format)) return;
    // Asked only after a file has been chosen, and only if there are changes to lose.
    if (Picture_modified && !Confirmation_box("Discard unsaved changes?")) return;
    Load_picture_from(directory, file_name, format);
}

void Button_Reload() {
    Release_button_at_end release(BUTTON_LOAD);
    if (Picture_modified && !Confirmation_box("Discard unsaved changes ?")) return;
    Load_picture_from(Page_directory(), Page_file_name(), Main_history.current->format);
}

void Button_Save_brush() {
    File_selection selection = Brush_selection(SPECIAL_SAVE_BRUSH);
    // The flag here is true for loading, the opposite of Select_file, where true means saving.
    if (!Button_Load_or_Save(false, selection)) return;
    // Remembered before the overwrite question, so a refusal still leaves the next selection at
    // this place. The format is kept only after a successful save.
    Brush_state.Directory = selection.Directory;
    Brush_state.File_name = selection.File_name;
    if (Path_exists(Join_path(selection.File_name, selection.Directory)) &&
        !Confirmation_box("Erase old file ?"))
        return;
    if (Save_brush(selection.Directory, selection.File_name, selection.Format) == 0)
        Brush_state.Format = selection.Format;
}

void Button_Load_brush() {
    File_selection selection = Brush_selection(SPECIAL_LOAD_BRUSH);
    if (!Button_Load_or_Save(true, selection)) return;
    Brush_state.Directory = selection.Directory;
    Brush_state.File_name = selection.File_name;
    // The brush's colours land in this local palette first; the picture's palette changes only if
    // the user agrees below.
    T_Palette palette{};
    const signed char status =
        Load_brush(selection.Directory, selection.File_name, selection.Format, palette);
    if (status == 3) {
        // No memory for the loaded size: a one-pixel brush is always there to paint with.
        if (Realloc_brush(1, 1) == 0) Brush_state.Pixels[0] = Fore_color;
        return;
    }
    if (status != 0) return;
    {
        // The inner block ends before the question, so the cursor is no longer hidden when the box
        // appears.
        Cursor_hidden_scope hidden;
        Set_paintbrush_shape(SHAPE_COLOR_BRUSH);
    }
    if (!Confirmation_box("Use the palette of the brush?")) return;
    // The working palette and the page's own copy are set together so that they agree when the
    // picture is redisplayed.
    Current_palette = palette;
    Main_history.current->palette = palette;
    Redisplay_picture();
}
