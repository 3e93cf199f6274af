// Where the settings go when the program's own directory cannot be written.
#include "shell/directories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the scope's life.
struct Env_scope {
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive a later setenv. A variable that was not set leaves old without a value, which is
    // distinct from one set to an empty string.
    Env_scope(const char *variable, const std::optional<std::string> &value) : name(variable) {
        if (const char *was = std::getenv(name)) old = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Env_scope() {
        // Setting an unset variable to an empty string would not restore it, so the two cases are
        // undone differently.
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
    // Only the pointer is kept and the destructor uses it again, so the string must outlive the
    // scope; the tests here pass literals.
    const char *name;
    std::optional<std::string> old;
};

TEST(User_config_directory, FollowsXdgConfigHomeOrElseHomeAndIsMade) {
    harness::Temp_dir home, xdg;
    struct Case {
        const char *what;
        std::optional<std::string> xdg_value;
        fs::path expected;
    };
    const Case cases[] = {
        {"absolute XDG_CONFIG_HOME", xdg.path.string(), xdg.path / "tessel"},
        {"unset", std::nullopt, home.path / ".config" / "tessel"},
        {"empty", std::string(), home.path / ".config" / "tessel"},
        {"relative, so ignored", std::string("relative/config"), home.path / ".config" / "tessel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Three cases expect the same folder, so it is removed before each; a folder left by the
        // case before would satisfy the is_directory check.
        fs::remove_all(home.path / ".config");
        Env_scope home_env("HOME", home.path.string());
        Env_scope xdg_env("XDG_CONFIG_HOME", c.xdg_value);
        EXPECT_EQ(User_config_directory(), c.expected.string() + "/");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // The ignored relative value must not have made a folder under the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(Program_directories, AWritableProgramDirectoryKeepsTheSettingsBesideTheProgram) {
    harness::Temp_dir dir, xdg;
    Env_scope xdg_env("XDG_CONFIG_HOME", xdg.path.string());
    const std::string saved[] = {Program_directory, Data_directory, Config_directory};
    ASSERT_TRUE(Compute_program_directories((dir.path / "tessel").c_str()));
    // The results are copied out so that the shared globals are back in place before the
    // comparisons.
    const std::string program = Program_directory, config = Config_directory;
    Program_directory = saved[0];
    Data_directory = saved[1];
    Config_directory = saved[2];
    EXPECT_EQ(config, program);
    EXPECT_EQ(program, fs::canonical(dir.path).string() + "/");
    // XDG_CONFIG_HOME points at a fresh folder, so a wrong fallback to the user's configuration
    // would leave a tessel folder there.
    EXPECT_FALSE(fs::exists(xdg.path / "tessel"));
}

} // namespace
