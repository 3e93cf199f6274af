// The text tool's font list: which files are listed, their labels and their order.
#include "screen/font_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

// The font list is global and outlives a test, so it is emptied on both sides of each one. The
// files themselves live in a temporary folder that belongs to the fixture.
class Font_list : public ::testing::Test {
  protected:
    harness::Temp_dir folder;
    void SetUp() override { Clear_font_list(); }
    void TearDown() override { Clear_font_list(); }

    // Creates the file and returns its full path, but does not list it. The content is no real
    // font, so a test passes only if listing goes by the name.
    std::string Make(const std::string &name) {
        const std::string path = (folder.path / name).string();
        harness::Write_file(path, "not read while listing");
        return path;
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (int i = 0; i < Font_count(); ++i)
            out.emplace_back(Font_label(i));
        return out;
    }
};

// Builds the expected label: the name padded with spaces to the full length, with TT in places 17
// and 18 for an outline font. "A" becomes an A and 18 spaces. The name must not be longer than
// FONT_LABEL_LENGTH, or the unsigned subtraction wraps around.
std::string Label(const std::string &name, bool outline = false) {
    std::string label = name + std::string(FONT_LABEL_LENGTH - name.size(), ' ');
    if (outline) label[17] = label[18] = 'T';
    return label;
}

TEST_F(Font_list, AnImageFontIsLabelledByItsNameUpToTheFirstDot) {
    // The upper-case extension is accepted, and the path below keeps its case.
    Add_font(Make("A.PNG").c_str());
    ASSERT_EQ(Font_count(), 1);
    EXPECT_EQ(std::string(Font_label(0)), Label("A"));
    EXPECT_EQ(Font_is_truetype(0), 0);
    EXPECT_EQ(Font_path(0), (folder.path / "A.PNG").string());
    // The label stops at the first dot, while the type comes from the last one: "two.dots.gif" is
    // a GIF labelled "two".
    Add_font(Make("two.dots.gif").c_str());
    Add_font(Make("AVeryLongNameForAFont.bmp").c_str());
    // The long name is cut to its first 17 characters. "A" comes before it because the padding
    // space sorts before the V.
    EXPECT_EQ(Labels(), (std::vector<std::string>{Label("A"), Label("AVeryLongNameForA"), Label("two")}));
}

TEST_F(Font_list, AnOutlineFontEndsItsLabelWithTTAndComesAfterTheImageFonts) {
    Add_font(Make("Comic.ttf").c_str());
    Add_font(Make("Zebra.png").c_str());
    Add_font(Make("Alpha.OTF").c_str());
    // Zebra leads although it was added second and sorts last by name: the kind of font counts
    // before the label.
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{Label("Zebra"), Label("Alpha", true), Label("Comic", true)}));
    EXPECT_EQ(Font_is_truetype(1), 1);
    EXPECT_EQ(Font_is_truetype(2), 1);
    EXPECT_EQ(Truetype_font_count(), 2);
    // Even a long name keeps the mark: the name stops at 17 characters.
    Add_font(Make("AVeryLongOutlineName.pfb").c_str());
    // Index 1 is the first outline font, after Zebra. The new font gets ahead of Alpha because a
    // capital V sorts before a small l, so the order depends on case.
    EXPECT_EQ(std::string(Font_label(1)), "AVeryLongOutlineNTT");
}

TEST_F(Font_list, OnlyFontExtensionsAreListed) {
    // Near misses: "png" has no dot, "x.pn" is only part of an extension, and "archive.tar.gz"
    // ends in an unknown one.
    for (const char *name : {"notes.txt", "a.ttc", "png", "x.pn", "README", "archive.tar.gz"})
        Add_font(Make(name).c_str());
    EXPECT_EQ(Font_count(), 0);
    for (const char *name : {"a.bmp", "b.gif", "c.jpg", "d.lbm", "e.pcx", "f.png", "g.tga", "h.tif", "i.xcf",
                             "j.xpm", "k.ttf", "l.fon", "m.otf", "n.pfb"})
        Add_font(Make(name).c_str());
    // Ten image formats and four outline formats.
    EXPECT_EQ(Font_count(), 14);
    EXPECT_EQ(Truetype_font_count(), 4);
}

TEST_F(Font_list, APathIsListedOnceAndFilesSharingALabelAreBothListedTheLaterFirst) {
    harness::Temp_dir other;
    // Equal file names in two folders give equal labels but different paths, and the path decides
    // what a duplicate is.
    const std::string first = Make("Same.png"), second = (other.path / "Same.png").string();
    harness::Write_file(second, "");
    Add_font(first.c_str());
    Add_font(first.c_str());
    EXPECT_EQ(Font_count(), 1);
    Add_font(second.c_str());
    ASSERT_EQ(Font_count(), 2);
    // Among equal labels the newcomer goes in front, so the second file takes index 0.
    EXPECT_EQ(Font_path(0), second);
    EXPECT_EQ(Font_path(1), first);
    // The first one again, now behind its namesake: still a duplicate.
    Add_font(first.c_str());
    // Comparing only with the first entry of that label would miss this, so the search has to pass
    // over the namesakes.
    EXPECT_EQ(Font_count(), 2);
}

TEST_F(Font_list, OutOfRangeIndicesGiveEmptyAnswers) {
    Add_font(Make("Only.png").c_str());
    // One before the start, one just past the only font, and one far outside.
    for (int i : {-1, 1, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(Font_path(i), "");
        EXPECT_EQ(std::string(Font_label(i)), std::string(FONT_LABEL_LENGTH, ' '));
        EXPECT_EQ(Font_is_truetype(i), 0);
    }
}

TEST_F(Font_list, AFolderAddsItsRegularFilesOnly) {
    Make("One.png");
    Make("Two.ttf");
    Make("skip.txt");
    // A folder with an image extension: its name alone would get it listed.
    std::filesystem::create_directory(folder.path / "Folder.png");
    Add_fonts_of_folder(folder.path.string());
    EXPECT_EQ(Labels(), (std::vector<std::string>{Label("One"), Label("Two", true)}));
    // A folder that does not exist adds nothing and is no error.
    Add_fonts_of_folder((folder.path / "missing").string());
    EXPECT_EQ(Font_count(), 2);
}

TEST_F(Font_list, TheSystemFontsAreOutlineFontsListedAfterOurs) {
    Add_font(Make("Ours.png").c_str());
    Add_system_fonts();
    // The result depends on the machine. Without any system font only our own entry remains and
    // there is nothing to check.
    if (Font_count() == 1) GTEST_SKIP() << "no outline font installed";
    EXPECT_EQ(Font_is_truetype(0), 0);
    EXPECT_EQ(Truetype_font_count(), Font_count() - 1);
    for (int i = 1; i < Font_count(); ++i)
        EXPECT_TRUE(std::filesystem::exists(Font_path(i))) << Font_path(i);
}

} // namespace
