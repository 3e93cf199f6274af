// Readable names for parameterised cases whose struct has a `name` field: PrintTo makes CTest's line show
// the name instead of the case's bytes, and Case_name gives the test the same name. A test file brings
// PrintTo into the namespace of its case structs with `using harness::PrintTo;` so GoogleTest finds it.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace harness {

template <class T>
concept Named_case = requires(const T &c) {
    std::string_view(c.name);
};

template <Named_case T> void PrintTo(const T &c, std::ostream *os) {
    *os << std::string_view(c.name);
}

struct Case_name {
    template <Named_case T> std::string operator()(const testing::TestParamInfo<T> &info) const {
        return std::string(std::string_view(info.param.name));
    }
};

} // namespace harness
