/*
 * Checks that a save replaces its target only through a successful commit, and that otherwise the
 * old content survives with no temporary beside it. Each test writes through the stream that
 * file() hands out, commits or lets the object go, and then looks at the folder. The last test
 * plants leftovers of finished and running processes to see which of them a new save clears away.
 */
#include "shell/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "support/harness.h"

namespace {

// Whatever is in the folder besides the target.
int others_in(const harness::fs::path &dir, const harness::fs::path &target) {
    // Each comparison adds 0 or 1. Only direct entries are visited, and the paths are compared as
    // written, so the target must be built from the same dir.
    int n = 0;
    for (const auto &entry : harness::fs::directory_iterator(dir))
        n += entry.path() != target;
    return n;
}

} // namespace

TEST(Atomic_file, TheOldFileStaysUntilEverythingWasWrittenAndNoTemporaryIsLeft) {
    const struct {
        const char *what;
        bool named; // the settings' kind of temporary, or a fresh one
        std::function<void(std::FILE *)> before_commit;
        bool commit, replaced;
    } cases[] = {
        {"written and committed", false, [](std::FILE *) {}, true, true},
        {"named temporary, committed", true, [](std::FILE *) {}, true, true},
        // A read from a stream open for writing fails and marks it, as a failed write does.
        {"an earlier failure", false, [](std::FILE *f) { std::fgetc(f); }, true, false},
        {"named temporary, an earlier failure", true, [](std::FILE *f) { std::fgetc(f); }, true, false},
        {"never committed", false, [](std::FILE *) {}, false, false},
        {"named temporary, never committed", true, [](std::FILE *) {}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Temp_dir dir;
        const harness::fs::path target = dir.path / "picture.gif";
        harness::Write_file(target, "old");
        {
            // With a second argument the caller picks the name of the temporary; with one, the
            // class finds its own.
            auto file = c.named ? std::make_unique<Atomic_file>(target.string(), target.string() + ".tmp")
                                : std::make_unique<Atomic_file>(target.string());
            ASSERT_NE(file->file(), nullptr);
            EXPECT_EQ(harness::Read_file(target), "old") << "nothing is written over the target directly";
            std::fputs("new", file->file());
            c.before_commit(file->file());
            if (c.commit) {
                // The expected return value is the same flag that says whether the target changes,
                // so a commit may not claim success and leave the old file, or the reverse.
                EXPECT_EQ(file->Commit(), c.replaced);
            }
        }
        // Read after the inner block has ended, so the destructor has run and had its chance to
        // remove an uncommitted temporary.
        EXPECT_EQ(harness::Read_file(target), c.replaced ? "new" : "old");
        EXPECT_EQ(others_in(dir.path, target), 0) << "the temporary was left behind";
    }
}

TEST(Atomic_file, ATargetThatCannotBeReplacedOrReachedFailsAndKeepsWhatWasThere) {
    harness::Temp_dir dir;
    // A directory where the file should go: the rename over it fails.
    const harness::fs::path target = dir.path / "picture";
    harness::fs::create_directory(target);
    harness::Write_file(target / "inside", "keep");
    {
        Atomic_file file(target.string());
        ASSERT_NE(file.file(), nullptr);
        std::fputs("new", file.file());
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(harness::Read_file(target / "inside"), "keep");
    // The file kept inside the target directory is not counted, since the count does not descend.
    EXPECT_EQ(others_in(dir.path, target), 0);

    // No folder to put the temporary in.
    Atomic_file nowhere((dir.path / "missing" / "picture").string());
    // When the temporary cannot be created there is no stream, so callers must test file() before
    // writing. Commit may still be called and reports failure.
    EXPECT_EQ(nowhere.file(), nullptr);
    EXPECT_FALSE(nowhere.Commit());
}

TEST(Atomic_file, StaleTemporariesOfDeadWritersAreRemovedAtTheNextSaveIntoTheirFolder) {
    harness::Temp_dir dir;
    // A process that has ended: its id names no writer any more.
    const pid_t child = fork();
    // _exit skips the exit handlers and the stream buffers inherited from the test program, which
    // would otherwise run or be written twice.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child still occupies its process id and would look alive.
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // The recognised form is a dot, the target's name, a dot, the writer's process id, a dash, a
    // number and .tmp. The entries marked false have a living writer or break one part of that
    // form.
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {".picture.gif." + dead + "-0.tmp", true},
        {".other name.pkm." + dead + "-12.tmp", true},
        {".picture.gif.1-0.tmp", false}, // its writer is alive
        {".picture.gif." + std::to_string(getpid()) + "-3.tmp", false},
        {".picture.gif.12x-0.tmp", false}, // not our naming
        {".picture.gif." + dead + ".tmp", false},
        {"picture.gif." + dead + "-0.tmp", false},
        {".notes.tmp", false},
    };
    for (const auto &f : files)
        harness::Write_file(dir.path / f.name, "partial");
    // This target shares no name with the planted files, so the clearing covers the whole folder
    // and not just leftovers of the same target.
    Atomic_file out((dir.path / "new.gif").string());
    ASSERT_NE(out.file(), nullptr);
    EXPECT_TRUE(out.Commit());
    for (const auto &f : files)
        EXPECT_EQ(harness::fs::exists(dir.path / f.name), !f.removed) << f.name;
    EXPECT_TRUE(harness::fs::exists(dir.path / "new.gif"));
}
