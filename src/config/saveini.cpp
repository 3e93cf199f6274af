/*
 * Reads and writes the settings through one table, Ini_keys, whose entries pair a key name with a
 * function that stores its value and one that produces it. Load_ini walks the table and the file
 * forward together: it finds a key's line, parses it into an Ini_value and passes that to the
 * reader. Save_INI walks the same table against the template, copying lines through and replacing
 * only the values. Neither pass ever goes back, so the table must list the keys in the order of
 * the file. Some readers and writers work on the globals Video_modes, Pixel_ratio and Menu_bars
 * instead of the settings record.
 */
#include "config/saveini.h"

#include <array>
#include <cctype>
#include <memory>
#include <type_traits>

#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "shell/atomic_file.h"
#include "shell/directories.h"
#include "shell/errors.h"

namespace {

// Decides the parser and the output form: text takes the rest of the line, while booleans are
// spelled yes or no.
enum class Kind { number, boolean, text };

// Carries one key's value between the line and the settings. Numbers and booleans use n, text keys
// use text; entries of n beyond the key's count stay 0.
struct Ini_value {
    std::array<long, 3> n{};
    std::string text;
};

using Read_fn = bool (*)(T_Config &, const Ini_value &); // false: the value is out of range
using Write_fn = void (*)(const T_Config &, Ini_value &);

// One line of the settings file. The table keeps required keys before optional ones, because the
// first optional key that is not found ends the load successfully.
struct Ini_key {
    std::string_view section; // found before the key when not empty
    std::string_view name;
    Kind kind;
    // How many comma-separated values the line holds; at most 3, the size of Ini_value::n.
    int count;
    bool required;
    Read_fn read;
    Write_fn write;
};

// The .* expression yields a reference, which has to be stripped before the type can serve in a
// cast.
template <auto Field> using Field_type = std::remove_reference_t<decltype(std::declval<T_Config &>().*Field)>;

// Both bounds are included. A value outside them fails the whole load as INI_CORRUPT, whereas
// several readers below substitute a default instead.
template <auto Field, long Min, long Max> bool read_range(T_Config &s, const Ini_value &v) {
    if (v.n[0] < Min || v.n[0] > Max) return false;
    s.*Field = static_cast<Field_type<Field>>(v.n[0]);
    return true;
}
// Does no range check. For boolean keys none is needed, since parse_boolean yields only 0 or 1;
// number keys that use it are simply cast to the field's type.
template <auto Field> bool read_any(T_Config &s, const Ini_value &v) {
    s.*Field = static_cast<Field_type<Field>>(v.n[0]);
    return true;
}
template <auto Field> void write_value(const T_Config &s, Ini_value &v) {
    v.n[0] = s.*Field;
}
// Reduces any non-zero field to 1, so that the -1 stored by read_hidden is also written as yes.
template <auto Field> void write_flag(const T_Config &s, Ini_value &v) {
    v.n[0] = (s.*Field) ? 1 : 0;
}

// Kept when in 1..4, else 1.
template <auto Field> bool read_sensitivity(T_Config &s, const Ini_value &v) {
    s.*Field = static_cast<byte>(v.n[0] >= 1 && v.n[0] <= 4 ? v.n[0] : 1);
    return true;
}
// The value must be 0 to 4 for the load to go on, but it is not stored; write_zero puts 0 back on
// saving.
bool check_correction(T_Config &, const Ini_value &v) {
    return v.n[0] >= 0 && v.n[0] <= 4;
}
void write_zero(const T_Config &, Ini_value &v) {
    v.n[0] = 0;
}

// A component given as 0..63 spreads over 0..255.
template <int Entry> bool read_menu_color(T_Config &s, const Ini_value &v) {
    for (long c : v.n)
        if (c < 0 || c > 63) return false;
    // The c / 16 term stretches the top of the scale: 63 gives 252 + 3 = 255 and 32 gives 128 + 2
    // = 130. It never exceeds 3, so the division by 4 in write_menu_color returns the same number:
    // 130 / 4 is 32.
    auto scale = [](long c) { return static_cast<byte>(c * 4 + c / 16); };
    s.Menu_colors[Entry] = {scale(v.n[0]), scale(v.n[1]), scale(v.n[2])};
    return true;
}
template <int Entry> void write_menu_color(const T_Config &s, Ini_value &v) {
    const T_Components &c = s.Menu_colors[Entry];
    v.n = {c.R / 4, c.G / 4, c.B / 4};
}

// Yes is stored as -1, not 1, so code testing these fields should compare with zero.
template <auto Field> bool read_hidden(T_Config &s, const Ini_value &v) {
    s.*Field = v.n[0] ? -1 : 0;
    return true;
}

// The file counts from 1 and the field from 0: 1..3 in the file is 0..2 in memory.
// write_cursor_aspect adds the 1 back.
bool read_cursor_aspect(T_Config &s, const Ini_value &v) {
    if (v.n[0] < 1 || v.n[0] > 3) return false;
    s.Cursor_aspect = static_cast<byte>(v.n[0] - 1);
    return true;
}
void write_cursor_aspect(const T_Config &s, Ini_value &v) {
    v.n[0] = s.Cursor_aspect + 1;
}

// The mapping is reversed: 1 in the file becomes 1 in memory and 2 becomes 0. write_coordinates
// applies the same subtraction, which undoes itself.
bool read_coordinates(T_Config &s, const Ini_value &v) {
    if (v.n[0] < 1 || v.n[0] > 2) return false;
    s.Coordinates = static_cast<byte>(2 - v.n[0]);
    return true;
}
void write_coordinates(const T_Config &s, Ini_value &v) {
    v.n[0] = 2 - s.Coordinates;
}

bool read_merge_movement(T_Config &s, const Ini_value &v) {
    if (v.n[0] < 0 || v.n[0] > 1000) return false;
    // The file may hold up to 1000 but only the remainder modulo 256 is kept: 300 is stored as 44
    // and saved as 44.
    s.Merge_movement = static_cast<byte>(v.n[0] % 256);
    return true;
}

// The file names the mode by text, so the stored index does not depend on the file. An unknown
// name selects mode 0 and does not fail the load.
bool read_default_video_mode(T_Config &s, const Ini_value &v) {
    const int mode = Find_video_mode(v.text.c_str());
    s.Default_video_mode = static_cast<byte>(mode < 0 ? 0 : mode);
    return true;
}
void write_default_video_mode(const T_Config &s, Ini_value &v) {
    // An index beyond the mode table is written as the name of mode 0.
    v.text = Video_mode_name(s.Default_video_mode < Video_mode_count ? s.Default_video_mode : 0);
}

// Changes video mode 0 itself, and only when that mode is a window. Width and height are judged
// separately: with 800, 100 the width becomes 800 and the height stays as it was. The upper bound
// is the largest value a short holds.
bool read_window_size(T_Config &, const Ini_value &v) {
    if (Video_modes[0].fullscreen != 0) return true;
    if (v.n[0] > 319 && v.n[0] <= 32767) Video_modes[0].width = static_cast<short>(v.n[0]);
    if (v.n[1] > 199 && v.n[1] <= 32767) Video_modes[0].height = static_cast<short>(v.n[1]);
    return true;
}
void write_window_size(const T_Config &, Ini_value &v) {
    // Only two of the three slots are given; the third becomes 0 and is not written, as the key's
    // count is 2.
    v.n = {Video_modes[0].width, Video_modes[0].height};
}

constexpr char ELLIPSIS = static_cast<char>(133);

template <int I> bool read_bookmark_label(T_Config &s, const Ini_value &v) {
    auto &label = s.Bookmark_label[I];
    // Clearing first removes the rest of a longer earlier label and leaves zeros after a short
    // one, which write_bookmark_label relies on to find the end of the text.
    label.fill(0);
    if (v.text.size() > 8) {
        // A label shows at most eight characters. A nine-letter text such as "Documents" is stored
        // as "Documen" and the ellipsis byte, and that shortened form is what a later save writes.
        v.text.copy(label.data(), 7);
        label[7] = ELLIPSIS;
    } else {
        v.text.copy(label.data(), v.text.size());
    }
    return true;
}
template <int I> void write_bookmark_label(const T_Config &s, Ini_value &v) {
    v.text.assign(s.Bookmark_label[I].data());
}
template <int I> bool read_bookmark_directory(T_Config &s, const Ini_value &v) {
    s.Bookmark_directory[I] = v.text;
    return true;
}
template <int I> void write_bookmark_directory(const T_Config &s, Ini_value &v) {
    v.text = s.Bookmark_directory[I];
}

// Any pair of numbers the parser accepts is taken, negative ones included.
bool read_window_position(T_Config &s, const Ini_value &v) {
    s.Window_position = {static_cast<int>(v.n[0]), static_cast<int>(v.n[1])};
    return true;
}
void write_window_position(const T_Config &s, Ini_value &v) {
    v.n = {s.Window_position[0], s.Window_position[1]};
}

template <auto Field> bool read_text(T_Config &s, const Ini_value &v) {
    s.*Field = v.text;
    return true;
}
template <auto Field> void write_text(const T_Config &s, Ini_value &v) {
    v.text = s.*Field;
}

bool read_grid_xor_color(T_Config &s, const Ini_value &v) {
    // Anything outside 1..255, 0 included, turns into 255 and does not fail the load.
    s.Grid_XOR_color = static_cast<byte>(v.n[0] >= 1 && v.n[0] <= 255 ? v.n[0] : 255);
    return true;
}

// The window of video mode 0 must hold the minimum surface of the ratio.
bool read_pixel_ratio(T_Config &, const Ini_value &v) {
    // An unknown ratio is treated as ratio 0, and so is a known one that does not fit.
    const long ratio = v.n[0] >= 0 && v.n[0] <= 7 ? v.n[0] : 0;
    const Pixel_ratio_info px = Ratio_info(static_cast<int>(ratio));
    // The minimum surface is 320 by 200 scaled pixels: a ratio with width 2 and height 2 needs a
    // window of at least 640 by 400. The size tested is the one read_window_size may have just
    // set, so Default_window_size must stay before Pixel_ratio in the table.
    const bool fits = Video_modes[0].width >= 320 * px.width && Video_modes[0].height >= 200 * px.height;
    Pixel_ratio = fits ? static_cast<int>(ratio) : 0;
    return true;
}
void write_pixel_ratio(const T_Config &, Ini_value &v) {
    v.n[0] = Pixel_ratio;
}

// Bit j for menu bar j; the status bar (bit 0) always shows.
bool read_menubars_visible(T_Config &, const Ini_value &v) {
    Menu_bars[MENUBAR_LAYERS].visible = (v.n[0] >> MENUBAR_LAYERS) & 1;
    Menu_bars[MENUBAR_TOOLS].visible = (v.n[0] >> MENUBAR_TOOLS) & 1;
    return true;
}
void write_menubars_visible(const T_Config &, Ini_value &v) {
    long bits = 0xF8; // bits 3 to 7 are always set
    for (int j = 0; j < MENUBAR_COUNT; ++j)
        if (Menu_bars[j].visible) bits |= 1L << j;
    v.n[0] = bits;
}

using C = T_Config;
// The order is that of the file and of the template; moving an entry makes its search run past the
// line and fail. It also tells the four Bookmark_label and Bookmark_directory pairs apart, as
// their names are identical. A new key needs its line at the same place in the template, or saving
// returns INI_CORRUPT. Keep the array size equal to the number of entries: a surplus element would
// have null functions.
const std::array<Ini_key, 57> Ini_keys{{
    {"[MOUSE]", "X_sensitivity", Kind::number, 1, true, read_sensitivity<&C::X_sensitivity>,
     write_value<&C::X_sensitivity>},
    {"", "Y_sensitivity", Kind::number, 1, true, read_sensitivity<&C::Y_sensitivity>,
     write_value<&C::Y_sensitivity>},
    {"", "X_correction_factor", Kind::number, 1, true, check_correction, write_zero},
    {"", "Y_correction_factor", Kind::number, 1, true, check_correction, write_zero},
    {"", "Cursor_aspect", Kind::number, 1, true, read_cursor_aspect, write_cursor_aspect},
    {"[MENU]", "Light_color", Kind::number, 3, true, read_menu_color<2>, write_menu_color<2>},
    {"", "Dark_color", Kind::number, 3, true, read_menu_color<1>, write_menu_color<1>},
    {"", "Menu_ratio", Kind::number, 1, true, read_range<&C::Menu_ratio, -4, 2>, write_value<&C::Menu_ratio>},
    {"[FILE_SELECTOR]", "Show_hidden_files", Kind::boolean, 1, true, read_hidden<&C::Show_hidden_files>,
     write_flag<&C::Show_hidden_files>},
    {"", "Show_hidden_directories", Kind::boolean, 1, true, read_hidden<&C::Show_hidden_directories>,
     write_flag<&C::Show_hidden_directories>},
    {"", "Preview_delay", Kind::number, 1, true, read_range<&C::Preview_delay, 1, 256>,
     write_value<&C::Preview_delay>},
    {"", "Maximize_preview", Kind::boolean, 1, true, read_any<&C::Maximize_preview>,
     write_flag<&C::Maximize_preview>},
    {"", "Find_file_fast", Kind::number, 1, true, read_range<&C::Find_file_fast, 0, 2>,
     write_value<&C::Find_file_fast>},
    {"[LOADING]", "Auto_set_resolution", Kind::boolean, 1, true, read_any<&C::Auto_set_resolution>,
     write_flag<&C::Auto_set_resolution>},
    {"", "Set_resolution_according_to", Kind::number, 1, true,
     read_range<&C::Set_resolution_according_to, 1, 2>, write_value<&C::Set_resolution_according_to>},
    {"", "Clear_palette", Kind::boolean, 1, true, read_any<&C::Clear_palette>, write_flag<&C::Clear_palette>},
    {"[MISCELLANEOUS]", "Draw_limits", Kind::boolean, 1, true, read_any<&C::Draw_limits>,
     write_flag<&C::Draw_limits>},
    {"", "Adjust_brush_pick", Kind::boolean, 1, true, read_any<&C::Adjust_brush_pick>,
     write_flag<&C::Adjust_brush_pick>},
    {"", "Coordinates", Kind::number, 1, true, read_coordinates, write_coordinates},
    {"", "Backup", Kind::boolean, 1, true, read_any<&C::Backup>, write_flag<&C::Backup>},
    {"", "Undo_pages", Kind::number, 1, true, read_range<&C::Undo_pages, 1, 99>, write_value<&C::Undo_pages>},
    {"", "Gauges_scrolling_speed_Left", Kind::number, 1, true,
     read_range<&C::Gauges_scrolling_speed_Left, 1, 255>, write_value<&C::Gauges_scrolling_speed_Left>},
    {"", "Gauges_scrolling_speed_Right", Kind::number, 1, true,
     read_range<&C::Gauges_scrolling_speed_Right, 1, 255>, write_value<&C::Gauges_scrolling_speed_Right>},
    {"", "Auto_save", Kind::boolean, 1, true, read_any<&C::Auto_save>, write_flag<&C::Auto_save>},
    {"", "Vertices_per_polygon", Kind::number, 1, true, read_range<&C::Vertices_per_polygon, 2, 16384>,
     write_value<&C::Vertices_per_polygon>},
    {"", "Fast_zoom", Kind::boolean, 1, true, read_any<&C::Fast_zoom>, write_flag<&C::Fast_zoom>},
    {"", "Separate_colors", Kind::boolean, 1, true, read_any<&C::Separate_colors>,
     write_flag<&C::Separate_colors>},
    {"", "FX_feedback", Kind::boolean, 1, true, read_any<&C::FX_feedback>, write_flag<&C::FX_feedback>},
    {"", "Safety_colors", Kind::boolean, 1, true, read_any<&C::Safety_colors>, write_flag<&C::Safety_colors>},
    {"", "Opening_message", Kind::boolean, 1, true, read_any<&C::Opening_message>,
     write_flag<&C::Opening_message>},
    {"", "Clear_with_stencil", Kind::boolean, 1, true, read_any<&C::Clear_with_stencil>,
     write_flag<&C::Clear_with_stencil>},
    {"", "Auto_discontinuous", Kind::boolean, 1, true, read_any<&C::Auto_discontinuous>,
     write_flag<&C::Auto_discontinuous>},
    {"", "Save_screen_size_in_GIF", Kind::boolean, 1, true, read_any<&C::Save_screen_size_in_GIF>,
     write_flag<&C::Save_screen_size_in_GIF>},
    {"", "Auto_nb_colors_used", Kind::boolean, 1, true, read_any<&C::Auto_nb_colors_used>,
     write_flag<&C::Auto_nb_colors_used>},
    {"", "Default_video_mode", Kind::text, 1, false, read_default_video_mode, write_default_video_mode},
    {"", "Default_window_size", Kind::number, 2, false, read_window_size, write_window_size},
    {"", "Merge_movement", Kind::number, 1, false, read_merge_movement, write_value<&C::Merge_movement>},
    {"", "Palette_cells_X", Kind::number, 1, false, read_range<&C::Palette_cells_X, 1, 256>,
     write_value<&C::Palette_cells_X>},
    {"", "Palette_cells_Y", Kind::number, 1, false, read_range<&C::Palette_cells_Y, 1, 16>,
     write_value<&C::Palette_cells_Y>},
    {"", "Bookmark_label", Kind::text, 1, false, read_bookmark_label<0>, write_bookmark_label<0>},
    {"", "Bookmark_directory", Kind::text, 1, false, read_bookmark_directory<0>, write_bookmark_directory<0>},
    {"", "Bookmark_label", Kind::text, 1, false, read_bookmark_label<1>, write_bookmark_label<1>},
    {"", "Bookmark_directory", Kind::text, 1, false, read_bookmark_directory<1>, write_bookmark_directory<1>},
    {"", "Bookmark_label", Kind::text, 1, false, read_bookmark_label<2>, write_bookmark_label<2>},
    {"", "Bookmark_directory", Kind::text, 1, false, read_bookmark_directory<2>, write_bookmark_directory<2>},
    {"", "Bookmark_label", Kind::text, 1, false, read_bookmark_label<3>, write_bookmark_label<3>},
    {"", "Bookmark_directory", Kind::text, 1, false, read_bookmark_directory<3>, write_bookmark_directory<3>},
    {"", "Palette_vertical", Kind::boolean, 1, false, read_any<&C::Palette_vertical>,
     write_flag<&C::Palette_vertical>},
    {"", "Window_position", Kind::number, 2, false, read_window_position, write_window_position},
    {"", "Double_click_speed", Kind::number, 1, false, read_any<&C::Double_click_speed>,
     write_value<&C::Double_click_speed>},
    {"", "Double_key_speed", Kind::number, 1, false, read_any<&C::Double_key_speed>,
     write_value<&C::Double_key_speed>},
    {"", "Skin_file", Kind::text, 1, false, read_text<&C::Skin_file>, write_text<&C::Skin_file>},
    {"", "Font_file", Kind::text, 1, false, read_text<&C::Font_file>, write_text<&C::Font_file>},
    {"", "Grid_XOR_color", Kind::number, 1, false, read_grid_xor_color, write_value<&C::Grid_XOR_color>},
    {"", "Pixel_ratio", Kind::number, 1, false, read_pixel_ratio, write_pixel_ratio},
    {"", "Menubars_visible", Kind::number, 1, false, read_menubars_visible, write_menubars_visible},
    {"", "Max_picture_memory", Kind::number, 1, false, read_range<&C::Max_picture_memory, 0, 1L << 40>,
     write_value<&C::Max_picture_memory>},
}};

// What the optional keys hold when the file stops before them.
void reset_optional(T_Config &s) {
    // Load_ini calls this before reading, so keys found later overwrite these defaults. An
    // optional key added to T_Config belongs here too, or it would keep its previous value when
    // the file lacks it. The window size, pixel ratio and menu bars lie outside the record and are
    // not reset.
    const T_Config defaults;
    s.Default_video_mode = defaults.Default_video_mode;
    s.Merge_movement = defaults.Merge_movement;
    s.Palette_cells_X = defaults.Palette_cells_X;
    s.Palette_cells_Y = defaults.Palette_cells_Y;
    s.Bookmark_label = defaults.Bookmark_label;
    s.Bookmark_directory = defaults.Bookmark_directory;
    s.Palette_vertical = defaults.Palette_vertical;
    s.Window_position = defaults.Window_position;
    s.Double_click_speed = defaults.Double_click_speed;
    s.Double_key_speed = defaults.Double_key_speed;
    s.Skin_file = defaults.Skin_file;
    s.Font_file = defaults.Font_file;
    s.Grid_XOR_color = defaults.Grid_XOR_color;
    s.Max_picture_memory = defaults.Max_picture_memory;
}

// unique_ptr does not call its deleter on a null pointer, so a failed fopen needs no special case.
struct File_closer {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File_ptr = std::unique_ptr<std::FILE, File_closer>;

// One line with its ending; false at the end of the file.
bool read_line(std::FILE *file, std::string &line) {
    line.clear();
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    // A last line without a newline still counts as a line, and an empty line is not mistaken for
    // the end because it holds its newline.
    return !line.empty();
}

bool write_text(std::FILE *file, const std::string &text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

std::string upper(std::string_view name) {
    std::string result(name);
    // The cast to unsigned char is required: toupper is undefined for negative values, which plain
    // char can give for accented letters.
    for (char &c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Looks for the name anywhere in the normalised line. Comments are gone by then, so a key
// mentioned after ; or # does not match, and the name is raised to upper case because the part
// before "=" is.
bool contains(const std::string &line, std::string_view name) {
    return Normalise_ini_line(line).find(upper(name)) != std::string::npos;
}

// A forward-only cursor over the settings file. It does not own the file, which must stay open as
// long as the reader is used. Lines passed over while searching are lost to later searches, but
// each still counts in Ini_error_line.
class Ini_reader {
  public:
    explicit Ini_reader(std::FILE *file) : file_(file) {}
    // Reads up to the next line naming `name`; false at the end of the file.
    bool find(std::string_view name) {
        while (read_line(file_, line_)) {
            ++Ini_error_line;
            if (contains(line_, name)) return true;
        }
        return false;
    }
    // The raw line that the last successful find stopped at; the next find overwrites it.
    const std::string &line() const { return line_; }

  private:
    std::FILE *file_;
    std::string line_;
};

void skip_spaces(const std::string &s, std::size_t &p) {
    while (p < s.size() && s[p] == ' ')
        ++p;
}

// Reads a decimal number with an optional minus, or a hexadecimal one after $, and leaves p behind
// the last digit. "$1F" gives 1 * 16 + 15 = 31. A lone "-" or "$" has no digit and fails, as does
// a magnitude above one thousand million.
bool parse_number(const std::string &s, std::size_t &p, long &value) {
    constexpr long limit = 1000000000L;
    long n = 0;
    bool negative = false, any = false;
    if (p < s.size() && s[p] == '$') {
        for (++p; p < s.size() && std::isxdigit(static_cast<unsigned char>(s[p])); ++p, any = true) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
            n = n * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
            if (n > limit) return false;
        }
    } else {
        if (p < s.size() && s[p] == '-') {
            negative = true;
            ++p;
        }
        for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p, any = true) {
            n = n * 10 + (s[p] - '0');
            if (n > limit) return false;
        }
    }
    value = negative ? -n : n;
    return any;
}

// Takes the whole run of letters, so "yesterday" is not read as yes. Only lower case matches,
// since normalising keeps the case after "=". p moves only on success.
bool parse_boolean(const std::string &s, std::size_t &p, long &value) {
    std::size_t end = p;
    while (end < s.size() && std::isalpha(static_cast<unsigned char>(s[end])))
        ++end;
    const std::string_view word(s.data() + p, end - p);
    if (word == "yes" || word == "y")
        value = 1;
    else if (word == "no" || word == "n")
        value = 0;
    else
        return false;
    p = end;
    return true;
}

bool parse_values(const std::string &raw, const Ini_key &key, Ini_value &value) {
    if (key.kind == Kind::text) {
        // In text mode # and ; belong to the value, so that file and directory names may contain
        // them. Nothing after "=" is a valid, empty text.
        const std::string text = Normalise_ini_line(raw, true);
        const auto eq = text.find('=');
        if (eq == std::string::npos) return false;
        value.text = text.substr(eq + 1);
        return true;
    }
    const std::string line = Normalise_ini_line(raw);
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    std::size_t p = eq + 1;
    // Values are separated by one comma with optional spaces. "Window_position = 10, 20 ; note"
    // arrives as "WINDOW_POSITION=10, 20" and yields 10 and 20.
    for (int i = 0; i < key.count; ++i) {
        skip_spaces(line, p);
        const bool ok = key.kind == Kind::boolean ? parse_boolean(line, p, value.n[i])
                                                  : parse_number(line, p, value.n[i]);
        if (!ok) return false;
        skip_spaces(line, p);
        if (i + 1 < key.count) {
            if (p >= line.size() || line[p] != ',') return false;
            ++p;
        }
    }
    // Leftover characters make the line invalid: "3 4" is refused for a key with one value.
    return p == line.size();
}

// The characters that make up an old value in the template, be it decimal, $ hexadecimal or
// yes/no. Save_INI_set_values skips a run of them to reach the separator or the comment.
bool is_value_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '-' || c == '.';
}

std::string format_value(long value, bool as_boolean, bool hex) {
    if (as_boolean) return value ? "yes" : "no";
    char buffer[32];
    // A negative value is written in decimal even where the template used hexadecimal, as %lX
    // would print it as a huge unsigned number.
    if (hex && value >= 0)
        std::snprintf(buffer, sizeof buffer, "$%lX", value);
    else
        std::snprintf(buffer, sizeof buffer, "%ld", value);
    return buffer;
}

// Copies template lines to the output up to the first that names the key, left in `line`.
int copy_to_key(std::FILE *template_file, std::FILE *output, std::string &line, std::string_view key) {
    while (read_line(template_file, line)) {
        // The key's line is not written here: the caller must write its new form, or it is missing
        // from the output. A line that has the name but no "=" is copied like any other.
        if (contains(line, key) && line.find('=') != std::string::npos) return INI_OK;
        if (!write_text(output, line)) return INI_WRITE_ERROR;
    }
    Debug_trace("saveini", __LINE__, "Save_INI_set_values", "END OF FILE", 0);
    return INI_CORRUPT;
}

int copy_through_section(std::FILE *template_file, std::FILE *output, std::string &line,
                         std::string_view section) {
    while (read_line(template_file, line)) {
        // Unlike in copy_to_key, the line that matches is written too, because a section heading
        // has no value to replace.
        if (!write_text(output, line)) return INI_WRITE_ERROR;
        if (contains(line, section)) return INI_OK;
    }
    return INI_CORRUPT;
}

std::size_t value_start(const std::string &line, std::string &out) {
    // The line must contain "=", which copy_to_key has checked. The blanks after it go into out
    // with the name, so the template's alignment is kept: for "X = 5", out is "X = " and the
    // result is 4.
    std::size_t p = line.find('=') + 1;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    out.assign(line, 0, p);
    return p;
}

} // namespace

// Works character by character in two phases, before and after the first "=". The name loses its
// spaces and is raised to upper case; the value keeps its case and inner spaces, and later "="
// signs are ordinary characters. Tabs are dropped in both phases. "Light_color = 63, 10 ; note"
// becomes "LIGHT_COLOR=63, 10".
std::string Normalise_ini_line(std::string_view line, bool text_mode) {
    std::string out;
    bool after_equal = false, skipping_spaces = false;
    for (char c : line) {
        if (c == '\n' || c == '\r') break;
        if (c == '\t') continue;
        if (!text_mode && (c == '#' || c == ';')) break;
        if (!after_equal) {
            if (c == ' ') continue;
            if (c == '=') {
                after_equal = skipping_spaces = true;
                out += c;
                continue;
            }
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        if (skipping_spaces && c == ' ') continue;
        skipping_spaces = false;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
        out.pop_back();
    return out;
}

int Load_ini(T_Config &settings) {
    File_ptr file(std::fopen((Config_directory + "tess.ini").c_str(), "rb"));
    // Without a settings file of its own, the program starts from the values in the template.
    if (!file) file.reset(std::fopen((Data_directory + "tessdef.ini").c_str(), "rb"));
    if (!file) return INI_MISSING;

    Ini_error_line = 0;
    reset_optional(settings);
    Ini_reader in(file.get());
    for (const auto &key : Ini_keys) {
        if (!key.section.empty() && !in.find(key.section)) return INI_CORRUPT;
        if (key.section == "[MENU]") {
            // Entries 0 and 3 have no key in the file and are fixed at black and white; the two
            // keys of this section fill entries 1 and 2.
            settings.Menu_colors[0] = {0, 0, 0};
            settings.Menu_colors[3] = {255, 255, 255};
        }
        // The failed search has used up the file, so the optional keys after a missing one are not
        // looked for and hold their defaults, even if their lines were present earlier.
        if (!in.find(key.name)) return key.required ? INI_CORRUPT : INI_OK;
        Ini_value value;
        // Values go straight into the settings, so after INI_CORRUPT the keys before the faulty
        // one have already been applied.
        if (!parse_values(in.line(), key, value) || !key.read(settings, value)) return INI_CORRUPT;
    }
    return INI_OK;
}

int Save_INI_set_values(std::FILE *template_file, std::FILE *output, std::string &line, std::string_view key,
                        int count, const long *values, bool as_booleans) {
    if (const int result = copy_to_key(template_file, output, line, key)) return result;
    std::string out;
    std::size_t p = value_start(line, out);
    // Each old value is exchanged for a new one in its own notation, with the separators kept.
    // With 255 and 7, "K = $10, 20 ; note" becomes "K = $FF, 7 ; note". Where no blank, tab or
    // comma follows an old value, ", " is inserted.
    for (int i = 0; i < count; ++i) {
        const bool hex = p < line.size() && line[p] == '$';
        while (p < line.size() && is_value_char(line[p]))
            ++p;
        out += format_value(values[i], as_booleans, hex);
        if (i + 1 < count) {
            const std::size_t from = p;
            while (p < line.size() && (line[p] == ' ' || line[p] == ',' || line[p] == '\t'))
                ++p;
            out += p > from ? line.substr(from, p - from) : std::string(", ");
        }
    }
    // Whatever follows the last value, including a comment and the line ending, is kept.
    out += line.substr(p);
    return write_text(output, out) ? INI_OK : INI_WRITE_ERROR;
}

int Save_INI_set_text(std::FILE *template_file, std::FILE *output, std::string &line, std::string_view key,
                      const std::string &text) {
    if (const int result = copy_to_key(template_file, output, line, key)) return result;
    std::string out;
    value_start(line, out);
    out += text;
    // Everything after "=" is replaced up to the line ending, since a comment there would be read
    // back as part of the text.
    const auto ending = line.find_first_of("\r\n");
    if (ending != std::string::npos) out += line.substr(ending);
    return write_text(output, out) ? INI_OK : INI_WRITE_ERROR;
}

int Save_INI(const T_Config &settings) {
    File_ptr template_file(std::fopen((Data_directory + "tessdef.ini").c_str(), "rb"));
    if (!template_file) return INI_MISSING;
    // The output goes to a temporary name and takes effect only at Commit. The early returns below
    // skip it, so tess.ini keeps its earlier content.
    Atomic_file output(Config_directory + "tess.ini", Config_directory + "tess.$$$");
    if (!output.file()) return INI_WRITE_ERROR;

    std::string line;
    for (const auto &key : Ini_keys) {
        if (!key.section.empty())
            if (const int result =
                    copy_through_section(template_file.get(), output.file(), line, key.section))
                return result;
        Ini_value value;
        key.write(settings, value);
        const int result =
            key.kind == Kind::text
                ? Save_INI_set_text(template_file.get(), output.file(), line, key.name, value.text)
                : Save_INI_set_values(template_file.get(), output.file(), line, key.name, key.count,
                                      value.n.data(), key.kind == Kind::boolean);
        if (result) {
            if (key.name == "Pixel_ratio")
                Debug_trace("saveini", __LINE__, "Save_INI", "saving pixel ratio", 0);
            return result;
        }
    }
    // The lines after the last key still have to be copied, or the end of the template would be
    // cut off.
    while (read_line(template_file.get(), line))
        if (!write_text(output.file(), line)) return INI_WRITE_ERROR;
    return output.Commit() ? INI_OK : INI_WRITE_ERROR;
}
