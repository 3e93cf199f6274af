// Saving and loading the main picture from the menu: the questions, the backup copy and the busy cursor.
#pragma once
#include <string>

#include "shell/types.h"

// The name the backup copy of an existing file takes: its extension replaced by "BAK".
std::string Backup_name_of(const std::string &file_name);

// Saves the main picture as directory/file_name in `format`. An existing file must be confirmed with
// "Erase old file ?" (unless already confirmed) and, with the Backup setting, is first moved to its BAK
// name. When the save worked and the format keeps the whole picture, the page takes the name, directory
// and format and counts as saved. True when the file was written.
bool Save_picture_to(const std::string &directory, const std::string &file_name, byte format);
// The same to the page's own name.
bool Save_picture_to_current_name();
// Loads directory/file_name into the main picture and shows it. True when the picture was read.
bool Load_picture_from(const std::string &directory, const std::string &file_name, byte format);

// The brush through the file selector: saved under a chosen name (an existing file confirmed first), or
// loaded, the file's palette taken when the user wants it.
void Button_Save_brush();
void Button_Load_brush();
