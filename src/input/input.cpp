/*
 * Turns SDL events into the pointer, button and key state the rest of the program reads.
 * Read_input polls events; handlers write the Pending values, and Apply_pointer_state limits these
 * to where the pointer may go and copies them to Mouse_x, Mouse_y and Mouse_buttons. Keys can
 * stand in for the mouse: held direction keys move the pointer during Read_input, and click keys
 * press buttons. Cursor and view work goes through Input_hooks, whose entries may be null. The
 * state is global and unlocked, so it belongs to one thread.
 */
#include "input/input.h"

#include <algorithm>

#include "input/keys.h"
#include "input/shortcuts.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

word Mouse_x = 0, Mouse_y = 0;
bool Pointer_in_window = true;
byte Mouse_buttons = 0;
// Proposed position and buttons, not yet limited. Read_input resets the position to the current
// one, while the buttons carry over between calls.
word Pending_x = 0, Pending_y = 0;
byte Pending_buttons = 0;
word Key = 0;
word Key_ANSI = 0;
// Nonzero once this Read_input has changed the pointer state; it also tells that the cursor was
// hidden and must be shown again.
int Motion_count = 0;
bool Quit_requested = false;
// A type that a signal handler may write; Read_input turns it into Quit_requested and clears it.
volatile std::sig_atomic_t Quit_signalled = 0;

bool Held_up = false, Held_down = false, Held_left = false, Held_right = false;
// Buttons held down by click keys, so that releasing such a key lifts only a button it pressed.
byte Emulated_buttons = 0;
bool Click_keys_enabled = false;
// Milliseconds between emulated moves; -1 means no direction key was held and the next press acts
// at once.
int Move_delay = -1;
// Sixteenths of a pixel per move outside the magnifier: 16 is one pixel, 64 is four.
int Move_step = 16;
Uint32 Move_time = 0;

bool Relative_pointer = false;
// Pointer position in twelfths of a window pixel, so slow motion adds up between events.
std::int32_t Pointer_accum_x = 0, Pointer_accum_y = 0;
std::int32_t Pointer_accum_max_x = 0, Pointer_accum_max_y = 0;

Input_services Input_hooks;
Input_clock_source Input_clock{SDL_GetTicks, SDL_Delay};

namespace {

template <typename F, typename... A> void Call(F hook, A... args) {
    if (hook) hook(args...);
}

bool Stroke_in_progress() {
    return Input_hooks.operation_stack_size && Input_hooks.operation_stack_size() > 0;
}

Pointer_view Current_view() {
    return Input_hooks.pointer_view ? Input_hooks.pointer_view() : Pointer_view{};
}

// Lowers v to at most `limit` (never below 0); true when it had to.
bool Clamp_down(word &v, int limit) {
    limit = std::max(limit, 0);
    if (v <= limit) return false;
    v = static_cast<word>(limit);
    return true;
}

word Clamp_to(int v, int low, int high) {
    return static_cast<word>(std::clamp(v, low, std::max(low, high)));
}

word Modifier_of_symbol(int sym) {
    switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE:
        return KEY_ALT;
    case SDLK_LMETA:
    case SDLK_RMETA:
        return KEY_META;
    default:
        return 0;
    }
}

// A release ends a held shortcut when it lets go of its key or of one of its modifiers.
bool Released_matches(word special, word key, word modifier) {
    const Shortcut_keys &keys = Special_shortcuts[special];
    for (word code : {keys.key, keys.second}) {
        // A key of 0 is refused, as it would equal a shortcut slot whose key part is 0.
        if (key != 0 && (code & KEY_CODE_MASK) == key) return true;
        // A shortcut on Ctrl+Up ends when either Ctrl or Up is let go.
        if (code & modifier & KEY_MODIFIERS) return true;
    }
    return false;
}

void Emulate_pointer_moves() {
    Uint32 now = Input_clock.now();
    if (!Held_up && !Held_down && !Held_left && !Held_right) {
        Move_delay = -1;
        Move_time = now;
        return;
    }
    // Widened to signed 64 bits: at time 0 with a delay of -1, unsigned arithmetic would wrap to a
    // huge value and block the first move.
    if (static_cast<long long>(now) <= static_cast<long long>(Move_time) + Move_delay) return;
    // The first press moves at once, the next move waits over 150 ms, then the delay shrinks from
    // 40 through 32, 25 and 20 down to 0. After that Move_step grows to 64, so the pointer goes
    // from one to four pixels a move.
    switch (Move_delay) {
    case -1:
        Move_delay = 150;
        Move_step = 16;
        break;
    case 150:
        Move_delay = 40;
        break;
    case 0:
        if (Move_step < 64) ++Move_step;
        break;
    default:
        Move_delay = Move_delay * 8 / 10;
    }
    Move_time = now;
    int d = Move_step / 16;
    if (Held_up && !Held_down) Move_pointer_by(0, -d);
    if (Held_right && !Held_left) Move_pointer_by(d, 0);
    if (Held_down && !Held_up) Move_pointer_by(0, d);
    if (Held_left && !Held_right) Move_pointer_by(-d, 0);
}

std::int32_t Sensitivity(byte setting) {
    return setting ? setting : 1;
}

} // namespace

bool Read_input() {
    Key = 0;
    Key_ANSI = 0;
    Motion_count = 0;
    Pending_x = Mouse_x;
    Pending_y = Mouse_y;

    bool ended = false;
    if (Quit_signalled) {
        Quit_signalled = 0;
        Quit_requested = true;
        ended = true;
    }
    SDL_Event event;
    // Polling stops at a key press, button, quit or resize event, so one call never overwrites an
    // earlier Key; motions are merged unless Apply_pointer_state returns true.
    while (!ended && SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
            On_key_down(event.key.keysym);
            ended = true;
            break;
        case SDL_KEYUP:
            On_key_up(event.key.keysym);
            break;
        case SDL_MOUSEMOTION:
            Pointer_in_window = true;
            ended = On_pointer_motion(event.motion);
            break;
        case SDL_ACTIVEEVENT:
            if (event.active.state & SDL_APPMOUSEFOCUS) {
                // Left where it was, the cursor would stay painted on the screen the pointer left.
                if (!event.active.gain) Call(Input_hooks.hide_cursor);
                Pointer_in_window = event.active.gain != 0;
                if (Pointer_in_window) Call(Input_hooks.display_cursor);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            On_button_down(event.button.button);
            ended = true;
            break;
        case SDL_MOUSEBUTTONUP:
            On_button_up(event.button.button);
            ended = true;
            break;
        case SDL_QUIT:
            Quit_requested = true;
            ended = true;
            break;
        case SDL_VIDEORESIZE:
            Resize_request_width = event.resize.w;
            Resize_request_height = event.resize.h;
            ended = true;
            break;
        default:
            break;
        }
    }

    Emulate_pointer_moves();
    // Pairs with the hide_cursor call in Apply_pointer_state, and comes after the emulated moves
    // because they can hide it too.
    if (Motion_count != 0) {
        Call(Input_hooks.compute_picture_position);
        Call(Input_hooks.display_cursor);
    }
    Flush_updates();
    return ended || Motion_count != 0;
}

void Wait_buttons_released() {
    // Keys pressed meanwhile are lost, since each Read_input clears Key. The wait is taken only
    // when nothing happened.
    while (Mouse_buttons != 0)
        if (!Read_input()) Input_clock.wait(20);
}

bool Apply_pointer_state() {
    bool clamped = Clamp_down(Pending_y, Screen_height - 1);
    clamped |= Clamp_down(Pending_x, Screen_width - 1);
    if (Stroke_in_progress()) {
        clamped |= Clamp_down(Pending_y, Menu_top - 1);
        Pointer_view view = Current_view();
        if (view.magnifier_on) {
            // A stroke stays in the view it began in: left of the separator, or at zoom_x and
            // beyond inside the magnifier.
            if (!view.stroke_in_magnifier) {
                clamped |= Clamp_down(Pending_x, view.separator_x - 1);
            } else if (Pending_x < view.zoom_x) {
                Pending_x = static_cast<word>(view.zoom_x);
                clamped = true;
            }
        }
    }

    bool result = false;
    if (Pending_x != Mouse_x || Pending_y != Mouse_y || Pending_buttons != Mouse_buttons) {
        if (Pending_buttons != Mouse_buttons) {
            result = true;
            if (Pending_buttons == 0) Call(Input_hooks.forget_clicked_control);
        }
        if (Motion_count == 0) {
            Motion_count = 1;
            Call(Input_hooks.hide_cursor);
        }
        Mouse_x = Pending_x;
        Mouse_y = Pending_y;
        Mouse_buttons = Pending_buttons;
        if (Motion_count > Settings.Merge_movement && Input_hooks.operation_needs_every_motion &&
            Input_hooks.operation_needs_every_motion())
            result = true;
    }
    // Must follow the copy above, since it moves the real pointer back to Mouse_x and Mouse_y.
    if (clamped) Set_pointer_position();
    return result;
}

void Move_pointer_by(int dx, int dy) {
    Pointer_view view = Current_view();
    // Above the menu and right of the separator the pointer is over the magnifier, where only the
    // signs of dx and dy count.
    if (view.magnifier_on && Pending_y < Menu_top && Pending_x > view.separator_x) {
        // One magnified picture pixel per step.
        int step_x = dx > 0 ? view.magnifier_factor : dx < 0 ? -view.magnifier_factor : 0;
        int step_y = dy > 0 ? view.magnifier_factor : dy < 0 ? -view.magnifier_factor : 0;
        Pending_x = Clamp_to(Pending_x + step_x, view.separator_x, Screen_width - 1);
        Pending_y = Clamp_to(Pending_y + step_y, 0, Screen_height - 1);
    } else {
        Pending_x = Clamp_to(Pending_x + dx, 0, Screen_width - 1);
        Pending_y = Clamp_to(Pending_y + dy, 0, Screen_height - 1);
    }
    Apply_pointer_state();
}

void Set_pointer_mode(bool fullscreen) {
    Relative_pointer = fullscreen;
    if (!fullscreen) return;
    Pointer_accum_x = Pixel_width * Mouse_x * 12;
    Pointer_accum_y = Pixel_height * Mouse_y * 12;
    // Twelve times the last pixel: the limit divides back to exactly Screen_width - 1. It holds
    // only for the screen size at this call.
    Pointer_accum_max_x = Pixel_width * (Screen_width * 12 - 12);
    Pointer_accum_max_y = Pixel_height * (Screen_height * 12 - 12);
}

void Set_pointer_position() {
    if (Relative_pointer) {
        // The accumulators follow the corrected position, or the next motion would start from the
        // old place.
        Pointer_accum_x = Pixel_width * Mouse_x * 12;
        Pointer_accum_y = Pixel_height * Mouse_y * 12;
    } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_WarpMouse(static_cast<Uint16>(Pixel_width * Mouse_x),
                      static_cast<Uint16>(Pixel_height * Mouse_y));
    }
}

bool On_pointer_motion(const SDL_MouseMotionEvent &motion) {
    if (Relative_pointer) {
        // Multiplied before dividing to keep fractions: a motion of 1 at sensitivity 4 adds 3, so
        // with a Pixel_width of 2 it takes 8 such motions to pass one screen pixel.
        Pointer_accum_x += (motion.xrel * 12) / Sensitivity(Settings.X_sensitivity);
        Pointer_accum_y += (motion.yrel * 12) / Sensitivity(Settings.Y_sensitivity);
        Pointer_accum_x =
            std::clamp<std::int32_t>(Pointer_accum_x, 0, std::max<std::int32_t>(Pointer_accum_max_x, 0));
        Pointer_accum_y =
            std::clamp<std::int32_t>(Pointer_accum_y, 0, std::max<std::int32_t>(Pointer_accum_max_y, 0));
        Pending_x = static_cast<word>((Pointer_accum_x / 12) / Pixel_width);
        Pending_y = static_cast<word>((Pointer_accum_y / 12) / Pixel_height);
    } else {
        Pending_x = static_cast<word>(motion.x / Pixel_width);
        Pending_y = static_cast<word>(motion.y / Pixel_height);
    }
    return Apply_pointer_state();
}

void On_button_down(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        Pending_buttons |= 1;
        Apply_pointer_state();
        break;
    case SDL_BUTTON_RIGHT:
        Pending_buttons |= 2;
        Apply_pointer_state();
        break;
    case SDL_BUTTON_MIDDLE:
    case SDL_BUTTON_WHEELUP:
    case SDL_BUTTON_WHEELDOWN: {
        // Middle, wheel up, wheel down: the codes 0x144, 0x145, 0x146 follow the button numbers.
        word code = static_cast<word>(KEY_MOUSE_MIDDLE + (button == SDL_BUTTON_MIDDLE ? 0 : button - 3));
        // Reported as a key press with its modifiers, so it can be matched like a shortcut;
        // Pending_buttons stays untouched.
        Key = static_cast<word>(code | Modifiers_to_keybits(SDL_GetModState()));
        break;
    }
    default:
        break;
    }
}

void On_button_up(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) Pending_buttons &= static_cast<byte>(~1);
    if (button == SDL_BUTTON_RIGHT) Pending_buttons &= static_cast<byte>(~2);
    Apply_pointer_state();
}

void On_key_down(const SDL_keysym &keysym) {
    Key = Keysym_to_keycode(keysym);
    Key_ANSI = Keysym_to_char(keysym);
    if (Is_shortcut(Key, SPECIAL_MOUSE_UP)) {
        Held_up = true;
    } else if (Is_shortcut(Key, SPECIAL_MOUSE_DOWN)) {
        Held_down = true;
    } else if (Is_shortcut(Key, SPECIAL_MOUSE_LEFT)) {
        Held_left = true;
    } else if (Is_shortcut(Key, SPECIAL_MOUSE_RIGHT)) {
        Held_right = true;
    } else if (Click_keys_enabled && Is_shortcut(Key, SPECIAL_CLICK_LEFT)) {
        Pending_buttons = 1;
        Emulated_buttons = 1;
        Apply_pointer_state();
    } else if (Click_keys_enabled && Is_shortcut(Key, SPECIAL_CLICK_RIGHT)) {
        Pending_buttons = 2;
        Emulated_buttons = 2;
        Apply_pointer_state();
    }
}

void On_key_up(const SDL_keysym &keysym) {
    // Modifiers are stripped because they may have changed since the press; the bare key still
    // matches.
    word released = Keysym_to_keycode(keysym) & KEY_CODE_MASK;
    word modifier = Modifier_of_symbol(keysym.sym);
    // Marks the direction before the release check, which clears it only for a bound arrow.
    switch (released) {
    case SDLK_UP:
        Held_up = true;
        break;
    case SDLK_DOWN:
        Held_down = true;
        break;
    case SDLK_RIGHT:
        Held_right = true;
        break;
    case SDLK_LEFT:
        Held_left = true;
        break;
    default:
        break;
    }
    On_control_release(released, modifier);
}

void On_control_release(word key, word modifier) {
    if (modifier == KEY_SHIFT) Call(Input_hooks.unlock_axis);
    // Releasing a shared modifier can end several directions at once, so each is tested
    // independently.
    if (Released_matches(SPECIAL_MOUSE_UP, key, modifier)) Held_up = false;
    if (Released_matches(SPECIAL_MOUSE_DOWN, key, modifier)) Held_down = false;
    if (Released_matches(SPECIAL_MOUSE_LEFT, key, modifier)) Held_left = false;
    if (Released_matches(SPECIAL_MOUSE_RIGHT, key, modifier)) Held_right = false;
    // The Emulated_buttons test keeps a real button down when a click key that did not press it is
    // released.
    if (Released_matches(SPECIAL_CLICK_LEFT, key, modifier) && (Emulated_buttons & 1)) {
        Emulated_buttons &= static_cast<byte>(~1);
        Pending_buttons &= static_cast<byte>(~1);
        Apply_pointer_state();
    } else if (Released_matches(SPECIAL_CLICK_RIGHT, key, modifier) && (Emulated_buttons & 2)) {
        Emulated_buttons &= static_cast<byte>(~2);
        Pending_buttons &= static_cast<byte>(~2);
        Apply_pointer_state();
    }
}
