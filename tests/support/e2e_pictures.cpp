/*
 * Write_pil_gif puts the caller's palette and pixel expressions into a short Python script and
 * runs it with Run; errors come back as text, an empty string meaning success.
 */
#include "support/e2e_pictures.h"

#include "support/harness.h"
#include "support/xvfb.h"

namespace harness {

namespace {

constexpr const char *PYTHON = "/usr/bin/python3"; // Debian's, the one that has PIL

// A path as a Python string literal.
std::string Quoted(const std::filesystem::path &path) {
    std::string quoted = "'";
    for (char c : path.string()) {
        // The backslash in front keeps a quote from ending the literal early: a'b becomes 'a\'b'.
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

} // namespace

std::string Write_pil_gif(const std::filesystem::path &gif, const Pil_picture &picture,
                          const std::filesystem::path &rgb_png) {
    const std::string w = std::to_string(picture.width), h = std::to_string(picture.height);
    // The pixel list has y in the outer loop and x in the inner one, the row order putdata takes;
    // 64 x 48 gives 3072 indexes.
    std::string script = "from PIL import Image\n"
                         "im = Image.new('P', (" +
                         w + ", " + h + "))\n" + "im.putpalette([v for i in range(256) for v in (" +
                         picture.palette + ")])\n" + "im.putdata([" + picture.pixels + " for y in range(" +
                         h + ") for x in range(" + w + ")])\n" + "im.save(" + Quoted(gif) +
                         (picture.keep_unused_entries ? ", optimize=False" : "") + ")\n";
    if (!rgb_png.empty()) script += "im.convert('RGB').save(" + Quoted(rgb_png) + ")\n";
    script += "print('written')\n";
    const Run_result made = Run(PYTHON, {"-c", script});
    // The word is printed by the script's last line, so it shows that every save before it went
    // through.
    if (made.status == 0 && made.output.find("written") != std::string::npos) return "";
    return "PIL could not write " + gif.filename().string() + ": " + made.output;
}

std::string Missing_session_tools() {
    if (!Xvfb_tools_available()) return "Xvfb, xdotool or xwd missing";
    if (!std::filesystem::exists(PYTHON)) return "python3 with PIL missing";
    return "";
}

} // namespace harness
