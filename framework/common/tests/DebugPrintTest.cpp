// Routine lines (the music system's operations and the like) go to the log
// file, formatted like its other lines, and never to the console that started
// the game: a player's terminal would fill with them.
#include "framework/common/app/debug_print.h"
#include "framework/common/tests/LogLines.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace QVCommon;

namespace {

// What a call writes to standard output and standard error.
template <typename Call> std::string ConsoleOutput(const std::filesystem::path &file, Call call)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1), savedErr = dup(2);
    const int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(capture, 1);
    dup2(capture, 2);
    call();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(capture);
    close(savedOut);
    close(savedErr);
    return testsupport::readFile(file);
}

} // namespace

TEST(DebugPrint, WritesToTheLogFileNotTheConsole)
{
    testsupport::TempDir folder;
    const auto log = folder.path() / "log.txt";
    ASSERT_NE(openLogFile(log.c_str(), "DebugPrint", "test"), 0);
    const std::string console = ConsoleOutput(folder.path() / "console.txt", [] {
        DebugPrint(L"[MusicSystem::PlayMusic] %ls.\r\n", L"menu");
        DebugPrint(L"[MusicSystem::ToMenu]\r\n");
    });
    closeLogFile();
    EXPECT_EQ(console, "");
    const std::vector<std::string> bodies = logBodies(log);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "[MusicSystem::PlayMusic] menu."), 1);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "[MusicSystem::ToMenu]"), 1);
}
