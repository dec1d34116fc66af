/*
 * Opens, reads and loads files through KResource, inside a fresh temporary folder that is the
 * working directory for each test, so relative names lead into it. Archives are asked before the
 * file system. A MemoryArchive takes part as soon as it is constructed, with no call to register
 * it, and has to be deleted or cleaned up before the next test. Working directory, verbosity and
 * the archive list belong to the whole process, so these tests cannot run side by side in one
 * process.
 */
#include "engine/resource/KResource.h"
#include "engine/resource/KResourceArchiveDirect.h"

#include "engine/core/system.h"
#include "LogCapture.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <vector>

using testsupport::writeFile;

namespace {

// The engine runs inside its data folder; each test gets a fresh one.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resolves symbolic links in the temporary path, so that m_root agrees with what the
        // system reports as the current directory.
        m_root = std::filesystem::canonical(m_dir.path());
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_root);
        // The file has 15 bytes, 11 for the first line and 4 for the second; the tests count on
        // these sizes. The capital G matters too, as it is asked for in other spellings.
        writeFile(m_root / "shaders/Glow.txt", "!!ARBfp1.0\nEND\n");
        writeFile(m_root / "empty.bin", "");
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so the process has left the folder
        // by the time m_dir goes.
        std::filesystem::current_path(m_previous);
        KResource::setVerbose(false);
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};

TEST_F(ResourceTest, OpensAWindowsStyleNameAndReadsItPieceByPiece)
{
    KResource resource;
    ASSERT_EQ(resource.open("SHADERS\\glow.TXT"), K_RESOURCE_OK);
    long size = 0;
    // The origin comes first and the offset second, the reverse of fseek. Origin 2 is the end, so
    // the position that tell gives next is the file's size.
    EXPECT_EQ(resource.seek(2, 0), K_RESOURCE_OK);
    EXPECT_EQ(resource.tell(size), K_RESOURCE_OK);
    EXPECT_EQ(size, 15);
    EXPECT_EQ(resource.seek(0, 0), K_RESOURCE_OK);
    std::vector<char> text(static_cast<size_t>(size));
    EXPECT_EQ(resource.read(text.data(), text.size()), K_RESOURCE_OK);
    EXPECT_EQ(std::string(text.begin(), text.end()), "!!ARBfp1.0\nEND\n");

    // More than remains: 1002, with the bytes that were there in the buffer.
    char tail[8] = {};
    // Offset 11 is the start of the second line, so 4 of the 8 bytes asked for exist. The zeroed
    // buffer ends the string after them.
    EXPECT_EQ(resource.seek(0, 11), K_RESOURCE_OK);
    EXPECT_EQ(resource.read(tail, sizeof tail), K_RESOURCE_READ_ERROR);
    EXPECT_EQ(std::string(tail), "END\n");

    // A closed resource answers every call with an error code, and close leaves no file behind.
    resource.close();
    EXPECT_EQ(resource.file(), nullptr);
    EXPECT_EQ(resource.read(tail, 1), K_RESOURCE_READ_ERROR);
    EXPECT_EQ(resource.seek(0, 0), K_RESOURCE_READ_ERROR);
    EXPECT_EQ(resource.tell(size), K_RESOURCE_READ_ERROR);
}

TEST_F(ResourceTest, LoadsWholeFiles)
{
    unsigned char *data = nullptr;
    size_t size = 99;
    ASSERT_TRUE(KResource::loadFile("shaders/glow.txt", data, size));
    // loadFile hands over an array made with new[], which the caller must free with delete[].
    std::unique_ptr<unsigned char[]> owned(data);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(data), size), "!!ARBfp1.0\nEND\n");

    // An empty file is a success with size 0 and a pointer that is not null, so callers can tell
    // it from a failure. The size still holds 15 from the first load and must be overwritten.
    unsigned char *empty = nullptr;
    ASSERT_TRUE(KResource::loadFile("EMPTY.BIN", empty, size));
    std::unique_ptr<unsigned char[]> ownedEmpty(empty);
    EXPECT_EQ(size, 0u);
    EXPECT_NE(empty, nullptr);
}

TEST_F(ResourceTest, MissingAndRefusedFilesAreNotFound)
{
    LogCapture log;
    KResource resource;
    unsigned char *data = nullptr;
    size_t size = 0;
    // In turn: a missing file, a folder, a path that climbs out, one with a drive letter and an
    // absolute one. All give the same result code; only the log tells a refusal from a missing
    // file.
    for (const char *name : {"shaders/missing.txt", "shaders", "..\\outside.txt", "C:\\Game\\x.txt", "/etc/passwd"}) {
        EXPECT_EQ(resource.open(name), K_RESOURCE_NOT_FOUND) << name;
        EXPECT_EQ(resource.file(), nullptr) << name;
        EXPECT_FALSE(KResource::loadFile(name, data, size)) << name;
    }
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(log.contains("Resource: refused path '..\\outside.txt' (climbs out of the data folder), WARNING"));
    EXPECT_TRUE(log.contains("Resource: refused path '/etc/passwd' (absolute path outside the data folders), WARNING"));
    EXPECT_FALSE(log.contains("Resource: failed to open 'shaders/missing.txt'")); // quiet unless verbose
}

TEST_F(ResourceTest, LongPathsAreOpenedWholeNotCut)
{
    // 300 characters: beyond the old 260-character buffers.
    std::filesystem::path relative;
    // Each folder name has 10 characters plus a separator, so 29 of them make 319, and the file
    // name brings the path to 332.
    for (int i = 0; i < 29; ++i)
        relative /= "folder_" + std::to_string(i % 10) + "xx";
    relative /= "deep_file.txt";
    const std::string name = relative.string();
    ASSERT_GT(name.size(), 300u);
    writeFile(m_root / relative, "deep");
    // The first 259 characters are 23 whole folders (253) and then "folder", which becomes a file
    // beside the real folder_3xx. A shortened path would therefore open and read "cut" instead of
    // failing.
    writeFile(m_root / name.substr(0, 259), "cut"); // what a shortened path would have found

    unsigned char *data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(KResource::loadFile(name.c_str(), data, size));
    std::unique_ptr<unsigned char[]> owned(data);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(data), size), "deep");
}

TEST_F(ResourceTest, FileInfoOfFilesAndFolders)
{
    KResourceArchiveDirect archive;
    KFileInfo info;
    ASSERT_TRUE(archive.getFileInfo("Shaders", info));
    EXPECT_EQ(info.isFolder, 1);
    ASSERT_TRUE(archive.getFileInfo("shaders/glow.txt", info));
    EXPECT_EQ(info.isFolder, 0);
    EXPECT_EQ(info.inArchive, 0);
    EXPECT_EQ(info.size, 15u);
    EXPECT_GT(info.modified, 1500000000);
    EXPECT_FALSE(archive.getFileInfo("nothing.txt", info));
    EXPECT_EQ(archive.openArchive("x", 0, 0), K_RESOURCE_ARCHIVE);
    EXPECT_TRUE(archive.isArchiveValid(nullptr, 0, 0));

    // Without a file, reading zero bytes still succeeds, even into a null buffer; asking for a
    // single byte is an error.
    KResourceFileDirect closed(nullptr);
    long position = 0;
    EXPECT_EQ(closed.read(nullptr, 0), K_RESOURCE_OK);
    EXPECT_EQ(closed.read(&position, 1), K_RESOURCE_READ_ERROR);
    EXPECT_EQ(closed.seek(0, 0), K_RESOURCE_READ_ERROR);
    EXPECT_EQ(closed.tell(position), K_RESOURCE_READ_ERROR);
}

// An archive that holds one file and records what it was asked for.
class MemoryArchive : public KResourceArchive {
public:
    // The flag belongs to the caller and must outlive the archive, whose destructor writes to it.
    explicit MemoryArchive(bool *deleted = nullptr) : m_deleted(deleted) {}
    ~MemoryArchive() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    int32_t openArchive(const char *, long, long) override { return 0; }
    bool isArchiveValid(const char *, long, long) override { return true; }
    bool getFileInfo(const char *, KFileInfo &) override { return false; }
    KResourceFile *openFile(const char *path) override
    {
        // The name is recorded before null is returned, which means "not here" and sends the
        // caller on to the file system.
        asked.push_back(path);
        return nullptr;
    }
    bool loadFile(const char *path, unsigned char *&data, size_t &size) override
    {
        asked.push_back(path);
        // The comparison is exact, so the load succeeds only if the caller has already removed the
        // data folder and turned the backslashes round.
        if (std::string(path) != "properties/a.xml")
            return false;
        data = new unsigned char[1]{'A'};
        size = 1;
        return true;
    }
    std::vector<std::string> asked;

private:
    bool *m_deleted;
};

TEST_F(ResourceTest, ArchivesAreAskedFirstWithNamesRelativeToTheDataFolder)
{
    LogCapture log;
    KResource::setVerbose(true);
    auto *archive = new MemoryArchive();
    // The absolute name with a backslash must reach the archive as properties/a.xml, while the log
    // keeps it as it was given.
    const std::string inDataFolder = getDataFolder() + "properties\\a.xml";

    unsigned char *data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(KResource::loadFile(inDataFolder.c_str(), data, size));
    std::unique_ptr<unsigned char[]> owned(data);
    EXPECT_EQ(size, 1u);
    EXPECT_TRUE(log.contains("Resource: opened '" + inDataFolder + "' (archive)"));

    // Not in the archive: the file system gets the name as given.
    KResource resource;
    EXPECT_EQ(resource.open("Shaders\\Glow.txt"), K_RESOURCE_OK);
    EXPECT_EQ(resource.open("properties/b.xml"), K_RESOURCE_NOT_FOUND);
    // One entry for each request, in order. Letter case is kept, and the successful load did not
    // also go through openFile.
    EXPECT_EQ(archive->asked, (std::vector<std::string>{"properties/a.xml", "Shaders/Glow.txt", "properties/b.xml"}));
    EXPECT_TRUE(log.contains("Resource: opened 'Shaders\\Glow.txt' (filesystem)"));
    EXPECT_TRUE(log.contains("Resource: failed to open 'properties/b.xml'"));
    // Nothing else in this test removes the archive, and left in place it would be asked first in
    // later tests.
    delete archive;
}

TEST_F(ResourceTest, CleanupDeletesEveryArchive)
{
    bool deleted = false;
    // No pointer is kept, because cleanup deletes the archives on the list itself. The second one,
    // made next, shows that it does not stop after the first.
    new MemoryArchive(&deleted);
    KResource::createFileSystemArchive();
    KResource::cleanup();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(KResourceArchive::archiveList().count, 0);
    KResource resource; // the file system is still reachable afterwards
    EXPECT_EQ(resource.open("shaders/glow.txt"), K_RESOURCE_OK);
}

} // namespace
