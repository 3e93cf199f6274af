#include "shell/directories.h"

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

bool Compute_program_directories(const char *program_path) {
    std::optional<std::string> directory;
    if (program_path && program_path[0] == '/') directory = Directory_part_of(program_path);
    if (!directory) directory = linked_executable();
    if (!directory) return false;
    Program_directory = *directory;
    Data_directory = Program_directory + "share/tessel/";
    Config_directory = Program_directory;
    return true;
}

bool Read_initial_directory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec || cwd.native().size() >= MAX_PATH_LENGTH) return false;
    Initial_directory = cwd.string();
    return true;
}
