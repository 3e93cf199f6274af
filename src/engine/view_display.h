// Redrawing the picture area: both views, the space around a small picture and the separator bar.
#pragma once

void Display_all_screen();
void Display_picture_limits();
void Display_separator();
