/*
 * Handles paths with POSIX calls: joining, splitting, resolving, testing, measuring and listing.
 * Resolve_path finds an absolute name by really changing into directories and asking getcwd where
 * it ended, then returns to the starting directory. The working directory belongs to the whole
 * process, so no other thread may rely on relative paths during that call.
 */
#include "files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

std::string Join_path(const std::string &name, const std::string &directory) {
    std::string out = directory;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + name;
}

std::size_t Last_slash_of(const std::string &path) {
    return path.rfind('/');
}

std::string Base_name_of(const std::string &path) {
    std::size_t slash = Last_slash_of(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Directory_part_of(const std::string &path) {
    std::optional<std::string> resolved = Resolve_path(path);
    if (!resolved) return {};
    std::size_t slash = Last_slash_of(*resolved);
    if (slash == std::string::npos) return *resolved + "/";
    return resolved->substr(0, slash + 1);
}

namespace {

std::optional<std::string> current_directory() {
    std::vector<char> buffer(MAX_PATH_LENGTH);
    if (!getcwd(buffer.data(), buffer.size())) return std::nullopt;
    return std::string(buffer.data());
}

// Goes back to the saved working directory however the resolution ends.
struct Directory_restorer {
    std::string saved;
    ~Directory_restorer() {
        if (!saved.empty()) {
            [[maybe_unused]] int ignored = chdir(saved.c_str());
        }
    }
};

std::string with_name(const std::string &directory, const std::string &name) {
    // An empty name means the directory itself; back() needs a non-empty directory, which getcwd
    // provides.
    if (name.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

} // namespace

std::optional<std::string> Resolve_path(const std::string &path) {
    if (path.empty() || path.size() >= MAX_PATH_LENGTH) return std::nullopt;
    std::optional<std::string> start = current_directory();
    if (!start) return std::nullopt;
    // Set up before the first chdir, so each return below also restores the start.
    Directory_restorer restore{*start};

    // The result is built before the restorer's destructor runs, so it names the directory just
    // entered.
    if (chdir(path.c_str()) == 0) return current_directory();

    std::string directory = ".";
    std::string name = path;
    std::size_t slash = Last_slash_of(path);
    if (slash != std::string::npos) {
        directory = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    if (chdir(directory.c_str()) != 0) return std::nullopt;

    // A symbolic link resolves to the directory and name of its target.
    std::vector<char> target(MAX_PATH_LENGTH);
    // The bare name works because its directory is now current. An ordinary or absent file makes
    // readlink return -1 and keeps its name; the link text comes without a terminator, hence the
    // explicit length.
    ssize_t length = name.empty() ? -1 : readlink(name.c_str(), target.data(), target.size() - 1);
    if (length > 0) {
        std::string link(target.data(), static_cast<std::size_t>(length));
        std::size_t link_slash = Last_slash_of(link);
        if (link_slash != std::string::npos) {
            std::string link_directory = link_slash == 0 ? "/" : link.substr(0, link_slash);
            // A relative link directory counts from the link's own directory, the current one
            // here.
            if (chdir(link_directory.c_str()) != 0) return std::nullopt;
            name = link.substr(link_slash + 1);
        } else {
            name = link;
        }
    }
    std::optional<std::string> here = current_directory();
    if (!here) return std::nullopt;
    return with_name(*here, name);
}

bool Path_exists(const std::string &path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return true;
    // Other failures, such as denied access, count as existing.
    return errno != ENOENT;
}

bool Is_directory(const std::string &name) {
    if (name == "." || name == "..") return true;
    // A directory that cannot be opened for reading counts as none.
    DIR *dir = opendir(name.c_str());
    if (!dir) return false;
    closedir(dir);
    return true;
}

long long Size_of_file(const std::string &path) {
    struct stat info;
    // Zero also stands for failure, so callers cannot tell it from an empty file.
    if (stat(path.c_str(), &info) != 0) return 0;
    return static_cast<long long>(info.st_size);
}

long long Size_of_open_file(std::FILE *file) {
    struct stat info;
    if (!file || fstat(fileno(file), &info) != 0) return 0;
    return static_cast<long long>(info.st_size);
}

void Visit_files_in(const std::string &directory, const std::function<void(const std::string &)> &visit) {
    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(directory.c_str()), closedir);
    if (!dir) return;
    while (dirent *entry = readdir(dir.get())) {
        std::string full = Join_path(entry->d_name, directory);
        struct stat info;
        // stat follows links, so a link to a regular file is visited too; the order is readdir's,
        // unsorted.
        if (stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) visit(full);
    }
}
