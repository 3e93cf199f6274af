// The one way files are written: through a temporary beside the target, flushed to the disk and renamed
// over the target only when all of it was written, so a failed write never destroys the previous file.
#pragma once
#include <cstdio>
#include <string>

class Atomic_file {
  public:
    // A fresh temporary beside the target, under a name no other writer is using.
    explicit Atomic_file(std::string target);
    // A temporary of a known name, for files whose temporary the user may meet (the settings).
    Atomic_file(std::string target, std::string temporary);
    ~Atomic_file(); // an uncommitted temporary is removed; the target stays as it was
    Atomic_file(const Atomic_file &) = delete;
    Atomic_file &operator=(const Atomic_file &) = delete;

    // Null when the temporary could not be created.
    std::FILE *file() const { return file_; }
    // Flushes, syncs, closes and renames; false (target untouched) when any of these or an earlier write
    // failed.
    bool Commit();

  private:
    std::string target_, temporary_; // temporary_ is empty once nothing of ours is left on the disk
    std::FILE *file_ = nullptr;
};
