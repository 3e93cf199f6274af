/*
 * Checks what loading and saving leave behind in the global state: the picture with its layers,
 * palette, name and undo history, the brush with its smear area, and the windows that ask or warn.
 * Usually a test prepares a file in a temporary directory, runs Load_image or Save_image on a
 * transfer context and compares the globals with their earlier values. Io_status carries the
 * result: 0 for success, 1 when the old picture is kept, 2 when part was read, 3 when the smear
 * area could not grow. Answers to windows must be queued before the call that opens them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>

#include "../engine/window_fixture.h"
#include "brush/brush_state.h"
#include "drawing/smear.h"
#include "engine/gui_palette.h"
#include "file_fixtures.h"
#include "files/load_picture.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "shell/memory_limit.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// Pictures on a screen, so that the questions and windows of loading and saving can be answered.
struct Picture_files : window_fixture::Window_test {
    harness::Temp_dir dir;
    std::string directory;
    // Later tests count on the 6 x 4 size, where pixel (x, y) has index y * 6 + x. The pages are
    // freed again before the base class tears down.
    void SetUp() override {
        Window_test::SetUp();
        directory = dir.path.string() + "/";
        ASSERT_TRUE(Init_pages(6, 4));
    }
    void TearDown() override {
        Free_pages();
        Window_test::TearDown();
    }

    // Once a window is up: notes its title row and size, then presses the key.
    struct Seen_window {
        int depth = 0;
        word width = 0;
        std::string first_line;
        byte gui_black = 0;
    };
    // Queues a callback, since the load or save that follows does not return until its window is
    // answered. The window is read before the key is typed, because the key closes it. The
    // callback keeps a reference to seen, which must outlive it; where the window may not appear,
    // the test has to clear window_fixture::later.
    void Answer_when_shown(Seen_window &seen, SDLKey key, Uint16 unicode, int x, int y, int length) {
        window_fixture::later.push_back([&seen, key, unicode, x, y, length] {
            seen.depth = Window_depth;
            seen.width = Window_width;
            seen.gui_black = Gui_black;
            for (int i = 0; i < length; ++i)
                seen.first_line += static_cast<char>(Char_at(x + 8 * i, y, Gui_black));
            Type(key, unicode);
        });
    }

    // Looked up afresh on each call, because a load can make another page current; a pointer kept
    // from before then refers to an older undo step.
    Picture_page *page() { return Main_history.current; }

    // Gives the main picture n layers, layer i filled with i + 1 except a transparent corner.
    void make_layers(int n) {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on.
        ASSERT_TRUE(Backup_layers(0));
        for (int i = 1; i < n; ++i)
            ASSERT_EQ(Add_layer(&Main_history, i), 0);
        for (int i = 0; i < n; ++i) {
            std::memset(page()->layers[i], i + 1, Page_area(page()));
            // The hole moves one pixel right per layer in the top row: x = 1 for layer 0, 2 for
            // layer 1, 3 for layer 2. Up to six layers have separate holes, so a composite pixel
            // tells which layer it came from.
            page()->layers[i][(i + 1) % 6] = 0;
        }
        page()->transparent_color = 0;
        // One bit per layer: 3 layers give (1 << 3) - 1 = 7.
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

// Pillow counts the frames between saving and loading, so that matching mistakes in the saver and
// the loader cannot hide a lost layer. The pixels are copied first because the pages holding them
// get replaced.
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

// Frame i is filled with i + 1, so layer 14 ends with 15. Layer 15 first receives 16, and the
// seventeenth frame then writes 17 over it.
TEST_F(Picture_files, ASeventeenthFrameGoesIntoTheLastLayer) {
    std::string path = directory + "many.gif";
    int status = -1;
    // Palette entry i is (3i, 3i + 1, 3i + 2) modulo 256, which gives each frame its own colour;
    // Pillow could merge frames that look alike. With optimize=False the palette indexes stay as
    // they are.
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
    Seen_window asked;
    // The 34 characters are centred on x = 146. Half their width is 4 * 34 = 136 pixels, so the
    // first one starts at x = 10.
    Answer_when_shown(asked, SDLK_y, 'y', 146 - 4 * 34, 20, 34);
    ASSERT_EQ(save("flat.pkm", FORMAT_PKM), 0);
    EXPECT_EQ(asked.first_line, "This format doesn't support layers");
    EXPECT_EQ(Window_depth, 0);

    ASSERT_TRUE(Init_pages(2, 2));
    ASSERT_EQ(load("flat.pkm"), 0);
    EXPECT_EQ(page()->layer_count, 1);
    EXPECT_EQ(std::vector<byte>(page()->layers[0], page()->layers[0] + Page_area(page())), shown);
    EXPECT_STREQ(Current_comment, "kept through the file");
    // The top two of the six stored bits are copied into the low ones: 76 is stored as 19 and
    // returns as 76 | (19 >> 4) = 77, while 176 is stored as 44 and returns as 176 | (44 >> 4) =
    // 178.
    EXPECT_EQ(Current_palette[77], (T_Components{76 | 1, 178 | 2, 0})); // 6-bit storage, widened again
    EXPECT_EQ(Current_format, FORMAT_PKM);
}

// A file that breaks off in its header must leave picture, name and history alone. One that breaks
// off in its pixels replaces the picture and keeps what was decoded.
TEST_F(Picture_files, AFailedLoadKeepsThePictureAndAPartialOneKeepsWhatWasRead) {
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    const dword pages_before = Main_history.count;
    harness::Write_file(directory + "bad.gif", "GIF89a\x01");
    EXPECT_EQ(load("bad.gif"), 1);
    EXPECT_EQ(Main_history.count, pages_before);
    EXPECT_STREQ(page()->file_name, "old.gif");
    EXPECT_EQ(page()->layers[0][3], 1);

    Image image = Pattern(5, 5);
    ASSERT_EQ(Save_as_brush(directory + "good.gif", FORMAT_GIF, image), 0);
    std::string whole = harness::Read_file(directory + "good.gif");
    harness::Write_file(directory + "cut.gif", whole.substr(0, whole.size() - 20));
    EXPECT_EQ(load("cut.gif"), 2);
    EXPECT_STREQ(page()->file_name, "cut.gif");
    EXPECT_EQ(Picture_width, 5);
    EXPECT_EQ(page()->layers[0][0], image.pixels[0]);
}

// Opening a pipe for reading can block until a writer comes, so the load has to learn the file
// type before it opens anything. The folder and the device must end with the same status.
TEST_F(Picture_files, OnlyRegularFilesAreOpenedAnythingElseIsStatusOne) {
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    const std::string fifo = directory + "pipe.gif";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer can open the pipe without waiting only while a reader has it open: then the load opened
    // it, and the writer's close lets that reader go on.
    std::atomic<bool> done{false}, opened{false};
    // No ASSERT may stand between here and the join: it would return with the thread still
    // joinable, and destroying such a thread terminates the program.
    std::thread watch([&] {
        while (!done) {
            // Without a reader this open fails at once instead of blocking, so the loop goes on
            // polling and still notices done.
            int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    harness::fs::create_directory(dir.path / "folder.gif");
    const dword pages_before = Main_history.count;
    for (const char *name : {"pipe.gif", "folder.gif"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load(name), 1);
        EXPECT_EQ(Main_history.count, pages_before);
        EXPECT_STREQ(page()->file_name, "old.gif");
    }
    done = true;
    watch.join();
    EXPECT_FALSE(opened) << "the pipe was opened";
    Transfer_context context;
    Setup_picture_context(&context, "null", "/dev/");
    Load_image(&context);
    Release_context(&context);
    EXPECT_EQ(Io_status, 1);
}

// Status 0 and status 2 both bring new pixels, so each counts as one change and one new page.
// Status 1 must count as neither.
TEST_F(Picture_files, LoadPictureCountsOnlyWhatWasReadAsAChange) {
    Image image = Pattern(5, 5);
    ASSERT_EQ(Save_as_brush(directory + "good.gif", FORMAT_GIF, image), 0);
    const std::string whole = harness::Read_file(directory + "good.gif");
    harness::Write_file(directory + "cut.gif", whole.substr(0, whole.size() - 20));
    harness::Write_file(directory + "bad.gif", "GIF89a\x01");
    const struct {
        const char *name;
        signed char status;
    } cases[] = {{"missing.gif", 1}, {"bad.gif", 1}, {"good.gif", 0}, {"cut.gif", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round rebuilds its starting picture, since a load that read something leaves a 5 x
        // 5 one with a new name. The counters are noted after this preparation, which therefore
        // does not count.
        make_layers(1);
        End_of_modification();
        Copy_bounded(page()->file_name, "old.gif");
        const dword pages = Main_history.count, changes = Change_counter;
        const byte first_pixel = page()->layers[0][3];
        harness::Capture_stdout([&] { EXPECT_EQ(Load_picture(directory, c.name, FORMAT_GIF), c.status); });
        const bool read = c.status != 1;
        EXPECT_EQ(Change_counter, changes + (read ? 1 : 0));
        EXPECT_EQ(Main_history.count, pages + (read ? 1 : 0));
        EXPECT_STREQ(page()->file_name, read ? c.name : "old.gif");
        // A picture that was read is compared at index 0. The kept one is compared at index 3,
        // which holds the fill value 1, its transparent pixel being at index 1.
        EXPECT_EQ(page()->layers[0][read ? 0 : 3], read ? image.pixels[0] : first_pixel);
        // The undo and the effects start from what is shown now.
        EXPECT_EQ(std::memcmp(Composite_backup, Composite_image, Page_area(page())), 0);
    }
}

// A 6 x 4 true-colour TGA of four colours, which only the image library reads.
void write_true_colour_tga(const std::string &path) {
    int status = -1;
    std::string out = Python("from PIL import Image\nim = Image.new('RGB', (6, 4), (250, 10, 10))\n"
                             "for x in range(6): im.putpixel((x, 1), (10, 250, 10))\n"
                             "im.putpixel((2, 2), (10, 10, 250)); im.putpixel((5, 3), (90, 90, 90))\n"
                             "im.save('" +
                                 path + "')\n",
                             &status);
    ASSERT_EQ(status, 0) << out;
}

TEST_F(Picture_files, ATrueColourFileBecomesAPalettePictureOfItsColours) {
    write_true_colour_tga(directory + "rgb.tga");
    ASSERT_EQ(load("rgb.tga"), 0);
    EXPECT_EQ(Current_format, FORMAT_MISC);
    EXPECT_EQ(page()->format, FORMAT_MISC);
    ASSERT_EQ(Picture_width, 6);
    // Compares colours and not indexes, because the reduction decides the order of the palette
    // entries. Four colours fit in 256 entries, so they must come back exactly.
    auto colour = [&](int x, int y) { return Current_palette[page()->layers[0][y * 6 + x]]; };
    EXPECT_EQ(colour(0, 0), (T_Components{250, 10, 10}));
    EXPECT_EQ(colour(3, 1), (T_Components{10, 250, 10}));
    EXPECT_EQ(colour(2, 2), (T_Components{10, 10, 250}));
    EXPECT_EQ(colour(5, 3), (T_Components{90, 90, 90}));
    EXPECT_EQ(page()->palette, Current_palette);
    EXPECT_EQ(Composite_image[2 * 6 + 2], page()->layers[0][2 * 6 + 2]);
}

// Each round allows one more allocation than the last until the load succeeds, so the failure
// moves through the load step by step. Status 1 must appear while the old picture can still be
// kept, and status 2 once it has been replaced.
TEST_F(Picture_files, ShortOfMemoryATrueColourLoadFailsCleanlyAtEveryStep) {
    write_true_colour_tga(directory + "rgb.tga");
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    std::set<int> outcomes;
    for (long successes = 0;; ++successes) {
        ASSERT_LT(successes, 40) << "never succeeded";
        const dword pages = Main_history.count;
        Seen_window memory;
        Answer_when_shown(memory, SDLK_RETURN, 13, 8, 20, 25);
        signed char status;
        {
            Allocation_failure_scope scope(successes);
            harness::Capture_stdout([&] { status = load("rgb.tga"); });
        }
        // A round without a window leaves its callback queued, holding a reference to this round's
        // memory object. The next window would then write into an object that no longer exists.
        window_fixture::later.clear();
        outcomes.insert(status);
        if (status == 0) break;
        if (status == 1) {
            EXPECT_EQ(Main_history.count, pages);
            EXPECT_STREQ(page()->file_name, "old.gif");
        } else {
            // Failing in the reduction keeps the new, blank picture.
            EXPECT_EQ(status, 2);
            EXPECT_STREQ(page()->file_name, "rgb.tga");
            EXPECT_EQ(Picture_width, 6);
            // The old picture is gone here, so the next round gets a fresh page and the old name,
            // which its status 1 checks expect.
            ASSERT_TRUE(Backup_with_new_dimensions(true, 1, 6, 4));
            Copy_bounded(page()->file_name, "old.gif");
        }
    }
    EXPECT_EQ(outcomes, (std::set<int>{0, 1, 2}));
}

TEST(Brush_files, ATrueColourFileBecomesABrushOfItsColours) {
    harness::Temp_dir dir;
    const std::string directory = dir.path.string();
    write_true_colour_tga(directory + "/b.tga");
    Transfer_context context;
    Setup_brush_context(&context, "b.tga", directory.c_str());
    Load_image(&context);
    // Copied before the context is released, because the brush's colours are looked up in the
    // context's palette and not in Current_palette.
    const T_Palette palette = context.Palette;
    Release_context(&context);
    ASSERT_EQ(Io_status, 0);
    ASSERT_EQ(Brush_state.Width, 6);
    EXPECT_EQ(palette[Brush_state.Pixels[2 * 6 + 2]], (T_Components{10, 10, 250}));
    EXPECT_EQ(palette[Brush_state.Pixels[3 * 6 + 5]], (T_Components{90, 90, 90}));
}

// One brush is smaller than the smallest smear area and the other is larger. The area is cut to
// its minimum before each load, so growth must come from the load.
TEST(Brush_files, ALoadedBrushReplacesTheBrushAndItsFormatAndSmearAreaFollow) {
    struct Case {
        const char *name;
        byte format;
        int width, height;
    };
    const Case cases[] = {{"b.gif", FORMAT_GIF, 9, 4}, {"b.pkm", FORMAT_PKM, 200, 150}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        harness::Temp_dir dir;
        Image image = Pattern(c.width, c.height);
        std::string directory = dir.path.string();
        ASSERT_EQ(Save_as_brush(directory + "/" + c.name, c.format, image), 0);
        ASSERT_TRUE(Realloc_smear_buffer(1, 1));
        Transfer_context context;
        Setup_brush_context(&context, c.name, directory.c_str());
        Load_image(&context);
        Release_context(&context);
        ASSERT_EQ(Io_status, 0);
        EXPECT_EQ(Brush_state.Width, c.width);
        EXPECT_EQ(Brush_state.Height, c.height);
        EXPECT_EQ(std::vector<byte>(Brush_state.Pixels.get(), Brush_state.Pixels.get() + c.width * c.height),
                  image.pixels);
        EXPECT_EQ(Brush_state.Handle_x, c.width / 2);
        EXPECT_EQ(Brush_state.Format, c.format);
        // No side goes below 127: the 9 x 4 brush gets 127 x 127, the 200 x 150 one gets 200 x
        // 150.
        EXPECT_EQ(Smear_width, std::max(c.width, 127));
        EXPECT_EQ(Smear_height, std::max(c.height, 127));
        Setup_brush_context(&context, "next", directory.c_str());
        EXPECT_EQ(context.Format, c.format) << "the next brush file starts from the last one's format";
    }
}

// Memory can run out when the new brush is already in place but its smear area is not, and status
// 3 marks that case. The rounds allow one more allocation each time, and both 3 and 0 must have
// been seen.
TEST(Brush_files, NoMemoryForTheSmearAreaIsStatusThree) {
    harness::Temp_dir dir;
    std::string directory = dir.path.string();
    ASSERT_EQ(Save_as_brush(directory + "/big.gif", FORMAT_GIF, Pattern(300, 200)), 0);
    std::set<int> outcomes;
    for (long successes = 0; successes < 40 && !outcomes.count(0); ++successes) {
        ASSERT_TRUE(Realloc_smear_buffer(1, 1));
        Transfer_context context;
        Setup_brush_context(&context, "big.gif", directory.c_str());
        {
            Allocation_failure_scope failing(successes);
            Load_image(&context);
        }
        Release_context(&context);
        outcomes.insert(Io_status);
        if (Io_status == 0) {
            EXPECT_GE(Smear_width, 300);
            EXPECT_GE(Smear_height, 200);
        }
        if (Io_status == 3 && Brush_state.Width == 300) {
            EXPECT_EQ(Smear_width, 127) << "the old area is kept";
        }
    }
    EXPECT_TRUE(outcomes.count(0));
    EXPECT_TRUE(outcomes.count(3));
    // The rest of the tests expect a small brush and work area.
    ASSERT_EQ(Realloc_brush(1, 1), 0);
    ASSERT_TRUE(Realloc_smear_buffer(1, 1));
}

namespace {

// Answering n has to stop the save before anything is written, so the files keep their old text
// and the directory gains no third entry. The question must come first for both formats.
TEST_F(Picture_files, DecliningTheFlattenedCopyLeavesTheFileOnDiskAlone) {
    make_layers(3);
    const std::string old_file = "an older picture";
    harness::Write_file(directory + "flat.pcx", old_file);
    harness::Write_file(directory + "flat.pkm", old_file);
    for (const char *name : {"flat.pkm", "flat.pcx"}) {
        SCOPED_TRACE(name);
        Seen_window asked;
        Answer_when_shown(asked, SDLK_n, 'n', 146 - 4 * 34, 20, 34);
        signed char status = 0;
        std::string out = harness::Capture_stdout(
            [&] { status = save(name, std::string(name).ends_with("pkm") ? FORMAT_PKM : 5); });
        EXPECT_EQ(asked.depth, 1);
        EXPECT_EQ(asked.first_line, "This format doesn't support layers");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(out, "") << "a refusal is no failure to flash about";
        EXPECT_EQ(harness::Read_file(directory + name), old_file);
    }
    EXPECT_EQ(std::distance(harness::fs::directory_iterator(dir.path), {}), 2) << "no temporary file";
    EXPECT_EQ(page()->layer_count, 3);

    // GIF keeps the layers: nothing to ask (a question would wait for an answer never given).
    window_fixture::later.clear();
    EXPECT_EQ(save("layers.gif", FORMAT_GIF), 0);
}

// The load runs out of memory after the file has been read but before a new picture exists. The
// warning must then use the black of the palette on screen, although Gui_black was stale when the
// load began.
TEST_F(Picture_files, NoMemoryForTheNewPictureShowsTheWindowAndKeepsTheOldOne) {
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    // The interface colours in use are stale: none of them is the palette's black.
    Image image = Pattern(5, 5);
    // Red and blue are 255 - i and green is i, so the two values add up to 255 and no entry is
    // dark in all components. Entry 200 then becomes the only true black for Compute_gui_colors to
    // find.
    for (int i = 0; i < 256; ++i)
        Current_palette[i] = {byte(255 - i), byte(i), byte(255 - i)};
    Current_palette[200] = {0, 0, 0};
    Download_page_info(page());
    Compute_gui_colors(Current_palette);
    const byte picture_black = Gui_black;
    Gui_black = window_fixture::BLACK;
    ASSERT_EQ(Save_as_brush(directory + "good.gif", FORMAT_GIF, image), 0);
    const T_Palette before = Current_palette;
    const dword pages = Main_history.count;

    Seen_window memory;
    Answer_when_shown(memory, SDLK_RETURN, 13, 8, 20, 25);
    {
        // The reader's copy of the file and its tables are taken; the new picture is not.
        Allocation_failure_scope no_memory(2);
        harness::Capture_stdout([&] { EXPECT_EQ(load("good.gif"), 1); });
    }
    EXPECT_EQ(memory.depth, 1);
    EXPECT_EQ(memory.width, 216);
    EXPECT_EQ(memory.first_line, "Please consult the manual");
    EXPECT_EQ(memory.gui_black, picture_black) << "the window is drawn for the palette on screen";
    EXPECT_EQ(Window_depth, 0);
    EXPECT_STREQ(page()->file_name, "old.gif");
    EXPECT_EQ(Main_history.count, pages);
    EXPECT_EQ(Current_palette, before);
    EXPECT_EQ(Gui_black, picture_black) << "the interface colours follow the kept picture again";
}

// Three copies of 200 x 200 pixels make 120000 bytes, well over the limit of 65536. Divided by
// 1024 that is 117.2, which the window shows rounded up as 118.
TEST_F(Picture_files, APictureOverTheMemoryLimitIsRefusedWithItsSizeAndTheOldOneKept) {
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    Download_page_info(page());
    ASSERT_EQ(Save_as_brush(directory + "big.gif", FORMAT_GIF, Pattern(200, 200)), 0);
    const dword pages = Main_history.count;
    // The destructor lifts the limit even when an ASSERT leaves the test early, so later tests are
    // not held to it. Until the test ends it also applies to the brush below.
    struct Cap_scope {
        Cap_scope() { Picture_memory_cap = 64 << 10; }
        ~Cap_scope() { Picture_memory_cap = 0; }
    } cap;

    Seen_window refusal;
    Answer_when_shown(refusal, SDLK_RETURN, 13, 10, 20, 28);
    EXPECT_EQ(load("big.gif"), 1);
    EXPECT_EQ(refusal.depth, 1);
    // 200 x 200 pixels, their undo copy and the composite.
    EXPECT_EQ(refusal.first_line, "This picture needs 118 KB of");
    EXPECT_EQ(Window_depth, 0);
    EXPECT_STREQ(page()->file_name, "old.gif");
    EXPECT_EQ(Main_history.count, pages);

    // A brush is refused the same way, and the one in use stays.
    Seen_window brush_refusal;
    Answer_when_shown(brush_refusal, SDLK_RETURN, 13, 10, 20, 18);
    Transfer_context context;
    Setup_brush_context(&context, "any.png", directory.c_str());
    Io_status = 0;
    // Called directly, without a file, since the announced size is enough for a refusal: one copy
    // of 300 x 300 pixels is already 90000 bytes. Io_status was cleared by hand, so the 1 must
    // come from this call.
    Prepare_target(&context, 300, 300, 100, FORMAT_PNG, RATIO_SQUARE, false);
    EXPECT_EQ(Io_status, 1);
    EXPECT_EQ(brush_refusal.first_line, "This picture needs");
    EXPECT_EQ(context.Brush_buffer, nullptr);
    Release_context(&context);
}

// Pictures and brushes get the warning window, while a surface reports by status alone. All
// contexts are set up as picture contexts and differ only in the kind written over afterwards.
TEST_F(Picture_files, NoMemoryForTrueColourPixelsShowsTheWindowExceptForSurfaces) {
    const struct {
        Context_kind kind;
        bool window;
    } cases[] = {{CONTEXT_PICTURE, true}, {CONTEXT_BRUSH, true}, {CONTEXT_SURFACE, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const dword pages = Main_history.count;
        Transfer_context context;
        Setup_picture_context(&context, "any.png", directory.c_str());
        context.Kind = c.kind;
        Seen_window memory;
        // A surface that asked would wait for an answer never given.
        if (c.window) Answer_when_shown(memory, SDLK_RETURN, 13, 8, 20, 25);
        Io_status = 0;
        harness::Capture_stdout([&] {
            // The window cannot keep the screen under it either: it says so with a flash.
            Allocation_failure_scope no_memory(0);
            Prepare_target(&context, 4, 3, 100, FORMAT_PNG, RATIO_SQUARE, true);
        });
        EXPECT_EQ(Io_status, 1);
        EXPECT_EQ(memory.first_line, c.window ? "Please consult the manual" : "");
        EXPECT_EQ(context.Rgb_buffer, nullptr);
        EXPECT_EQ(context.Surface, nullptr);
        EXPECT_EQ(Main_history.count, pages) << "the picture was not replaced";
        Release_context(&context);
    }
}

} // namespace

// A palette file goes through the same Load_image but leaves name, size and pixels as they were.
// The new page differs from the older one in its palette, so an undo can bring the old colours
// back.
TEST_F(Picture_files, APaletteFileChangesOnlyThePaletteAsOneUndoStep) {
    make_layers(1);
    Copy_bounded(page()->file_name, "old.gif");
    Current_palette.fill({5, 5, 5});
    Download_page_info(page());
    const Picture_page *before = page();
    // The third line announces two colours, so entries 0 and 1 are replaced and entry 2 keeps its
    // fives.
    harness::Write_file(directory + "two.pal", "JASC-PAL\n0100\n2\n10 20 30\n40 50 60\n");
    ASSERT_EQ(load("two.pal"), 0);
    EXPECT_EQ(page()->older, before) << "the change is an undo step of its own";
    EXPECT_EQ(Current_palette[1], (T_Components{40, 50, 60}));
    EXPECT_EQ(Current_palette[2], (T_Components{5, 5, 5}));
    EXPECT_EQ(page()->palette, Current_palette);
    EXPECT_STREQ(page()->file_name, "old.gif");
    EXPECT_EQ(Picture_width, 6);
    EXPECT_EQ(page()->layers[0][3], 1);
    EXPECT_EQ(before->palette[1], (T_Components{5, 5, 5}));
}
