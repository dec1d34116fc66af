#pragma once
// A save that stops part-way: the controller's save sequence (the save file,
// then "profiles.xml", then crc1 and crc2) run in a forked child whose
// file-size limit kills it in the write of one chosen step, as a crash or a
// power loss would.
#include "framework/game/flow/ProfilesManager.h"

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace profiletest {

enum Step { kSaveFile, kList, kCrc1, kCrc2, kNoCrash };
inline const char *const kStepNames[] = {"save file", "profiles.xml", "crc1.dat", "crc2.dat", "nothing"};

// Writes larger than this many bytes kill the calling process.
inline void LimitFileSize(rlim_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs body in a child process that a file-size limit may kill; the signal
// that ended it, 0 when it ended normally.
inline int InChild(const std::function<void()> &body)
{
    const pid_t child = fork();
    if (child == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The controller's save with the process dying in the write of crashAt:
// writeSaveFile writes the save file, then the list and both CRC files
// follow. Uncut, the list is saved as the controller saves it.
inline void SaveCutIn(Step crashAt, QVGame::ProfilesManager &profiles, const std::function<void()> &writeSaveFile)
{
    const auto cutIn = [crashAt](Step step, rlim_t bytes) {
        if (crashAt == step)
            LimitFileSize(bytes);
    };
    cutIn(kSaveFile, 64);
    writeSaveFile();
    if (crashAt == kNoCrash) {
        profiles.SaveProfiles();
        return;
    }
    cutIn(kList, 64);
    profiles.WriteProfilesList();
    cutIn(kCrc1, 1);
    // crc1 fits exactly; crc2, longer, does not.
    cutIn(kCrc2, std::to_string(QVGame::ProfilesManager::ComputeListCrc()).size());
    profiles.WriteCrcFiles();
}

} // namespace profiletest
