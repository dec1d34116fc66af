/*
 * Pins down the checksum kept for profile files and the parsing of its text forms. Bytes are
 * summed directly or carried on from an earlier result, and a file written to the test's user
 * folder must give the same number as its bytes in memory. The parsers are strict: a single number
 * is refused unless the whole text fits, while a list drops its bad entries and keeps the rest.
 */
#include "framework/game/flow/profile_crc.h"

#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace QVGame;
using namespace profiletest;

namespace {

class ProfileChecksum : public UserFolderTest {};

} // namespace

// Stored CRC files rely on the exact checksum: signed, arithmetic shift, no
// final inversion.
TEST_F(ProfileChecksum, ChecksumOfBytesAndFiles)
{
    EXPECT_EQ(Crc("abc"), 891568445);
    // With no bytes the start value comes back unchanged.
    EXPECT_EQ(Crc(""), -1);
    // The third argument carries on an earlier result, so "pro" followed by "file" must equal
    // "profile" in one go.
    EXPECT_EQ(Crc("profile"), ProfileCrc(reinterpret_cast<const unsigned char *>("file"), 4,
                                          ProfileCrc(reinterpret_cast<const unsigned char *>("pro"), 3)));

    // A file is read in pieces; the result is the checksum of all its bytes.
    std::mt19937 random(7);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::string big(200000, '\0');
    for (char &c : big)
        c = static_cast<char>(random());
    Write("big.xml", big);
    int crc = 0;
    ASSERT_TRUE(ProfileFileCrc((UserFolder() / "big.xml").wstring(), crc));
    EXPECT_EQ(crc, Crc(big));

    // An empty, missing or unreadable file has none.
    Write("empty.xml", "");
    // A folder under a file's name: the path exists, yet there are no bytes to read.
    fs::create_directory(UserFolder() / "folder.xml");
    for (const char *name : {"empty.xml", "missing.xml", "folder.xml"})
        EXPECT_FALSE(ProfileFileCrc((UserFolder() / name).wstring(), crc)) << name;
}

TEST_F(ProfileChecksum, TextForms)
{
    // Both ends of the int range parse, and one past the top is refused, not wrapped. Refused
    // texts are expected to leave 0 in value.
    struct {
        const char *text;
        bool parses;
        int value;
    } const numbers[] = {
        {"891568445", true, 891568445}, {"-543885974", true, -543885974}, {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN}, {"0", true, 0},                  {"2147483648", false, 0},
        {"99999999999", false, 0},        {"", false, 0},                  {"-", false, 0},
        {"12x", false, 0},                {" 1", false, 0},                {"1\n", false, 0},
        {"+1", false, 0},                 {"0x10", false, 0},
    };
    for (const auto &c : numbers) {
        int value = 0;
        EXPECT_EQ(ParseCrcNumber(c.text, value), c.parses) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // The empty entry, "x", "3 " with its trailing space and "0x4" are dropped one by one; 1, -2
    // and 5 stay in order.
    EXPECT_EQ(ParseCrcList("1,,x,-2,3 ,0x4,5"), (std::vector<int>{1, -2, 5}));
    EXPECT_EQ(ParseCrcList(""), std::vector<int>());
}
