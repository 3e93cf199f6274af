// Quitting writes both settings files; the next start reads them and writes them back unchanged.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Chunk types of a tess.cfg in file order; the declared size of chunks 0, 1, 2 and 5 counts records
// larger than what is stored.
std::vector<int> Chunk_types(const std::string &cfg) {
    std::vector<int> types;
    std::size_t at = 7;
    while (at + 3 <= cfg.size()) {
        const int type = static_cast<unsigned char>(cfg[at]);
        const int declared = static_cast<unsigned char>(cfg[at + 1]) | static_cast<unsigned char>(cfg[at + 2])
                                                                           << 8;
        std::size_t stored = static_cast<std::size_t>(declared);
        if (type == 0) stored = declared / 8 * 6;
        if (type == 1) stored = declared / 8 * 5;
        if (type == 2) stored = 1 + 8 * 1026;
        if (type == 5) stored = 1 + 16 * 14;
        types.push_back(type);
        at += 3 + stored;
    }
    EXPECT_EQ(at, cfg.size()) << "the last chunk must end with the file";
    return types;
}

TEST(Settings_files, QuitWritesBothAndTheNextStartKeepsThem) {
    harness::Runnable_tree tree;
    auto first = harness::Run_editor(tree.binary, {});
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string ini = harness::Read_file(tree.root / "tess.ini");
    const std::string cfg = harness::Read_file(tree.root / "tess.cfg");
    ASSERT_FALSE(ini.empty());
    ASSERT_GE(cfg.size(), 7u);

    // The template's layout stays: same lines, comments and keys in place, only values may differ.
    const auto written = Lines(ini);
    const auto model = Lines(harness::Read_file(tree.data() / "tessdef.ini"));
    ASSERT_EQ(written.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        SCOPED_TRACE(model[i]);
        const auto key_end = model[i].find('=');
        if (model[i].empty() || model[i][0] == ';' || model[i][0] == '[' || key_end == std::string::npos)
            EXPECT_EQ(written[i], model[i]);
        else
            EXPECT_EQ(written[i].substr(0, key_end + 1), model[i].substr(0, key_end + 1));
    }

    EXPECT_EQ(cfg.substr(0, 7), std::string("CFG\x02\x00\x62\x00", 7));
    EXPECT_EQ(Chunk_types(cfg), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    auto second = harness::Run_editor(tree.binary, {});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(harness::Read_file(tree.root / "tess.ini"), ini);
    EXPECT_EQ(harness::Read_file(tree.root / "tess.cfg"), cfg);
}

} // namespace
