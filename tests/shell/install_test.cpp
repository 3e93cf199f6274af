// The installed program: the layout the install lays out, both programs run through their links, the
// desktop entry and the manual pass Debian's own checkers, uninstall removes it all, and an installed
// program whose folder cannot be written keeps its settings in the user's configuration folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_fixtures.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path Build = TESSEL_BUILD_DIR;

// An install of the build tree under /usr in a temporary DESTDIR, as a package would do it.
struct Installed {
    Installed() {
        const auto run =
            harness::Run(TESSEL_CMAKE_COMMAND,
                         {"--install", Build.string(), "--prefix", "/usr", "--component", "Unspecified"},
                         dest.path, {"DESTDIR=" + dest.path.string()});
        status = run.status;
        output = run.output;
    }
    harness::Temp_dir dest;
    fs::path root = dest.path / "usr";
    fs::path tree = root / "lib" / "tessel";
    int status = -1;
    std::string output;
};

bool Converter_built() {
    return fs::exists(Build / "tessel-convert");
}

TEST(Installed_program, LaysOutTheTreeRunsThroughItsLinksAndUninstalls) {
    Installed install;
    ASSERT_EQ(install.status, 0) << install.output;

    std::vector<std::string> programs{"tessel"};
    if (Converter_built()) programs.push_back("tessel-convert");
    for (const std::string &program : programs) {
        SCOPED_TRACE(program);
        EXPECT_TRUE(fs::is_regular_file(install.tree / program));
        ASSERT_TRUE(fs::is_symlink(install.root / "bin" / program));
        EXPECT_EQ(fs::read_symlink(install.root / "bin" / program), fs::path("../lib/tessel") / program);
    }
    for (const char *data : {"tessdef.ini", "tess.gif", "skins/skin_classic.png", "skins/font_classic.png"})
        EXPECT_TRUE(fs::is_regular_file(install.tree / "share" / "tessel" / data)) << data;
    // The theme's icons, read by PIL: each of its size, see-through in the corners and solid in the
    // middle; the 32-pixel one is the window icon itself and the 256-pixel one the same enlarged.
    const std::string icons = (install.root / "share/icons/hicolor").string();
    const std::string report = files_test::Python(
        "from PIL import Image\n"
        "def icon(n): return Image.open('" +
        icons +
        "/%dx%d/apps/tessel.png' % (n, n)).convert('RGBA')\n"
        "for n in (16, 32, 48, 256):\n"
        "    im = icon(n)\n"
        "    print(n, im.size == (n, n), im.getpixel((0, 0))[3] == 0, im.getpixel((n // 2, n // 2))[3] == "
        "255)\n"
        "window = Image.open('" +
        (install.tree / "share/tessel/tess.gif").string() +
        "').convert('RGB')\n"
        "small = icon(32)\n"
        "print(all(small.getpixel((x, y))[3] == 0 or small.getpixel((x, y))[:3] == window.getpixel((x, y))"
        " for x in range(32) for y in range(32)), icon(256).resize((32, 32), Image.NEAREST) == small)\n");
    EXPECT_EQ(report,
              "16 True True True\n32 True True True\n48 True True True\n256 True True True\nTrue True\n");

    // Through the links: the programs find their data beside their real path.
    const auto help = harness::Run(install.root / "bin" / "tessel", {"-h"});
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("Syntax: tessel"), std::string::npos) << help.output;
    if (Converter_built()) {
        const auto formats = harness::Run(install.root / "bin" / "tessel-convert", {"--formats"});
        EXPECT_EQ(formats.status, 0) << formats.output;
        EXPECT_NE(formats.output.find("gif"), std::string::npos) << formats.output;
    }

    const fs::path desktop = install.root / "share/applications/tessel.desktop";
    ASSERT_TRUE(fs::exists(desktop));
    const auto validated = harness::Run("/usr/bin/desktop-file-validate", {desktop.string()});
    EXPECT_EQ(validated.status, 0) << validated.output;
    EXPECT_EQ(validated.output, "") << "no hints or warnings either";
    const std::string entry = harness::Read_file(desktop);
    for (const char *line : {"\nExec=tessel %F\n", "\nCategories=Graphics;2DGraphics;RasterGraphics;\n",
                             "\nIcon=tessel\n", "image/gif;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    const fs::path page = install.root / "share/man/man1/tessel.1";
    const auto manual = harness::Run("/usr/bin/man", {"--warnings", "-l", page.string()}, {},
                                     {"MANWIDTH=80", "MANPAGER=cat"});
    EXPECT_EQ(manual.status, 0) << manual.output;
    for (const char *section :
         {"SYNOPSIS", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS", "tessel-convert", "XDG_CONFIG_HOME"})
        EXPECT_NE(manual.output.find(section), std::string::npos) << section;
    EXPECT_EQ(manual.output.find("warning"), std::string::npos) << manual.output;

    // Uninstall takes what the install listed, links included, and the program's folder with it.
    const fs::path manifest = Build / "install_manifest_Unspecified.txt";
    EXPECT_NE(harness::Read_file(manifest).find("/usr/bin/tessel\n"), std::string::npos);
    const auto removed = harness::Run(TESSEL_CMAKE_COMMAND,
                                      {"-DMANIFEST=" + manifest.string(), "-P",
                                       (fs::path(TESSEL_SOURCE_DIR) / "cmake/uninstall.cmake").string()},
                                      {}, {"DESTDIR=" + install.dest.path.string()});
    EXPECT_EQ(removed.status, 0) << removed.output;
    EXPECT_FALSE(fs::exists(install.tree));
    EXPECT_FALSE(fs::is_symlink(install.root / "bin/tessel"));
    EXPECT_FALSE(fs::exists(desktop));
    EXPECT_FALSE(fs::exists(page));
}

TEST(Installed_program, KeepsItsSettingsInTheUsersFolderWhenItsOwnCannotBeWritten) {
    Installed install;
    ASSERT_EQ(install.status, 0) << install.output;
    // Root writes through permissions, so the program's folder is made read-only by a bind mount in a
    // mount namespace of the run's own.
    const std::string tree = install.tree.string();
    const std::string read_only = "mount --bind '" + tree + "' '" + tree + "' && mount -o remount,bind,ro '" +
                                  tree + "' '" + tree + "' && ";
    const auto probe =
        harness::Run("/usr/bin/unshare", {"-m", "/bin/sh", "-c", read_only + "! touch '" + tree + "/x'"});
    if (probe.status != 0) GTEST_SKIP() << "no read-only bind mount here: " << probe.output;

    harness::Temp_dir home, work;
    const fs::path config = home.path / "config";
    const auto run =
        harness::Run_editor("/usr/bin/unshare",
                            {"-m", "/bin/sh", "-c",
                             read_only + "exec env HOME='" + home.path.string() + "' XDG_CONFIG_HOME='" +
                                 config.string() + "' '" + (install.root / "bin/tessel").string() + "'"},
                            work.path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(config / "tessel" / "tess.ini")) << run.output;
    EXPECT_TRUE(fs::is_regular_file(config / "tessel" / "tess.cfg")) << run.output;
    EXPECT_FALSE(fs::exists(install.tree / "tess.ini"));
    EXPECT_FALSE(fs::exists(home.path / ".config")) << "XDG_CONFIG_HOME is taken when set";
}

} // namespace
