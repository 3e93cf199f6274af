/*
 * Keeps one sorted list of font files, addressed by index. Add_fonts_of_folder feeds regular files
 * to Add_font, which filters by extension, builds a fixed-width label and inserts the entry at its
 * sorted place. The per-font queries go through Entry, which turns a bad index into nullptr.
 * Adding a font shifts the indices of the entries behind it, so an index holds only while the list
 * is unchanged.
 */
#include "screen/font_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <list>
#include <memory>
#include <string_view>

namespace {

struct Font_entry {
    std::string path;
    bool is_truetype;
    std::array<char, FONT_LABEL_LENGTH + 1> label;
};

// Image fonts before outline fonts, each kind by label; std::list keeps the Part's insertion walk simple.
std::list<Font_entry> Fonts;

constexpr std::array<std::string_view, 4> Outline_extensions{{"ttf", "fon", "otf", "pfb"}};
constexpr std::array<std::string_view, 10> Image_extensions{
    {"bmp", "gif", "jpg", "lbm", "pcx", "png", "tga", "tif", "xcf", "xpm"}};

// Two fonts of the same kind and label come neither before nor after each other; Add_font relies
// on such entries standing side by side.
bool Before(const Font_entry &a, const Font_entry &b) {
    if (a.is_truetype != b.is_truetype) return !a.is_truetype;
    return std::memcmp(a.label.data(), b.label.data(), FONT_LABEL_LENGTH) < 0;
}

bool Same_label(const Font_entry &a, const Font_entry &b) {
    return a.is_truetype == b.is_truetype && a.label == b.label;
}

// Walks the list from its start, so the cost grows with i.
const Font_entry *Entry(int i) {
    if (i < 0 || i >= static_cast<int>(Fonts.size())) return nullptr;
    return &*std::next(Fonts.begin(), i);
}

} // namespace

void Add_font(const char *path) {
    const std::string_view name(path);
    // Only a dot followed by exactly three characters passes: "A.TTF" does, "a.jpeg" does not.
    if (name.size() < 4 || name[name.size() - 4] != '.') return;
    std::string extension(name.substr(name.size() - 3));
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto is = [&](const auto &list) {
        return std::find(list.begin(), list.end(), extension) != list.end();
    };
    const bool outline = is(Outline_extensions);
    if (!outline && !is(Image_extensions)) return;

    Font_entry font{std::string(name), outline, {}};
    font.label.fill(' ');
    font.label[FONT_LABEL_LENGTH] = '\0';
    const std::size_t slash = name.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // The stem ends at the first dot or after 17 characters, which leaves cells 17 and 18 for the
    // mark: "dir/Big.v2.ttf" gives "Big", spaces up to cell 16, then "TT".
    const std::string_view stem = base.substr(0, std::min<std::size_t>(base.find('.'), 17));
    std::copy(stem.begin(), stem.end(), font.label.begin());
    if (outline) font.label[17] = font.label[18] = 'T';

    // The first entry not before the new one starts the run sharing its label, so an equal path
    // can only be in that run.
    auto place =
        std::find_if(Fonts.begin(), Fonts.end(), [&](const Font_entry &f) { return !Before(f, font); });
    // Several files may share a label: the path decides whether this one is listed already.
    for (auto same = place; same != Fonts.end() && Same_label(*same, font); ++same)
        if (same->path == font.path) return;
    Fonts.insert(place, std::move(font));
}

void Add_fonts_of_folder(const std::string &folder) {
    struct Dir_closer {
        void operator()(DIR *d) const { closedir(d); }
    };
    std::unique_ptr<DIR, Dir_closer> dir(opendir(folder.c_str()));
    if (!dir) return;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        // stat follows symbolic links, so a link to a font file counts; subfolders are not
        // entered.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) Add_font(path.c_str());
    }
}

void Clear_font_list() {
    Fonts.clear();
}

int Font_count() {
    return static_cast<int>(Fonts.size());
}

int Truetype_font_count() {
    return static_cast<int>(
        std::count_if(Fonts.begin(), Fonts.end(), [](const Font_entry &f) { return f.is_truetype; }));
}

// The pointer outlives later Add_font calls, because inserting into a std::list moves no other
// entry; Clear_font_list ends it.
const char *Font_path(int i) {
    const Font_entry *f = Entry(i);
    return f ? f->path.c_str() : "";
}

const char *Font_label(int i) {
    static std::array<char, FONT_LABEL_LENGTH + 1> shown;
    const Font_entry *f = Entry(i);
    if (f) {
        shown = f->label;
    } else {
        shown.fill(' ');
        shown[FONT_LABEL_LENGTH] = '\0';
    }
    return shown.data();
}

int Font_is_truetype(int i) {
    const Font_entry *f = Entry(i);
    return f && f->is_truetype ? 1 : 0;
}
