/*
 * Fills the four global directory strings that other code reads, so both
 * Compute_program_directories and Read_initial_directory have to succeed before these are used.
 * The settings directory depends on whether the program's own directory can be written.
 */
#include "shell/directories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "shell/paths.h"

std::string Program_directory;
std::string Data_directory;
std::string Config_directory;
std::string Initial_directory;

namespace fs = std::filesystem;

namespace {

std::optional<std::string> linked_executable() {
    std::error_code ec;
    fs::path target = fs::read_symlink("/proc/self/exe", ec);
    if (ec || target.empty()) return std::nullopt;
    return Directory_part_of(target.string());
}

} // namespace

std::string User_config_directory() {
    fs::path base;
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as if unset.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        if (!home || !home[0]) {
            // With HOME unset or empty, the home directory comes from the user database, or is "/"
            // when the user has no entry there.
            const passwd *user = getpwuid(getuid());
            home = user ? user->pw_dir : "/";
        }
        base = fs::path(home) / ".config";
    }
    const fs::path directory = base / "tessel";
    std::error_code ignored;
    // A failure is ignored and the path is returned anyway, so the directory may not exist.
    fs::create_directories(directory, ignored);
    return directory.string() + "/";
}

bool Compute_program_directories(const char *program_path) {
    std::optional<std::string> directory;
    // A relative path or bare command name is not used; /proc/self/exe decides instead.
    if (program_path && program_path[0] == '/') directory = Directory_part_of(program_path);
    if (!directory) directory = linked_executable();
    if (!directory) return false;
    Program_directory = *directory;
    Data_directory = Program_directory + "share/tessel/";
    // An installed program's directory is not the user's to write.
    Config_directory =
        access(Program_directory.c_str(), W_OK) == 0 ? Program_directory : User_config_directory();
    return true;
}

bool Read_initial_directory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // Initial_directory keeps its old value on failure.
    if (ec || cwd.native().size() >= MAX_PATH_LENGTH) return false;
    Initial_directory = cwd.string();
    return true;
}
