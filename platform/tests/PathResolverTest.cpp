/*
 * Checks how names written in Windows style, with any case and either slash, are matched to real
 * files, and which names are refused. Each test runs with a small temporary tree as the current
 * folder, because relative names are resolved against it. One resolver serves a whole test, so
 * later lookups also show that what it cached earlier does not hide changes on disk. The trees
 * rely on a file system that tells upper from lower case.
 */
#include "platform/fs/PathResolver.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

using platform::fs::PathResolver;
using platform::fs::PathStatus;
using testsupport::writeFile;

namespace {

// A small data tree as the current folder, as the game runs inside its data.
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Canonical, so that absolute names built with real() match the current folder even when
        // the temporary folder is reached through a link.
        m_root = std::filesystem::canonical(m_dir.path());
        m_previous = std::filesystem::current_path();
        writeFile(m_root / "pics/ui/door.png", "door");
        writeFile(m_root / "Sounds/Click.OGG", "click");
        // Two names that differ only by case: a lookup ignoring case fits both, so these show that
        // an exact match is preferred.
        writeFile(m_root / "mixed/readme.txt", "lower");
        writeFile(m_root / "mixed/README.txt", "upper");
        std::filesystem::current_path(m_root);
    }
    // Leaves the tree before m_dir is destroyed, and gives later tests the current folder they
    // started with.
    void TearDown() override { std::filesystem::current_path(m_previous); }

    std::string real(const std::string &relative) const { return (m_root / relative).string(); }

    testsupport::TempDir m_dir;
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
    PathResolver m_resolver;
};

TEST_F(PathResolverTest, WindowsStyleNamesFindTheRealFile)
{
    const struct {
        const char *name;
        const char *real;
    } cases[] = {
        {"pics/ui/door.png", "pics/ui/door.png"},
        {"PICS\\UI\\DOOR.PNG", "pics/ui/door.png"},
        {"Pics\\\\ui//./Door.png", "pics/ui/door.png"},
        {"pics\\ui\\..\\ui\\door.png", "pics/ui/door.png"},
        {"sounds\\click.ogg", "Sounds/Click.OGG"},
        {"mixed/README.txt", "mixed/README.txt"}, // the exact case wins
        {"mixed/readme.txt", "mixed/readme.txt"},
    };
    for (int pass = 0; pass < 2; ++pass) { // the second pass runs on cached listings
        for (const auto &c : cases) {
            const auto resolved = m_resolver.resolve(c.name);
            EXPECT_EQ(resolved.status, PathStatus::Found) << c.name;
            EXPECT_EQ(resolved.path, c.real) << c.name;
        }
    }
    EXPECT_EQ(m_resolver.resolve("pics/ui/window.png").status, PathStatus::NotFound);
    EXPECT_EQ(m_resolver.resolve("").status, PathStatus::NotFound);
}

TEST_F(PathResolverTest, RefusesNamesThatLeaveTheDataFolders)
{
    const struct {
        std::string name;
        PathStatus status;
    } cases[] = {
        {"..\\secret.txt", PathStatus::RefusedOutside},
        {"pics/../../secret.txt", PathStatus::RefusedOutside},
        {"C:\\Windows\\win.ini", PathStatus::RefusedAbsolute},
        {"c:pics/ui/door.png", PathStatus::RefusedAbsolute},
        {"\\pics\\ui\\door.png", PathStatus::RefusedAbsolute},
        {"/etc/passwd", PathStatus::RefusedAbsolute},
        {real("pics") + "/../../elsewhere", PathStatus::RefusedAbsolute},
        {std::string(5000, 'a'), PathStatus::RefusedTooLong},
    };
    for (const auto &c : cases) {
        const auto resolved = m_resolver.resolve(c.name);
        EXPECT_EQ(resolved.status, c.status) << c.name;
        EXPECT_TRUE(resolved.refused()) << c.name;
        // A refusal carries no path, so a caller that overlooks the status has no outside file
        // name to open.
        EXPECT_TRUE(resolved.path.empty()) << c.name;
    }
}

TEST_F(PathResolverTest, AbsoluteNamesInsideARootAreMatchedLikeRelativeOnes)
{
    // The current folder counts as a root without addRoot, and an absolute name gives an absolute
    // path back.
    EXPECT_EQ(m_resolver.resolve(real("PICS/UI/DOOR.PNG")).path, real("pics/ui/door.png"));

    testsupport::TempDir other;
    const auto otherRoot = std::filesystem::canonical(other.path());
    writeFile(otherRoot / "Saves/Profile.xml", "p");
    // The file exists, yet the name is refused rather than not found until its folder is added as
    // a root.
    EXPECT_EQ(m_resolver.resolve((otherRoot / "saves/profile.xml").string()).status, PathStatus::RefusedAbsolute);
    m_resolver.addRoot(otherRoot.string() + "/");
    EXPECT_EQ(m_resolver.resolve((otherRoot / "saves/profile.xml").string()).path,
              (otherRoot / "Saves/Profile.xml").string());
}

TEST_F(PathResolverTest, SeesFilesAddedRenamedOrRemovedAfterCaching)
{
    // This miss comes first on purpose: it must not be remembered once the file appears.
    EXPECT_EQ(m_resolver.resolve("PICS/UI/NEW.PNG").status, PathStatus::NotFound);
    writeFile(m_root / "pics/ui/New.png", "new");
    EXPECT_EQ(m_resolver.resolve("PICS/UI/NEW.PNG").path, "pics/ui/New.png");

    // Only the case changes, so the old spelling would still match the requested name; the result
    // has to carry the new one.
    std::filesystem::rename(m_root / "pics/ui/New.png", m_root / "pics/ui/nEW.png");
    EXPECT_EQ(m_resolver.resolve("PICS/UI/NEW.PNG").path, "pics/ui/nEW.png");

    std::filesystem::remove(m_root / "pics/ui/nEW.png");
    EXPECT_EQ(m_resolver.resolve("PICS/UI/NEW.PNG").status, PathStatus::NotFound);
}

TEST_F(PathResolverTest, FollowsAChangeOfTheCurrentFolder)
{
    EXPECT_EQ(m_resolver.resolve("PICS/UI/DOOR.PNG").path, "pics/ui/door.png");
    testsupport::TempDir other;
    writeFile(other / "Pics/UI/Door.png", "other door");
    std::filesystem::current_path(other.path());
    EXPECT_EQ(m_resolver.resolve("PICS/UI/DOOR.PNG").path, "Pics/UI/Door.png");
    // The second tree has no such folder, so a listing kept from the first would show up here as a
    // false match.
    EXPECT_EQ(m_resolver.resolve("sounds/click.ogg").status, PathStatus::NotFound);
    // Needed here and not only in TearDown, since other is destroyed at the end of this body,
    // before TearDown runs.
    std::filesystem::current_path(m_root);
}

TEST_F(PathResolverTest, WritePathsKeepExistingCaseAndTheMissingRestAsGiven)
{
    // "PICS" matches the existing "pics" and takes its spelling; "Saves/New.xml" does not exist
    // and keeps the case given. The status is Found all the same, meaning the path may be used for
    // writing.
    const auto resolved = m_resolver.resolveForWrite("PICS\\Saves\\New.xml");
    EXPECT_EQ(resolved.status, PathStatus::Found);
    EXPECT_EQ(resolved.path, "pics/Saves/New.xml");
    EXPECT_EQ(m_resolver.resolveForWrite("SOUNDS/click.ogg").path, "Sounds/Click.OGG");
    EXPECT_TRUE(m_resolver.resolveForWrite("../outside.xml").refused());
}

} // namespace
