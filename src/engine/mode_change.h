// Changing the video mode: the surface, the scalers, the interface scale, the menu and palette layout,
// the pointer and the view follow.
#pragma once

// 0 when the mode is in use (or already was), 1 when a full-screen size is too small for the ratio.
int Init_mode_video(int width, int height, int fullscreen, int ratio);
// Opens the start-up mode (entry Current_mode_index at Pixel_ratio), falling back to ratio 0, then to
// the window; with no surface even then the process ends.
void Open_start_video_mode();

// Tells that the window manager forced a size too small for the ratio; the message boxes fill it.
extern void (*Video_mode_notice)(const char *title, const char *message);
