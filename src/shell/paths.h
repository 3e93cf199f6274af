// Path operations used by the loaders, the file selector, the backups and start-up.
#pragma once
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// Longest path the program stores, terminator included.
constexpr std::size_t MAX_PATH_LENGTH = 32768;

// directory + "/" (unless empty or already ending in "/") + name.
std::string Join_path(const std::string &name, const std::string &directory);
// Position of the last "/", or npos.
std::size_t Last_slash_of(const std::string &path);
std::string Base_name_of(const std::string &path);
// The resolved path cut after its last "/" (a "/" is appended when none is left); none on failure.
std::optional<std::string> Directory_part_of(const std::string &path);
// Absolute, symlink-free form: a directory's own name, or its directory plus "/" plus the file name
// (a symbolic file name is followed once). None on failure or when too long to store.
std::optional<std::string> Resolve_path(const std::string &path);
// True unless querying the path fails because no such file or directory exists.
bool Path_exists(const std::string &path);
bool Is_directory(const std::string &name);
// True for a regular file (after symbolic links): pipes, devices and sockets are never opened to read.
bool Is_regular_file(const std::string &path);
// Size in bytes, 0 when it cannot be obtained.
long long Size_of_file(const std::string &path);
long long Size_of_open_file(std::FILE *file);
// Calls visit with the full path of every regular file in the directory.
void Visit_files_in(const std::string &directory, const std::function<void(const std::string &)> &visit);
