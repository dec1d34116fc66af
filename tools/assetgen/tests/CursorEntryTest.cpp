#include "tools/assetgen/tests/RunGenerator.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace assetgen;

// A cursor entry writes one 32 x 32 picture of 32 bits with its mask; the
// hotspot is stored in the directory entry. Shapes and hotspots are checked.
TEST(CursorEntry, WritesTheCursorOrRefusesBadOptions)
{
    testsupport::TempDir out;
    std::vector<std::string> errors;
    ASSERT_TRUE(runGenerator("cursor 1 cursor/hand.cur shape=hand hotspot=10,2\n", out.str(), errors));
    std::string bytes = testsupport::readFile(out / "cursor/hand.cur");
    ASSERT_EQ(bytes.size(), 6u + 16 + 40 + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(bytes[2], 2);                   // cursor pictures
    EXPECT_EQ(bytes[6], 32);                  // width
    EXPECT_EQ(bytes[10], 10);                 // hotspot x
    EXPECT_EQ(bytes[12], 2);                  // hotspot y
    EXPECT_EQ(bytes[22 + 8], 64);             // colour rows and mask rows

    const char *bad[] = {
        "cursor 0 cursor/x.cur shape=blob hotspot=1,1\n",
        "cursor 0 cursor/x.cur shape=arrow hotspot=32,0\n",
        "cursor 0 cursor/x.cur shape=arrow hotspot=one\n",
    };
    for (const char *line : bad) {
        EXPECT_FALSE(runGenerator(line, out.str(), errors)) << line;
        EXPECT_EQ(errors.size(), 1u) << line;
    }
    EXPECT_FALSE(std::filesystem::exists(out / "cursor/x.cur"));
}
