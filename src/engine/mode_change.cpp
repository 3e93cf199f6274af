/*
 * Switches the surface to a requested size and pixel ratio, then recomputes what depends on them.
 * Sizes passed in are physical pixels, while Screen_width, Screen_height, Mouse_x and Mouse_y
 * count logical pixels of Pixel_width by Pixel_height. The order matters: pixel size comes first,
 * then the logical screen size, then the interface scale, the layouts, the pointer and the view.
 * Start-up goes through the same function, with up to three attempts.
 */
#include "engine/mode_change.h"

#include <algorithm>

#include "engine/view.h"
#include "input/input.h"
#include "picture/pages.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/errors.h"

void (*Video_mode_notice)(const char *title, const char *message) = nullptr;

namespace {

// The logical size is multiplied back for the comparison: a width of 805 at Pixel_width 2 is held
// as 402, compares as 804 and so counts as different.
bool mode_differs(int width, int height, int fullscreen) {
    return !Screen_surface || Pixel_width * Screen_width != width || Pixel_height * Screen_height != height ||
           fullscreen != Video_modes[Current_mode_index].fullscreen;
}

} // namespace

int Init_mode_video(int width, int height, int fullscreen, int ratio) {
    // Taken in physical pixels before the ratio changes, so that the pointer keeps its place:
    // Mouse_x 100 at Pixel_width 2 is 200, which becomes 50 at Pixel_width 4.
    const int pointer_x = Mouse_x * Pixel_width, pointer_y = Mouse_y * Pixel_height;
    if (ratio < 0 || ratio > 7) ratio = 0;
    Pixel_ratio_info px = Ratio_info(ratio);
    bool changed = mode_differs(width, height, fullscreen);

    if (fullscreen) {
        // The only refusal, made before any state is touched. The logical screen must be at least
        // 320 by 200, so a ratio with px.width 2 needs 640 physical pixels across.
        if (width < 320 * px.width || height < 200 * px.height) return 1;
    } else {
        // Resize_count grows by one for each dimension enlarged below, so a window too small both
        // ways counts two. From 21 on, the ratio drops to 0 instead of enlarging yet again at the
        // same ratio.
        if (Resize_count >= 21 && ratio != 0 && (width < 320 * px.width || height < 200 * px.height)) {
            if (Video_mode_notice)
                Video_mode_notice("Error!",
                                  "Your WM is forcing Tessel to resize to something smaller than the minimal "
                                  "resolution.\nTessel switched to a smaller\npixel scaler to avoid problems"
                                  "                     ");
            ratio = 0;
            px = Ratio_info(0);
            changed = mode_differs(width, height, fullscreen);
        }
        // Strictly larger both ways: a window exactly at the minimum, as the enlargement below
        // leaves it, does not clear the count.
        if (width > 320 * px.width && height > 200 * px.height) Resize_count = 0;
        if (width < 320 * px.width) {
            width = 320 * px.width;
            ++Resize_count;
            // A larger ratio can make the present size too small, as 640 when px.width becomes 3
            // and 960 is needed. The size had compared equal, so the change is forced here.
            changed = true;
        }
        if (height < 200 * px.height) {
            height = 200 * px.height;
            ++Resize_count;
            changed = true;
        }
        Video_modes[0].width = static_cast<short>(width);
        Video_modes[0].height = static_cast<short>(height);
    }

    if (!changed && ratio == Pixel_ratio) return 0;
    // Both sizes go by address; the logical size below comes from what they hold after the call. A
    // change of ratio alone keeps the surface but redoes all the rest.
    if (changed) Set_mode_SDL(&width, &height, fullscreen);

    Pixel_width = px.width;
    Pixel_height = px.height;
    Pixel_ratio = ratio;
    Install_scalers(ratio);

    Screen_width = static_cast<short>(width / Pixel_width);
    Screen_height = static_cast<short>(height / Pixel_height);
    Clear_screen_border(Gui_black);
    Compute_interface_scale();

    // Sized for the wider of picture and screen: a picture 320 wide on a screen 400 wide at
    // Pixel_width 2 takes 800 bytes. The 1 keeps the request above zero.
    Zoom_line_buffer = Allocate<byte>(static_cast<std::size_t>(Pixel_width) *
                                      std::max<int>({Picture_width, Screen_width, 1}));
    if (!Zoom_line_buffer) REPORT_ERROR(E_NO_MEMORY);

    // The picture keeps the palette at the precision it is shown in.
    Apply_palette(Current_palette);

    Current_mode_index = 0;
    if (fullscreen) {
        for (int i = 1; i < Video_mode_count; ++i) {
            if (Video_modes[i].width / Pixel_width == Screen_width &&
                Video_modes[i].height / Pixel_height == Screen_height) {
                Current_mode_index = i;
                break;
            }
        }
    }
    Compute_palette_layout();
    Compute_menu_layout();
    Status_line_y = static_cast<short>(Screen_height - 8 * Menu_factor_y);
    Set_pointer_mode(fullscreen);
    Mouse_x = static_cast<word>(std::min(pointer_x / Pixel_width, Screen_width - 1));
    Mouse_y = static_cast<word>(std::min(pointer_y / Pixel_height, Screen_height - 1));
    if (fullscreen) Set_pointer_position();
    Adjust_view_to_screen();
    Resize_request_width = 0;
    Resize_request_height = 0;
    return 0;
}

// Start-up never goes on without a surface: the chosen mode, then at ratio 0, then the window.
void Open_start_video_mode() {
    // A copy, because a windowed attempt writes its enlarged size into entry 0.
    const Video_mode chosen = Video_modes[Current_mode_index];
    Current_mode_index = 0;
    // A zero size makes any real request count as a change, so the surface is set.
    Screen_width = 0;
    Screen_height = 0;
    int refused = Init_mode_video(chosen.width, chosen.height, chosen.fullscreen, Pixel_ratio);
    if ((refused || !Screen_surface) && Pixel_ratio != 0)
        refused = Init_mode_video(chosen.width, chosen.height, chosen.fullscreen, 0);
    // A windowed request is enlarged rather than refused, so after this attempt only a missing
    // surface can still fail.
    if (refused || !Screen_surface)
        refused = Init_mode_video(Video_modes[0].width, Video_modes[0].height, 0, 0);
    if (refused || !Screen_surface) REPORT_ERROR(E_SORRY);
}
