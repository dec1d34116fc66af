/*
 * Checks how file names become paths and how files are then found, read and written. The PathText
 * tests need no files, since they compare text results. The DataFolderTest cases run inside a
 * fresh temporary folder made current for the test, because relative names are looked up from
 * there. Several of them also change state shared by the whole process, such as the working
 * folder, the user data path or a resource limit, and put it back before they end.
 */
#include "framework/common/util/file_helpers.h"

#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "platform/special_folders.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

using namespace QVCommon;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

TEST(PathText, FileNamesFoldersAndExtensions)
{
    EXPECT_EQ(GetFileName(true, L"pics\\door.old.png"), L"door.old");
    EXPECT_EQ(GetFileName(true, L"archive.old/door"), L"door");
    // The extension starts at the last dot, even when that dot is the first character, so nothing
    // is left of this name.
    EXPECT_EQ(GetFileName(true, L".hidden"), L"");
    EXPECT_EQ(GetFileName(false, L"C:\\x\\"), L"");
    EXPECT_EQ(GetFileName(false, L"door.png"), L"door.png");
    EXPECT_EQ(GetFileNameA(true, "a/b.c"), "b");

    EXPECT_EQ(GetDirectoryName(L"pics/ui/door.png", false), L"pics/ui");
    EXPECT_EQ(GetDirectoryName(L"pics/ui/door.png", true), L"pics/ui/");
    // The flag keeps the final slash, but a name without a folder gives empty text rather than a
    // lone slash.
    EXPECT_EQ(GetDirectoryName(L"door.png", true), L"");

    EXPECT_EQ(GetFileExtension(L"font.XML"), L"XML");
    EXPECT_EQ(GetFileExtension(L"Makefile"), L"");
    // A dot in a folder name does not start an extension.
    EXPECT_EQ(GetFileExtension(L"dir.d/file"), L"");

    // One slash is taken off, not the whole run.
    EXPECT_EQ(StripTrailingSlash(L"a//"), L"a/");
    EXPECT_EQ(StripTrailingSlashA("a\\"), "a");
    EXPECT_EQ(StripTrailingSlash(L""), L"");
}

TEST(PathText, PlatformPathAndSafeFileNames)
{
    EXPECT_EQ(GetPlatformPath(L"C:\\data\\x.png"), L"C:\\data\\x.png");
    EXPECT_EQ(GetPlatformPath(L"/home/u/x.png"), L"/home/u/x.png");
    EXPECT_EQ(GetPlatformPath(L"x.png"), L"_win/x.png");
    // Only the prefix is added; the separators in the name stay as they were.
    EXPECT_EQ(GetPlatformPathA("pics\\x.png"), "_win/pics\\x.png");

    // A colon becomes " -" without doubling a space already before it. A backslash, a control
    // character or a pair of dots becomes "_", while a forward slash and the characters ?, ", <,
    // >, | and * are dropped. So "../../x/..\y" gives "_", "_", "x", "_", "_", "y".
    const struct {
        const wchar_t *title;
        const wchar_t *safe;
    } cases[] = {
        {L"A : B", L"A - B"},
        {L":A", L" -A"},
        {L"a/b\\c", L"ab_c"},
        // A name that would leave the company folder or stay in it.
        {L"../../x/..\\y", L"__x__y"},
        {L"..", L"_"},
        {L".", L"_"},
        {L"", L"_"},
        {L"a\tb\x7f", L"a_b_"},
        {L"Chapter 2: The Vale?", L"Chapter 2 - The Vale"},
        {L"\"<x>|*\"", L"x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeSafeFileName(c.title), c.safe) << c.title;
}

TEST(PathText, CombinePathResolvesLeadingDotParts)
{
    // Leading ".." parts each take one folder off the base, and those left over stay in front:
    // "../../x" on "a" uses up "a" and gives "../x". A ".." further inside is kept, as in
    // "data/../p.xml", and the result takes on the base's kind of separator.
    const struct {
        const wchar_t *relative;
        const wchar_t *base;
        const wchar_t *combined;
    } cases[] = {
        {L"x.txt", L"C:\\Games\\Q", L"C:\\Games\\Q\\x.txt"},
        {L"..\\save\\p.xml", L"C:\\Games\\Q", L"C:\\Games\\save\\p.xml"},
        {L"data/../p.xml", L"C:\\G", L"C:\\G\\data\\..\\p.xml"},
        {L"D:\\other.txt", L"C:\\G", L"D:\\other.txt"},
        {L"./a/b", L"/srv/game", L"/srv/game/a/b"},
        {L"/abs/x", L"/srv/game", L"/abs/x"},
        {L"../../x", L"a", L"../x"},
        {L"../x", L"../", L"../../x"},
        {L"../../x", L"/a", L"/x"}, // nothing above the root
        {L"x", L"", L"x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CombinePath(c.relative, c.base), c.combined) << c.relative << " on " << c.base;
}

// The game runs inside its data folder; each test gets a fresh one as the
// current folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resolved to its canonical form so that paths built from it match the current folder even
        // if the temporary folder is reached through a symbolic link.
        m_root = std::filesystem::canonical(m_dir.path());
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_root);
    }
    // Runs before m_dir is destroyed, so the process has left the temporary folder by then.
    void TearDown() override { std::filesystem::current_path(m_previous); }

    // Returns the file's bytes, or "<failed>", which keeps a failure apart from an empty file. A
    // failed read must also leave the buffer null and the size 0.
    std::string read(const std::wstring &path, std::wstring *used = nullptr)
    {
        unsigned char *bytes = nullptr;
        size_t size = 0;
        if (!ReadWholeFile(path, bytes, size, used)) {
            EXPECT_EQ(bytes, nullptr);
            EXPECT_EQ(size, 0u);
            return "<failed>";
        }
        // A successful read hands over an array that the caller must delete.
        std::unique_ptr<unsigned char[]> owned(bytes);
        return std::string(reinterpret_cast<char *>(bytes), size);
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};

TEST_F(DataFolderTest, TheOverrideFolderComesFirst)
{
    writeFile(m_root / "_win/pics/door.png", "override");
    writeFile(m_root / "pics/door.png", "plain");
    writeFile(m_root / "_win/only/here.png", "override only");

    std::wstring used;
    EXPECT_EQ(read(L"pics/door.png", &used), "override");
    EXPECT_EQ(used, L"_win/pics/door.png");
    EXPECT_TRUE(FileExists(L"only/here.png"));
    EXPECT_TRUE(FileExistsA("only/here.png"));
    EXPECT_FALSE(FileExists(L""));
    EXPECT_FALSE(FileExists(L"only/missing.png"));

    // With the override gone, the same name falls through to the plain file, and the reported path
    // changes with it.
    std::filesystem::remove(m_root / "_win/pics/door.png");
    EXPECT_EQ(read(L"pics/door.png", &used), "plain");
    EXPECT_EQ(used, L"pics/door.png");
}

TEST_F(DataFolderTest, WindowsStyleNamesFindTheRealFile)
{
    writeFile(m_root / "properties/invariant/Scene_Graph.xml", "<graph/>");
    EXPECT_EQ(read(L"PROPERTIES\\Invariant\\scene_graph.XML"), "<graph/>");
    // An absolute name is accepted when it lies inside the data folder, and its case is still
    // ignored.
    EXPECT_EQ(read(CombinePath(L"properties\\invariant\\SCENE_GRAPH.xml", GetWorkingDirectory())), "<graph/>");
    EXPECT_TRUE(FileExists(L"Properties\\INVARIANT"));
    EXPECT_EQ(read(L"properties"), "<failed>"); // a folder is not a file
}

// Files beside the program's start, such as the survey address and the
// developer checkpoints, are named against the folder it was started in:
// the data folder it runs in is another one.
TEST_F(DataFolderTest, ProgramPathNamesTheWorkingFolderNotTheDataFolder)
{
    testsupport::TempDir start;
    const std::filesystem::path startFolder = std::filesystem::canonical(start.path());
    writeFile(startFolder / "survey.txt", "start");
    writeFile(m_root / "survey.txt", "data");
    const std::string previous = platform::workingFolder();
    platform::setWorkingFolder(startFolder.string() + "/");
    const std::wstring path = GetProgramPath(L"survey.txt");
    EXPECT_EQ(path, StringToWString((startFolder / "survey.txt").string()));
    EXPECT_EQ(LoadTextFile(path, -1), L"start"); // outside the data folder, yet not refused
    // The working folder is shared by the process. The checks above are EXPECTs, which do not end
    // the test, so this line is reached even when they fail.
    platform::setWorkingFolder(previous);
    EXPECT_EQ(LoadTextFile(L"survey.txt", -1), L"data");
}

TEST_F(DataFolderTest, NamesLeavingTheDataFolderAreRefusedAndLogged)
{
    writeFile(m_root / "inside.txt", "x");
    // One name climbs out directly, two are absolute, and the last enters a folder first and then
    // climbs two levels, which ends above the data folder.
    for (const wchar_t *name : {L"..\\secret.txt", L"C:\\boot.ini", L"/etc/passwd", L"pics/../../secret.txt"}) {
        EXPECT_EQ(read(name), "<failed>") << name;
        EXPECT_FALSE(FileExists(name)) << name;
        // Copies the wide name character by character, which works because these names are plain
        // ASCII.
        const std::string line = "Resource: refused path '" + std::string(name, name + wcslen(name)) + "'";
        EXPECT_NE(engineLog().earlyText().find(line), std::string::npos) << name;
    }
    EXPECT_FALSE(SaveTextFile(L"..\\written.txt", L"x"));
    EXPECT_FALSE(std::filesystem::exists(m_root.parent_path() / "written.txt"));

    // An over-long name is refused whole, never shortened into another path.
    EXPECT_EQ(read(std::wstring(5000, L'a')), "<failed>");
    std::wstring normalized = L"unchanged";
    EXPECT_FALSE(NormalizeFilePath(std::wstring(5000, L'a'), normalized));
    // A failure empties the output, so the caller cannot go on with an old value.
    EXPECT_EQ(normalized, L"");
}

TEST_F(DataFolderTest, NormalizeFilePathGivesTheComparisonForm)
{
    std::wstring out;
    // The data folder is cut off the front, separators become single backslashes, "ui\.." cancels
    // out and the rest is upper-cased.
    ASSERT_TRUE(NormalizeFilePath(StringToWString(m_root.string()) + L"/pics//ui\\..\\Door.png", out));
    EXPECT_EQ(out, L"PICS\\DOOR.PNG");
    ASSERT_TRUE(NormalizeFilePath(L"..\\a\\.\\b\\", out));
    // A leading ".." and a single "." are both kept, as is the final separator.
    EXPECT_EQ(out, L"..\\A\\.\\B\\");
    ASSERT_TRUE(NormalizeFilePath(L"/x/../../y", out));
    EXPECT_EQ(out, L"\\Y");
}

TEST_F(DataFolderTest, TextFilesRoundTripAsUtf8)
{
    const std::wstring text = L"caf\u00e9 \U0001F600\nline 2";
    ASSERT_TRUE(SaveTextFile(L"Saves\\Profile\\notes.txt", text));
    EXPECT_EQ(readFile(m_root / "Saves/Profile/notes.txt"), "caf\xC3\xA9 \xF0\x9F\x98\x80\nline 2");
    EXPECT_EQ(LoadTextFile(L"saves/profile/NOTES.txt", 1), text);

    ASSERT_TRUE(SaveTextFile(L"e.txt", L"\u00e9"));
    EXPECT_EQ(readFile(m_root / "e.txt"), "\xC3\xA9");

    // The second write replaces the first, and a newline is added, which SaveTextFile does not do.
    ASSERT_TRUE(WriteWideTextFile(L"robot.log", L"step"));
    ASSERT_TRUE(WriteWideTextFile(L"robot.log", L"step 2"));
    EXPECT_EQ(readFile(m_root / "robot.log"), "step 2\n");

    // A growing log takes one line per call instead.
    ASSERT_TRUE(AppendWideTextLine(L"robot.log", L"step 3 \u00e9"));
    ASSERT_TRUE(AppendWideTextLine(L"new.log", L"first"));
    EXPECT_EQ(readFile(m_root / "robot.log"), "step 2\nstep 3 \xC3\xA9\n");
    EXPECT_EQ(readFile(m_root / "new.log"), "first\n");
    EXPECT_FALSE(AppendWideTextLine(L"../outside.log", L"x"));
}

TEST_F(DataFolderTest, LoadTextFileDetectsMarksAndDropsThem)
{
    writeFile(m_root / "utf8.txt", "\xEF\xBB\xBFh\xC3\xA9");
    // The length is given because the text contains zero bytes, where a plain literal would end.
    // The six bytes are the two-byte mark and two little-endian units.
    writeFile(m_root / "utf16.txt", std::string("\xFF\xFE" "h\0\xE9\0", 6));
    writeFile(m_root / "latin.txt", "h\xE9");
    writeFile(m_root / "zero.txt", std::string("ab\0cd", 5));
    EXPECT_EQ(LoadTextFile(L"utf8.txt", -1), L"h\u00e9");
    EXPECT_EQ(LoadTextFile(L"utf16.txt", -1), L"h\u00e9");
    // A lone E9 byte is not valid UTF-8, so it is read as one character.
    EXPECT_EQ(LoadTextFile(L"latin.txt", -1), L"h\u00e9");
    // The text ends at the first zero byte: five bytes give two characters.
    EXPECT_EQ(LoadTextFile(L"zero.txt", -1), L"ab");
    EXPECT_EQ(LoadTextFile(L"missing.txt", -1), L"");
}

TEST_F(DataFolderTest, AFailedSaveKeepsTheOldFile)
{
    writeFile(m_root / "profiles.xml", "<old/>");
    const std::wstring big(100000, L'x');
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that SaveTextFile can report.
    auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again. The 100000 characters cannot fit in 4096 bytes.
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool saved = SaveTextFile(L"profiles.xml", big);
    // Restored before the checks, because the limit would also apply to files the test program
    // itself writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(m_root / "profiles.xml"), "<old/>");
}

TEST_F(DataFolderTest, UserDataPathIsBuiltOnceUnderTheXdgDataFolder)
{
    ScopedEnv home("XDG_DATA_HOME", (m_root / "xdg").string());
    // The path is kept for the whole process, so one left by an earlier test must go first.
    ForgetUserDataPath();
    EXPECT_EQ(GetUserDataPath(), L"");
    const std::wstring path = InitUserDataPath(L"Tessellaria", MakeSafeFileName(L"Sample: Game"));
    EXPECT_EQ(path, StringToWString(m_root.string()) + L"/xdg/Tessellaria/Sample - Game/");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "xdg/Tessellaria/Sample - Game"));
    // Later calls return the first path and ignore their names.
    EXPECT_EQ(InitUserDataPath(L"Other", L"Other"), path);
    EXPECT_EQ(GetUserDataPath(), path);

    // Files there are read and written by absolute name, even from elsewhere.
    std::filesystem::current_path(m_previous);
    ASSERT_TRUE(SaveTextFile(path + L"profile_1.xml", L"<p/>"));
    EXPECT_EQ(LoadTextFile(path + L"PROFILE_1.xml", 1), L"<p/>");
    ForgetUserDataPath();
}

} // namespace
