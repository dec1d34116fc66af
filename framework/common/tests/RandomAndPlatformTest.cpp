/*
 * Checks the random number functions and the platform, device and system version codes against
 * fixed expectations. The random tests reseed before each check, so results depend on the seed
 * alone, and compare with the standard library's generator or with a range. The device tests set a
 * device code that outlasts the call and read it back through the query functions, so the default
 * is put back at the end for whatever runs next in the same process.
 */
#include "framework/common/util/random_and_platform.h"

#include <gtest/gtest.h>
#include <random>

using namespace QVCommon;

TEST(Random, MatchesTheReferenceGeneratorWithTheTopBitCleared)
{
    std::mt19937 reference(4357);
    SeedRandom(4357);
    // The generator holds 624 words of state, so 2000 draws also compare several refills of it.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(Random(), static_cast<int>(reference() & 0x7FFFFFFFu)) << "value " << i;

    SeedRandom(0); // 0 stands for 4357
    reference.seed(4357);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random(), static_cast<int>(reference() & 0x7FFFFFFFu));

    // The standard's check: the 10000th output for seed 5489 is 4123659995.
    SeedRandom(5489);
    int value = 0;
    for (int i = 0; i < 10000; ++i)
        value = Random();
    // The expected output has its top bit set; clearing it leaves 4123659995 - 2147483648 =
    // 1976176347.
    EXPECT_EQ(value, static_cast<int>(4123659995u & 0x7FFFFFFFu));
}

TEST(Random, FloatAndPointRanges)
{
    SeedRandom(1);
    for (int i = 0; i < 200; ++i) {
        float f = RandomFloat(3.0f);
        EXPECT_TRUE(f >= 0.0f && f <= 3.0f) << f;
        int x = -1, y = -1;
        // An extent of 0 leaves x at its base instead of dividing by zero; an extent of 10 adds 0
        // to 9, so y runs from 5 to 14.
        RandomPoint(5, 5, 0, 10, &x, &y);
        EXPECT_EQ(x, 5);
        EXPECT_TRUE(y >= 5 && y <= 14) << y;
    }
    // A skipped output draws no number.
    SeedRandom(7);
    int y = 0;
    RandomPoint(0, 0, 10, 1000, nullptr, &y);
    SeedRandom(7);
    // With x skipped, y comes from the first number after the seed; had x drawn one too, y would
    // hold the second.
    EXPECT_EQ(y, Random() % 1000);
}

TEST(PlatformCodes, DesktopDefaults)
{
    EXPECT_EQ(GetPlatformCode(), 1001);
    EXPECT_TRUE(IsDesktopPlatform());
    EXPECT_FALSE(IsTouchPlatform());
    EXPECT_EQ(GetPlatformNameA(), "win");
    EXPECT_EQ(GetPlatformName(), L"win");
    EXPECT_EQ(GetDeviceName(), L"Windows PC");
    EXPECT_TRUE(IsHighEndDevice());
    EXPECT_FALSE(IsWideScreenDevice());
    EXPECT_EQ(GetOSVersion(), 6100); // this system names no Windows version
}

TEST(PlatformCodes, DeviceFamilies)
{
    struct Case {
        int device, asked;
        bool expected;
    } cases[] = {
        {307, 306, true}, {305, 306, false}, {401, 306, false}, {306, 306, true},
        {404, 403, true}, {602, 601, true},  {101, 101, false}, {399, 306, false},
    };
    // A higher number is not enough: 401 against 306 fails because the hundreds differ. 101 fails
    // even against itself, and 399 fails although it shares its hundreds with 306.
    for (const Case &c : cases) {
        SetDeviceCode(c.device);
        EXPECT_EQ(IsDeviceAtLeast(c.asked), c.expected) << c.device << " >= " << c.asked;
    }
    SetDeviceCode(402);
    EXPECT_EQ(GetDeviceName(), L"iPad 2");
    SetDeviceCode(999);
    EXPECT_EQ(GetDeviceName(), L"");
    // Code 0 selects the default 101, which also undoes the codes set above.
    SetDeviceCode(0);
    EXPECT_EQ(GetDeviceCode(), 101);
}

TEST(PlatformCodes, OSVersionFromDescription)
{
    // Platform 1001 yields major times 1000 plus minor times 100, so 5.1 becomes 5100, and falls
    // back to 6100 for 10.0 or a foreign system. Platform 4001 yields the leading whole number, 0
    // for ".5" and -1 for empty text.
    struct Case {
        int platform;
        const char *text;
        int expected;
    } cases[] = {
        {1001, "Windows 5.1 build 2600 (Windows XP Service Pack 3)", 5100},
        {1001, "Windows 6.0 build 6002 (Windows Vista)", 6000},
        {1001, "Windows 6.1 build 7601 (Windows 7)", 6100},
        {1001, "Windows 6.2 build 9200 (Windows 8)", 6200},
        {1001, "Windows 10.0 build 19045 (Windows)", 6100},
        {1001, "Linux 6.1.0 (x86_64)", 6100},
        {4001, "Android 4.2.2", 4},
        {4001, "12", 12},
        {4001, ".5", 0},
        {4001, "", -1},
        {3001, "iOS 7", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OSVersionFromDescription(c.platform, c.text), c.expected) << c.text;
}
