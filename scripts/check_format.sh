#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it with the repository's .clang-format.
set -eu
cd "$(dirname "$0")/.."
find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror
