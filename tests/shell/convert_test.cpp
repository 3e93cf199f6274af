// tessel-convert's command line: its modes, exit statuses, messages, and what it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "files/convert_fixture.h"

namespace {

using namespace convert_test;

// Names are relative to the folder and include those in subfolders. Comparing two listings reveals
// files added or removed, but not changed contents.
std::set<std::string> listing(const fs::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// Counts newlines, so a result of 1 also requires the message to end with one.
int line_count(const std::string &text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Runs the converter on pictures in a work folder, where f.At places its names, while f.tree holds
// the program's own folder with its settings. The outside tools that make the pictures must be
// installed, and a failure in SetUp keeps the test body from running.
class Convert : public ::testing::Test {
  protected:
    Converter_fixture f;

    // A small picture written by giflib's ppmtogif, and the same as PIL writes it with a comment and a
    // transparent colour.
    void SetUp() override {
        // 12 by 7 pixels in 5 colours, the figures that InfoLine expects for pic.gif.
        Write_ppm(f.At("ref.ppm"), Reference_picture(12, 7, 5, 4));
        std::string out;
        ASSERT_EQ(f.Shell("ppmtogif ref.ppm > pic.gif", &out), 0) << out;
        // The background is colour 1 and three pixels use 2, 3 and 0, so all four palette entries
        // occur. The quotes in the comment are escaped once for C++ and once for the shell, and
        // reach Python as plain quotes.
        ASSERT_EQ(f.Shell("/usr/bin/python3 -c \"from PIL import Image\n"
                          "im = Image.new('P', (5, 3), 1)\n"
                          "im.putpalette([0,0,0, 255,0,0, 0,255,0, 0,0,255])\n"
                          "im.putpixel((0, 0), 2); im.putpixel((4, 2), 3); im.putpixel((1, 1), 0)\n"
                          "im.save('marked.gif', transparency=2, comment=b'He said \\\"hi\\\"')\"",
                          &out),
                  0)
            << out;
    }

    // Three frames as PIL writes an animation: each frame is a layer for us.
    void Make_animation() {
        std::string out;
        ASSERT_EQ(
            f.Shell("/usr/bin/python3 -c \"from PIL import Image\n"
                    "pal = [0,0,0, 255,0,0, 0,255,0, 0,0,255] + [0]*756\n"
                    "frames = []\n"
                    "for k in range(3):\n"
                    "    im = Image.new('P', (6, 4), 0); im.putpalette(pal)\n"
                    "    for x in range(6): im.putpixel((x, k), k + 1)\n"
                    "    frames.append(im)\n"
                    "frames[0].save('layers.gif', save_all=True, append_images=frames[1:], transparency=0,"
                    " disposal=1, optimize=False)\n"
                    "im = Image.open('layers.gif'); im.seek(2); im.convert('RGB').save('shown.ppm')\"",
                    &out),
            0)
            << out;
    }
};

struct Bad_command {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char *name;
    std::vector<std::string> args;
};
// Googletest finds this through the type's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Bad_command &c, std::ostream *os) {
    *os << c.name;
}

class Convert_bad_command : public ::testing::TestWithParam<Bad_command> {
  protected:
    Converter_fixture f;
};

TEST_P(Convert_bad_command, EndsWithStatus4AndOneLine) {
    // Six bytes are no usable picture: reading them would end with status 1, so a 4 shows that the
    // command line was refused first.
    harness::Write_file(f.At("pic.gif"), "GIF89a");
    const auto run = f.Convert(GetParam().args);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(line_count(run.error), 1) << run.error;
    EXPECT_EQ(run.output, "");
    // The input must be the sole file left, so a refused command creates no output.
    EXPECT_EQ(listing(f.work.path), std::set<std::string>{"pic.gif"});
}

// The rows cover missing or surplus files, unknown or incomplete options, values that are not
// accepted, and options that exclude each other. Address 1000 is refused here, while WriterOptions
// passes 6000 and e000.
INSTANTIATE_TEST_SUITE_P(Lines, Convert_bad_command,
                         ::testing::ValuesIn(std::vector<Bad_command>{
                             {"nothing", {}},
                             {"one_file", {"pic.gif"}},
                             {"three_files", {"pic.gif", "a.gif", "b.gif"}},
                             {"unknown_option", {"--bogus", "pic.gif", "out.pkm"}},
                             {"missing_value", {"pic.gif", "out.pkm", "--format"}},
                             {"unknown_format", {"--format", "xyz", "pic.gif", "out.pkm"}},
                             {"no_writer_for_extension", {"pic.gif", "out.xyz"}},
                             {"no_extension", {"pic.gif", "out"}},
                             {"bad_ratio", {"--ratio", "round", "pic.gif", "out.pkm"}},
                             {"bad_c64_data", {"--c64-data", "sprites", "pic.gif", "out.pkm"}},
                             {"bad_c64_address", {"--c64-address=1000", "pic.gif", "out.pkm"}},
                             {"value_on_a_switch", {"--flatten=yes", "pic.gif", "out.pkm"}},
                             {"to_without_inputs", {"--to", "pkm"}},
                             {"to_and_format", {"--to", "pkm", "--format", "gif", "pic.gif"}},
                             {"out_dir_without_to", {"--out-dir", ".", "pic.gif", "out.pkm"}},
                             {"info_without_files", {"--info"}},
                             {"info_and_to", {"--info", "--to", "gif", "pic.gif"}},
                             {"formats_with_files", {"--formats", "pic.gif"}},
                         }),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(Convert, ConvertsSilentlyAndLeavesTheTreeAlone) {
    // Taken from the program's folder, not from the work folder, where out.pkm is expected to
    // appear.
    const auto before = listing(f.tree.root);
    const auto run = f.Convert({"pic.gif", "out.pkm"});
    EXPECT_EQ(run.status, 0) << run.error;
    // Joining the two streams checks in one step that both are empty.
    EXPECT_EQ(run.output + run.error, "");
    EXPECT_TRUE(fs::exists(f.At("out.pkm")));
    // No settings written (tess.ini, tess.cfg), no lock, no backups.
    EXPECT_EQ(listing(f.tree.root), before);
}

TEST_F(Convert, ABadSettingsFileIsReportedAndLeftAsItIs) {
    // The picture is good, so the failure can come only from the settings. The converter must stop
    // without an output and must not replace the file with defaults.
    harness::Write_file(f.tree.root / "tess.ini", "not settings\n");
    const auto run = f.Convert({"pic.gif", "out.pkm"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.error.find("tess.ini"), std::string::npos) << run.error;
    EXPECT_EQ(line_count(run.error), 1);
    EXPECT_EQ(harness::Read_file(f.tree.root / "tess.ini"), "not settings\n");
    EXPECT_FALSE(fs::exists(f.At("out.pkm")));
}

TEST_F(Convert, FormatOptionOverridesTheExtension) {
    const auto run = f.Convert({"--format", "PKM", "pic.gif", "out.gif"});
    ASSERT_EQ(run.status, 0) << run.error;
    // The content starts with the PKM signature despite the .gif name. The option was given in
    // capitals, so its case does not matter.
    EXPECT_EQ(harness::Read_file(f.At("out.gif")).substr(0, 3), "PKM");
}

TEST_F(Convert, InfoLine) {
    const auto run = f.Convert({"--info", "marked.gif", "pic.gif"});
    ASSERT_EQ(run.status, 0) << run.error;
    // Lines follow the order of the arguments. Quotes within a comment are printed with a
    // backslash, so the field's end stays recognisable, and a picture without a comment still gets
    // an empty field.
    EXPECT_EQ(run.output,
              "marked.gif: format=gif width=5 height=3 layers=1 colours=4 transparent=2 ratio=square "
              "comment=\"He said \\\"hi\\\"\"\n"
              "pic.gif: format=gif width=12 height=7 layers=1 colours=5 transparent=none ratio=square "
              "comment=\"\"\n");
    EXPECT_EQ(run.error, "");
}

TEST_F(Convert, InfoGoesOnPastAFailure) {
    // The missing file comes first, so the single output line proves that the next one was still
    // handled. The failure still decides the exit status.
    const auto run = f.Convert({"--info", "missing.gif", "pic.gif"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(line_count(run.output), 1);
    EXPECT_NE(run.error.find("missing.gif"), std::string::npos) << run.error;
    EXPECT_EQ(line_count(run.error), 1);
}

TEST_F(Convert, FormatsListsTheTable) {
    const auto run = f.Convert({"--formats"});
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.output);
    std::set<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        // Splitting at spaces drops the column padding, so the test does not depend on widths. A
        // list of extensions is joined by semicolons and therefore counts as one word.
        std::istringstream words(line);
        std::string label, extensions, read, write;
        words >> label >> extensions >> read >> write;
        rows.insert(label + " " + extensions + " " + read + " " + write);
    }
    EXPECT_TRUE(rows.count("gif gif yes yes"));
    EXPECT_TRUE(rows.count("pkm pkm yes yes"));
    EXPECT_TRUE(rows.count("misc tga;pnm;xpm;xcf;jpg;jpeg;tif;tiff;ico yes no"));
    EXPECT_EQ(rows.size(), 18u); // a heading and the 17 rows that are formats
}

struct Failure_case {
    const char *name;
    const char *input_content; // written as in.gif; null: no such file
    int status;
    // A piece of the expected message, not all of it.
    const char *reason;
};
void PrintTo(const Failure_case &c, std::ostream *os) {
    *os << c.name;
}

// Each case gets its own fixture, so no in.gif is left over from another.
class Convert_failure : public ::testing::TestWithParam<Failure_case> {
  protected:
    Converter_fixture f;
};

// The output that was there before stays as it was, whatever went wrong with the input.
TEST_P(Convert_failure, ReportsAndWritesNothing) {
    const Failure_case &c = GetParam();
    Write_ppm(f.At("ref.ppm"), Reference_picture(30, 20, 40, 8));
    std::string out;
    ASSERT_EQ(f.Shell("ppmtogif ref.ppm > good.gif", &out), 0) << out;
    // For a null content no in.gif is written, and the converter meets a missing input.
    if (c.input_content) {
        std::string content = c.input_content;
        // "TRUNCATED" stands for the start of a real GIF. The header and a palette of 64 entries,
        // enough for 40 colours, take 13 + 64 * 3 = 205 bytes, so a cut at 300 leaves them whole
        // and damages what follows.
        if (content == "TRUNCATED") content = harness::Read_file(f.At("good.gif")).substr(0, 300);
        harness::Write_file(f.At("in.gif"), content);
    }
    // Known content, so that an output opened or emptied too early would be noticed.
    harness::Write_file(f.At("out.pkm"), "old");
    const auto run = f.Convert({"in.gif", "out.pkm"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(line_count(run.error), 1) << run.error;
    EXPECT_NE(run.error.find("in.gif"), std::string::npos) << run.error;
    EXPECT_NE(run.error.find(c.reason), std::string::npos) << run.error;
    EXPECT_EQ(harness::Read_file(f.At("out.pkm")), "old");
}

// The statuses tell the stages apart. Plain text is not recognised at all, and a GIF signature
// followed by one byte is recognised but cannot be opened; both give 1. A picture that breaks off
// after a good start gives 2.
INSTANTIATE_TEST_SUITE_P(Inputs, Convert_failure,
                         ::testing::ValuesIn(std::vector<Failure_case>{
                             {"missing", nullptr, 1, "no such file"},
                             {"not_a_picture", "just some text\n", 1, "not a picture"},
                             {"bad_gif_header", "GIF89a\x01", 1, "cannot read this gif"},
                             {"truncated_gif", "TRUNCATED", 2, "damaged gif"},
                         }),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(Convert, UnwritableOutputIsStatus3) {
    // A regular file used as a folder makes the path impossible for every user, including root,
    // whom permission bits would not stop.
    harness::Write_file(f.At("plain"), "a file, not a folder");
    const auto run = f.Convert({"pic.gif", "plain/out.pkm"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(line_count(run.error), 1);
    EXPECT_NE(run.error.find("plain/out.pkm"), std::string::npos) << run.error;
}

TEST_F(Convert, LayersNeedFlattenForAOneLayerFormat) {
    // Without this wrapper a failed assertion in the helper would end only the helper, and the
    // test would go on without its picture.
    ASSERT_NO_FATAL_FAILURE(Make_animation());
    const auto info = f.Convert({"--info", "layers.gif"});
    ASSERT_EQ(info.status, 0) << info.error;
    EXPECT_NE(info.output.find(" layers=3 "), std::string::npos) << info.output;

    // The refusal must come before the existing output is touched.
    harness::Write_file(f.At("out.pkm"), "old");
    const auto refused = f.Convert({"layers.gif", "out.pkm"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.error.find("--flatten"), std::string::npos) << refused.error;
    EXPECT_EQ(harness::Read_file(f.At("out.pkm")), "old");

    // Layers stay layers in a GIF; flattened, the PKM shows what the animation's last frame shows.
    const auto kept = f.Convert({"layers.gif", "copy.gif"});
    ASSERT_EQ(kept.status, 0) << kept.error;
    EXPECT_NE(f.Convert({"--info", "copy.gif"}).output.find(" layers=3 "), std::string::npos);
    // The same output name now succeeds, replacing "old" with the flattened picture.
    const auto flat = f.Convert({"--flatten", "layers.gif", "out.pkm"});
    ASSERT_EQ(flat.status, 0) << flat.error;
    // The PKM is taken back through GIF to PPM, a form that can be compared byte for byte with the
    // picture PIL saw.
    ASSERT_EQ(f.Convert({"out.pkm", "flat.gif"}).status, 0);
    std::string out;
    ASSERT_EQ(f.Shell("giftopnm flat.gif > flat.ppm", &out), 0) << out;
    EXPECT_EQ(harness::Read_file(f.At("flat.ppm")), harness::Read_file(f.At("shown.ppm")));
}

TEST_F(Convert, ToConvertsEachInputAndEndsWithTheWorstStatus) {
    fs::create_directory(f.At("sub"));
    fs::copy_file(f.At("pic.gif"), f.At("sub/second.gif"));
    fs::create_directory(f.At("outs"));

    // Without --out-dir the result lands beside its input, in sub, and takes the input's name with
    // the new extension.
    const auto beside = f.Convert({"--to", "pkm", "sub/second.gif"});
    ASSERT_EQ(beside.status, 0) << beside.error;
    EXPECT_TRUE(fs::exists(f.At("sub/second.pkm")));

    // The missing file stands between two good ones: the last must still be converted, and the
    // final status is the 1 of the failure, not the 0 of the last success.
    const auto run =
        f.Convert({"--to", "pkm", "--out-dir", "outs", "pic.gif", "missing.gif", "sub/second.gif"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(line_count(run.error), 1) << run.error;
    EXPECT_NE(run.error.find("missing.gif"), std::string::npos);
    // Only the file name is carried over: sub/second.gif becomes second.pkm directly in outs.
    EXPECT_EQ(listing(f.At("outs")), (std::set<std::string>{"pic.pkm", "second.pkm"}));
}

// The options stand in for the "c64 settings" window and the screen's pixel ratio.
TEST_F(Convert, WriterOptions) {
    std::string out;
    // Both pictures put colours 1, 2 and 3 side by side in the top left corner, within one 8 x 8
    // cell. The 160-pixel one can still be saved for the C64, while the 320-pixel one is refused
    // below.
    ASSERT_EQ(f.Shell("/usr/bin/python3 -c \"from PIL import Image\n"
                      "for w in (160, 320):\n"
                      "    im = Image.new('P', (w, 200), 0)\n"
                      "    im.putpalette([0,0,0, 255,255,255, 104,55,43, 112,164,178])\n"
                      "    for x in range(3): im.putpixel((x, 0), x + 1)\n"
                      "    im.save('c%d.gif' % w)\"",
                      &out),
              0)
        << out;
    // A C64 bitmap takes 40 * 25 * 8 = 8000 bytes and its colours 1000; a load address adds 2,
    // giving 8002 and 1002. A CPC screen has eight blocks of 2048 bytes, the last cut after 25
    // lines. At 320 pixels a line takes 80 bytes with 4 pixels per byte, or 40 with 8 in the tall
    // ratio.
    struct Case {
        // The output must come last in each row, because the test takes the name to measure from
        // there.
        std::vector<std::string> args;
        long long size;
    } cases[] = {
        {{"c160.gif", "all.c64"}, 10001},
        {{"--c64-data", "color", "--c64-address", "6000", "c160.gif", "color.c64"}, 1002},
        {{"--c64-data=bitmap", "--c64-address=e000", "c160.gif", "bitmap.koa"}, 8002},
        {{"c320.gif", "square.cpc"}, 7 * 2048 + 25 * 80},
        {{"c320.gif", "screen.SCR"}, 7 * 2048 + 25 * 80}, // the CPC's second extension, not ColoRIX's "sc?"
        {{"--ratio", "tall", "c320.gif", "tall.cpc"}, 7 * 2048 + 25 * 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto run = f.Convert(c.args);
        ASSERT_EQ(run.status, 0) << run.error;
        EXPECT_EQ(static_cast<long long>(fs::file_size(f.At(c.args.back()))), c.size);
    }
    // Three colours in one 8 x 8 cell break the hires rule: the writer's message is the reason.
    const auto refused = f.Convert({"c320.gif", "hires.c64"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.error.find("hires.c64"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("More than 2 colors in 8x8 pixels"), std::string::npos) << refused.error;
    EXPECT_EQ(line_count(refused.error), 1);
    EXPECT_EQ(refused.output, "");
    // A writer that gives up must not leave a partial file behind.
    EXPECT_FALSE(fs::exists(f.At("hires.c64")));
}

TEST_F(Convert, HelpPrintsTheUsage) {
    const auto run = f.Convert({"--help"});
    // Help that was asked for counts as success and goes to standard output, unlike the
    // command-line errors, which use the error stream and status 4.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("tessel-convert [options] INPUT OUTPUT"), std::string::npos);
    EXPECT_EQ(run.error, "");
}

} // namespace
