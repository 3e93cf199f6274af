// Changing the video mode: the surface, the scalers, the interface scale, the menu and palette layout,
// the pointer and the view follow.
#pragma once
#include "screen/video_modes.h"

// 0 when the mode is in use (or already was), 1 when a full-screen size is too small for the ratio.
int Init_mode_video(int width, int height, int fullscreen, int ratio);
// A mode chosen by the user: 0 when it is in use; otherwise, with the flash already given, the mode and
// pixel ratio in use before come back (or, failing that, the window at ratio 0) and 1 is returned.
int Change_video_mode(int width, int height, int fullscreen, int ratio);
// The mode that shows a picture (or screen) of width x height at the current pixel ratio: in a window, the
// window of that size, no larger than the biggest full-screen mode; in full screen, the smallest usable mode
// that holds it, else the largest.
Video_mode Mode_fitting(int width, int height);
// Opens the start-up mode (entry Current_mode_index at Pixel_ratio), falling back to ratio 0, then to
// the window; with no surface even then the process ends.
void Open_start_video_mode();

// Tells that the window manager forced a size too small for the ratio; the message boxes fill it.
extern void (*Video_mode_notice)(const char *title, const char *message);
