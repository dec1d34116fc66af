#include "platform/audio/output_device_probe.h"

#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>

// Headless drivers have no device list; their default device still counts,
// so the game plays (into nothing, or into a file) instead of going silent.
TEST(OutputDeviceProbe, HeadlessDriverCountsOneDeviceAndTestsReplaceTheCount)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(platform::countOutputDevices(), 1);

    platform::setOutputDeviceCounter([] { return 0; });
    EXPECT_EQ(platform::countOutputDevices(), 0);
    platform::setOutputDeviceCounter(nullptr);
    EXPECT_EQ(platform::countOutputDevices(), 1);
}
