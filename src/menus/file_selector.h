// The file selector: the one window through which a file is picked to load or a name given to save, for
// the picture and for the brush, with its previews, drives, bookmarks and deletions.
#pragma once
#include <string>

#include "files/file_list.h"
#include "files/loadsave.h"
#include "shell/types.h"

// Where the selector was left: each page keeps its own, exchanged with the pages.
struct Selector_state {
    std::string Directory;
    byte Format = FORMAT_ALL; // the filter
    int Position = 0;         // the first item shown
    int Offset = 0;           // the selected line among the ten
};
extern Selector_state Main_selector;
extern Selector_state Spare_selector;
// The list of the open selector.
extern File_list Selector_list;

// What the selector starts from, and what it gives back when a file was chosen.
struct File_selection {
    Context_kind Kind = CONTEXT_PICTURE; // picture or brush
    std::string Directory;
    std::string File_name;
    byte Format = FORMAT_GIF;
    // The comment the save will write (edited in the window), or null; put back on cancel.
    char *Comment = nullptr;
    // The shortcut binding of the command that opened the window: it closes it again.
    word Command = 0;
};

// True when a file was confirmed: its name, its directory and, when saving, the format to write.
bool Button_Load_or_Save(bool load, File_selection &selection);

// The selectors' first directory, and the entry the Load and Save buttons use.
void Init_file_selector(const std::string &start_directory);
