// The help browser (with the about, licence and credits texts), the shortcut editor and the statistics
// window. Windows give their help key to Open_help_key so it opens their own section.
#pragma once
#include <cstdint>
#include <string>

#include "input/shortcuts.h"
#include "shell/types.h"

// The section shown and its first visible line, kept between two openings.
extern int Help_section;
extern int Help_first_line;

// button -1 keeps the section and line shown last; otherwise that menu button's section, at the first
// title line whose text equals `title` when one is given and found.
void Open_help(int button, const char *title = nullptr);
// The left action of the help button: the help key over a menu button opens that button's section.
void Help_button_action();
// For a window's event loop: when Key is the help key, it is used up and the help opens on the given
// section. True when it did.
bool Open_help_key(int button, const char *title = nullptr);
void Draw_help_page();

Shortcut_keys Shortcut_keys_of(word binding);
// "None", one key's name, or both joined by " or ".
std::string Shortcut_name(word binding);

// The shortcut editor of the table row with this binding; the change takes effect at once.
void Window_set_shortcut(word binding);
// Shows the prompt at (x, y) and waits for a key: the cancel key leaves `code` as it was.
void Wait_shortcut_key(word &code, word x, word y);

// The right action of the help button.
void Statistics_window();
// "143 Megabytes", "50000 bytes": the statistics' size format.
std::string Size_text(std::uint64_t bytes);
