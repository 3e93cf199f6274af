#include "shell/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace {

// The writer's process id in one of our temporary names ("." name "." pid "-" attempt ".tmp"), or 0.
long Writer_of_temporary(const std::string &name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 8 || name[0] != '.' || !name.ends_with(suffix)) return 0;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    const std::size_t dash = stem.rfind('-'), dot = stem.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || dot == 0 || dash < dot + 2 ||
        dash + 1 == stem.size())
        return 0;
    for (std::size_t i = dot + 1; i < stem.size(); ++i)
        if (i != dash && (stem[i] < '0' || stem[i] > '9')) return 0;
    return std::strtol(stem.c_str() + dot + 1, nullptr, 10);
}

// A save killed half-way leaves its temporary behind; one whose writer is gone is removed.
void Remove_stale_temporaries(const std::string &directory) {
    DIR *dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return;
    while (const dirent *entry = readdir(dir)) {
        const long pid = Writer_of_temporary(entry->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::remove((directory + entry->d_name).c_str());
    }
    closedir(dir);
}

} // namespace

Atomic_file::Atomic_file(std::string target) : target_(std::move(target)) {
    const std::size_t slash = target_.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    Remove_stale_temporaries(directory);
    // Kept short so the temporary name stays within the file system's name limit.
    const std::string base = target_.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            directory + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        file_ = fdopen(fd, "wb");
        if (!file_) {
            close(fd);
            std::remove(name.c_str());
            return;
        }
        temporary_ = std::move(name);
        return;
    }
}

Atomic_file::Atomic_file(std::string target, std::string temporary)
    : target_(std::move(target)), file_(std::fopen(temporary.c_str(), "wb")) {
    if (file_) temporary_ = std::move(temporary);
}

Atomic_file::~Atomic_file() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}

bool Atomic_file::Commit() {
    if (!file_) return false;
    // On the disk before the rename, so a crash cannot leave an empty file in place of the old one.
    const bool written = !std::ferror(file_) && std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
}
