// The sample game's own list: it generates without an error, and a second
// run gives the same bytes as the build's game folder, file by file, so that
// goldens over the generated data stay valid until the list changes.
#include "tools/assetgen/tests/RunGenerator.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>

namespace fs = std::filesystem;

TEST(SampleList, GeneratesTheSameBytesAsTheGameFolder)
{
    testsupport::TempDir out;
    std::vector<std::string> errors;
    ASSERT_TRUE(runGenerator(testsupport::readFile(ADVENTURE_SOURCE_DIR "/data/assets.def"), out.str(), errors))
        << ::testing::PrintToString(errors);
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
