// The sample game's own list: it generates without an error, and a second
// run gives the same bytes as the build's game folder, file by file, so that
// goldens over the generated data stay valid until the list changes. The
// second run is the generator program the build ran, optimised and without
// sanitizers: under them the whole list takes four times as long, and the
// writers' own tests already run every writer under them.
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(SampleList, GeneratesTheSameBytesAsTheGameFolder)
{
    testsupport::TempDir out;
    const std::string folder = out.str();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(ASSETGEN_PROGRAM, "assetgen", ADVENTURE_SOURCE_DIR "/data/assets.def", folder.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    // Its errors are on the test's output.
    ASSERT_EQ(testsupport::exitStatusWithin(child, 600000), 0);
    const fs::path game = ADVENTURE_GAME_DIR;
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), out.path());
        ++files;
        ASSERT_TRUE(fs::is_regular_file(game / relative)) << relative;
        EXPECT_TRUE(testsupport::readFile(entry.path()) == testsupport::readFile(game / relative)) << relative;
    }
    EXPECT_GT(files, 0);
}
