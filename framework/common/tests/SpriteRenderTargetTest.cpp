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
    // A later attempt fails once more and does not retry.
    target->Unload();
    target->Load();
    const std::vector<std::string> lines = renderTargetLines(log);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back(), prefix + "4). Stop trying to create.");
    g_spriteManager = nullptr;
}
