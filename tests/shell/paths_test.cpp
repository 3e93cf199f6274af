/*
 * Checks the path helpers, first those that join and split names, then those that consult the file
 * system. The first group uses paths that need not exist. The second builds a small temporary
 * tree, a folder with a one-byte file and a link to that file beside the folder, and asks the
 * helpers about it. The working directory is noted before the resolving calls and compared after
 * them.
 */
#include "shell/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "support/harness.h"

TEST(Paths, JoiningAndSplitting) {
    // The name comes before the directory, as in the call. A slash is added only after a non-empty
    // directory that lacks one: "/tmp" and "/tmp/" give the same result, while "" leaves "a.gif"
    // relative.
    struct Case {
        const char *name, *directory, *joined;
    } cases[] = {{"a.gif", "/tmp", "/tmp/a.gif"},
                 {"a.gif", "/tmp/", "/tmp/a.gif"},
                 {"a.gif", "", "a.gif"},
                 {"a.gif", "/", "/a.gif"}};
    for (const Case &c : cases)
        EXPECT_EQ(Join_path(c.name, c.directory), c.joined);
    EXPECT_EQ(Base_name_of("/x/y/z.pkm"), "z.pkm");
    EXPECT_EQ(Base_name_of("z.pkm"), "z.pkm");
    EXPECT_EQ(Base_name_of("/x/"), "");
    // The result is an index: "/x/y" has slashes at 0 and 2, and the last one counts.
    EXPECT_EQ(Last_slash_of("/x/y"), 2u);
    EXPECT_EQ(Last_slash_of("xy"), std::string::npos);
}

TEST(Paths, ResolvingFollowsDirectoriesAndLinksAndRestoresTheWorkingDirectory) {
    harness::Temp_dir dir;
    // Results are compared as text, so the root itself must already be free of links.
    std::string root = harness::fs::canonical(dir.path).string();
    harness::fs::create_directory(dir.path / "sub");
    harness::Write_file(dir.path / "sub" / "file.gif", "x");
    harness::fs::create_symlink(dir.path / "sub" / "file.gif", dir.path / "link.gif");
    std::string before = harness::fs::current_path().string();

    EXPECT_EQ(Resolve_path(root + "/sub/../sub"), root + "/sub");
    EXPECT_EQ(Resolve_path(root + "/sub/file.gif"), root + "/sub/file.gif");
    EXPECT_EQ(Resolve_path(root + "/link.gif"), root + "/sub/file.gif");
    // The last part may be missing as long as its directory exists; with the directory missing
    // too, as in missing/x.gif, there is no result.
    EXPECT_EQ(Resolve_path(root + "/sub/not_yet.gif"), root + "/sub/not_yet.gif");
    EXPECT_EQ(Resolve_path("/"), "/");
    EXPECT_FALSE(Resolve_path(root + "/missing/x.gif").has_value());
    EXPECT_EQ(Directory_part_of(root + "/sub/file.gif"), root + "/sub/");
    EXPECT_FALSE(Directory_part_of(root + "/missing/x.gif").has_value());
    EXPECT_EQ(harness::fs::current_path().string(), before);

    EXPECT_TRUE(Path_exists(root + "/sub/file.gif"));
    EXPECT_FALSE(Path_exists(root + "/nothing"));
    EXPECT_TRUE(Is_directory(root + "/sub"));
    EXPECT_TRUE(Is_directory(".."));
    EXPECT_FALSE(Is_directory(root + "/sub/file.gif"));
    EXPECT_EQ(Size_of_file(root + "/sub/file.gif"), 1);
    // A missing file gives 0, just as an empty one would, so the size alone cannot tell whether a
    // file exists.
    EXPECT_EQ(Size_of_file(root + "/nothing"), 0);

    std::vector<std::string> seen;
    // The folder sub is neither reported nor entered, so file.gif inside it does not appear; the
    // link counts because its target is a regular file.
    Visit_files_in(root, [&](const std::string &p) { seen.push_back(p); });
    EXPECT_EQ(seen, std::vector<std::string>{root + "/link.gif"}) << "regular files only, links followed";
}
