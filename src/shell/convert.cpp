#include "shell/convert.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/saveini.h"
#include "files/formats/c64.h"
#include "files/loadsave.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/convert_options.h"
#include "shell/directories.h"
#include "shell/errors.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "ui/boxes.h"

namespace {

namespace fs = std::filesystem;

// --info and --formats print here; the program's own standard output (error numbers, warnings) is
// silenced, as scripts read ours.
std::FILE *Out = stdout;

void silence_program_output() {
    const int copy = dup(STDOUT_FILENO);
    if (copy < 0) return;
    std::FILE *out = fdopen(copy, "w");
    if (!out) {
        close(copy);
        return;
    }
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    Out = out;
}

// The last message a reader or writer meant to show in a box: the reason it refused the picture.
std::string Writer_message;
void keep_writer_message(const char *message) {
    Writer_message = message;
}

// One line on standard error: the file (none for the command line itself) and the reason.
int fail(const std::string &file, const std::string &reason, int status) {
    if (file.empty())
        std::fprintf(stderr, "tessel-convert: %s\n", reason.c_str());
    else
        std::fprintf(stderr, "tessel-convert: %s: %s\n", file.c_str(), reason.c_str());
    return status;
}

// A path as the transfer context holds it: the directory (with its "/") and the name.
struct Split_path {
    explicit Split_path(const std::string &path) {
        const std::size_t slash = Last_slash_of(path);
        directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    std::string directory;
    std::string name;
};

bool start(const char *program_path) {
    if (!Compute_program_directories(program_path) || !Read_initial_directory()) {
        fail("", "cannot find the folder it runs from", CONVERT_UNREADABLE);
        return false;
    }
    const int ini = Load_ini(Settings);
    if (ini == INI_MISSING) {
        fail(Data_directory + "tessdef.ini", "missing", CONVERT_UNREADABLE);
        return false;
    }
    if (ini != INI_OK) {
        fail(Config_directory + "tess.ini", "bad values at line " + std::to_string(Ini_error_line),
             CONVERT_UNREADABLE);
        return false;
    }
    return true;
}

// A fresh one-pixel picture in the main page, so that nothing of the previous file leaks into the next.
bool reset_picture() {
    Current_palette = T_Palette{};
    Current_format = FORMAT_GIF;
    Copy_bounded(Current_comment, "");
    Loaded_screen_width = Loaded_screen_height = 0;
    return Init_pages(1, 1);
}

// Whether some format's test accepted the file: Load_image reports an unknown file as GIF.
bool format_was_recognised(const Transfer_context &loaded) {
    if (loaded.Format != FORMAT_GIF) return true;
    Transfer_context probe;
    probe.File_name = loaded.File_name;
    probe.Directory = loaded.Directory;
    Io_status = 1;
    Find_format(FORMAT_GIF).Test(&probe);
    return Io_status == 0;
}

// Loads the file into the main page; on failure the reason is reported and the status returned.
int load_input(const std::string &path, Transfer_context &context, const Split_path &split) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return fail(path, "no such file", CONVERT_UNREADABLE);
    if (fs::is_directory(path, ec)) return fail(path, "is a folder", CONVERT_UNREADABLE);
    if (std::FILE *probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        return fail(path, std::strerror(errno), CONVERT_UNREADABLE);
    }
    if (!reset_picture()) return fail(path, "not enough memory", CONVERT_UNREADABLE);

    Setup_picture_context(&context, split.name.c_str(), split.directory.c_str());
    context.Ratio = RATIO_SQUARE; // what the file tells, not the --ratio of the writers
    Writer_message.clear();
    Load_image(&context);
    const std::string format(Format_name(Find_format(context.Format)));
    if (Io_status == 2)
        return fail(path, "damaged " + format + " file: only part of it could be read", CONVERT_DAMAGED);
    if (Io_status != 0) {
        // A reader that refused the picture said why (too large for the memory limit), even one of the
        // kinds only the image library reads.
        if (!Writer_message.empty()) return fail(path, Writer_message, 1);
        if (!format_was_recognised(context)) return fail(path, "not a picture of a format we know", 1);
        return fail(path, "cannot read this " + format + " file (bad header or not enough memory)", 1);
    }
    if (Loaded_screen_width <= 0 || Loaded_screen_height <= 0) {
        Loaded_screen_width = static_cast<short>(Picture_width);
        Loaded_screen_height = static_cast<short>(Picture_height);
    }
    return CONVERT_DONE;
}

// The visible layers as the one layer of a new page, as the editor writes them after asking.
bool flatten_picture() {
    Redraw_composite();
    const Picture_page *page = Main_history.current;
    std::vector<byte> composite(Composite_image, Composite_image + Page_area(page));
    if (!Backup_with_new_dimensions(true, 1, page->width, page->height)) return false;
    std::copy(composite.begin(), composite.end(), Main_history.current->layers[0]);
    Current_layer = 0;
    Redraw_composite();
    return true;
}

int save_output(const std::string &path, const Image_format &format, const Convert_options &options) {
    const int layers = Main_history.current->layer_count;
    const std::string name(Format_name(format));
    if (layers > 1 && !format.Layers) {
        if (!options.flatten)
            return fail(path,
                        "the picture has " + std::to_string(layers) + " layers and a " + name +
                            " file holds one: add --flatten to write the visible layers as one",
                        CONVERT_UNWRITABLE);
        if (!flatten_picture()) return fail(path, "not enough memory to flatten the layers", 3);
    }
    // The writers that record a screen size take the one the input file told.
    Screen_width = Loaded_screen_width;
    Screen_height = Loaded_screen_height;

    const Split_path split(path);
    Transfer_context context;
    Setup_picture_context(&context, split.name.c_str(), split.directory.c_str());
    context.Format = format.Identifier;
    errno = 0;
    Writer_message.clear();
    Save_image(&context);
    const int error = errno;
    Release_context(&context);
    if (Io_status == 0) return CONVERT_DONE;
    const std::string reason = !Writer_message.empty() ? Writer_message
                               : error                 ? std::strerror(error)
                                                       : "write failed";
    return fail(path, "cannot write this " + name + " file: " + reason, CONVERT_UNWRITABLE);
}

int convert_file(const std::string &input, const std::string &output, const Image_format &format,
                 const Convert_options &options) {
    const Split_path split(input);
    Transfer_context context;
    const int loaded = load_input(input, context, split);
    Release_context(&context);
    if (loaded != CONVERT_DONE) return loaded;
    return save_output(output, format, options);
}

std::string quoted(const char *text) {
    std::string out = "\"";
    for (const char *p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int colours_used() {
    const Picture_page *page = Main_history.current;
    std::array<bool, 256> used{};
    for (int layer = 0; layer < page->layer_count; ++layer) {
        const byte *pixels = page->layers[layer];
        for (std::size_t i = 0; i < Page_area(page); ++i)
            used[pixels[i]] = true;
    }
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

int info_file(const std::string &path) {
    const Split_path split(path);
    Transfer_context context;
    const int loaded = load_input(path, context, split);
    if (loaded == CONVERT_DONE) {
        static constexpr std::array<const char *, 3> ratio_names{"square", "wide", "tall"};
        const Picture_page *page = Main_history.current;
        const std::string transparent =
            context.Background_transparent ? std::to_string(context.Transparent_colour) : "none";
        std::fprintf(
            Out, "%s: format=%s width=%d height=%d layers=%d colours=%d transparent=%s ratio=%s comment=%s\n",
            path.c_str(), std::string(Format_name(Find_format(context.Format))).c_str(), page->width,
            page->height, page->layer_count, colours_used(), transparent.c_str(),
            ratio_names[std::min<int>(context.Ratio, 2)], quoted(context.Comment).c_str());
    }
    Release_context(&context);
    return loaded;
}

void list_formats() {
    std::fprintf(Out, "%-6s %-40s %-5s %s\n", "format", "extensions", "read", "write");
    for (const Image_format &row : Format_table) {
        if (row.Identifier == FORMAT_ALL || row.Identifier == FORMAT_ANY) continue;
        // Files no test accepts go to the image library, which reads the "misc." row's kinds.
        const bool reads = row.Load || row.Identifier == FORMAT_MISC;
        std::fprintf(Out, "%-6s %-40s %-5s %s\n", std::string(Format_name(row)).c_str(),
                     std::string(row.Extensions).c_str(), reads ? "yes" : "no", row.Save ? "yes" : "no");
    }
}

// INPUT's base name without its extension, with the format's default extension, in DIR or beside INPUT.
std::string output_for(const std::string &input, const Image_format &format, const std::string &out_dir) {
    const Split_path split(input);
    std::string stem = split.name;
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    const std::string name = stem + "." + std::string(format.Default_extension);
    return out_dir.empty() ? split.directory + name : Join_path(name, out_dir);
}

int run(const Convert_options &options) {
    Pixel_ratio = options.ratio; // the ratio modes 0, 1, 2 are the square, wide and tall ones
    C64_settings.Data = options.c64_data;
    C64_settings.Address = options.c64_address;
    C64_settings_chosen = true;
    Unshown_message = keep_writer_message;
    int worst = CONVERT_DONE;
    switch (options.mode) {
    case CONVERT_HELP:
        Print_convert_usage(Out);
        return CONVERT_DONE;
    case CONVERT_FORMATS:
        list_formats();
        return CONVERT_DONE;
    case CONVERT_INFO:
        for (const std::string &file : options.files)
            worst = std::max(worst, info_file(file));
        return worst;
    case CONVERT_TO:
        for (const std::string &file : options.files)
            worst = std::max(worst, convert_file(file, output_for(file, *options.format, options.out_dir),
                                                 *options.format, options));
        return worst;
    case CONVERT_PAIR: {
        const std::string &output = options.files[1];
        const Image_format *format = options.format ? options.format : Writer_for_path(output);
        if (!format) return fail(output, "no format writes this extension: name one with --format", 4);
        return convert_file(options.files[0], output, *format, options);
    }
    }
    return worst;
}

} // namespace

int Convert_main(int argc, char *argv[]) {
    Convert_options options;
    std::string error;
    if (!Parse_convert_options(argc, argv, options, error)) {
        fail("", error + " (see --help)", CONVERT_BAD_COMMAND);
        return CONVERT_BAD_COMMAND;
    }
    silence_program_output();
    int status = CONVERT_UNREADABLE;
    if (options.mode == CONVERT_HELP || options.mode == CONVERT_FORMATS ||
        start(argc > 0 ? argv[0] : nullptr))
        status = run(options);
    Free_pages();
    std::fflush(Out);
    return status;
}
