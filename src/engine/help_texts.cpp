// The manual shown by the help browser. Lines fit 44 characters, titles 22 (each title character is
// two glyphs wide) in the capitals, digits and signs of the title font.
#include "engine/help_texts.h"

#include "input/shortcuts.h"

namespace {

// Normal text. The binding is left out, as the help browser reads it on 'K' lines only.
constexpr Help_line N(const char *text) {
    return {'N', text};
}
// A heading inside a section, drawn with the bold font. Open_help does not find it by title: its
// search looks at 'T' lines alone.
constexpr Help_line S(const char *text) {
    return {'S', text};
}
// The upper half of a title, which needs LOWER on the very next line for its lower half. Only
// codes 32 to 95 have title glyphs, so letters must be capitals: 'a' is 97 and would show as an
// exclamation mark.
constexpr Help_line T(const char *text) {
    return {'T', text};
}
// A line with the keys of a command. The text holds one "%s" where Format_line puts the key names,
// and a percent sign to be shown is written twice. A click on the line opens the shortcut editor
// on the same binding, so text and binding must name the same command.
constexpr Help_line K(const char *text, word binding) {
    return {'K', text, binding};
}
// One constant serves every title, because Format_line ignores this text and takes that of the
// line before. As the first line of a section it would show nothing.
constexpr Help_line LOWER{'-', ""};
// An empty line still takes one of the 16 rows of the page and counts in the slider's range.
constexpr Help_line BLANK{'N', ""};

// Has to be constexpr, since its result initialises constexpr tables. The binding it gives is that
// of the button's left action; R gives the right one.
constexpr word L(int button) {
    return Bind_left(button);
}
// Differs from L in the action alone; mixing them up compiles and makes a line show and edit the
// keys of the other action.
constexpr word R(int button) {
    return Bind_right(button);
}

// clang-format off
constexpr Help_line About[] = {
    T("TESSEL"), LOWER,
    BLANK,
    S("A paint program for 256-colour pictures"),
    BLANK,
    N("Every pixel of a Tessel picture is a number"),
    N("from 0 to 255 that picks a colour of the"),
    N("picture's palette. Change the palette and"),
    N("the whole picture follows: the way pixel"),
    N("artists have drawn tiles, sprites and"),
    N("screens for decades."),
    BLANK,
    N("Tessel gives you a magnifier beside the"),
    N("normal view, 16 layers, a spare page, a deep"),
    N("undo, drawing effects, a brush you can grab"),
    N("and transform, a palette editor and many"),
    N("paletted file formats, with safety backups"),
    N("so that no work is lost."),
    BLANK,
    N("Press Help below to learn the editor, or"),
    N("press the help key over any menu button to"),
    N("read about that button."),
    BLANK,
    S("Tessel is free software: see License."),
};

// Entry 1 of Help_sections, opened by the License button. The line breaks are made by hand, as
// nothing wraps the text: "either version 3 of the License, or (at your" is exactly 44 characters,
// and one more would cost it its last two for the ellipsis.
constexpr Help_line License[] = {
    T("LICENSE"), LOWER,
    BLANK,
    N("Tessel is free software: you can"),
    N("redistribute it and/or modify it under the"),
    N("terms of the GNU General Public License as"),
    N("published by the Free Software Foundation,"),
    N("either version 3 of the License, or (at your"),
    N("option) any later version."),
    BLANK,
    N("Tessel is distributed in the hope that it"),
    N("will be useful, but WITHOUT ANY WARRANTY;"),
    N("without even the implied warranty of"),
    N("MERCHANTABILITY or FITNESS FOR A PARTICULAR"),
    N("PURPOSE. See the GNU General Public License"),
    N("for more details."),
    BLANK,
    N("You should have received a copy of the GNU"),
    N("General Public License along with Tessel"),
    N("(the file LICENSE). If not, see"),
    N("<https://www.gnu.org/licenses/>."),
    BLANK,
    N("The skins, fonts, icon and help texts are"),
    N("part of Tessel and under the same licence."),
    N("Pictures you make with Tessel are yours."),
};

constexpr Help_line General[] = {
    T("WELCOME"), LOWER,
    BLANK,
    N("This page teaches the editor in a few"),
    N("screens. Page Down, the wheel or the slider"),
    N("move through it."),
    BLANK,
    S("The screen"),
    N("The picture fills the screen above the"),
    N("menu. The menu has three bars: the tools"),
    N("bar with the buttons and the palette, the"),
    N("layers bar, and the status bar that shows"),
    N("hints and the pointer's position."),
    BLANK,
    S("Two buttons, two colours"),
    N("Every tool draws with the fore colour when"),
    N("you use the left mouse button and with the"),
    N("back colour when you use the right one."),
    N("Pick them by clicking a palette cell with"),
    N("the left or the right button."),
    N("Menu buttons also have two actions: a left"),
    N("click does one thing, a right click a"),
    N("related one. Each button's page here says"),
    N("which."),
    BLANK,
    S("The two views"),
    N("The magnifier button splits the screen: the"),
    N("normal view on the left, an enlarged view"),
    N("on the right. You can draw in either one."),
    K("Magnifier: %s", L(BUTTON_MAGNIFIER)),
    K("Zoom in: %s", SPECIAL_ZOOM_IN),
    K("Zoom out: %s", SPECIAL_ZOOM_OUT),
    BLANK,
    S("Moving around"),
    N("A picture larger than the screen scrolls:"),
    K("Up: %s", SPECIAL_SCROLL_UP),
    K("Down: %s", SPECIAL_SCROLL_DOWN),
    K("Left: %s", SPECIAL_SCROLL_LEFT),
    K("Right: %s", SPECIAL_SCROLL_RIGHT),
    K("Faster up: %s", SPECIAL_SCROLL_UP_FAST),
    K("Faster down: %s", SPECIAL_SCROLL_DOWN_FAST),
    K("Faster left: %s", SPECIAL_SCROLL_LEFT_FAST),
    K("Faster right: %s", SPECIAL_SCROLL_RIGHT_FAST),
    K("One pixel up: %s", SPECIAL_SCROLL_UP_SLOW),
    K("One pixel down: %s", SPECIAL_SCROLL_DOWN_SLOW),
    K("One pixel left: %s", SPECIAL_SCROLL_LEFT_SLOW),
    K("One pixel right: %s", SPECIAL_SCROLL_RIGHT_SLOW),
    BLANK,
    S("Undo"),
    N("Every stroke is one step of the undo. Undo"),
    N("as often as you like, and redo what you"),
    N("undid while you have not drawn again."),
    K("Undo: %s", L(BUTTON_UNDO)),
    K("Redo: %s", R(BUTTON_UNDO)),
    BLANK,
    S("The spare page"),
    N("Beside the picture you work on there is a"),
    N("second one, the spare page. Jump between"),
    N("the two at any time: keep a reference, a"),
    N("sheet of brushes or a copy to try things."),
    K("Jump to spare: %s", L(BUTTON_SPARE_PAGE)),
    BLANK,
    S("Layers"),
    N("A picture has up to 16 layers, drawn over"),
    N("each other. The back colour of the page is"),
    N("transparent in the layers above the first."),
    N("The layers bar selects, shows and hides"),
    N("them: a left click on a layer's button"),
    N("draws on it, a right click shows or hides"),
    N("it."),
    BLANK,
    S("The brush"),
    N("Grab any part of the picture as a brush and"),
    N("draw with it like with a stamp. The brush"),
    N("effects flip, turn, stretch and recolour"),
    N("it."),
    BLANK,
    S("The keyboard"),
    N("Nearly everything has a key. The keys shown"),
    N("highlighted in this help are yours: click"),
    N("such a line to give the command other"),
    N("keys. They are kept in tess.cfg."),
    N("Without a mouse, the pointer moves with:"),
    K("Pointer up: %s", SPECIAL_MOUSE_UP),
    K("Pointer down: %s", SPECIAL_MOUSE_DOWN),
    K("Pointer left: %s", SPECIAL_MOUSE_LEFT),
    K("Pointer right: %s", SPECIAL_MOUSE_RIGHT),
    K("Left click: %s", SPECIAL_CLICK_LEFT),
    K("Right click: %s", SPECIAL_CLICK_RIGHT),
    K("Show/hide the cursor: %s", SPECIAL_SHOW_HIDE_CURSOR),
    BLANK,
    S("Help"),
    N("The help key over a menu button opens that"),
    N("button's page; inside a window it opens the"),
    N("page of that window."),
    K("Help: %s", L(BUTTON_HELP)),
    K("Statistics: %s", R(BUTTON_HELP)),
};

// Entry 3, the last of the four that have a button in the window. It holds no 'K' line, so a click
// in the text opens nothing. Library names and licences are plain text that has to be updated by
// hand when a dependency changes.
constexpr Help_line Credits[] = {
    T("CREDITS"), LOWER,
    BLANK,
    S("Tessel"),
    N("Written by the Tessel developers: code,"),
    N("skins, fonts, icon and this manual."),
    BLANK,
    S("Libraries Tessel uses"),
    N("SDL 1.2 (through sdl12-compat), by Sam"),
    N("Lantinga and the SDL developers: screen,"),
    N("keyboard, mouse and joystick."),
    N("Licence: zlib (sdl12-compat), LGPL 2.1."),
    BLANK,
    N("SDL_image 1.2, by Sam Lantinga and others:"),
    N("reads the image types Tessel has no reader"),
    N("of. Licence: zlib."),
    BLANK,
    N("libpng, by the PNG Development Group: PNG"),
    N("pictures. Licence: libpng/zlib-style."),
    BLANK,
    N("zlib, by Jean-loup Gailly and Mark Adler:"),
    N("compression inside PNG. Licence: zlib."),
    BLANK,
    N("SDL_ttf 2.0, by Sam Lantinga and others,"),
    N("with FreeType, by David Turner, Robert"),
    N("Wilhelm and Werner Lemberg: outline fonts"),
    N("for the Text tool. Licence: zlib; FreeType"),
    N("under its FreeType License or GPL 2."),
    BLANK,
    N("Fontconfig, by Keith Packard and others:"),
    N("finds the fonts installed on the system."),
    N("Licence: MIT-style."),
    BLANK,
    S("Tools used to build and test Tessel"),
    N("GCC and Clang, CMake, GoogleTest, Google"),
    N("Benchmark, libFuzzer, Valgrind, and to"),
    N("check our files against others: netpbm,"),
    N("ImageMagick, giflib's tools and Pillow."),
    BLANK,
    N("Thanks to everyone who keeps these free."),
};

// The first button page, entry 4 of Help_sections. Entry and button number must keep step, as
// Open_help adds the button to HELP_FIRST_BUTTON. Only the left action has a 'K' line, so only its
// keys can be changed from here.
constexpr Help_line Button_menubars[] = {
    T("MENU BARS"), LOWER,
    N("The small button at the left of the status"),
    N("bar."),
    S("Left click"),
    N("Hides the tools and layers bars, so the"),
    N("picture gets the whole screen; click again"),
    N("(or press the key) to bring them back."),
    S("Right click"),
    N("A small menu to show or hide the tools bar"),
    N("and the layers bar one by one."),
    K("Show/hide the bars: %s", L(BUTTON_MENUBARS)),
};

constexpr Help_line Button_layers_menu[] = {
    T("LAYERS"), LOWER,
    N("The wide button at the left of the layers"),
    N("bar."),
    S("Left or right click"),
    N("Opens the Layers window: choose the page's"),
    N("transparent colour, and whether the bottom"),
    N("layer is a background."),
    K("Layers menu: %s", L(BUTTON_LAYERS_MENU)),
};

// No 'K' line here, so nothing on the page lights up and Open_shortcut_line returns for each row.
// The title has 18 characters, within the 22 that fit.
constexpr Help_line Button_transparent_color[] = {
    T("TRANSPARENT COLOUR"), LOWER,
    N("Pixels of the transparent colour let the"),
    N("layers below show through."),
    S("Left click"),
    N("The back colour becomes the transparent"),
    N("colour, ready to erase on upper layers."),
    S("Right click"),
    N("The back colour becomes the page's"),
    N("transparent colour (an undo step)."),
};

// Its 8 lines fill half the page; Draw_help_page paints the other 8 rows black, so no text of the
// section shown before remains.
constexpr Help_line Button_merge_layer[] = {
    T("MERGE LAYER"), LOWER,
    S("Left or right click"),
    N("Merges the current layer into the one below"),
    N("it: its visible pixels are drawn there and"),
    N("the layer is removed. Nothing happens on"),
    N("the bottom layer. It is an undo step."),
    K("Merge a layer: %s", L(BUTTON_MERGE_LAYER)),
};

// The limit of 16 is written out here, in About and in General. It follows no constant, so all
// three texts have to change together with the limit.
constexpr Help_line Button_add_layer[] = {
    T("ADD LAYER"), LOWER,
    S("Left or right click"),
    N("Adds an empty layer above the current one"),
    N("and draws on it. A picture has at most 16"),
    N("layers."),
    K("Add a layer: %s", L(BUTTON_ADD_LAYER)),
};

// The 'K' text ends in "%s", so nothing follows the keys; "Delete a layer: " takes 16 columns and
// leaves 28 of the 44 for the key names.
constexpr Help_line Button_delete_layer[] = {
    T("DELETE LAYER"), LOWER,
    S("Left or right click"),
    N("Deletes the current layer; undo brings it"),
    N("back. The last layer cannot be deleted."),
    K("Delete a layer: %s", L(BUTTON_DELETE_LAYER)),
};

constexpr Help_line Button_layer_up[] = {
    T("LAYER UP"), LOWER,
    S("Left or right click"),
    N("Swaps the current layer with the one above"),
    N("it, so it is drawn later, over more of the"),
    N("picture."),
    K("Swap layer up: %s", L(BUTTON_LAYER_UP)),
};

// Stands after Button_layer_up here and in Help_sections. Swapping the two entries there would
// still compile and open the wrong page for both buttons.
constexpr Help_line Button_layer_down[] = {
    T("LAYER DOWN"), LOWER,
    S("Left or right click"),
    N("Swaps the current layer with the one below"),
    N("it."),
    K("Swap layer down: %s", L(BUTTON_LAYER_DOWN)),
};

// One page for the whole row of layer buttons. Only layers 1 to 8 have lines for their keys: two
// each, 16 in all. With the 10 lines above them the section has 26, so it scrolls to 26 - 16 = 10
// and then shows exactly the 'K' lines.
constexpr Help_line Button_layer_select[] = {
    T("LAYER BUTTONS"), LOWER,
    N("One button per layer, numbered from the"),
    N("bottom layer."),
    S("Left click"),
    N("Draws on that layer from now on, and shows"),
    N("it."),
    S("Right click"),
    N("Shows or hides that layer. On the current"),
    N("layer it shows only that one, or all again."),
    K("Select layer 1: %s", SPECIAL_LAYER_1_SELECT),
    K("Toggle layer 1: %s", SPECIAL_LAYER_1_TOGGLE),
    K("Select layer 2: %s", SPECIAL_LAYER_2_SELECT),
    K("Toggle layer 2: %s", SPECIAL_LAYER_2_TOGGLE),
    K("Select layer 3: %s", SPECIAL_LAYER_3_SELECT),
    K("Toggle layer 3: %s", SPECIAL_LAYER_3_TOGGLE),
    K("Select layer 4: %s", SPECIAL_LAYER_4_SELECT),
    K("Toggle layer 4: %s", SPECIAL_LAYER_4_TOGGLE),
    K("Select layer 5: %s", SPECIAL_LAYER_5_SELECT),
    K("Toggle layer 5: %s", SPECIAL_LAYER_5_TOGGLE),
    K("Select layer 6: %s", SPECIAL_LAYER_6_SELECT),
    K("Toggle layer 6: %s", SPECIAL_LAYER_6_TOGGLE),
    K("Select layer 7: %s", SPECIAL_LAYER_7_SELECT),
    K("Toggle layer 7: %s", SPECIAL_LAYER_7_TOGGLE),
    K("Select layer 8: %s", SPECIAL_LAYER_8_SELECT),
    K("Toggle layer 8: %s", SPECIAL_LAYER_8_TOGGLE),
};

constexpr Help_line Button_paintbrushes[] = {
    T("PAINTBRUSHES"), LOWER,
    N("The paintbrush is the shape every tool"),
    N("stamps along its path."),
    S("Left click"),
    N("Opens the Paintbrush menu: 48 ready shapes"),
    N("and 12 slots of your own. A right click on"),
    N("a slot stores the current paintbrush or"),
    N("brush there; a left click takes it back."),
    S("Right click"),
    N("Turns the grabbed brush into a one-colour"),
    N("paintbrush of the same shape."),
    K("Paintbrush menu: %s", L(BUTTON_PAINTBRUSHES)),
    K("Monochrome brush: %s", R(BUTTON_PAINTBRUSHES)),
    K("One pixel paintbrush: %s", SPECIAL_DOT_PAINTBRUSH),
    K("Smaller paintbrush: %s", SPECIAL_SMALLER_PAINTBRUSH),
    K("Bigger paintbrush: %s", SPECIAL_BIGGER_PAINTBRUSH),
};

constexpr Help_line Button_adjust[] = {
    T("ADJUST PICTURE"), LOWER,
    S("Left click"),
    N("Drag the picture with the left button to"),
    N("move it inside its frame; the right button"),
    N("drags it around and wraps what leaves one"),
    N("edge to the other."),
    S("Right click"),
    N("Opens the Picture transform window."),
    K("Adjust picture: %s", L(BUTTON_ADJUST)),
    K("Picture effects: %s", R(BUTTON_ADJUST)),
    BLANK,
    T("PICTURE TRANSFORM"), LOWER,
    N("Mirrors, turns or resizes every layer of"),
    N("the picture at once, as one undo step."),
    N("X and Y mirror it, -90, +90 and 180 turn"),
    N("it. For a new size type it in pixels, in"),
    N("percent or as a ratio, with the unit"),
    N("button; Lock proportions keeps the shape."),
    N("RESIZE applies it."),
};

// The left action starts the tool and the right one changes its mode; the third 'K' line is a
// separate command with its own binding, SPECIAL_CONTINUOUS_DRAW. The four modes are plain text
// and have to follow the tool.
constexpr Help_line Button_freehand[] = {
    T("FREEHAND"), LOWER,
    S("Left click"),
    N("Draws freehand in the current mode: hold a"),
    N("mouse button and move."),
    S("Right click"),
    N("Switches to the next mode: continuous,"),
    N("discontinuous (spaced stamps), single dots,"),
    N("and contour fill (the outline you draw is"),
    N("filled when you let go)."),
    K("Freehand drawing: %s", L(BUTTON_FREEHAND)),
    K("Next freehand mode: %s", R(BUTTON_FREEHAND)),
    K("Continuous freehand: %s", SPECIAL_CONTINUOUS_DRAW),
};

// The text says one or two points because it serves both kinds of curve: two ends and one more
// make 3 points, two more make 4.
constexpr Help_line Button_curves[] = {
    T("CURVES"), LOWER,
    S("Left click"),
    N("Draws a curve: drag its two ends, then"),
    N("click to place the one or two points that"),
    N("bend it."),
    S("Right click"),
    N("Switches between the curve with 4 points"),
    N("and the curve with 3."),
    K("Curves: %s", L(BUTTON_CURVES)),
    K("3 or 4 points: %s", R(BUTTON_CURVES)),
};

// 11 lines with the keys at 9 and 10. A click finds its line from the row plus Help_first_line, so
// lines may be added above the keys without touching other code.
constexpr Help_line Button_lines[] = {
    T("LINES"), LOWER,
    S("Left click"),
    N("Draws straight lines: press at one end,"),
    N("let go at the other."),
    S("Right click"),
    N("Switches the kind: a line, knotted lines"),
    N("(each line starts where the last ended) or"),
    N("concentric lines (all start at one point)."),
    K("Line: %s", L(BUTTON_LINES)),
    K("Knotted lines: %s", R(BUTTON_LINES)),
};

constexpr Help_line Button_spray[] = {
    T("SPRAY"), LOWER,
    S("Left click"),
    N("Sprays the paintbrush at random around the"),
    N("pointer while a mouse button is held."),
    S("Right click"),
    N("Opens the Spray menu: size, speed, and the"),
    N("mono or multi-colour mode with the flow of"),
    N("each colour."),
    K("Spray: %s", L(BUTTON_SPRAY)),
    K("Spray menu: %s", R(BUTTON_SPRAY)),
};

constexpr Help_line Button_floodfill[] = {
    T("FLOOD FILL"), LOWER,
    S("Left click"),
    N("Fills the area of one colour under the"),
    N("pointer with the fore or back colour."),
    S("Right click"),
    N("Replaces one colour everywhere: click a"),
    N("pixel, and every pixel of its colour takes"),
    N("the fore or back colour."),
    K("Flood fill: %s", L(BUTTON_FLOODFILL)),
    K("Replace colour: %s", R(BUTTON_FLOODFILL)),
};

// A heading names the click on the menu button, not in the picture: "Left click" chooses the
// polygon, and the lines below it tell how to draw. The same holds for the other tool pages.
constexpr Help_line Button_polygons[] = {
    T("POLYGONS"), LOWER,
    S("Left click"),
    N("Draws an outlined polygon: drag the first"),
    N("side, click each next corner, and the other"),
    N("mouse button closes it."),
    S("Right click"),
    N("The polyform: drag to draw freely, click to"),
    N("add straight sides."),
    K("Empty polygon: %s", L(BUTTON_POLYGONS)),
    K("Empty polyform: %s", R(BUTTON_POLYGONS)),
};

constexpr Help_line Button_polyfill[] = {
    T("FILLED POLYGONS"), LOWER,
    S("Left click"),
    N("Draws a filled polygon, placed as the"),
    N("outlined one."),
    S("Right click"),
    N("A filled polyform: draw its outline freely"),
    N("and with straight sides."),
    K("Filled polygon: %s", L(BUTTON_POLYFILL)),
    K("Filled polyform: %s", R(BUTTON_POLYFILL)),
};

constexpr Help_line Button_rectangles[] = {
    T("RECTANGLES"), LOWER,
    S("Left or right click"),
    N("Draws a rectangle's outline: press at one"),
    N("corner, let go at the other."),
    K("Empty rectangle: %s", L(BUTTON_RECTANGLES)),
};

// Leans on the page before it for how the corners are placed. Its title of 17 characters takes 34
// of the 44 columns, as each character is two glyphs wide.
constexpr Help_line Button_filled_rectangles[] = {
    T("FILLED RECTANGLES"), LOWER,
    S("Left or right click"),
    N("Draws a filled rectangle, placed like the"),
    N("outlined one."),
    K("Filled rectangle: %s", L(BUTTON_FILLED_RECTANGLES)),
};

constexpr Help_line Button_circles[] = {
    T("CIRCLES"), LOWER,
    S("Left click"),
    N("Draws a circle: press at its centre and"),
    N("drag out its radius."),
    S("Right click"),
    N("Draws an ellipse the same way, its width"),
    N("and height apart."),
    K("Empty circle: %s", L(BUTTON_CIRCLES)),
    K("Empty ellipse: %s", R(BUTTON_CIRCLES)),
};

constexpr Help_line Button_filled_circles[] = {
    T("FILLED CIRCLES"), LOWER,
    S("Left click"),
    N("Draws a filled circle."),
    S("Right click"),
    N("Draws a filled ellipse."),
    K("Filled circle: %s", L(BUTTON_FILLED_CIRCLES)),
    K("Filled ellipse: %s", R(BUTTON_FILLED_CIRCLES)),
};

// The number of presets, 16, is plain text. The menu is called Gradation both in the description
// and in the 'K' line, so a new name has to go into both.
constexpr Help_line Button_gradient_rectangle[] = {
    T("GRADIENT RECTANGLE"), LOWER,
    S("Left click"),
    N("Draws a rectangle filled with a gradient:"),
    N("place the rectangle, then drag the line"),
    N("along which the colours change."),
    S("Right click"),
    N("Opens the Gradation menu: the colour range,"),
    N("its direction, the mix and the dithering"),
    N("of the 16 gradient presets."),
    K("Gradient rectangle: %s", L(BUTTON_GRADIENT_RECTANGLE)),
    K("Gradation menu: %s", R(BUTTON_GRADIENT_RECTANGLE)),
};

constexpr Help_line Button_spheres[] = {
    T("SPHERES"), LOWER,
    S("Left click"),
    N("Draws a shaded sphere: drag its radius,"),
    N("then click where the light comes from."),
    S("Right click"),
    N("Draws a shaded ellipse the same way."),
    N("The colours are the gradient's."),
    K("Sphere: %s", L(BUTTON_SPHERES)),
    K("Shaded ellipse: %s", R(BUTTON_SPHERES)),
};

// R(BUTTON_BRUSH_GRAB) is also listed on the lasso page. Both lines read the same binding when
// drawn, so keys changed on one page show on the other.
constexpr Help_line Button_brush_grab[] = {
    T("BRUSH GRAB"), LOWER,
    S("Left click"),
    N("Grabs a rectangle of the picture as the"),
    N("brush. With the right button the grabbed"),
    N("part is cleared to the back colour."),
    S("Right click"),
    N("Takes back the brush you grabbed last."),
    K("Grab a brush: %s", L(BUTTON_BRUSH_GRAB)),
    K("Previous brush: %s", R(BUTTON_BRUSH_GRAB)),
};

// The second 'K' line is bound through BUTTON_BRUSH_GRAB, not BUTTON_LASSO; R(BUTTON_LASSO) would
// make it show and edit a different binding.
constexpr Help_line Button_lasso[] = {
    T("LASSO"), LOWER,
    S("Left click"),
    N("Grabs a brush of any outline: draw around"),
    N("the part of the picture to take."),
    S("Right click"),
    N("Takes back the brush you grabbed last."),
    K("Lasso: %s", L(BUTTON_LASSO)),
    K("Previous brush: %s", R(BUTTON_BRUSH_GRAB)),
};

constexpr Help_line Button_brush_effects[] = {
    T("BRUSH EFFECTS"), LOWER,
    S("Left or right click"),
    N("Opens the Brush effects: mirror, turn,"),
    N("stretch, distort, outline or nibble the"),
    N("brush, recolour it, take its colours, move"),
    N("its handle, load or save it."),
    K("Brush effects: %s", L(BUTTON_BRUSH_EFFECTS)),
    K("Flip across: %s", SPECIAL_FLIP_X),
    K("Flip upside down: %s", SPECIAL_FLIP_Y),
    K("Turn 90 degrees: %s", SPECIAL_ROTATE_90),
    K("Turn 180 degrees: %s", SPECIAL_ROTATE_180),
    K("Turn any angle: %s", SPECIAL_ROTATE_ANY_ANGLE),
    K("Stretch: %s", SPECIAL_STRETCH),
    K("Distort: %s", SPECIAL_DISTORT),
    K("Outline: %s", SPECIAL_OUTLINE),
    K("Nibble: %s", SPECIAL_NIBBLE),
    K("Recolour: %s", SPECIAL_RECOLORIZE_BRUSH),
    K("Take its colours: %s", SPECIAL_GET_BRUSH_COLORS),
    K("Load brush: %s", SPECIAL_LOAD_BRUSH),
    K("Save brush: %s", SPECIAL_SAVE_BRUSH),
    K("Handle centre: %s", SPECIAL_CENTER_ATTACHMENT),
    K("Handle top-left: %s", SPECIAL_TOP_LEFT_ATTACHMENT),
    K("Handle top-right: %s", SPECIAL_TOP_RIGHT_ATTACHMENT),
    K("Handle bottom-left: %s", SPECIAL_BOTTOM_LEFT_ATTACHMENT),
    K("Handle bottom-right: %s", SPECIAL_BOTTOM_RIGHT_ATTACHMENT),
};

constexpr Help_line Button_drawing_effects[] = {
    T("DRAWING EFFECTS"), LOWER,
    N("Effects change every pixel a tool paints."),
    S("Left or right click"),
    N("Opens the Drawing modes window: a left click"),
    N("on an effect switches it, a right click"),
    N("opens its settings."),
    K("Drawing effects: %s", L(BUTTON_DRAWING_EFFECTS)),
    K("All effects off: %s", SPECIAL_EFFECTS_OFF),
    BLANK,
    T("SHADE"), LOWER,
    N("Painting moves each pixel one step along a"),
    N("list of colours: the left button up, the"),
    N("right button down."),
    K("Shade: %s", SPECIAL_SHADE_MODE),
    K("Shade settings: %s", SPECIAL_SHADE_MENU),
    BLANK,
    T("QUICK SHADE"), LOWER,
    N("Shade without a list: a pixel moves by a"),
    N("step of colour numbers."),
    K("Quick shade: %s", SPECIAL_QUICK_SHADE_MODE),
    K("Quick shade settings: %s", SPECIAL_QUICK_SHADE_MENU),
    BLANK,
    T("TRANSPARENCY"), LOWER,
    N("Mixes the paint with the picture under it,"),
    N("by an opacity from 0 to 100 percent."),
    K("Transparency: %s", SPECIAL_COLORIZE_MODE),
    K("Transparency settings: %s", SPECIAL_COLORIZE_MENU),
    K("Opacity 10%%: %s", SPECIAL_TRANSPARENCY_1),
    K("Opacity 50%%: %s", SPECIAL_TRANSPARENCY_5),
    K("Opacity 100%%: %s", SPECIAL_TRANSPARENCY_0),
    BLANK,
    T("SMOOTH"), LOWER,
    N("Paints the blur of the picture under the"),
    N("paintbrush, weighted by a 3 by 3 matrix."),
    K("Smooth: %s", SPECIAL_SMOOTH_MODE),
    K("Smooth settings: %s", SPECIAL_SMOOTH_MENU),
    BLANK,
    T("SMEAR"), LOWER,
    N("Drags the colours under the paintbrush"),
    N("along as you paint."),
    K("Smear: %s", SPECIAL_SMEAR_MODE),
    BLANK,
    T("STENCIL"), LOWER,
    N("Protects the colours you tag: painting"),
    N("never changes a pixel of those colours."),
    K("Stencil: %s", SPECIAL_STENCIL_MODE),
    K("Stencil colours: %s", SPECIAL_STENCIL_MENU),
    BLANK,
    T("MASK"), LOWER,
    N("Protects where the spare page shows one of"),
    N("the tagged colours."),
    K("Mask: %s", SPECIAL_MASK_MODE),
    K("Mask colours: %s", SPECIAL_MASK_MENU),
    BLANK,
    T("SIEVE"), LOWER,
    N("Paints only the pixels of a repeating"),
    N("pattern, like a screen."),
    K("Sieve: %s", SPECIAL_SIEVE_MODE),
    K("Sieve pattern: %s", SPECIAL_SIEVE_MENU),
    K("Invert the sieve: %s", SPECIAL_INVERT_SIEVE),
    BLANK,
    T("GRID"), LOWER,
    N("Snaps the paintbrush to a grid of cells."),
    N("Show draws the grid over the magnifier."),
    K("Grid: %s", SPECIAL_GRID_MODE),
    K("Grid settings: %s", SPECIAL_GRID_MENU),
    K("Show the grid: %s", SPECIAL_SHOW_GRID),
    BLANK,
    T("TILING"), LOWER,
    N("Paints the brush as a repeating tile fixed"),
    N("to the picture, not to the pointer."),
    K("Tiling: %s", SPECIAL_TILING_MODE),
    K("Tiling settings: %s", SPECIAL_TILING_MENU),
    BLANK,
    T("EXCLUDED COLOURS"), LOWER,
    N("Colours tagged here are never chosen when"),
    N("Tessel looks for the nearest colour."),
    K("Exclude colours: %s", SPECIAL_EXCLUDE_COLORS_MENU),
};

// Fills 14 of the 16 rows, so two more lines fit before the section needs scrolling. The order of
// the list, image fonts first, is told in plain text and has to follow the font list by hand.
constexpr Help_line Button_text[] = {
    T("TEXT"), LOWER,
    S("Left or right click"),
    N("Opens the Text window. Type the text in its"),
    N("field, pick a font in the list (the image"),
    N("fonts first, then the outline fonts of the"),
    N("system), and set the size with the field or"),
    N("the - and + buttons. Outline fonts can be"),
    N("bold, italic and smoothed (antialiased)."),
    N("The preview shows the result. OK makes the"),
    N("text the brush: place it like any brush."),
    N("Smoothed text keeps its colours; plain"),
    N("outline text paints in the fore colour."),
    K("Text: %s", L(BUTTON_TEXT)),
};

// The lines for the magnifier itself and for zooming in and out stand in General as well, with the
// same bindings. At 17 lines the last, "Zoom 16", needs one line of scrolling.
constexpr Help_line Button_magnifier[] = {
    T("MAGNIFIER"), LOWER,
    S("Left click"),
    N("Place the frame over the part to enlarge"),
    N("and click: the screen splits into the"),
    N("normal and the enlarged view. Click the"),
    N("button again to close the magnifier."),
    S("Right click"),
    N("Chooses how much the magnifier enlarges."),
    K("Magnifier: %s", L(BUTTON_MAGNIFIER)),
    K("Zoom factor menu: %s", R(BUTTON_MAGNIFIER)),
    K("Zoom in: %s", SPECIAL_ZOOM_IN),
    K("Zoom out: %s", SPECIAL_ZOOM_OUT),
    K("Zoom 2: %s", SPECIAL_ZOOM_2),
    K("Zoom 4: %s", SPECIAL_ZOOM_4),
    K("Zoom 8: %s", SPECIAL_ZOOM_8),
    K("Zoom 16: %s", SPECIAL_ZOOM_16),
};

// The left and right mouse buttons mean two things here: on the menu button they choose between
// picking and swapping, and in the picture they choose which colour is set. The headings stand for
// the first, the text in brackets for the second.
constexpr Help_line Button_pipette[] = {
    T("PIPETTE"), LOWER,
    S("Left click"),
    N("Click a pixel: its colour becomes the fore"),
    N("colour (left button) or the back colour"),
    N("(right button)."),
    S("Right click"),
    N("Swaps the fore and back colours."),
    K("Pipette: %s", L(BUTTON_PIPETTE)),
    K("Swap colours: %s", R(BUTTON_PIPETTE)),
};

constexpr Help_line Button_resolution[] = {
    T("SCREEN SIZE"), LOWER,
    S("Left click"),
    N("Opens the list of screen sizes and pixel"),
    N("shapes to choose from."),
    S("Right click"),
    N("Goes back to the safe screen size that"),
    N("always works."),
    K("Screen sizes: %s", L(BUTTON_RESOLUTION)),
    K("Safe screen size: %s", R(BUTTON_RESOLUTION)),
};

// L(BUTTON_SPARE_PAGE) is listed in General too, under a shorter label; the label is free text,
// and the binding decides which keys are shown.
constexpr Help_line Button_spare_page[] = {
    T("SPARE PAGE"), LOWER,
    S("Left click"),
    N("Swaps the picture and the spare page."),
    S("Right click"),
    N("Copies the picture, or parts of it, to the"),
    N("spare page."),
    K("Jump to spare page: %s", L(BUTTON_SPARE_PAGE)),
    K("Copy to spare page: %s", R(BUTTON_SPARE_PAGE)),
};

constexpr Help_line Button_save[] = {
    T("SAVE"), LOWER,
    S("Left click"),
    N("Saves under a name and format you choose in"),
    N("the file selector."),
    S("Right click"),
    N("Saves again under the picture's name."),
    K("Save as: %s", L(BUTTON_SAVE)),
    K("Save: %s", R(BUTTON_SAVE)),
};

// "Loads a picture chosen in the file selector." fills the line to its 44th character; Cut_to
// leaves it whole, but a longer text would end in the ellipsis.
constexpr Help_line Button_load[] = {
    T("LOAD"), LOWER,
    S("Left click"),
    N("Loads a picture chosen in the file selector."),
    S("Right click"),
    N("Loads the picture's file again, dropping"),
    N("the changes since it was saved."),
    K("Load: %s", L(BUTTON_LOAD)),
    K("Reload: %s", R(BUTTON_LOAD)),
};

// 8 lines with one 'K' line at the end; a click on another row returns from Open_shortcut_line
// without opening the editor.
constexpr Help_line Button_settings[] = {
    T("SETTINGS"), LOWER,
    S("Left click"),
    N("Opens the settings: the pointer, the undo"),
    N("depth, the backups and many more."),
    S("Right click"),
    N("Chooses the skin and the font of the menu."),
    K("Settings: %s", L(BUTTON_SETTINGS)),
};

constexpr Help_line Button_clear[] = {
    T("CLEAR"), LOWER,
    S("Left click"),
    N("Clears the current layer to the transparent"),
    N("colour."),
    S("Right click"),
    N("Clears it to the back colour."),
    K("Clear: %s", L(BUTTON_CLEAR)),
    K("Clear to back colour: %s", R(BUTTON_CLEAR)),
};

// This page opens with the help key over the help button. A click on the button keeps the section
// and line last shown instead, as Help_button_action then passes -1.
constexpr Help_line Button_help[] = {
    T("HELP"), LOWER,
    S("Left click"),
    N("Opens this help where you left it."),
    N("The help key over a menu button opens that"),
    N("button's page."),
    S("Right click"),
    N("Shows the statistics: memory, disk space,"),
    N("the picture's size and colours."),
    K("Help: %s", L(BUTTON_HELP)),
    K("Statistics: %s", R(BUTTON_HELP)),
};

constexpr Help_line Button_undo[] = {
    T("UNDO"), LOWER,
    S("Left click"),
    N("Undoes the last change."),
    S("Right click"),
    N("Redoes what was undone."),
    K("Undo: %s", L(BUTTON_UNDO)),
    K("Redo: %s", R(BUTTON_UNDO)),
};

// For these 7 lines Page_key computes last as max(0, 7 - 16) = 0, so End and Page Down leave the
// page where it is.
constexpr Help_line Button_kill[] = {
    T("KILL"), LOWER,
    S("Left or right click"),
    N("Deletes the current page from the undo"),
    N("history, after asking, to free its memory."),
    N("The last page is always kept."),
    K("Kill: %s", L(BUTTON_KILL)),
};

constexpr Help_line Button_quit[] = {
    T("QUIT"), LOWER,
    S("Left or right click"),
    N("Leaves Tessel, asking first about pictures"),
    N("with unsaved changes."),
    K("Quit: %s", L(BUTTON_QUIT)),
};

constexpr Help_line Button_palette_menu[] = {
    T("PALETTE"), LOWER,
    S("Left click"),
    N("Opens the palette editor: change colours,"),
    N("copy and spread ranges, sort and reduce."),
    S("Right click"),
    N("Opens the secondary palette menu."),
    K("Palette: %s", L(BUTTON_PALETTE_MENU)),
    K("Secondary palette: %s", R(BUTTON_PALETTE_MENU)),
};

// "Faster" is the right action of the same button: one step on the left click, a whole page on the
// right one.
constexpr Help_line Button_palette_left[] = {
    T("PALETTE LEFT"), LOWER,
    S("Left click"),
    N("Scrolls the palette bar back one step."),
    S("Right click"),
    N("Scrolls it back a whole page."),
    K("Scroll left: %s", L(BUTTON_PALETTE_LEFT)),
    K("Faster: %s", R(BUTTON_PALETTE_LEFT)),
};

// Has the same 8 lines in the same order as the page before, so a change to one is normally due in
// the other too.
constexpr Help_line Button_palette_right[] = {
    T("PALETTE RIGHT"), LOWER,
    S("Left click"),
    N("Scrolls the palette bar on one step."),
    S("Right click"),
    N("Scrolls it on a whole page."),
    K("Scroll right: %s", L(BUTTON_PALETTE_RIGHT)),
    K("Faster: %s", R(BUTTON_PALETTE_RIGHT)),
};

// The last entry of Help_sections. No L or R binding appears: a click acts on the cell under the
// pointer, while the keys listed step through colours and are bound by SPECIAL_ codes. Its 15
// lines still fit the page without scrolling.
constexpr Help_line Button_choose_color[] = {
    T("COLOURS"), LOWER,
    S("Left click"),
    N("The cell's colour becomes the fore colour;"),
    N("click it again quickly to edit the palette."),
    S("Right click"),
    N("The cell's colour becomes the back colour."),
    K("Next fore colour: %s", SPECIAL_NEXT_FORECOLOR),
    K("Previous fore: %s", SPECIAL_PREVIOUS_FORECOLOR),
    K("Next back colour: %s", SPECIAL_NEXT_BACKCOLOR),
    K("Previous back: %s", SPECIAL_PREVIOUS_BACKCOLOR),
    K("Next own fore: %s", SPECIAL_NEXT_USER_FORECOLOR),
    K("Previous own fore: %s", SPECIAL_PREVIOUS_USER_FORECOLOR),
    K("Next own back: %s", SPECIAL_NEXT_USER_BACKCOLOR),
    K("Previous own back: %s", SPECIAL_PREVIOUS_USER_BACKCOLOR),
};
// clang-format on

} // namespace

// Entries are found by position alone. The first four are in the order of the window's section
// buttons, About 0 to Credits 3, and the rest in the order of the menu's button numbers, which
// Open_help adds to HELP_FIRST_BUTTON. A new button page goes in at its number, or later buttons
// open the wrong text. Each array turns into a span with its own length, so adding lines needs no
// count elsewhere. Too many entries do not compile; too few leave empty spans at the end.
const std::array<std::span<const Help_line>, HELP_SECTION_COUNT> Help_sections{{
    About,
    License,
    General,
    Credits,
    Button_menubars,
    Button_layers_menu,
    Button_transparent_color,
    Button_merge_layer,
    Button_add_layer,
    Button_delete_layer,
    Button_layer_up,
    Button_layer_down,
    Button_layer_select,
    Button_paintbrushes,
    Button_adjust,
    Button_freehand,
    Button_curves,
    Button_lines,
    Button_spray,
    Button_floodfill,
    Button_polygons,
    Button_polyfill,
    Button_rectangles,
    Button_filled_rectangles,
    Button_circles,
    Button_filled_circles,
    Button_gradient_rectangle,
    Button_spheres,
    Button_brush_grab,
    Button_lasso,
    Button_brush_effects,
    Button_drawing_effects,
    Button_text,
    Button_magnifier,
    Button_pipette,
    Button_resolution,
    Button_spare_page,
    Button_save,
    Button_load,
    Button_settings,
    Button_clear,
    Button_help,
    Button_undo,
    Button_kill,
    Button_quit,
    Button_palette_menu,
    Button_palette_left,
    Button_palette_right,
    Button_choose_color,
}};
