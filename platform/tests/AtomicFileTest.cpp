/*
 * Checks that an atomic write either replaces the whole target or leaves it as it was, and that no
 * temporary file stays in the folder. Each test works in its own temporary folder, and the failure
 * case lowers the process's file size limit to make writes fail. Both the one-call
 * writeFileAtomically and the open, write, commit sequence of AtomicFile are driven.
 */
#include "platform/fs/AtomicFile.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

using platform::fs::AtomicFile;
using platform::fs::writeFileAtomically;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

size_t entriesIn(const std::filesystem::path &folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Files may grow to `bytes` only while this lives: writes beyond fail as on a
// full disk (root ignores permissions, so a read-only folder would not do).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Passing the limit raises SIGXFSZ, which ends the process by default; with the signal
        // ignored, the write fails with EFBIG instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Only the soft limit drops, so the destructor can raise it again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse)
{
    testsupport::TempDir dir;
    const auto path = dir / "profile.xml";
    writeFile(path, "old contents");
    chmod(path.c_str(), 0600);

    ASSERT_TRUE(writeFileAtomically(path.string(), "new", 3));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
    struct stat info {};
    stat(path.c_str(), &info);
    // The replacement carries the old file's permission bits, not those of a newly created file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A null pointer is accepted with length zero and gives an empty file.
    ASSERT_TRUE(writeFileAtomically((dir / "empty.dat").string(), nullptr, 0));
    EXPECT_EQ(readFile(dir / "empty.dat"), "");
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile)
{
    testsupport::TempDir dir;
    const auto path = dir / "save.xml";
    writeFile(path, "the previous save");
    const std::string big(64 * 1024, 'x');
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(writeFileAtomically(path.string(), big.data(), big.size()));

        // The same through the stream, as libraries that write a FILE * do.
        AtomicFile file;
        ASSERT_TRUE(file.open(path.string()));
        // The result is not checked here, because a buffered stream may meet the error only when
        // flushed; commit has to report it.
        std::fwrite(big.data(), 1, big.size(), file.stream());
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readFile(path), "the previous save");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, UncommittedWritesAreDiscarded)
{
    testsupport::TempDir dir;
    const auto path = dir / "settings.xml";
    writeFile(path, "kept");
    {
        AtomicFile file;
        ASSERT_TRUE(file.open(path.string()));
        ASSERT_TRUE(file.write("lost", 4));
    }
    EXPECT_EQ(readFile(path), "kept");
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    AtomicFile file;
    EXPECT_FALSE(file.open((dir / "missing-folder/x.xml").string()));
    // After a failed open, write and commit report failure too.
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
}

TEST(AtomicFile, LongNamesStillGetATemporaryFile)
{
    testsupport::TempDir dir;
    // File names are usually limited to 255 bytes, so a temporary name made by adding more than
    // five to these 250 would not fit.
    const std::string name(250, 'n');
    ASSERT_TRUE(writeFileAtomically((dir / name).string(), "x", 1));
    EXPECT_EQ(readFile(dir / name), "x");
}

} // namespace
