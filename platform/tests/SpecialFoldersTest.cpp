/*
 * Checks how the documents and user data folders are found from a settings text, environment
 * variables and the home folder. ScopedEnv sets the variables for one scope, so the user's real
 * settings neither decide a result nor change.
 */
#include "platform/special_folders.h"

#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>


TEST(SpecialFolders, UserDirsConfigLines)
{
    // An empty result means no usable entry. $HOME counts only as a whole name, so $HOMEWORK is
    // refused, and of two entries the later one wins, even when indented.
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/Docs"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/\"\n", "/srv/papers"},
        {"# XDG_DOCUMENTS_DIR=\"/commented\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"/first\"\n  XDG_DOCUMENTS_DIR=\"/second\"\n", "/second"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::userDirFromConfig(c.text, "XDG_DOCUMENTS_DIR", "/home/u"), c.expected) << c.text;
}

TEST(SpecialFolders, DocumentsFolderPrefersConfigThenEnvironmentThenHome)
{
    // The config folder does not exist yet, so the first two checks run without a settings file.
    testsupport::TempDir dir;
    ScopedEnv home("HOME", dir.str());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    {
        ScopedEnv documents("XDG_DOCUMENTS_DIR", nullptr);
        EXPECT_EQ(platform::documentsFolder(), dir.str() + "/Documents");
    }
    ScopedEnv documents("XDG_DOCUMENTS_DIR", "/from/environment");
    EXPECT_EQ(platform::documentsFolder(), "/from/environment");
    // A FIFO in place of the settings is passed over, not waited on.
    std::filesystem::create_directories(dir / "config");
    ASSERT_EQ(mkfifo((dir / "config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(platform::documentsFolder(), "/from/environment");
    // The FIFO has to go first: opening it for writing would block with no reader at the other
    // end.
    std::filesystem::remove(dir / "config/user-dirs.dirs");
    testsupport::writeFile(dir / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // The environment variable is still set here, which shows that the settings file beats it.
    EXPECT_EQ(platform::documentsFolder(), dir.str() + "/Papers");
}

TEST(SpecialFolders, UserDataHomeNeedsAnAbsoluteXdgPath)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/var/data/");
        EXPECT_EQ(platform::userDataHome(), "/var/data");
    }
    ScopedEnv data("XDG_DATA_HOME", "relative");
    EXPECT_EQ(platform::userDataHome(), "/home/player/.local/share");
}
