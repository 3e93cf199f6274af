/*
 * Turns the command line into a Convert_options and finds rows of Format_table by name or by a
 * path's extension. Parse_convert_options takes the arguments one by one, looks each option up in
 * Options and passes it to apply, which stores its value or raises one of three flags. Only after
 * the last argument are the flags, the mode and the file list checked against each other, so
 * options may come in any order. The name tables serve parsing, error messages and usage text
 * alike, so an entry added to one shows up in all three.
 */
#include "shell/convert_options.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

namespace {

struct Named_value {
    std::string_view name;
    byte value;
};

constexpr std::array<Named_value, 3> Ratio_names{{
    {"square", RATIO_SQUARE},
    {"wide", RATIO_WIDE},
    {"tall", RATIO_TALL},
}};

// The "c64 settings" window's two lists, in the window's order.
constexpr std::array<Named_value, 4> C64_data_names{{
    {"all", 0},
    {"bitmap", 1},
    {"screen", 2},
    {"color", 3},
}};
// Each value is the high byte of the hexadecimal address in its name: "A000" gives 0xA0. "none"
// gives 0.
constexpr std::array<Named_value, 8> C64_address_names{{
    {"none", 0x00},
    {"2000", 0x20},
    {"4000", 0x40},
    {"6000", 0x60},
    {"8000", 0x80},
    {"A000", 0xA0},
    {"C000", 0xC0},
    {"E000", 0xE0},
}};

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "?" in a pattern of the format table stands for any one character (and for itself).
bool extension_matches(std::string_view pattern, std::string_view extension) {
    // A "?" stands for exactly one character, never for none, so the lengths must agree: "sc?"
    // takes "scr" but not "sc".
    if (pattern.size() != extension.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && !same_letters(pattern.substr(i, 1), extension.substr(i, 1))) return false;
    return true;
}

// The result is optional because 0 is a real value here ("all", "none"), so it could not also mean
// that nothing matched.
template <std::size_t N>
std::optional<byte> value_named(const std::array<Named_value, N> &names, std::string_view text) {
    for (const Named_value &entry : names)
        if (same_letters(entry.name, text)) return entry.value;
    return std::nullopt;
}

// Joins the names with "|", as in "square|wide|tall", for the usage text and for the errors of
// apply.
template <std::size_t N> std::string choices(const std::array<Named_value, N> &names) {
    std::string out;
    for (const Named_value &entry : names) {
        if (!out.empty()) out += '|';
        out += entry.name;
    }
    return out;
}

enum Option_code {
    OPT_FORMAT,
    OPT_TO,
    OPT_OUT_DIR,
    OPT_RATIO,
    OPT_C64_DATA,
    OPT_C64_ADDRESS,
    OPT_FLATTEN,
    OPT_INFO,
    OPT_FORMATS,
    OPT_HELP
};

struct Option {
    std::string_view name;
    Option_code code;
    // Decides whether the parser may consume the following argument, and whether "=value" is
    // required to be absent.
    bool takes_value;
};

constexpr std::array<Option, 11> Options{{
    {"--format", OPT_FORMAT, true},
    {"--to", OPT_TO, true},
    {"--out-dir", OPT_OUT_DIR, true},
    {"--ratio", OPT_RATIO, true},
    {"--c64-data", OPT_C64_DATA, true},
    {"--c64-address", OPT_C64_ADDRESS, true},
    {"--flatten", OPT_FLATTEN, false},
    {"--info", OPT_INFO, false},
    {"--formats", OPT_FORMATS, false},
    {"--help", OPT_HELP, false},
    {"-h", OPT_HELP, false},
}};

// Applies one option with its value; false with the reason when the value is not one it takes.
bool apply(const Option &option, std::string_view value, Convert_options &o, bool &info, bool &formats,
           bool &help, std::string &error) {
    // Always returns false, so a case can set the message and fail in one statement. "--ratio big"
    // gives: --ratio: "big" is not square|wide|tall.
    auto bad = [&](const std::string &expected) {
        error = std::string(option.name) + ": \"" + std::string(value) + "\" is not " + expected;
        return false;
    };
    switch (option.code) {
    case OPT_FORMAT:
    case OPT_TO: {
        const Image_format *format = Format_named(value);
        if (!format) return bad("a format (see --formats)");
        // Format_named also finds rows that can only be read, so the writer has to be checked
        // here.
        if (!format->Save) {
            error = std::string(option.name) + ": " + std::string(value) + " files cannot be written";
            return false;
        }
        // Both options share o.format, so this refuses one of each as well as the same one
        // repeated.
        if (o.format) {
            error = "--format and --to given twice";
            return false;
        }
        o.format = format;
        // --to sets the mode at once, while --info, --formats and --help only raise flags. That
        // keeps a clash between them visible once all arguments are read.
        if (option.code == OPT_TO) o.mode = CONVERT_TO;
        return true;
    }
    case OPT_OUT_DIR:
        o.out_dir = value;
        return true;
    case OPT_RATIO:
        if (auto v = value_named(Ratio_names, value)) return o.ratio = *v, true;
        return bad(choices(Ratio_names));
    case OPT_C64_DATA:
        if (auto v = value_named(C64_data_names, value)) return o.c64_data = *v, true;
        return bad(choices(C64_data_names));
    case OPT_C64_ADDRESS:
        if (auto v = value_named(C64_address_names, value)) return o.c64_address = *v, true;
        return bad(choices(C64_address_names));
    case OPT_FLATTEN:
        o.flatten = true;
        return true;
    case OPT_INFO:
        info = true;
        return true;
    case OPT_FORMATS:
        formats = true;
        return true;
    case OPT_HELP:
        help = true;
        return true;
    }
    return true;
}

} // namespace

// The result is a view into the row's label and need not end in a null character, so copy it into
// a std::string before passing it to printf-style calls.
std::string_view Format_name(const Image_format &format) {
    std::string_view label = format.Label;
    while (!label.empty() && label.front() == ' ')
        label.remove_prefix(1);
    if (!label.empty() && label.back() == '.') label.remove_suffix(1); // "misc."
    return label;
}

// Compares letter by letter, without treating "?" as a wildcard. The row found may have no writer;
// the caller must check Save.
const Image_format *Format_named(std::string_view name) {
    for (const Image_format &row : Format_table)
        if (!row.Default_extension.empty() && same_letters(row.Default_extension, name)) return &row;
    return nullptr;
}

const Image_format *Writer_for_path(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    const std::string_view extension = std::string_view(path).substr(dot + 1);
    // Both tests run on one row before the next is tried, so an earlier row's extension list wins
    // over a later row's default extension.
    for (const Image_format &row : Format_table) {
        if (!row.Save) continue;
        // The default extension counts as it is written ("sc?" itself), so ".scr" stays the CPC's.
        if (!row.Default_extension.empty() && same_letters(row.Default_extension, extension)) return &row;
        std::string_view list = row.Extensions;
        while (!list.empty()) {
            // The last pattern has no ";" after it, so find gives npos and the size is used
            // instead. For "jpg;jpeg" the first round cuts 3 characters and removes 4; the second
            // cuts 4, and the clamp below empties the list.
            const std::size_t end = std::min(list.find(';'), list.size());
            if (extension_matches(list.substr(0, end), extension)) return &row;
            list.remove_prefix(std::min(end + 1, list.size()));
        }
    }
    return nullptr;
}

// The error string must be empty on entry: the closing checks return error.empty(), so leftover
// text would make a valid command line fail.
bool Parse_convert_options(int argc, char *argv[], Convert_options &o, std::string &error) {
    o = Convert_options{};
    bool info = false, formats = false, help = false, options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A lone "-" and an empty argument count as file names; the length test also keeps arg[0]
        // from being read on an empty one.
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            o.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // Without "=" the position is npos and substr keeps the whole argument. "--ratio=wide"
        // splits into "--ratio" and "wide".
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option *option = nullptr;
        for (const Option &candidate : Options)
            if (candidate.name == name) option = &candidate;
        if (!option) {
            error = "unknown option " + std::string(name);
            return false;
        }
        std::string_view value;
        if (option->takes_value) {
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like, so "--out-dir --flatten"
                // names a folder "--flatten". Advancing i keeps it from being parsed again.
                value = argv[++i];
            } else {
                error = std::string(name) + " needs a value";
                return false;
            }
        } else if (equals != std::string_view::npos) {
            error = std::string(name) + " takes no value";
            return false;
        }
        if (!apply(*option, value, o, info, formats, help, error)) return false;
    }

    // Help wins over any clash of modes or wrong number of files, but not over a bad option, which
    // has already ended the loop.
    if (help) {
        o.mode = CONVERT_HELP;
        return true;
    }
    // The three conditions add up as 0 or 1 each, so "--info --to gif" gives 2 and is refused.
    if (info + formats + (o.mode == CONVERT_TO) > 1) {
        error = "--info, --formats and --to cannot be combined";
        return false;
    }
    if (formats) {
        o.mode = CONVERT_FORMATS;
        if (o.files.empty()) return true;
        error = "--formats takes no files";
        return false;
    }
    if (info) {
        o.mode = CONVERT_INFO;
        if (o.format || !o.out_dir.empty())
            error = "--info takes no --format nor --out-dir";
        else if (o.files.empty())
            error = "--info needs at least one file";
        return error.empty();
    }
    if (o.mode == CONVERT_TO) {
        if (o.files.empty()) error = "--to needs at least one input";
        return error.empty();
    }
    // Neither --to nor a flag was given, so this is the pair form: files[0] is the input and
    // files[1] the output, which is why exactly two are required.
    if (!o.out_dir.empty())
        error = "--out-dir goes with --to";
    else if (o.files.size() != 2)
        error = "expected INPUT and OUTPUT";
    return error.empty();
}

void Print_convert_usage(std::FILE *out) {
    std::fprintf(out,
                 "Usage: tessel-convert [options] INPUT OUTPUT\n"
                 "       tessel-convert [options] --to FORMAT [--out-dir DIR] INPUT...\n"
                 "       tessel-convert --info INPUT...\n"
                 "       tessel-convert --formats\n"
                 "       tessel-convert --help\n"
                 "\n"
                 "  --format FORMAT     write FORMAT whatever OUTPUT's extension (see --formats)\n"
                 "  --to FORMAT         convert each INPUT to its base name with FORMAT's extension\n"
                 "  --out-dir DIR       with --to: write into DIR instead of beside each input\n"
                 "  --info              one line per file: format, size, layers, colours, ratio, comment\n"
                 "  --formats           the formats: label, extensions, read, write\n"
                 "  --ratio %s  the pixel ratio the writers take as the screen's (square)\n"
                 "  --c64-data %s  what a C64 file holds (all)\n"
                 "  --c64-address %s\n"
                 "                      the C64 file's load address (none)\n"
                 "  --flatten           write the visible layers as one to a format of one layer\n"
                 "\n"
                 "Exit status: 0 done, 1 unreadable or unknown input, 2 damaged input (nothing written),\n"
                 "3 output not written, 4 bad command line.\n",
                 choices(Ratio_names).c_str(), choices(C64_data_names).c_str(),
                 choices(C64_address_names).c_str());
}
