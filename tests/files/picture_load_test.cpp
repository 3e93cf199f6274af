#include <gtest/gtest.h>

#include <cstring>

#include "brush/brush_state.h"
#include "file_fixtures.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "support/harness.h"

using namespace files_test;

namespace {

struct Picture_files : ::testing::Test {
    harness::Temp_dir dir;
    std::string directory;
    void SetUp() override {
        directory = dir.path.string() + "/";
        ASSERT_TRUE(Init_pages(6, 4));
    }
    void TearDown() override { Free_pages(); }

    Picture_page *page() { return Main_history.current; }

    // Gives the main picture n layers, layer i filled with i + 1 except a transparent corner.
    void make_layers(int n) {
        ASSERT_TRUE(Backup_layers(0));
        for (int i = 1; i < n; ++i)
            ASSERT_EQ(Add_layer(&Main_history, i), 0);
        for (int i = 0; i < n; ++i) {
            std::memset(page()->layers[i], i + 1, Page_area(page()));
            page()->layers[i][(i + 1) % 6] = 0;
        }
        page()->transparent_color = 0;
        Visible_layers = (1u << n) - 1;
        Redraw_composite();
    }

    signed char load(const char *name) {
        Transfer_context context;
        Setup_picture_context(&context, name, directory.c_str());
        Load_image(&context);
        Release_context(&context);
        return Io_status;
    }
    signed char save(const char *name, byte format) {
        Transfer_context context;
        Setup_picture_context(&context, name, directory.c_str());
        context.Format = format;
        Save_image(&context);
        Release_context(&context);
        return Io_status;
    }
};

} // namespace

TEST_F(Picture_files, LayersTravelAsGifFramesBothWays) {
    make_layers(3);
    page()->transparent_color = 0;
    std::vector<std::vector<byte>> layers;
    for (int i = 0; i < 3; ++i)
        layers.emplace_back(page()->layers[i], page()->layers[i] + Page_area(page()));
    ASSERT_EQ(save("three.gif", FORMAT_GIF), 0);
    EXPECT_EQ(Python("from PIL import Image\nprint(Image.open('" + directory + "three.gif').n_frames)\n"),
              "3\n");

    ASSERT_TRUE(Init_pages(2, 2));
    ASSERT_EQ(load("three.gif"), 0);
    ASSERT_EQ(page()->layer_count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::vector<byte>(page()->layers[i], page()->layers[i] + Page_area(page())), layers[i])
            << i;
    EXPECT_EQ(Picture_width, 6);
    EXPECT_EQ(Current_layer, 2);
    EXPECT_EQ(Visible_layers, 7u);
    EXPECT_EQ(Current_format, FORMAT_GIF);
    EXPECT_EQ(Picture_modified, 0);
    EXPECT_STREQ(page()->file_name, "three.gif");
    // The composite shows the top layer, and the lower ones through its transparent pixel.
    EXPECT_EQ(Composite_image[5], 3);
    EXPECT_EQ(Composite_image[0], 3);
    EXPECT_EQ(Composite_image[3], 2);
}

TEST_F(Picture_files, ASeventeenthFrameGoesIntoTheLastLayer) {
    std::string path = directory + "many.gif";
    int status = -1;
    std::string out = Python("from PIL import Image\n"
                             "frames = [Image.new('P', (3, 2), i + 1) for i in range(17)]\n"
                             "for f in frames: f.putpalette([i % 256 for i in range(768)])\n"
                             "frames[0].save('" +
                                 path +
                                 "', save_all=True, append_images=frames[1:], disposal=1,"
                                 " optimize=False)\n",
                             &status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(load("many.gif"), 0);
    ASSERT_EQ(page()->layer_count, MAX_LAYERS);
    EXPECT_EQ(page()->layers[14][0], 15);
    EXPECT_EQ(page()->layers[15][0], 17);
}

TEST_F(Picture_files, PkmCommentAndPaletteBecomeThePicturesAndAFlattenedCopyIsSaved) {
    make_layers(2);
    Copy_bounded(Current_comment, "kept through the file");
    for (int i = 0; i < 256; ++i)
        Current_palette[i] = {byte(i & 0xFC), byte((255 - i) & 0xFC), 0};
    Download_page_info(page());
    std::vector<byte> shown(Composite_image, Composite_image + Page_area(page()));
    ASSERT_EQ(save("flat.pkm", FORMAT_PKM), 0);

    ASSERT_TRUE(Init_pages(2, 2));
    ASSERT_EQ(load("flat.pkm"), 0);
    EXPECT_EQ(page()->layer_count, 1);
    EXPECT_EQ(std::vector<byte>(page()->layers[0], page()->layers[0] + Page_area(page())), shown);
    EXPECT_STREQ(Current_comment, "kept through the file");
    EXPECT_EQ(Current_palette[77], (T_Components{76 | 1, 178 | 2, 0})); // 6-bit storage, widened again
    EXPECT_EQ(Current_format, FORMAT_PKM);
}

TEST_F(Picture_files, AFailedLoadKeepsThePictureAndAPartialOneKeepsWhatWasRead) {
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    const dword pages_before = Main_history.count;
    harness::Write_file(directory + "bad.gif", "GIF89a\x01");
    EXPECT_EQ(load("bad.gif"), 1);
    EXPECT_EQ(Main_history.count, pages_before);
    EXPECT_STREQ(page()->file_name, "old.gif");
    EXPECT_EQ(page()->layers[0][3], 1);

    // Too little memory for the new page is a failure before anything changed.
    Image image = Pattern(5, 5);
    ASSERT_EQ(Save_as_brush(directory + "good.gif", FORMAT_GIF, image), 0);
    {
        Allocation_failure_scope no_memory(1);
        harness::Capture_stdout([&] { EXPECT_EQ(load("good.gif"), 1); });
    }
    EXPECT_STREQ(page()->file_name, "old.gif");

    std::string whole = harness::Read_file(directory + "good.gif");
    harness::Write_file(directory + "cut.gif", whole.substr(0, whole.size() - 20));
    EXPECT_EQ(load("cut.gif"), 2);
    EXPECT_STREQ(page()->file_name, "cut.gif");
    EXPECT_EQ(Picture_width, 5);
    EXPECT_EQ(page()->layers[0][0], image.pixels[0]);
}

TEST(Brush_files, ALoadedBrushReplacesTheBrush) {
    harness::Temp_dir dir;
    Image image = Pattern(9, 4);
    std::string path = dir.path.string() + "/b.gif";
    ASSERT_EQ(Save_as_brush(path, FORMAT_GIF, image), 0);
    Transfer_context context;
    std::string directory = dir.path.string();
    Setup_brush_context(&context, "b.gif", directory.c_str());
    Load_image(&context);
    Release_context(&context);
    ASSERT_EQ(Io_status, 0);
    EXPECT_EQ(Brush_state.Width, 9);
    EXPECT_EQ(Brush_state.Height, 4);
    EXPECT_EQ(std::vector<byte>(Brush_state.Pixels.get(), Brush_state.Pixels.get() + 36), image.pixels);
    EXPECT_EQ(Brush_state.Handle_x, 4);
}
