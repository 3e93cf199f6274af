// The list of video modes: the desktop window first, then the full-screen modes the display accepts.
#pragma once
#include <array>

#include "shell/types.h"

struct Video_mode {
    short width;
    short height;
    byte mode;
    word fullscreen; // 0 window entry, 1 full screen
    byte state;      // bits 0-1 user rating (3 = disabled), bit 7 window entry
};

constexpr int MAX_VIDEO_MODES = 100;
extern std::array<Video_mode, MAX_VIDEO_MODES> Video_modes;
extern int Video_mode_count;

// Appends a mode (a full-screen one only when the display accepts it); a full list refuses it with a trace.
void Set_video_mode(int width, int height, int mode, int fullscreen);
// The window entry first, then the built-in full-screen sizes and the display's others, sorted by size.
void Build_video_modes();
// "window" or "WxH"; Find_video_mode gives the full-screen mode of a "WxH" name (any case), or -1.
const char *Video_mode_name(int index);
int Find_video_mode(const char *name);
