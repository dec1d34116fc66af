// A render target the device cannot make: each failure is logged, idle
// sprites are purged and the creation tried again, four times at most.
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/SpriteManager.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/app/framework_globals.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

std::vector<std::string> renderTargetLines(const LogCapture &log)
{
    std::vector<std::string> lines;
    for (const std::string &line : log.lines())
        if (line.rfind("[RenderTarget] ", 0) == 0)
            lines.push_back(line);
    return lines;
}

} // namespace

// Without a window there is no device, so every creation fails.
TEST(SpriteRenderTarget, FourFailedCreationsAreLoggedThenItStopsTrying)
{
    LogCapture log;
    SpriteManager sprites;
    g_spriteManager = &sprites;
    CSpriteRenderTarget *target = sprites.GetRenderTargetSprite(L"RT", 64, 32, true);
    target->Load();
    const std::string prefix = "[RenderTarget] Unable to create render target RT (total failures ";
    const std::vector<std::string> expected = {
        prefix + "0). Try to collect garbage and recreate.", prefix + "1). Try to collect garbage and recreate.",
        prefix + "2). Try to collect garbage and recreate.", prefix + "3). Stop trying to create."};
    EXPECT_EQ(renderTargetLines(log), expected);
    EXPECT_EQ(target->GetFailureCount(), 4);
    // Given up, it stays unloaded, so that its owner draws without it, and
    // later uses neither try again nor log.
    EXPECT_FALSE(target->IsLoaded());
    EXPECT_EQ(target->BeginRender(), nullptr);
    target->EndRender();
    EXPECT_EQ(renderTargetLines(log).size(), 4u);
    // A later attempt fails once more and does not retry.
    target->Unload();
    target->Load();
    const std::vector<std::string> lines = renderTargetLines(log);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back(), prefix + "4). Stop trying to create.");
    g_spriteManager = nullptr;
}

// A side beyond the driver's texture limit, beyond the fixed maximum (when
// the limit is not known) or below one pixel is refused with one log line,
// before any texture is asked for.
TEST(SpriteRenderTarget, SizesTheDeviceCannotHoldAreRefusedOnce)
{
    const struct {
        int width, height, driverLimit;
        const char *line;
    } cases[] = {
        {4097, 16, 4096,
         "[RenderTarget] Render target RT of 4097x16 refused: its sides may be 1 to 4096 by 1 to 4096 pixels."},
        {1073741824, 1073741824, 0,
         "[RenderTarget] Render target RT of 1073741824x1073741824 refused: its sides may be 1 to 8192 by 1 to 8192 "
         "pixels."},
        {64, 0, 4096,
         "[RenderTarget] Render target RT of 64x0 refused: its sides may be 1 to 4096 by 1 to 4096 pixels."},
    };
    for (const auto &c : cases) {
        LogCapture log;
        SpriteManager sprites;
        g_spriteManager = &sprites;
        g_maxTextureWidth = g_maxTextureHeight = c.driverLimit;
        CSpriteRenderTarget *target = sprites.GetRenderTargetSprite(L"RT", c.width, c.height, true);
        EXPECT_EQ(target->BeginRender(), nullptr) << c.line;
        EXPECT_EQ(target->BeginRender(), nullptr) << c.line;
        EXPECT_FALSE(target->IsLoaded()) << c.line;
        EXPECT_EQ(renderTargetLines(log), std::vector<std::string>{c.line});
        g_spriteManager = nullptr;
    }
    g_maxTextureWidth = g_maxTextureHeight = 0;
}
