/*
 * Fills the shared table of video modes in three passes and then sorts it. Set_video_mode is the
 * single place that appends, so the capacity limit and the display's veto apply to both the
 * built-in sizes and those SDL reports. Build_video_modes starts by resetting the count, so it can
 * be called again, but that also resets the ratings kept in the state bytes. SDL's video subsystem
 * must be running first, because the full-screen checks query it. The lookup functions scan the
 * finished table, and indices from an earlier build may no longer name the same mode.
 */
#include "screen/video_modes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "screen/sdlscreen.h"
#include "shell/errors.h"

std::array<Video_mode, MAX_VIDEO_MODES> Video_modes{};
int Video_mode_count = 0;

namespace {

struct Mode_size {
    short width, height;
};

constexpr std::array<short, 15> Heights_320{240, 200, 224, 256, 270, 282, 300, 360,
                                            400, 448, 480, 512, 540, 564, 600};
constexpr std::array<short, 15> Heights_360{200, 224, 240, 256, 270, 282, 300, 360,
                                            400, 448, 480, 512, 540, 564, 600};
constexpr std::array<short, 13> Heights_640{224, 240, 256, 270, 300, 350, 400, 448, 480, 512, 540, 564, 600};

// The lists add up to 15 + 15 + 15 + 13 + 2 = 60. A smaller array would not compile, and a larger
// one would end in 0x0 entries.
constexpr std::array<Mode_size, 60> Builtin_modes = [] {
    std::array<Mode_size, 60> modes{};
    std::size_t n = 0;
    for (short h : Heights_320)
        modes[n++] = {320, h};
    for (short h : Heights_360)
        modes[n++] = {360, h};
    for (short h : Heights_360)
        modes[n++] = {400, h};
    for (short h : Heights_640)
        modes[n++] = {640, h};
    modes[n++] = {800, 600};
    modes[n++] = {1024, 768};
    return modes;
}();

bool already_listed(int width, int height) {
    for (int i = 0; i < Video_mode_count; ++i)
        if (Video_modes[i].width == width && Video_modes[i].height == height) return true;
    return false;
}

} // namespace

void Set_video_mode(int width, int height, int mode, int fullscreen) {
    if (Video_mode_count >= MAX_VIDEO_MODES) {
        DEBUG_TRACE("Error! Attempt to create too many videomodes. Maximum is:", MAX_VIDEO_MODES);
        return;
    }
    // Bit 7 marks the window entry, which keeps it out of name lookup and of the saved ratings.
    byte state = 0x80;
    if (fullscreen) {
        // SDL answers with the closest colour depth it can offer, or 0 when the size is
        // unavailable at any depth, so a non-zero answer other than 8 is accepted too.
        if (SDL_VideoModeOK(width, height, 8, SDL_FULLSCREEN) == 0) return;
        state = 1;
    }
    Video_modes[Video_mode_count++] =
        Video_mode{static_cast<short>(width), static_cast<short>(height), static_cast<byte>(mode),
                   static_cast<word>(fullscreen ? 1 : 0), state};
}

void Build_video_modes() {
    Video_mode_count = 0;
    // Entry 0 is the desktop window; its size comes from Default_window_size and from resizing.
    Set_video_mode(640, 480, 0, 0);
    for (const auto &size : Builtin_modes)
        Set_video_mode(size.width, size.height, 0, 1);

    SDL_Rect **listed = SDL_ListModes(nullptr, SDL_FULLSCREEN);
    // SDL returns null for no modes and -1 for no restriction on size; neither is an array that
    // can be walked.
    if (listed != nullptr && listed != reinterpret_cast<SDL_Rect **>(-1)) {
        for (int i = 0; listed[i]; ++i) {
            const int w = listed[i]->w, h = listed[i]->h;
            if (w >= 320 && h >= 200 && !already_listed(w, h)) Set_video_mode(w, h, 0, 1);
        }
    }
    // Sorting starts at index 1 to keep the window entry at 0. Width decides first, so 320x600
    // comes before 360x200.
    if (Video_mode_count > 1)
        std::stable_sort(Video_modes.begin() + 1, Video_modes.begin() + Video_mode_count,
                         [](const Video_mode &a, const Video_mode &b) {
                             return a.width != b.width ? a.width < b.width : a.height < b.height;
                         });
}

// The text sits in one static buffer that the next full-screen name overwrites, so use or copy it
// before calling again. The index is not checked.
const char *Video_mode_name(int index) {
    static char name[32];
    const Video_mode &mode = Video_modes[index];
    if (mode.fullscreen == 0) return "window";
    std::snprintf(name, sizeof name, "%dx%d", mode.width, mode.height);
    return name;
}

int Find_video_mode(const char *name) {
    for (int i = 0; i < Video_mode_count; ++i) {
        if (Video_modes[i].state & 0x80) continue;
        if (strcasecmp(Video_mode_name(i), name) == 0) return i;
    }
    return -1;
}
