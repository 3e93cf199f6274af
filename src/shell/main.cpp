#include "shell/main.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "brush/brush_state.h"
#include "config/saveini.h"
#include "drawing/effect_switches.h"
#include "drawing/pixel_effects.h"
#include "drawing/smear.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/gui_palette.h"
#include "engine/help.h"
#include "engine/help_texts.h"
#include "engine/main_handler.h"
#include "engine/mode_change.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "files/load_picture.h"
#include "files/safety_backups.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/commands.h"
#include "menus/file_selector.h"
#include "menus/menu_windows.h"
#include "menus/special_shortcuts.h"
#include "menus/text_window.h"
#include "menus/window_entries.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font.h"
#include "screen/font_list.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/alloc.h"
#include "shell/cmdline.h"
#include "shell/config_file.h"
#include "shell/errors.h"
#include "shell/settings.h"
#include "shell/signals.h"
#include "shell/window_icon.h"
#include "tools/brush_container.h"
#include "tools/tool_operations.h"
#include "ui/boxes.h"

namespace {

Command_line_picture Main_picture_argument;
Command_line_picture Spare_picture_argument;

// A picture named on the command line goes into the main page as one undo step; one that cannot be read
// leaves the blank page, unchanged.
constexpr const char *Backups_disabled_message = "Safety backups (every minute) are\ndisabled because Tessel "
                                                 "is running\nfrom a read-only device, or other\n"
                                                 "instances are running.";
constexpr const char *Images_recovered_message =
    "Tessel has recovered images from\nlast session, before a crash or\nshutdown. Browse the history using\n"
    "the Undo/Redo button, and when\nyou find a state that you want to\nsave, use the 'Save as' button to\n"
    "save the image.\nSome backups can be present in\nthe spare page too.\n";

void Load_command_line_picture(const Command_line_picture &picture) {
    Load_picture(picture.directory, picture.file_name, Current_format);
}

} // namespace

bool Init_program(int argc, char *argv[]) {
    // Main_history and Spare_history start empty; Init_pages fills them once the screen size is known.
    // The pages keep the start directory in a fixed field: one that does not fit is refused.
    if (!Compute_program_directories(argc > 0 ? argv[0] : nullptr) || !Read_initial_directory() ||
        Initial_directory.size() >= sizeof(Picture_page{}.directory))
        REPORT_ERROR(E_START_DIR_MISSING);
    // The pages take Initial_directory, their names, format and layers in Init_pages; the views start
    // unscrolled without the magnifier; the safety-backup letters start as 'a' (main) and 'b' (spare).
    Init_file_selector(Initial_directory);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) < 0) {
        std::printf("Couldn't initialize SDL.\n");
        return false;
    }
    SDL_JoystickOpen(0); // stays open; no joystick event is processed
    SDL_EnableKeyRepeat(250, 32);
    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption("Tessel", "Tessel");
    Set_window_icon(Data_directory + "tess.gif");
    // Our own fonts first, then the outline fonts the system has.
    Add_fonts_of_folder(Data_directory + "fonts");
    Add_system_fonts();
    Button_windows.Text = Text_window;

    Build_video_modes();
    Pixel_ratio = 0;
    Quit_requested = false;
    Quit_program = false;
    Mouse_buttons = Pending_buttons = 0; // a start waits for no release
    Menu_visible = 1;
    Operation_stack_size = 0;
    Init_effects();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Init_menu_buttons();
    Init_engine(Register_tool_operations);
    Special_shortcut_action = Run_special_shortcut;
    Page_hooks.Note_change_for_backup = Note_change_for_backup;
    Init_brush_container();

    Set_default_configuration();
    const int cfg = Load_configuration_file(true);
    if (cfg == CFG_CORRUPT) DEBUG_TRACE("Corrupted CFG file.", 0);
    if (cfg == CFG_VERSION) DEBUG_TRACE("Unknown CFG file version, not loaded.", 0);
    if (const int ini = Load_ini(Settings)) Report_error(ini, __FILE__, __LINE__, __func__);
    Compute_menu_layout();

    const int pictures = Analyze_command_line(argc, argv, Main_picture_argument, Spare_picture_argument);
    Help_section = HELP_ABOUT;
    Help_first_line = 0;

    auto skin = Load_skin(Settings.Skin_file);
    std::string skin_name = Settings.Skin_file;
    if (!skin) {
        skin_name = "skin_classic.png";
        skin = Load_skin(skin_name);
    }
    if (!skin) {
        std::printf("%s", Skin_error.c_str());
        REPORT_ERROR(E_SKIN_MISSING);
        return false;
    }
    Set_current_skin(skin_name, std::move(skin));
    Sieve_mode = 0;
    Load_sieve_pattern(0);

    System_font = Load_system_font(Settings.Font_file);
    if (!System_font) System_font = Load_system_font("font_classic.png");
    if (!System_font) {
        std::printf("Unable to open the default font file: %s\n", "font_classic.png");
        REPORT_ERROR(E_SKIN_MISSING);
        return false;
    }

    Current_palette = Current_skin->default_palette;
    Fore_color = Best_color(255, 255, 255);
    Back_color = Best_color(0, 0, 0);
    Compute_gui_colors(Current_palette);

    // The brush starts as one pixel; the Smear effect's work area has its smallest size.
    Brush_state.Pixels = Allocate<byte>(1);
    Brush_state.Width = Brush_state.Height = 1;
    Brush_state.Handle_x = Brush_state.Handle_y = 0;
    if (!Brush_state.Pixels || !Realloc_smear_buffer(1, 1)) REPORT_ERROR(E_NO_MEMORY);

    Open_start_video_mode();
    // The first pictures are the screen in emulated pixels, divided once more by the pixel ratio.
    if (!Init_pages(Screen_width / Pixel_width, Screen_height / Pixel_height)) REPORT_ERROR(E_NO_MEMORY);
    // The button faces follow the settings, not the skin's drawing: the paintbrush is 1 x 1 at first.
    Display_paintbrush_in_menu();
    Display_palette_layout_in_menu();
    Display_all_screen();
    Display_menu();
    Display_cursor();
    Picture_modified = 0;
    Spare_modified = 0;
    Install_signal_handlers();
    Select_button(BUTTON_FREEHAND, 1);
    Brush_state.Pixels[0] = Gui_white;
    // Recovered pictures take the place of the command-line ones; with backups disabled the pictures asked
    // for still load.
    const int recovered = Start_safety_backups();
    if (recovered < 0) Message_box("Warning", Backups_disabled_message);
    if (recovered > 0) {
        Cursor_hidden_scope hidden;
        Apply_current_palette();
        Display_all_screen();
        Display_menu();
        Message_box("Images recovered", Images_recovered_message);
    }
    if (recovered <= 0 && pictures == 2) {
        Load_command_line_picture(Spare_picture_argument);
        Exchange_pages();
    }
    if (recovered <= 0 && pictures >= 1) {
        Load_command_line_picture(Main_picture_argument);
        Cursor_hidden_scope hidden;
        Apply_current_palette();
        Display_all_screen();
        Display_menu();
    }
    if (recovered == 0 && pictures == 0 && Settings.Opening_message) Opening_message_window();
    Mode_from_command_line = false;
    return true;
}

void Program_shutdown() {
    Settings.Window_position = {9999, 9999};
    Stop_safety_backups();
    Zoom_line_buffer.reset();
    // The paintbrush sprite is a fixed array; the brush and its Smear work area are buffers.
    Brush_state.Pixels.reset();
    Smear_buffer.reset();
    Free_pages();
    Current_skin.reset();
    System_font.reset();
    Clear_font_list();
    if (chdir(Initial_directory.c_str()) != 0) {
        REPORT_ERROR(E_START_DIR_MISSING);
    } else if (Settings.Auto_save) {
        if (const int result = Save_configuration_file()) Report_error(result, __FILE__, __LINE__, __func__);
        if (const int result = Save_INI(Settings)) Report_error(result, __FILE__, __LINE__, __func__);
    }
    SDL_Quit();
    // The handheld's launcher; where it does not exist the call fails and shutdown returns.
    if (chdir("/usr/gp2x") == 0)
        execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char *>(nullptr));
}

int Program_main(int argc, char *argv[]) {
    if (!Init_program(argc, argv)) {
        // Without SDL nothing was read that could be saved.
        SDL_Quit();
        return 1;
    }
    Main_handler();
    Program_shutdown();
    return 0;
}
