/*
 * Forks a child that points its standard output at a file and becomes scenerun, while the parent
 * waits for its exit status.
 */
#include "RunProgram.h"
#include "testsupport/ChildProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace scenerun_test {

int runProgram(const testsupport::TempDir &folder, std::vector<std::string> arguments)
{
    const std::string dataHome = (folder / "home").string();
    const std::string output = (folder / "out.txt").string();
    pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("LP_NUM_THREADS", "0", 1);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        std::vector<char *> argv{const_cast<char *>("scenerun")};
        // The pointers stay valid up to execv because the by-value strings are not changed after
        // this.
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(SCENERUN_PROGRAM, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    return testsupport::exitStatusWithin(child, 60000);
}

} // namespace scenerun_test
