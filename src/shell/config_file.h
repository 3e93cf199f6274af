// The binary configuration file tess.cfg: shortcuts, video-mode ratings, shade lists, mask, stencil,
// gradients, smoothing, excluded colours, quick-shade and grid, in typed chunks after a version header.
#pragma once

// Result codes, the same as the fatal error codes.
constexpr int CFG_OK = 0;
constexpr int CFG_MISSING = 4;
constexpr int CFG_CORRUPT = 5;
constexpr int CFG_VERSION = 6;
constexpr int CFG_WRITE_ERROR = 10;

// Every table the file stores takes its default.
void Set_default_configuration();
// With full false only the video-mode ratings are taken. What was read before a failure stays.
int Load_configuration_file(bool full);
// Replaces tess.cfg only when the whole file was written; 0 or 10.
int Save_configuration_file();
