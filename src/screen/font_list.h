// The text tool's fonts: every font file found at start-up, image fonts first, then outline fonts,
// each kind in the order of its label. Kept low so the statistics can count the fonts too.
#pragma once
#include <string>

constexpr int FONT_LABEL_LENGTH = 19;

// Lists the file when its extension names an image or an outline font; other files are ignored, and so
// is a path already listed.
void Add_font(const char *path);
// Every regular file of the folder through Add_font; a missing folder adds nothing.
void Add_fonts_of_folder(const std::string &folder);
// The outline fonts installed on the system, as the system's font configuration finds them.
void Add_system_fonts();
void Clear_font_list();

int Font_count();
// The outline fonts among them, which the statistics report as "TTF fonts".
int Truetype_font_count();
// "" when i is not a font.
const char *Font_path(int i);
// 19 characters; 19 spaces when i is not a font. The text is one shared buffer, overwritten by the next call.
const char *Font_label(int i);
// 0 when i is not a font.
int Font_is_truetype(int i);
