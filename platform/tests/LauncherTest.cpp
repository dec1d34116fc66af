/*
 * Checks which targets are passed on to the launcher and which are refused. The fixture replaces
 * the launcher with a function that records the target and returns 0, so nothing is really opened.
 * Tests look both at the returned code and at the recorded list, which shows that a refused target
 * never got as far as the launcher.
 */
#include "platform/launcher.h"

#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The function captures this fixture, so TearDown has to unset it before the fixture is
        // destroyed.
        platform::setLauncher([this](const std::string &target) {
            launched.push_back(target);
            return 0;
        });
    }
    void TearDown() override { platform::setLauncher(nullptr); }

    std::vector<std::string> launched;
};

} // namespace

TEST_F(LauncherTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char *url;
        int expected;
    } cases[] = {
        {"https://example.org/page?q=1", 0},
        {"HTTP://example.org", 0},
        {"http://", EINVAL},
        {"ftp://example.org/file", EINVAL},
        {"file:///etc/passwd", EINVAL},
        {"javascript:alert(1)", EINVAL},
        {"--help", EINVAL},
        {"/usr/bin/xterm", EINVAL},
        {"", EINVAL},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::openWebAddress(c.url), c.expected) << c.url;
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/page?q=1", "HTTP://example.org"}));
}

TEST_F(LauncherTest, DocumentsOnlyInsideTheProgramsFolders)
{
    testsupport::TempDir dir;
    std::filesystem::path own = dir / "own";
    std::filesystem::create_directories(own / "sub");
    testsupport::writeFile(own / "sub/wallpaper.bmp", "x");
    testsupport::writeFile(dir / "secret.txt", "x");
    // Shares its first letters with "own" but is a sibling of it: comparing the paths as plain
    // text prefixes would wrongly let it in.
    std::filesystem::create_directories(dir / "ownish");
    // The link itself lies inside the registered folder while its target lies outside, so the
    // decision has to rest on where the path really leads.
    std::filesystem::create_symlink(dir / "secret.txt", own / "link.txt");
    platform::registerOwnFolder(own.string());

    EXPECT_EQ(platform::openOwnDocument((own / "sub/wallpaper.bmp").string()), 0);
    EXPECT_EQ(platform::openOwnDocument((own / "sub").string()), 0);
    const std::filesystem::path refused[] = {dir / "secret.txt", own / "sub/../../secret.txt", own / "link.txt",
                                             dir / "ownish", "/etc/passwd"};
    for (const auto &path : refused)
        EXPECT_EQ(platform::openOwnDocument(path.string()), EACCES) << path;
    EXPECT_EQ(platform::openOwnDocument(""), EACCES);
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::filesystem::canonical(own) / "sub/wallpaper.bmp").string());
}

TEST_F(LauncherTest, DocumentsFolderIsTheProgramsToo)
{
    testsupport::TempDir dir;
    ScopedEnv documents("XDG_DOCUMENTS_DIR", dir.str());
    // Names a folder that is never created, so settings of the user running the test cannot
    // replace the documents folder set above.
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "no-config").string());
    testsupport::writeFile(dir / "Music/track_1.ogg", "x");
    EXPECT_EQ(platform::openOwnDocument((dir / "Music").string()), 0);
    EXPECT_EQ(launched.size(), 1u);
}
