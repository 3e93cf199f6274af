/*
 * Composes the whole skin image for one theme from text drawings. Compose_skin reads the drawings,
 * has the helpers turn them into small Art pictures and files these by element number. Art pixels
 * hold interface colour numbers, with palette entries stored from 5 upwards, and become real
 * palette indices only in the last loop. The menu bar has to come before the menu sprites, because
 * these are cut from its background and some are then pasted back into it. During layout the count
 * and size of the objects are compared with the Skin_elements table.
 */
#include "skin_art.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "grids.h"
#include "screen/skin_layout.h"
#include "tools/paintbrush.h"

namespace {

// One character per interface colour in the drawn sources.
constexpr char INK_BLACK = '#', INK_DARK = '+', INK_LIGHT = '.', INK_WHITE = 'o', INK_CLEAR = '_';
const std::string GUI_INKS = "#+.o";
const std::string SPRITE_INKS = "#+.o_";

// A small picture in interface colour numbers: 0 black, 1 dark, 2 light, 3 white, 4 transparent.
struct Art {
    int w = 0, h = 0;
    std::vector<int> px;
    Art() = default;
    Art(int width, int height, int fill)
        : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
    // Row by row with no range check: an x of w or more lands in the next row, so callers must
    // keep their offsets inside.
    int &at(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    int at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

int Ink(char c) {
    switch (c) {
    case INK_BLACK:
        return 0;
    case INK_DARK:
        return 1;
    case INK_LIGHT:
        return 2;
    case INK_WHITE:
        return 3;
    // Covers '_' and anything unknown; the grids have passed Find_grid's character check before
    // they get here.
    default:
        return 4;
    }
}

Art From_grid(const Grid &g) {
    Art a(g.width(), g.height(), 4);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            a.at(x, y) = Ink(g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    return a;
}

// Transparent pixels of `top` let `under` show.
void Overlay(Art &under, const Art &top, int ox, int oy) {
    // Nothing is clipped, so `top` must fit into `under` at this offset. Colour 0 is black and
    // does cover; only 4 is skipped.
    for (int y = 0; y < top.h; ++y)
        for (int x = 0; x < top.w; ++x)
            if (top.at(x, y) != 4) under.at(ox + x, oy + y) = top.at(x, y);
}

Art Cut(const Art &a, int ox, int oy, int w, int h) {
    Art out(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = a.at(ox + x, oy + y);
    return out;
}

// The menu button geometry the program's button table uses (x, y, width, height, shape).
struct Button {
    // Shape 1 is a rectangle, 2 the top-left triangle of a square and 3 the bottom-right one.
    int n, x, y, w, h, shape;
};
// A shape 2 entry is followed by its partner of shape 3, numbered one higher and placed one pixel
// right and down: 16 at (51, 18) and 17 at (52, 19) share the 16 x 16 square from (51, 18).
// Compose_menu_bar relies on this numbering when it names their common face.
constexpr std::array<Button, 35> Tool_buttons{{
    {9, 0, 1, 16, 16, 1},     {10, 0, 18, 16, 16, 1},   {11, 17, 1, 16, 16, 1},   {12, 17, 18, 16, 16, 1},
    {13, 34, 1, 16, 16, 1},   {14, 34, 18, 16, 16, 1},  {15, 51, 1, 16, 16, 1},   {16, 51, 18, 15, 15, 2},
    {17, 52, 19, 15, 15, 3},  {18, 68, 1, 15, 15, 2},   {19, 69, 2, 15, 15, 3},   {20, 68, 18, 15, 15, 2},
    {21, 69, 19, 15, 15, 3},  {22, 85, 1, 16, 16, 1},   {23, 85, 18, 16, 16, 1},  {24, 106, 1, 15, 15, 2},
    {25, 107, 2, 15, 15, 3},  {26, 106, 18, 16, 16, 1}, {27, 123, 1, 16, 16, 1},  {28, 123, 18, 16, 16, 1},
    {29, 140, 1, 16, 16, 1},  {30, 140, 18, 16, 16, 1}, {31, 161, 1, 16, 16, 1},  {32, 161, 18, 16, 16, 1},
    {33, 178, 1, 15, 15, 2},  {34, 179, 2, 15, 15, 3},  {35, 178, 18, 16, 16, 1}, {36, 195, 1, 17, 16, 1},
    {37, 195, 18, 17, 16, 1}, {38, 213, 1, 19, 12, 1},  {39, 213, 14, 19, 7, 1},  {40, 213, 22, 19, 12, 1},
    {41, 237, 9, 16, 8, 1},   {42, 237, 18, 15, 15, 2}, {43, 238, 19, 15, 15, 3},
}};
constexpr std::array<Button, 7> Layer_buttons{{
    {1, 0, 0, 57, 9, 1},
    {2, 58, 0, 13, 9, 1},
    {3, 72, 0, 13, 9, 1},
    {4, 86, 0, 13, 9, 1},
    {5, 100, 0, 13, 9, 1},
    {7, 114, 0, 13, 9, 1},
    {6, 128, 0, 13, 9, 1},
}};

// The released look: light face, white edges towards the top-left, dark towards the bottom-right.
void Draw_released(Art &a, const Button &b) {
    for (int j = 0; j < b.h; ++j)
        for (int i = 0; i < b.w; ++i) {
            // -1 leaves the pixel alone, so a triangle does not touch its partner's half.
            int c = -1;
            if (b.shape == 1) {
                c = 2;
                if (j == 0 || i == 0) c = 3;
                if (j == b.h - 1 || i == b.w - 1) c = 1;
                // The two corners where a white edge meets a dark one take the face colour; this
                // must follow the edge tests, which also match there.
                if ((i == b.w - 1 && j == 0) || (i == 0 && j == b.h - 1)) c = 2;
            } else if (b.shape == 2 && i + j <= b.w - 1) {
                // The long side is dark here and white on the partner. Within the shared square of
                // a pair they lie where x + y is 14 and 16, and the line of 15 between them keeps
                // the colour it had.
                c = (i + j == b.w - 1) ? 1 : (i == 0 || j == 0) ? 3 : 2;
            } else if (b.shape == 3 && i + j >= b.w - 1) {
                c = (i + j == b.w - 1) ? 3 : (i == b.w - 1 || j == b.h - 1) ? 1 : 2;
            }
            if (c >= 0) a.at(b.x + i, b.y + j) = c;
        }
}

// A face drawn for a pair of triangle buttons must keep off the diagonal frame between them.
void Check_pair_face(const Grid &g) {
    // Face pixel (x, y) lies at (x + 1, y + 1) in the 16 x 16 square, so face sums 12, 13 and 14
    // are the square's diagonals 14, 15 and 16: the dark edge, the gap and the white edge.
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != INK_CLEAR && x + y > 11 &&
                x + y < 15)
                Refuse(g.where, "\"" + g.name + "\" draws on the diagonal between its two buttons at " +
                                    std::to_string(x) + "," + std::to_string(y));
}

// Where a 14 x 14 menu sprite of a button lies in the tools bar: one pixel in unless the shape is 3.
std::pair<int, int> Sprite_place(const Button &b) {
    // A shape 3 button already starts one pixel into the square, so both halves of a pair give the
    // same place: 16 and 17 both give (52, 19).
    return b.shape == 3 ? std::pair{b.x, b.y} : std::pair{b.x + 1, b.y + 1};
}

const Button &Tool_button(int n) {
    for (const Button &b : Tool_buttons)
        if (b.n == n) return b;
    Refuse("menu", "no tools-bar button " + std::to_string(n));
}

// The tools-bar button whose face each menu sprite is drawn for.
constexpr std::array<int, 20> Sprite_button{11, 11, 11, 11, 9,  12, 12, 13, 13, 13,
                                            20, 20, 16, 16, 15, 15, 23, 23, 42, 42};
// The sprite each variant button shows in the skin's own picture of the bar.
constexpr std::array<std::pair<int, int>, 8> Bar_sprites{
    {{11, 0}, {12, 5}, {13, 7}, {15, 14}, {16, 12}, {20, 10}, {23, 16}, {42, 18}}};

// Draws the tools bar and leaves a copy of it with empty buttons in `background`. Buttons listed
// in Bar_sprites get no face here; Compose_skin pastes theirs in once the sprites exist.
Art Compose_menu_bar(const std::vector<Grid> &icons, Art &background) {
    Art bar(254, 35, 0);
    for (const Button &b : Tool_buttons)
        Draw_released(bar, b);
    // The colour boxes beside the palette buttons are repainted by the program; they start framed.
    for (int x = 237; x < 253; ++x)
        bar.at(x, 0) = 0;
    // Has to be taken before the faces are overlaid, or the sprites cut from it would show the
    // bar's drawing under their own.
    background = bar;
    for (const Button &b : Tool_buttons) {
        const bool sprite_face =
            std::any_of(Bar_sprites.begin(), Bar_sprites.end(), [&](auto p) { return p.first == b.n; });
        const bool second_of_pair = b.shape == 3;
        if (sprite_face || second_of_pair) continue;
        const std::string name = b.shape == 2
                                     ? "button " + std::to_string(b.n) + "+" + std::to_string(b.n + 1)
                                     : "button " + std::to_string(b.n);
        // The frame takes one pixel on each side, so a 16 x 16 button has a 14 x 14 face. A pair's
        // entry is 15 wide, but its face spans the shared 16 x 16 square, hence the fixed 14.
        const int w = b.shape == 2 ? 14 : b.w - 2, h = b.shape == 2 ? 14 : b.h - 2;
        const Grid &face = Find_grid(icons, name, w, h, SPRITE_INKS);
        if (b.shape == 2) Check_pair_face(face);
        Overlay(bar, From_grid(face), b.x + 1, b.y + 1);
    }
    return bar;
}

Art Compose_status_bar(const std::vector<Grid> &icons) {
    Art bar(20, 9, 2);
    for (int x = 0; x < 20; ++x)
        bar.at(x, 0) = 0;
    for (int y = 0; y < 9; ++y)
        bar.at(16, y) = 0;
    const Button b{0, 0, 0, 16, 9, 1};
    // Drawn after the lines, so its top edge replaces the black row in columns 0 to 15 and black
    // stays only in 16 to 19.
    Draw_released(bar, b);
    Overlay(bar, From_grid(Find_grid(icons, "button 0", 14, 7, SPRITE_INKS)), 1, 1);
    return bar;
}

Art Compose_layer_bar(const std::vector<Grid> &icons) {
    Art bar(144, 10, 0);
    for (const Button &b : Layer_buttons) {
        Draw_released(bar, b);
        Overlay(bar,
                From_grid(Find_grid(icons, "button " + std::to_string(b.n), b.w - 2, b.h - 2, SPRITE_INKS)),
                b.x + 1, b.y + 1);
    }
    return bar;
}

// Layer buttons: a face per state and the layer number (1 to 16) drawn with the small digits.
std::vector<Art> Compose_layer_sprites(const std::vector<Grid> &art) {
    // The sprites come out state by state, 16 numbers each: the current face with number 3 is
    // object 16 + 2 = 18.
    static const char *states[3] = {"layer visible", "layer current", "layer hidden"};
    std::array<Art, 10> digits;
    for (int d = 0; d < 10; ++d)
        digits[static_cast<std::size_t>(d)] =
            From_grid(Find_grid(art, "digit " + std::to_string(d), 3, 5, "#_"));
    std::vector<Art> sprites;
    for (int s = 0; s < 3; ++s) {
        const Grid &face_grid = Find_grid(art, states[s], 14, 10, SPRITE_INKS);
        // The digits take the ink of a marker pixel at (2, 2), the number box's corner; (3, 3) is its face.
        // The number stays inside columns 2..10: columns 1 and 11 are repeated to widen the button.
        const Art face = From_grid(face_grid);
        const int ink = face.at(2, 2);
        for (int n = 1; n <= 16; ++n) {
            Art sprite = face;
            sprite.at(2, 2) = face.at(3, 3);
            const std::string text = std::to_string(n);
            // Digits are 3 wide with 1 between them. "7" is 3 wide and starts at 2 + 3 = 5; "12"
            // is 7 wide and starts at 2 + 1 = 3, ending in column 9.
            const int width = static_cast<int>(text.size()) * 4 - 1;
            int x = 2 + (9 - width) / 2;
            for (char ch : text) {
                const Art &g = digits[static_cast<std::size_t>(ch - '0')];
                for (int y = 0; y < 5; ++y)
                    for (int i = 0; i < 3; ++i)
                        if (g.at(i, y) == 0) sprite.at(x + i, 2 + y) = ink;
                x += 4;
            }
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

// Cursor cells: the drawn 15 x 15 sprite placed so that its hot spot is the cell centre, then checked
// against the way the program crops it back.
Art Compose_cursor(const Grid &g, int hot_x, int hot_y) {
    if (hot_x < 0 || hot_x > 14 || hot_y < 0 || hot_y > 14) Refuse(g.where, "hot spot outside the sprite");
    Art cell(29, 29, 4);
    // Hot spots of 0 to 14 put the sprite's corner between 14 and 0, so its 15 pixels fit into 29.
    // With hot spot (3, 5) the corner is (11, 9) and the hot pixel lands on (14, 14).
    Overlay(cell, From_grid(g), 14 - hot_x, 14 - hot_y);
    // Finds the crop window's corner: the first column and row that hold a pixel, but no further
    // than the centre, so the hot spot stays inside the window.
    int left = 14, top = 14;
    for (int x = 0; x < 14 && left == 14; ++x)
        for (int y = 0; y < 29; ++y)
            if (cell.at(x, y) != 4) left = x;
    for (int y = 0; y < 14 && top == 14; ++y)
        for (int x = 0; x < 29; ++x)
            if (cell.at(x, y) != 4) top = y;
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x)
            if (cell.at(x, y) != 4 && (x < left || y < top || x >= left + 15 || y >= top + 15))
                Refuse(g.where, "\"" + g.name + "\" would lose pixels when the program crops it to 15 x 15");
    return cell;
}

// Paintbrush masks built by the same rules the program uses for its geometric shapes.
Art Preset_icon_mask(int w, int h, int shape, unsigned &seed) {
    // Width and height may be at most 16; the shape sits in the top-left corner and the rest stays
    // transparent.
    Art m(16, 16, 4);
    const int c = w / 2;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            // Distances from the centre are doubled so that even sizes need no fractions: a width
            // of 4 gives f = -3, -1, 1, 3. d is therefore four times the squared distance, and
            // that is what the disc limit is compared with.
            const int e = 2 * i + 1 - h, f = 2 * j + 1 - w, d = e * e + f * f;
            bool on = false;
            switch (shape) {
            case 0:
                on = d <= Paintbrush_disc_limit(w);
                break;
            case 1:
                on = true;
                break;
            case 2:
                on = i == 0;
                break;
            case 3:
                on = j == 0;
                break;
            case 4:
                on = j == h - 1 - i;
                break;
            case 5:
                on = j == i;
                break;
            case 6:
                // The generator steps once per pixel of the box, inside the disc or not, and its
                // state goes back to the caller. About one pixel in four passes the test on bits
                // 16 and 17. Unsigned arithmetic makes the wraparound well defined.
                seed = seed * 1103515245u + 12345u;
                on = d < Paintbrush_disc_limit(w) && ((seed >> 16) & 3) == 0;
                break;
            case 7:
                on = j == h - 1 - i || j == i;
                break;
            case 8:
                on = i == w / 2 || j == w / 2;
                break;
            case 9:
                on = std::abs(i - c) + std::abs(j - c) <= c;
                break;
            case 10:
                on = d < Paintbrush_disc_limit(w) && (i + j) % 2 == 0;
                break;
            case 11:
                on = (i + j) % 2 == 0;
                break;
            default:
                break;
            }
            if (on) m.at(j, i) = 3;
        }
    return m;
}

struct Preset {
    int w, h, shape;
};
// The position here is the object number of the brush icon. Shape 12 is not computed but drawn,
// under the position's number: the last three are "free form 45" to "free form 47". Moving such an
// entry means renaming its drawing, and reordering the shape 6 entries changes their random
// pixels.
constexpr std::array<Preset, 48> Presets{{
    {1, 1, 1},   {2, 2, 1},    {3, 3, 1},   {4, 4, 1},   {5, 5, 1},   {7, 7, 1},    {8, 8, 1},    {12, 12, 1},
    {16, 16, 1}, {16, 16, 11}, {15, 15, 9}, {5, 5, 9},   {3, 3, 0},   {4, 4, 0},    {5, 5, 0},    {6, 6, 0},
    {8, 8, 0},   {10, 10, 0},  {12, 12, 0}, {14, 14, 0}, {16, 16, 0}, {15, 15, 10}, {11, 11, 10}, {5, 5, 10},
    {2, 1, 2},   {3, 1, 2},    {4, 1, 2},   {8, 1, 2},   {1, 2, 3},   {1, 3, 3},    {1, 4, 3},    {1, 8, 3},
    {3, 3, 7},   {5, 5, 7},    {5, 5, 8},   {15, 15, 8}, {2, 2, 4},   {4, 4, 4},    {8, 8, 4},    {2, 2, 5},
    {4, 4, 5},   {8, 8, 5},    {4, 4, 6},   {8, 8, 6},   {13, 13, 6}, {3, 3, 12},   {3, 3, 12},   {7, 7, 12},
}};

// A 16 x 16 bitmap repeating a drawn tile whose sides divide 16.
Art Sieve(const Grid &g) {
    if (16 % g.width() != 0 || 16 % g.height() != 0) Refuse(g.where, "a sieve tile's sides must divide 16");
    Art a(16, 16, 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (g.rows[static_cast<std::size_t>(y % g.height())][static_cast<std::size_t>(x % g.width())] ==
                '#')
                a.at(x, y) = 3;
    return a;
}

// Help glyphs are drawn 6 x 8, '#' ink and '.' paper.
std::array<std::vector<std::string>, 256> Read_help_glyphs(const std::vector<Grid> &grids) {
    std::array<std::vector<std::string>, 256> glyphs;
    // Codes without a drawing stay blank, so each of the 256 entries has 8 rows of 6.
    for (auto &g : glyphs)
        g.assign(8, "......");
    for (const Grid &g : grids) {
        // atoi reads the leading digits and ignores the description after them. It also returns 0
        // for text without a number, so the first character is tested separately.
        const int code = std::atoi(g.name.c_str());
        if (code < 0 || code > 255 || g.name.empty() || !std::isdigit(static_cast<unsigned char>(g.name[0])))
            Refuse(g.where, "a help glyph is named by its code 0..255");
        const Grid &checked = Find_grid(grids, g.name, 6, 8, "#.");
        glyphs[static_cast<std::size_t>(code)] = checked.rows;
    }
    return glyphs;
}

} // namespace

// Returns a finished image or ends the run through Refuse. `theme` matters only from the layout
// on, so the composed pictures are the same for each theme.
Indexed_image Compose_skin(const std::string &art_dir, const Palette_source &palette, const Theme &theme) {
    const auto icons = Read_grids(art_dir + "/menu_icons.txt");
    const auto sprites = Read_grids(art_dir + "/menu_sprites.txt");
    const auto effects = Read_grids(art_dir + "/effect_sprites.txt");
    const auto layers = Read_grids(art_dir + "/layers.txt");
    const auto cursors = Read_grids(art_dir + "/cursors.txt");
    const auto brushes = Read_grids(art_dir + "/paintbrushes.txt");
    const auto drives = Read_grids(art_dir + "/drives.txt");
    const auto sieves = Read_grids(art_dir + "/sieves.txt");
    const auto help = Read_grids(art_dir + "/help_font.txt");
    const auto logo_art = Read_grids(art_dir + "/logo.txt");

    // Every element as interface colour numbers, or (logo menu) as palette indices below 256 + 5.
    std::array<std::vector<Art>, Skin_elements.size()> elements;
    Art background;
    elements[SKIN_MENU].push_back(Compose_menu_bar(icons, background));
    for (int n = 0; n < 20; ++n) {
        const Button &b = Tool_button(Sprite_button[static_cast<std::size_t>(n)]);
        const auto [sx, sy] = Sprite_place(b);
        // The sprite starts as the empty button's own pixels, so transparent parts of the face
        // show the button beneath, including the diagonal of a pair.
        Art sprite = Cut(background, sx, sy, 14, 14);
        const Grid &face = Find_grid(sprites, "sprite " + std::to_string(n), 14, 14, SPRITE_INKS);
        if (b.shape == 2) Check_pair_face(face);
        Overlay(sprite, From_grid(face), 0, 0);
        elements[SKIN_MENU_SPRITES].push_back(sprite);
    }
    // Runs after the sprite loop because it copies finished sprites; sprite 0, for example,
    // becomes the face of button 11.
    for (const auto &[button, n] : Bar_sprites) {
        const auto [sx, sy] = Sprite_place(Tool_button(button));
        Overlay(elements[SKIN_MENU][0], elements[SKIN_MENU_SPRITES][static_cast<std::size_t>(n)], sx, sy);
    }
    elements[SKIN_LAYER_BAR].push_back(Compose_layer_bar(icons));
    elements[SKIN_STATUS_BAR].push_back(Compose_status_bar(icons));
    for (int n = 0; n < 9; ++n) {
        Art sprite(14, 14, 2);
        Overlay(sprite, From_grid(Find_grid(effects, "effect " + std::to_string(n), 14, 14, SPRITE_INKS)), 0,
                0);
        elements[SKIN_EFFECT_SPRITES].push_back(sprite);
    }
    elements[SKIN_LAYER_SPRITES] = Compose_layer_sprites(layers);
    for (int n = 0; n < 8; ++n) {
        const Grid *found = nullptr;
        int hx = 0, hy = 0;
        // The space after the number keeps "cursor 1 " from matching a longer number such as 12.
        // The rest of the name carries the hot spot.
        for (const Grid &g : cursors)
            if (g.name.rfind("cursor " + std::to_string(n) + " ", 0) == 0) found = &g;
        if (!found) Refuse(art_dir + "/cursors.txt", "no cursor " + std::to_string(n));
        const auto at = found->name.find('@');
        if (at == std::string::npos || std::sscanf(found->name.c_str() + at, "@%d,%d", &hx, &hy) != 2)
            Refuse(found->where, "a cursor names its hot spot as @x,y");
        // Called for its checks alone, since `found` is already the block; Compose_cursor needs
        // the 15 x 15 size to stay inside its cell.
        Find_grid(cursors, found->name, 15, 15, SPRITE_INKS);
        elements[SKIN_MOUSE_CURSORS].push_back(Compose_cursor(*found, hx, hy));
    }
    // A fixed start gives the same random brushes in each run and theme. The presets share the
    // variable, so each shape 6 entry continues the sequence of the one before.
    unsigned seed = 20250611u;
    for (int n = 0; n < 48; ++n) {
        const Preset &p = Presets[static_cast<std::size_t>(n)];
        if (p.shape != 12) {
            elements[SKIN_BRUSH_ICONS].push_back(Preset_icon_mask(p.w, p.h, p.shape, seed));
            continue;
        }
        Art icon(16, 16, 4);
        const Grid &g = Find_grid(brushes, "free form " + std::to_string(n), p.w, p.h, "#.");
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                    icon.at(x, y) = 3;
        elements[SKIN_BRUSH_ICONS].push_back(icon);
    }
    for (int n = 0; n < 7; ++n)
        elements[SKIN_DRIVE_SPRITES].push_back(
            From_grid(Find_grid(drives, "drive " + std::to_string(n), 8, 8, SPRITE_INKS)));
    for (int n = 0; n < 12; ++n) {
        const std::string name = "sieve " + std::to_string(n);
        // Tiles may differ in size, so the block is looked up first and its own size passed on;
        // Find_grid then checks only the inks, and Sieve the sides.
        const Grid *g = nullptr;
        for (const Grid &s : sieves)
            if (s.name == name) g = &s;
        if (!g) Refuse(art_dir + "/sieves.txt", "no " + name);
        Find_grid(sieves, name, g->width(), g->height(), "#.");
        elements[SKIN_SIEVE_PATTERNS].push_back(Sieve(*g));
    }

    // Help fonts: light ink on black for the normal face, white and a pixel wider for the bold one.
    const auto glyphs = Read_help_glyphs(help);
    for (int c = 0; c < 256; ++c) {
        Art normal(6, 8, 0), bold(6, 8, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x)
                if (glyphs[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)]
                          [static_cast<std::size_t>(x)] == '#') {
                    normal.at(x, y) = 2;
                    bold.at(x, y) = 3;
                    // Ink in the last column is not widened, as at(6, y) would be the first pixel
                    // of the next row.
                    if (x + 1 < 6) bold.at(x + 1, y) = 3;
                }
        elements[SKIN_HELP_FONT_NORMAL].push_back(normal);
        elements[SKIN_HELP_FONT_BOLD].push_back(bold);
    }
    // Title characters 32..95 are the help glyphs doubled to 12 x 16, white with a dark shadow, cut in
    // quarters: cell n of the sheet is the left (even) or right (odd) half, the top or (bit 6) the bottom
    // half.
    std::array<Art, 64> large;
    for (int k = 0; k < 64; ++k) {
        Art big(12, 16, 0);
        const auto &g = glyphs[static_cast<std::size_t>(32 + k)];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool ink = g[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)] == '#';
                const bool shade =
                    x > 0 && y > 0 &&
                    g[static_cast<std::size_t>((y - 1) / 2)][static_cast<std::size_t>((x - 1) / 2)] == '#';
                if (ink)
                    big.at(x, y) = (y % 2 == 1) ? 2 : 3;
                else if (shade)
                    big.at(x, y) = 1;
            }
        large[static_cast<std::size_t>(k)] = big;
    }
    for (int n = 0; n < 256; ++n) {
        // Bit 7 picks the second 32 characters, bit 6 the bottom half and bit 0 the right half.
        // Cell 130 gives k = 32 + 2 / 2 = 33, the top left of character 65; 131, 194 and 195 hold
        // its other quarters.
        const int k = (n / 128) * 32 + (n & 63) / 2;
        const int qx = (n & 1) * 6, qy = (n & 64) ? 8 : 0;
        elements[SKIN_HELP_FONT_TITLE].push_back(Cut(large[static_cast<std::size_t>(k)], qx, qy, 6, 8));
    }

    // The logos: the drawn name over a mosaic of tiles.
    const Grid &name_grid = Find_grid(logo_art, "name", 57, 11, "#.");
    Art strip(173, 16, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 173; ++x)
            if (((x / 4) + (y / 4)) % 2 == 0 && ((x + y) % 4 == 0)) strip.at(x, y) = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 57; ++x)
            if (name_grid.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
                // The shadow is set before the next row of the name is visited, so a letter pixel
                // to the lower right overwrites it.
                strip.at(58 + x + 1, 3 + y + 1) = 0;
                strip.at(58 + x, 3 + y) = 3;
            }
    elements[SKIN_LOGO].push_back(strip);

    const Grid &tiles = Find_grid(logo_art, "mosaic", 24, 24, "abcdefgh");
    const Grid &colours = *[&] {
        for (const Grid &g : logo_art)
            if (g.name == "mosaic colours") return &g;
        Refuse(art_dir + "/logo.txt", "no mosaic colours");
    }();
    if (colours.height() != 1 || colours.width() != 8 * 3)
        Refuse(colours.where, "the mosaic colours are one row of eight three-digit palette indices");
    // Letter 'a' stands for the first three digits and 'h' for the last three; leading zeros do no
    // harm, "016" being read as 16.
    std::array<int, 8> tile_color{};
    for (int i = 0; i < 8; ++i)
        tile_color[static_cast<std::size_t>(i)] =
            std::atoi(colours.rows[0].substr(static_cast<std::size_t>(i * 3), 3).c_str());
    Art logo_menu(231, 56, 0);
    // Keeps palette indices apart from interface colours in one int: index 3 is stored as 8, while
    // white stays 3.
    constexpr int PAL = 5; // logo menu pixels above this are palette index + PAL
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 231; ++x)
            logo_menu.at(x, y) =
                PAL +
                tile_color[static_cast<std::size_t>(
                    tiles.rows[static_cast<std::size_t>(y % 24)][static_cast<std::size_t>(x % 24)] - 'a')];
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 228; ++x) {
            const bool ink =
                name_grid.rows[static_cast<std::size_t>(y / 4)][static_cast<std::size_t>(x / 4)] == '#';
            const int ox = 2 + x, oy = 6 + y;
            if (ink) {
                logo_menu.at(ox, oy) = 3;
                if (ox + 2 < 231 && oy + 2 < 56) {
                    const int sx = ox + 2, sy = oy + 2;
                    // Maps the shadow's place back into the name grid, so that the shadow is set
                    // only where no letter pixel lies. The range tests come first because they
                    // guard the lookup.
                    const bool shadow_ink = (sy - 6) / 4 < 11 && (sx - 2) / 4 < 57 && (sx - 2) < 228 &&
                                            name_grid.rows[static_cast<std::size_t>((sy - 6) / 4)]
                                                          [static_cast<std::size_t>((sx - 2) / 4)] == '#';
                    if (!shadow_ink) logo_menu.at(sx, sy) = 0;
                }
            }
        }
    elements[SKIN_LOGO_MENU].push_back(logo_menu);

    // Lay out: squares, then each element line one neutral row apart, objects one neutral pixel apart
    // (fonts packed tight); the image is one pixel wider and taller than its content.
    constexpr int SQUARE = 8;
    const auto gap = [](int e) { return e >= SKIN_HELP_FONT_NORMAL ? 0 : 1; };
    struct Place {
        int e, n, x, y;
    };
    std::vector<Place> places;
    int y = SQUARE + 1, width = 5 * SQUARE;
    for (int e = 0; e < static_cast<int>(Skin_elements.size()); ++e) {
        const Skin_element &el = Skin_elements[e];
        if (static_cast<int>(elements[e].size()) != el.rows * el.per_row)
            Refuse(el.label, "composed " + std::to_string(elements[e].size()) + " objects instead of " +
                                 std::to_string(el.rows * el.per_row));
        for (const Art &a : elements[e])
            if (a.w != el.width || a.h != el.height) Refuse(el.label, "an object of the wrong size");
        // The logo takes no line of its own: it goes right of the menu bar, at x = 254 + 1 = 255,
        // level with the first object placed. Hence y is not advanced, and at least one element
        // must come before it.
        if (e == SKIN_LOGO) {
            places.push_back({e, 0, el.width == 0 ? 0 : Skin_elements[SKIN_MENU].width + 1, places[0].y});
            width = std::max(width, places.back().x + el.width);
            continue;
        }
        int n = 0;
        for (int row = 0; row < el.rows; ++row) {
            int x = 0;
            for (int k = 0; k < el.per_row; ++k, ++n) {
                places.push_back({e, n, x, y});
                x += el.width + gap(e);
            }
            // The gap after the last object does not count: two 14-pixel objects leave x at 30 and
            // a width of 29.
            width = std::max(width, x - gap(e));
            y += el.height + gap(e);
        }
    }
    const int height = y + 1;
    // Undoes the PAL offset: 8 becomes palette entry 3, while 3 becomes the theme's white.
    const auto index_of = [&](int ink) {
        return ink >= PAL ? ink - PAL : theme.index[static_cast<std::size_t>(ink)];
    };
    Indexed_image image(width + 1, height, static_cast<unsigned char>(theme.index[5]));
    image.palette = palette.colors;
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < SQUARE; ++j)
            for (int i = 0; i < SQUARE; ++i)
                image.at(k * SQUARE + i, j) =
                    static_cast<unsigned char>(theme.index[static_cast<std::size_t>(k)]);
    for (const Place &p : places) {
        const Art &a = elements[static_cast<std::size_t>(p.e)][static_cast<std::size_t>(p.n)];
        const Skin_object_kind kind = Skin_elements[static_cast<std::size_t>(p.e)].kind;
        for (int j = 0; j < a.h; ++j)
            for (int i = 0; i < a.w; ++i) {
                const int ink = a.at(i, j);
                // Interface objects may not hold the transparent colour 4, sprites may not hold
                // palette indices, and bitmaps may hold only 3 and 4.
                if ((kind == KIND_INTERFACE && ink >= 4 && ink < PAL) ||
                    (kind == KIND_SPRITE && ink >= PAL) || (kind == KIND_BITMAP && ink != 3 && ink != 4))
                    Refuse(Skin_elements[static_cast<std::size_t>(p.e)].label,
                           "object " + std::to_string(p.n) + " has a colour its kind does not allow");
                const int index = index_of(ink);
                // The five other theme colours differ from the neutral one, as Read_palette
                // insists, so only a pixel given as a palette index can match here.
                if (index == theme.index[5] && i == 0 && j == 0)
                    Refuse(Skin_elements[static_cast<std::size_t>(p.e)].label,
                           "object " + std::to_string(p.n) +
                               " starts with the neutral colour and could not be found");
                image.at(p.x + i, p.y + j) = static_cast<unsigned char>(index);
            }
    }
    return image;
}
