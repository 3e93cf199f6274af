#include "shell/atomic_file.h"

#include <unistd.h>

#include <utility>

Atomic_file::Atomic_file(std::string target, std::string temporary)
    : target_(std::move(target)), temporary_(std::move(temporary)),
      file_(std::fopen(temporary_.c_str(), "wb")), created_(file_ != nullptr) {}

Atomic_file::~Atomic_file() {
    if (file_) std::fclose(file_);
    if (created_ && !committed_) std::remove(temporary_.c_str());
}

bool Atomic_file::commit() {
    if (!file_) return false;
    // On the disk before the rename, so a crash cannot leave an empty file in place of the old one.
    const bool written = !std::ferror(file_) && std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) return false;
    committed_ = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    return committed_;
}
