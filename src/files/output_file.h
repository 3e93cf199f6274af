// A file written under a temporary name beside its target and renamed over it only once every write,
// the flush and the close succeeded, so a failed save never destroys the previous file.
#pragma once
#include <cstdio>
#include <string>

class Output_file {
  public:
    explicit Output_file(const std::string &target);
    ~Output_file();
    Output_file(const Output_file &) = delete;
    Output_file &operator=(const Output_file &) = delete;

    // Null when the temporary file could not be created.
    std::FILE *file() const { return file_; }
    // Flushes, closes and renames over the target; false (and the target untouched) on any failure.
    bool Commit();

  private:
    std::string target_;
    std::string temporary_;
    std::FILE *file_ = nullptr;
};
