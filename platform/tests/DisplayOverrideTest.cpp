// The desktop the display reports can be chosen from outside (tests and the
// screen gallery lay the game out for a desktop other than the driver's);
// giving 0 by 0 hands the driver its word back.
#include "platform/video/display.h"

#include <gtest/gtest.h>

TEST(DisplayOverride, ChosenDesktopAndModesUntilReleased)
{
    const platform::DisplayMode driver = platform::desktopMode();
    platform::overrideDesktop(1920, 1080, {{1360, 768, 32, 60}, {1360, 768, 32, 60}});
    const platform::DisplayMode chosen = platform::desktopMode();
    EXPECT_EQ(chosen.width, 1920);
    EXPECT_EQ(chosen.height, 1080);
    const std::vector<platform::DisplayMode> modes = platform::displayModes();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1].width, 1360);

    platform::overrideDesktop(2560, 1440);
    EXPECT_EQ(platform::desktopMode().width, 2560);
    EXPECT_TRUE(platform::displayModes().empty()); // a desktop that lists no mode

    platform::overrideDesktop(0, 0);
    EXPECT_EQ(platform::desktopMode().width, driver.width);
    EXPECT_EQ(platform::desktopMode().height, driver.height);
}
