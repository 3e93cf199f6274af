// Writing a file through a temporary beside it, renamed over the target only when all of it was written.
#pragma once
#include <cstdio>
#include <string>

class Atomic_file {
  public:
    // Opens `temporary` for writing; `target` is replaced by it on commit.
    Atomic_file(std::string target, std::string temporary);
    ~Atomic_file(); // an uncommitted temporary is removed; the target stays as it was
    Atomic_file(const Atomic_file &) = delete;
    Atomic_file &operator=(const Atomic_file &) = delete;

    std::FILE *get() const { return file_; }
    bool is_open() const { return file_ != nullptr; }
    // Flushes, closes and renames; false (target untouched) when any of these or an earlier write failed.
    bool commit();

  private:
    std::string target_, temporary_;
    std::FILE *file_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
};
