/*
 * Resolves and splits paths through std::filesystem, leaving the working directory alone.
 * Resolve_path makes the directory part canonical and appends the last name as text, so a file
 * that does not exist yet still resolves if its directory does. Directory_part_of cuts that
 * result.
 */
#include "files/path_ops.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

bool Path_exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<std::string> Resolve_path(const std::string &path) {
    if (path.empty() || path.size() >= MAX_PATH_LENGTH) return std::nullopt;
    std::error_code ec;
    std::string result;
    if (fs::is_directory(path, ec)) {
        fs::path dir = fs::canonical(path, ec);
        if (ec) return std::nullopt;
        result = dir.string();
    } else {
        const auto slash = path.rfind('/');
        fs::path dir = slash == std::string::npos
                           ? fs::path(".")
                           : fs::path(slash == 0 ? std::string("/") : path.substr(0, slash));
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!name.empty() && fs::is_symlink(path, ec)) {
            fs::path target = fs::read_symlink(path, ec);
            if (ec) return std::nullopt;
            // A relative target counts from the link's directory: /a/l pointing to ../b/f gives
            // /a/../b/f, later made /b and f.
            fs::path full = target.is_absolute() ? target : dir / target;
            dir = full.parent_path();
            name = full.filename().string();
        }
        fs::path real_dir = fs::canonical(dir, ec);
        if (ec) return std::nullopt;
        result = real_dir.string();
        if (!name.empty()) {
            // The root already ends in a slash, so f there becomes /f and not //f.
            if (result != "/") result += '/';
            result += name;
        }
    }
    if (result.size() >= MAX_PATH_LENGTH) return std::nullopt;
    return result;
}

std::optional<std::string> Directory_part_of(const std::string &path) {
    auto resolved = Resolve_path(path);
    if (!resolved) return std::nullopt;
    const auto slash = resolved->rfind('/');
    if (slash == std::string::npos) return *resolved + "/";
    // Apart from the root, a resolved directory has no trailing slash, so /home/u yields /home/,
    // its parent.
    return resolved->substr(0, slash + 1);
}

std::string Base_name_of(const std::string &path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
