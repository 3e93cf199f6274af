// Running tessel-convert as a process in a private runnable tree, on pictures made by independent tools.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/file_fixtures.h"
#include "support/harness.h"

namespace convert_test {

namespace fs = std::filesystem;

// An RGB picture: `colours` distinct colours whose components sit on `levels` evenly spaced values, so that
// every format and tool that keeps that many levels gives them back exactly.
struct Rgb_picture {
    int width = 0, height = 0;
    std::vector<byte> rgb;
};

inline byte level_value(int level, int levels) {
    return static_cast<byte>(level * 255 / (levels - 1));
}

inline Rgb_picture Reference_picture(int width, int height, int colours, int levels) {
    std::vector<std::array<byte, 3>> table;
    for (int i = 0; static_cast<int>(table.size()) < colours; ++i) {
        // Spread the colours over the cube: the index's digits in base `levels`, scrambled a little.
        const int n = (i * 7 + i / 3) % (levels * levels * levels);
        std::array<byte, 3> c{level_value(n % levels, levels), level_value(n / levels % levels, levels),
                              level_value(n / (levels * levels), levels)};
        if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
        if (i > 100000) break;
    }
    Rgb_picture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto &c = table[static_cast<std::size_t>(x / 3 + y * 5 + x * y / 11) % table.size()];
            p.rgb.insert(p.rgb.end(), c.begin(), c.end());
        }
    return p;
}

inline void Write_ppm(const fs::path &path, const Rgb_picture &p) {
    std::string data = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    data.append(p.rgb.begin(), p.rgb.end());
    harness::Write_file(path, data);
}

// Compares at `levels` values per component (the precision the format and the tool both keep).
inline void Expect_same_picture(const fs::path &ppm, const Rgb_picture &want, int levels) {
    int width = 0, height = 0;
    std::vector<byte> rgb;
    ASSERT_TRUE(files_test::Read_ppm(ppm.string(), width, height, rgb)) << ppm << " is no 8-bit PPM";
    ASSERT_EQ(width, want.width);
    ASSERT_EQ(height, want.height);
    // Truncated, as formats that keep fewer bits drop the low ones (a 3-bit 7 read as 224 is still 7).
    auto step = [levels](byte v) { return v * levels / 256; };
    for (std::size_t i = 0; i < rgb.size(); ++i)
        if (step(rgb[i]) != step(want.rgb[i])) {
            const std::size_t pixel = i / 3;
            FAIL() << "first difference at (" << pixel % width << ", " << pixel / width << ") component "
                   << i % 3 << ": " << int(rgb[i]) << " instead of " << int(want.rgb[i]);
        }
}

// A private runnable tree and a work folder where the tools and the converter run.
struct Converter_fixture {
    harness::Runnable_tree tree;
    harness::Temp_dir work;

    harness::Run_result Convert(const std::vector<std::string> &args) const {
        return harness::Run_separated(tree.converter, args, work.path);
    }
    // Runs a shell command in the work folder; "{convert}" stands for the converter's path.
    int Shell(std::string command, std::string *output = nullptr) const {
        for (std::size_t at; (at = command.find("{convert}")) != std::string::npos;)
            command.replace(at, 9, tree.converter.string());
        int status = -1;
        std::string out =
            files_test::Shell("cd '" + work.path.string() + "' && (" + command + ") 2>&1", &status);
        if (output) *output = out;
        return status;
    }
    fs::path At(const std::string &name) const { return work.path / name; }
};

} // namespace convert_test
