/*
 * Collects the rectangles of printed texts through the Window_text_check hook and compares them
 * with the top window's controls. A Window_layout_recorder has to be alive before the window is
 * printed and until Window_layout_is_clear is called, since its destructor empties the list.
 * Without recorded texts only the controls are checked against each other.
 */
#include "window_layout.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/windows.h"
#include "screen/gui.h"

namespace harness {
namespace {

struct Area {
    std::string what;
    int x, y, width, height;
    // The window level a text was printed at; controls carry 0, which is not compared.
    int depth;
};

std::vector<Area> Texts;

void Record_text(int x, int y, int width, int height) {
    Texts.push_back({"text", x, y, width, height, Window_depth});
}

// With a gap of 2, a control covering x 0 to 9 touches one starting at 11 but not one at 12,
// provided their rows meet too. With a gap of 0, rectangles that only share an edge do not
// overlap.
bool Overlap(const Area &a, const Area &b, int gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

bool Inside(const Area &inner, const Area &outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Name(const Area &a) {
    std::ostringstream out;
    out << a.what << " " << a.width << " x " << a.height << " at (" << a.x << ", " << a.y << ")";
    return out.str();
}

std::vector<Area> Controls() {
    const Window_level &w = Top_window();
    std::vector<Area> all;
    for (const auto &b : w.buttons)
        all.push_back({"button " + std::to_string(b.number), b.x, b.y, b.width, b.height, 0});
    for (const auto &g : w.grids)
        all.push_back(
            {"grid " + std::to_string(g.number), g.x, g.y, PALETTE_GRID_WIDTH, PALETTE_GRID_HEIGHT, 0});
    for (const auto &s : w.sliders)
        all.push_back({"slider " + std::to_string(s.number), s.x, s.y, SLIDER_WIDTH, s.height, 0});
    for (const auto &z : w.zones)
        all.push_back({"zone " + std::to_string(z.number), z.x, z.y, z.width, z.height, 0});
    for (const auto &c : w.choices)
        all.push_back({"choice " + std::to_string(c.number), c.x, c.y, c.width, c.height, 0});
    return all;
}

} // namespace

Window_layout_recorder::Window_layout_recorder() {
    Texts.clear();
    Window_text_check = Record_text;
}

Window_layout_recorder::~Window_layout_recorder() {
    // Unhooks whatever is installed, so recorders must not overlap in time.
    Window_text_check = nullptr;
    Texts.clear();
}

::testing::AssertionResult Window_layout_is_clear() {
    std::vector<Area> controls = Controls();
    std::ostringstream faults;
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (Overlap(controls[i], controls[j], 2))
                faults << Name(controls[i]) << " touches " << Name(controls[j]) << "\n";
    for (const Area &t : Texts) {
        if (t.depth != Window_depth) continue;
        for (const Area &c : controls)
            if (Overlap(t, c, 0) && !Inside(t, c)) faults << Name(t) << " runs over " << Name(c) << "\n";
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.str();
}

} // namespace harness
