/*
 * Lets the user type a line of text, choose its font, size and options, and turns the result into
 * the brush. Text_settings holds the choices and is changed directly, so they survive the window,
 * even after Cancel. Open creates the controls and the first preview; React then handles each
 * control, and a change that affects the image renders it anew. The preview is also the final
 * product: on OK the block last rendered is copied into the brush, with no further rendering.
 */
#include "menus/text_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "brush/brush_state.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus/buttons.h"
#include "menus/text.h"
#include "menus/window_fields.h"
#include "palette/colors.h"
#include "screen/font_list.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "shell/errors.h"
#include "tools/brush_tools.h"
#include "tools/paintbrush_state.h"
#include "ui/readline.h"

namespace {

constexpr word WINDOW_W = 288, WINDOW_H = 180;
// TEXT_SHOWN counts characters of 8 pixels, so the field shows 29 of them, 232 pixels, while the
// text itself may be longer.
constexpr word TEXT_X = 48, TEXT_Y = 18, TEXT_SHOWN = 29;
constexpr word LIST_X = 8, LIST_Y = 35, LIST_W = 152, LIST_ROWS = 8, SLIDER_X = 165;
constexpr word SIZE_X = 220, SIZE_Y = 43, SIZE_DIGITS = 3;
constexpr word PREVIEW_X = 8, PREVIEW_Y = 106, PREVIEW_W = 273, PREVIEW_H = 50;
constexpr word CHECK_X = 188, CHECK_SIZE = 12;
// Check_y and Check_labels are indexed by control - CONTROL_ANTIALIAS, so their order must be that
// of the three controls in Text_control.
constexpr std::array<word, 3> Check_y{{58, 72, 86}};
constexpr std::array<const char *, 3> Check_labels{{"AntiAlias", "Bold", "Italic"}};
constexpr const char *Empty_text_preview = "AaBbCcDdEeFf012345";

// Controls in creation order; Cancel and OK come first for the OK/Cancel loop.
enum Text_control : int {
    // These numbers must follow the order of the Add_ calls in Open. A control inserted there
    // shifts the ones after it, and React would then act on the wrong control.
    CONTROL_TEXT = WINDOW_OK + 1,
    CONTROL_ANTIALIAS,
    CONTROL_BOLD,
    CONTROL_ITALIC,
    CONTROL_LIST_ZONE,
    CONTROL_LIST_SLIDER,
    CONTROL_LIST,
    CONTROL_SIZE,
    CONTROL_SMALLER,
    CONTROL_LARGER,
};

void Draw_font_row(word x, word y, word index, bool highlighted) {
    Print_in_window(x, y, Font_label(index), highlighted ? Gui_white : Gui_black,
                    highlighted ? Gui_dark : Gui_light);
}

// Returns a reference, so that React can flip the setting through it. A control other than the
// first two gives italic, so pass only the three check boxes.
bool &Option(int control) {
    switch (control) {
    case CONTROL_ANTIALIAS:
        return Text_settings.antialias;
    case CONTROL_BOLD:
        return Text_settings.bold;
    default:
        return Text_settings.italic;
    }
}

// Lives in Text_window outside the window's scope, because the preview is still needed once the
// window has closed.
struct Text_window_state {
    Hit_zone *text_field = nullptr, *size_field = nullptr;
    List_view *list = nullptr;
    // Null when the last rendering failed. preview_w is also the length of a row in the block, so
    // the three belong together.
    std::unique_ptr<byte[]> preview;
    int preview_w = 0, preview_h = 0;

    static void Show_check(int control) {
        Cursor_hidden_scope hidden;
        const word y = Check_y[static_cast<std::size_t>(control - CONTROL_ANTIALIAS)];
        // Printed over the label the button was created with; the space wipes out a former X.
        Print_in_window(CHECK_X + 2, y + 2, Option(control) ? "X" : " ", Gui_black, Gui_light);
    }

    void Show_text() const {
        Cursor_hidden_scope hidden;
        // The whole field is cleared first, or a shorter text would leave the end of the old one
        // standing.
        Rect_in_window(TEXT_X + 2, TEXT_Y + 2, 8 * TEXT_SHOWN, 8, Gui_light);
        Show_text_field(*text_field, Text_settings.text.data());
    }

    // Renders the text again and shows it on the back colour, cut to the preview's frame.
    void Render_preview() {
        // The sample stands in for an empty text in the rendering only; Text_settings.text stays
        // empty.
        const char *text = Text_settings.text[0] ? Text_settings.text.data() : Empty_text_preview;
        preview = Render_text(text, Text_settings.font, preview_w, preview_h);
        Cursor_hidden_scope hidden;
        // The frame takes one pixel on each side, which leaves 271 x 48 for the text.
        constexpr word inner_w = PREVIEW_W - 2, inner_h = PREVIEW_H - 2;
        // Clearing comes before the test of the preview, so a failed rendering shows an empty
        // frame and not the previous text.
        Rect_in_window(PREVIEW_X + 1, PREVIEW_Y + 1, inner_w, inner_h, Back_color);
        if (preview)
            for (int y = 0; y < std::min<int>(preview_h, inner_h); ++y)
                for (int x = 0; x < std::min<int>(preview_w, inner_w); ++x)
                    Pixel_in_window(static_cast<word>(PREVIEW_X + 1 + x),
                                    static_cast<word>(PREVIEW_Y + 1 + y),
                                    preview[static_cast<std::size_t>(y) * preview_w + x]);
        // The visible part is cut to the frame, but the preview keeps its full size for the brush.
        Update_window_rect(PREVIEW_X, PREVIEW_Y, PREVIEW_W, PREVIEW_H);
    }

    void Open() {
        Add_push_button(54, 160, 54, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(8, 160, 40, 14, "OK", 0, true, SDLK_RETURN);
        Print_in_window(8, 20, "Text:", Gui_dark, Gui_light);
        text_field = Add_text_field(TEXT_X, TEXT_Y, TEXT_SHOWN);
        Draw_frame_sunken(180, 30, 104, 73);
        Print_in_window(200, 33, "TrueType", Gui_dark, Gui_light);
        for (int control = CONTROL_ANTIALIAS; control <= CONTROL_ITALIC; ++control) {
            const auto i = static_cast<std::size_t>(control - CONTROL_ANTIALIAS);
            Add_push_button(CHECK_X, Check_y[i], CHECK_SIZE, CHECK_SIZE, Option(control) ? "X" : " ", 0, true,
                            0);
            Print_in_window(CHECK_X + CHECK_SIZE + 4, Check_y[i] + 2, Check_labels[i], Gui_dark, Gui_light);
        }
        Rect_in_window(LIST_X, LIST_Y, LIST_W, 8 * LIST_ROWS, Gui_light);
        Draw_frame_sunken(LIST_X - 1, LIST_Y - 1, LIST_W + 2, 8 * LIST_ROWS + 2);
        // The list as it was left, kept within the fonts there are.
        const int count = Font_count();
        // With 5 fonts, rows is 5, list_first can only be 0, list_row goes up to 4 and a
        // remembered font 7 becomes 4. With no fonts the inner max keeps the upper limits at 0,
        // since clamp needs a range that is not reversed.
        const int rows = std::min<int>(count, LIST_ROWS);
        Text_settings.font = std::clamp(Text_settings.font, 0, std::max(0, count - 1));
        Text_settings.list_first = std::clamp(Text_settings.list_first, 0, std::max(0, count - rows));
        Text_settings.list_row = std::clamp(Text_settings.list_row, 0, std::max(0, rows - 1));
        Hit_zone *zone = Add_hit_zone(LIST_X, LIST_Y, LIST_W, 8 * LIST_ROWS);
        Slider *slider = Add_slider(SLIDER_X, LIST_Y, 8 * LIST_ROWS, static_cast<word>(count), LIST_ROWS,
                                    static_cast<word>(Text_settings.list_first));
        // The list works on both the zone and the slider; without either it stays null, and the
        // code using it tests for that.
        if (zone && slider) list = Add_list_view(*zone, *slider, Draw_font_row);
        if (list) {
            // The remembered position goes in before the first drawing, so the list opens where it
            // was left.
            list->first_shown = static_cast<short>(Text_settings.list_first);
            list->cursor_row = static_cast<short>(Text_settings.list_row);
            Redraw_list_view(*list);
        }
        size_field = Add_text_field(SIZE_X, SIZE_Y, SIZE_DIGITS);
        Add_repeat_button(202, SIZE_Y, 15, 11, "-", 0, true, SDLK_MINUS);
        Add_repeat_button(251, SIZE_Y, 15, 11, "+", 0, true, SDLK_PLUS);
        Draw_frame_sunken(PREVIEW_X, PREVIEW_Y, PREVIEW_W, PREVIEW_H);
        if (text_field) Show_text();
        if (size_field) Show_number_field(*size_field, SIZE_DIGITS, Text_settings.size);
        // Rendering here means that OK has an image to take even if nothing else is touched.
        Render_preview();
        Update_window_area();
        Display_cursor();
    }

    // Called while the window is still open, since the list is one of its controls. It runs after
    // Cancel as well as OK.
    void Remember_list_position() const {
        if (!list) return;
        Text_settings.list_first = list->first_shown;
        Text_settings.list_row = list->cursor_row;
    }

    void Set_size(int size) {
        // The + and - buttons may step past the limits by one: at 500, + asks for 501 and gets 500
        // again.
        Text_settings.size = std::clamp(size, TEXT_SIZE_MIN, TEXT_SIZE_MAX);
        Show_number_field(*size_field, SIZE_DIGITS, Text_settings.size);
        Render_preview();
    }

    // True for the window's own controls.
    bool React(int clicked) {
        // Keys are looked at only when no control was clicked.
        if (clicked == 0 && Open_help_key(BUTTON_TEXT, "TEXT")) return true;
        switch (clicked) {
        case CONTROL_TEXT: {
            {
                Cursor_hidden_scope hidden;
                // Edits the text in Text_settings itself, scrolling up to 250 characters through
                // the 29 visible ones.
                Edit_line_with_limit(TEXT_X + 2, TEXT_Y + 2, Text_settings.text.data(), TEXT_SHOWN,
                                     TEXT_MAX_LENGTH, INPUT_TEXT);
            }
            Show_text();
            Render_preview();
            return true;
        }
        case CONTROL_ANTIALIAS:
        case CONTROL_BOLD:
        case CONTROL_ITALIC:
            Option(clicked) = !Option(clicked);
            Show_check(clicked);
            Render_preview();
            return true;
        case CONTROL_LIST:
            // The font is the first visible row plus the highlighted one: first_shown 4 and
            // cursor_row 2 give font 6. Choosing the current font again skips the rendering.
            if (list && list->first_shown + list->cursor_row != Text_settings.font) {
                Text_settings.font = list->first_shown + list->cursor_row;
                Render_preview();
            }
            return true;
        case CONTROL_SIZE:
            Set_size(Edit_number_field(*size_field, SIZE_DIGITS, Text_settings.size, TEXT_SIZE_MIN,
                                       TEXT_SIZE_MAX));
            return true;
        case CONTROL_SMALLER:
        case CONTROL_LARGER:
            Set_size(Text_settings.size + (clicked == CONTROL_LARGER ? 1 : -1));
            return true;
        default:
            // The remaining controls, such as the slider and the list's zone, need nothing more
            // here and count as handled; 0 and negative numbers do not.
            return clicked > 0;
        }
    }
};

// The rendered text as the brush, painted by the freehand tool.
void Take_rendered_text(std::unique_ptr<byte[]> image, int width, int height) {
    // The copy below writes width x height bytes, so it must not run unless the brush got its new
    // size.
    if (Realloc_brush(static_cast<word>(width), static_cast<word>(height)) != 0) return;
    std::memcpy(Brush_state.Pixels.get(), image.get(), static_cast<std::size_t>(width) * height);
    Select_freehand_for_brush();
    // An outline font in one colour paints in the fore colour; otherwise the brush keeps its colours.
    const bool coloured = !Font_is_truetype(Text_settings.font) || Text_settings.antialias;
    Paintbrush_shape = coloured ? SHAPE_COLOR_BRUSH : SHAPE_MONO_BRUSH;
}

} // namespace

void Text_window() {
    Text_window_state state;
    bool accepted = false;
    if (Window_scope window(WINDOW_W, WINDOW_H, "Text"); window) {
        state.Open();
        accepted = Run_ok_cancel_window([&](int clicked) { return state.React(clicked); });
        state.Remember_list_position();
    }
    // Done before the first return, so the button is released whether the text is taken, cancelled
    // or could not be rendered.
    Unselect_button(BUTTON_TEXT);
    if (!accepted) return;
    // OK was chosen but the last rendering gave no image, so there is nothing to copy.
    if (!state.preview) {
        Report_error(E_FLASH, __FILE__, __LINE__, "Button_Text");
        return;
    }
    Take_rendered_text(std::move(state.preview), state.preview_w, state.preview_h);
}
