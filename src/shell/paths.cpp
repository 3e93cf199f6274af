/*
 * Joins, splits and resolves paths and asks the file system about them. Failures come back as an
 * empty optional, false or 0 rather than as an error code, and a directory that cannot be opened
 * simply yields no visits. Directory_part_of builds on Resolve_path, and Visit_files_in on
 * Join_path.
 */
#include "shell/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

std::string Join_path(const std::string &name, const std::string &directory) {
    std::string out = directory;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + name;
}

std::size_t Last_slash_of(const std::string &path) {
    return path.rfind('/');
}

namespace fs = std::filesystem;

bool Path_exists(const std::string &path) {
    struct stat info;
    // Other failures, such as a denied permission, count as existing.
    return stat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<std::string> Resolve_path(const std::string &path) {
    if (path.empty() || path.size() >= MAX_PATH_LENGTH) return std::nullopt;
    std::error_code ec;
    std::string result;
    // is_directory follows links, so a link to a directory is resolved here too.
    if (fs::is_directory(path, ec)) {
        fs::path dir = fs::canonical(path, ec);
        if (ec) return std::nullopt;
        result = dir.string();
    } else {
        // The file itself may not exist yet, and canonical would fail on it, so only its directory
        // is made canonical.
        const auto slash = path.rfind('/');
        // A slash at position 0 would leave an empty directory, so the root is named outright.
        fs::path dir = slash == std::string::npos
                           ? fs::path(".")
                           : fs::path(slash == 0 ? std::string("/") : path.substr(0, slash));
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!name.empty() && fs::is_symlink(path, ec)) {
            fs::path target = fs::read_symlink(path, ec);
            if (ec) return std::nullopt;
            // A relative target counts from the link's own directory: /a/link to ../b/x.png
            // becomes /a/../b/x.png, then /b/x.png.
            fs::path full = target.is_absolute() ? target : dir / target;
            dir = full.parent_path();
            name = full.filename().string();
        }
        fs::path real_dir = fs::canonical(dir, ec);
        if (ec) return std::nullopt;
        result = real_dir.string();
        if (!name.empty()) {
            if (result != "/") result += '/';
            result += name;
        }
    }
    // Checked again because the resolved form can be longer than the path given.
    if (result.size() >= MAX_PATH_LENGTH) return std::nullopt;
    return result;
}

std::optional<std::string> Directory_part_of(const std::string &path) {
    auto resolved = Resolve_path(path);
    if (!resolved) return std::nullopt;
    const auto slash = resolved->rfind('/');
    if (slash == std::string::npos) return *resolved + "/";
    // An existing directory such as /home/pics resolves without a final slash, so the result is
    // its parent, /home/.
    return resolved->substr(0, slash + 1);
}

std::string Base_name_of(const std::string &path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Is_regular_file(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Opening needs read permission, so an unreadable directory gives false.
bool Is_directory(const std::string &name) {
    if (name == "." || name == "..") return true;
    DIR *dir = opendir(name.c_str());
    if (!dir) return false;
    closedir(dir);
    return true;
}

long long Size_of_file(const std::string &path) {
    struct stat info;
    // A result of 0 can mean an empty file or a failed query.
    if (stat(path.c_str(), &info) != 0) return 0;
    return static_cast<long long>(info.st_size);
}

long long Size_of_open_file(std::FILE *file) {
    if (!file) return 0;
    struct stat info;
    if (fileno(file) >= 0) return fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
    // A stream over memory has no descriptor: its end tells its size.
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(file);
    // Puts the stream back where the caller had it.
    std::fseek(file, at, SEEK_SET);
    return size < 0 ? 0 : size;
}

void Visit_files_in(const std::string &directory, const std::function<void(const std::string &)> &visit) {
    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(directory.c_str()), closedir);
    if (!dir) return;
    while (dirent *entry = readdir(dir.get())) {
        std::string full = Join_path(entry->d_name, directory);
        struct stat info;
        // Directories, including the "." and ".." entries, are dropped here, so the visit does not
        // descend.
        if (stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) visit(full);
    }
}
