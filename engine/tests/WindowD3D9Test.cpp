// The Direct3D 9 window alone: the application's recovery of a lost device,
// which waits and retries, and the capture through a system-memory copy.
#include "LogCapture.h"
#include "D3DWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using WindowD3D9 = D3DWindowFixture<D3D9WindowRenderer>;

} // namespace

// The recovery gives up once the game is closed, the device still lost (for
// longer than the game runs: a wait that ignored the closing would end only
// at the script's count).
TEST_F(WindowD3D9, ADeviceLostForEverIsWaitedForOnlyUntilTheGameIsClosed)
{
    ASSERT_TRUE(create());
    d3d.loseDevice(100000);
    for (int frame = 0; frame < 3; ++frame)
        window->flipBackBuffer(true);
    EXPECT_FALSE(window->isDeviceReady());
    window->setQuit(true);
    LogCapture log;
    window->resetDevice();
    EXPECT_EQ(log.count("D3D9: waiting for device in resetDevice, TestCooperativeLevel returned 0x88D30004"), 1);
    EXPECT_TRUE(window->deviceLost);
    EXPECT_FALSE(window->isDeviceReady());
}

TEST_F(WindowD3D9, ResetDeviceWaitsAndRetriesUntilTheResetSucceeds)
{
    ASSERT_TRUE(create());
    d3d.loseDevice(3);
    d3d->script.failingResets = 2;
    LogCapture log;
    window->resetDevice();
    EXPECT_EQ(log.count("D3D9: waiting for device in resetDevice, TestCooperativeLevel returned 0x88D30004"), 1);
    EXPECT_EQ(log.count("D3D9: waiting for device in resetDevice, Reset returned 0x88D30004"), 1);
    EXPECT_EQ(calls("Reset").size(), 3u);
    EXPECT_TRUE(window->isDeviceReady());
    EXPECT_FALSE(window->deviceLost);
    EXPECT_TRUE(window->isInsideScene());
    EXPECT_EQ(window->sleptMs, 3 * 3 + 2 * 3) << "3 ms per waiting round";
}

TEST_F(WindowD3D9, ACaptureWhoseCopyFailsIsLogged)
{
    ASSERT_TRUE(create(16, 8));
    LogCapture log;
    KImageData image;
    d3d->script.failingCalls = {"GetRenderTargetData"};
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D9: CreateTexture returned 0x88D30001 for getBackBufferAsImage, ERROR"));
    d3d->script.failingCalls.clear();
}
