// Entry points of the windows that menu buttons open and that other modules provide. Each module fills
// its entry when it starts; a button whose entry is still empty only releases itself.
#pragma once
#include <string>

#include "menus/menu_windows.h"
#include "shell/types.h"

struct T_Button_windows {
    void (*Text)() = nullptr;
    void (*Palette_menu)() = Palette_editor;
    void (*Secondary_palette_menu)() = Palettes_window;
    // The file selector: true when a file was chosen, its directory, name and format then set. It
    // starts from the values given.
    bool (*Select_file)(bool saving, std::string &directory, std::string &file_name, byte &format) = nullptr;
};
extern T_Button_windows Button_windows;

// The button actions that go through those entries.
void Button_Layers_menu();
void Button_Picture_effects();
void Button_Drawing_effects();
void Button_Text();
void Button_Resolution();
void Button_Copy_to_spare();
void Button_Settings();
void Button_Skins();
void Button_Help();
void Button_Statistics();
void Button_Palette_menu();
void Button_Secondary_palette_menu();
