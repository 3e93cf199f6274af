/*
 * Builds a file's new content in a temporary beside the target and renames it over the target in
 * Commit, so a failed write leaves the old file whole. Construct, write to the open stream, then
 * Commit; without that call the destructor deletes the temporary.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "shell/paths.h"

Output_file::Output_file(const std::string &target) : target_(target) {
    std::size_t slash = Last_slash_of(target);
    std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // Kept short so the temporary name stays within the file system's name limit.
    std::string base = Base_name_of(target).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            directory + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a taken name moves on to the next attempt; other errors leave file_ null and
            // Commit returns false.
            if (errno == EEXIST) continue;
            return;
        }
        file_ = fdopen(fd, "wb");
        if (!file_) {
            close(fd);
            std::remove(name.c_str());
            return;
        }
        temporary_ = name;
        return;
    }
}

Output_file::~Output_file() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}

bool Output_file::Commit() {
    if (!file_) return false;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && fsync(fileno(file_)) == 0;
    // Closing comes first in the expression so the stream is closed even after a failed flush.
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    return false;
}
