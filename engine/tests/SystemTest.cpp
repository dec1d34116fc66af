/*
 * Exercises the system services against the real machine: version names, the startup probe, the
 * clock, the date text, folders and the opening of addresses. Where a service reports through the
 * engine log, a test takes the early text before the call and then examines what was added. Folder
 * tests work inside a temporary directory, and the address test swaps in its own launcher so that
 * nothing is really opened.
 */
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/windows_version_name.h"
#include "platform/launcher.h"
#include "platform/special_folders.h"
#include "platform/tests/ScopedEnv.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cwctype>
#include <filesystem>
#include <set>
#include <vector>

TEST(WindowsVersionName, Table)
{
    // The server flag separates products that share a version: 6.1 is Windows 7 or Windows Server
    // 2008 R2. Version 5.2 gives the server name even with the flag clear, and an unlisted major
    // version gives plain Windows.
    struct Case {
        int major, minor;
        bool server;
        const char *expected;
    } cases[] = {
        {4, 0, false, "Windows 95"},
        {4, 10, false, "Windows 98"},
        {4, 90, false, "Windows ME"},
        {5, 0, false, "Windows 2000"},
        {5, 1, false, "Windows XP"},
        {5, 2, false, "Windows Server 2003"},
        {6, 0, false, "Windows Vista"},
        {6, 0, true, "Windows Server 2008"},
        {6, 1, false, "Windows 7"},
        {6, 1, true, "Windows Server 2008 R2"},
        {6, 2, false, "Windows 8"},
        {6, 2, true, "Windows Server 2012"},
        {6, 3, false, "Windows Vista"}, // 8.1 is not in the table
        {10, 0, false, "Windows"},
        {3, 51, true, "Windows"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windowsVersionName(c.major, c.minor, c.server), c.expected) << c.major << "." << c.minor;
    EXPECT_EQ(windowsVersionName(6, 1, false, "Service Pack 1"), "Windows 7 Service Pack 1");
}

TEST(SystemProbe, DescribesThisSystemOnce)
{
    EXPECT_EQ(std::string(getSystemDescription()).rfind("Linux ", 0), 0u) << getSystemDescription();
    std::string before = engineLog().earlyText();
    initSystem();
    std::string probed = engineLog().earlyText();
    std::string expected = std::string("System: running on ") + getSystemDescription();
    // Searching from the old length accepts only text this initSystem call added, so the test
    // needs the probe not to have run earlier in the process.
    EXPECT_NE(probed.find(expected, before.size()), std::string::npos) << probed;
    EXPECT_NE(probed.find("System: using high-performance counter", before.size()), std::string::npos);
    // The log shows the path without its final separator, so the last character of getDataFolder
    // is cut before comparing.
    EXPECT_NE(probed.find("System: data path is " + getDataFolder().substr(0, getDataFolder().size() - 1) + "\n"),
              std::string::npos);
    // Repeated initialisation must add no second set of lines to the log.
    initSystem();
    initTimer();
    EXPECT_EQ(engineLog().earlyText(), probed);
}

TEST(SystemProbe, DataFolderIsTheExecutablesWithOneSeparator)
{
    std::string expected = std::filesystem::path(platform::executablePath()).parent_path().string() + "/";
    EXPECT_EQ(getDataFolder(), expected);
}

TEST(SystemClock, BusyWaitSpinsAtLeastTheTimeAsked)
{
    int before = getMilliseconds();
    // The return value is the time waited, which may exceed the request, so only a lower bound is
    // checked.
    EXPECT_GE(busyWait(5), 5);
    EXPECT_GE(getMilliseconds() - before, 5);
    EXPECT_EQ(busyWait(0), 0);
}

TEST(SystemServices, DateTimeTextShape)
{
    std::wstring text = getDateTimeString();
    // ASSERT stops the test here on a wrong length, since the checks below index up to position
    // 18.
    ASSERT_EQ(text.size(), 19u);
    for (size_t i : {4u, 7u})
        EXPECT_EQ(text[i], L'-');
    EXPECT_EQ(text[10], L'.');
    EXPECT_TRUE(std::iswdigit(text[0]) && std::iswdigit(text[18]));
}

TEST(SystemServices, DocumentsFolderIsCreated)
{
    testsupport::TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    // The folder does not exist yet, so the call itself has to create it.
    ScopedEnv documents("XDG_DOCUMENTS_DIR", (dir / "My Documents").string());
    EXPECT_EQ(getDocumentsFolder(), (dir / "My Documents").wstring());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "My Documents"));
}

namespace {

struct Listing {
    std::set<std::string> folders, files;
    int calls = 0;
    // High enough that a listing runs to its end unless a test lowers it.
    int stopAfter = 1000;
};

bool collect(const char *name, bool isFolder, void *userData)
{
    auto *listing = static_cast<Listing *>(userData);
    (isFolder ? listing->folders : listing->files).insert(name);
    // The count rises before the comparison, so a stopAfter of 1 returns false on the very first
    // entry and ends the enumeration.
    return ++listing->calls < listing->stopAfter;
}

} // namespace

TEST(SystemServices, EnumerateFolder)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.txt", "a");
    std::filesystem::create_directory(dir / "sub");

    Listing all;
    enumerateFolder(dir.str().c_str(), collect, &all);
    EXPECT_EQ(all.folders, (std::set<std::string>{".", "..", "sub"}));
    EXPECT_EQ(all.files, (std::set<std::string>{"a.txt"}));

    Listing first;
    first.stopAfter = 1;
    enumerateFolder(dir.str().c_str(), collect, &first);
    EXPECT_EQ(first.calls, 1);

    // A null folder or a null callback must report nothing, so the count stays at the 4 entries of
    // the first listing: the two dot entries, sub and a.txt.
    enumerateFolder(nullptr, collect, &all);
    enumerateFolder(dir.str().c_str(), nullptr, &all);
    EXPECT_EQ(all.calls, 4);
}

TEST(SystemServices, OpenUrlLogsAndRefusesWhatIsNotAWebAddress)
{
    std::vector<std::string> launched;
    // The lambda holds a reference to the local vector, so the launcher must be reset before this
    // test returns.
    platform::setLauncher([&](const std::string &target) {
        launched.push_back(target);
        return 0;
    });
    std::string before = engineLog().earlyText();
    openUrl(L"");
    EXPECT_EQ(engineLog().earlyText(), before); // an empty address does nothing at all
    openUrl(L"https://example.org/\u00e9");
    openUrl(L"ftp://example.org");
    platform::setLauncher(nullptr);

    // The ftp address is logged but never reaches the launcher, and the accented letter arrives as
    // the two UTF-8 bytes C3 A9.
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/\xC3\xA9"});
    std::string logged = engineLog().earlyText().substr(before.size());
    EXPECT_NE(logged.find("Opening URL: https://example.org/\xC3\xA9\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Opening URL: ftp://example.org\n"), std::string::npos);
    EXPECT_NE(logged.find("Opening URL error1: "), std::string::npos);
}
