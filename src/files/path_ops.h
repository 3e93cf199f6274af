// Path operations shared by the command line, the loaders and the file selector.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Longest path the program stores, terminator included.
constexpr std::size_t MAX_PATH_LENGTH = 32768;

// True unless querying the path fails because no such file or directory exists.
bool Path_exists(const std::string &path);

// Absolute, symlink-free form: a directory's own name, or its directory plus "/" plus the file name
// (a symbolic file name is followed once). None on failure or when too long to store.
std::optional<std::string> Resolve_path(const std::string &path);

// The resolved path cut after its last "/".
std::optional<std::string> Directory_part_of(const std::string &path);

// The text after the last "/" (the whole path when there is none).
std::string Base_name_of(const std::string &path);
