#include "engine/core/factory.h"
#include "engine/window/KWindow.h"
#include "engine/window/d3d/KBatchD3D.h"
#include "engine/window/d3d/KBatchD3D9.h"
#include "engine/window/d3d/KPixelShaderD3D.h"
#include "engine/window/d3d/KPixelShaderD3D9.h"
#include "engine/window/gl/KPixelShaderGL.h"
#include "engine/window/gl/KWindowGL.h"

#include "LogCapture.h"
#include "ScopedRendererCode.h"

#include <gtest/gtest.h>
#include <memory>

TEST(Factory, BuildsNothingBeforeAWindowOrForAnUnknownCode)
{
    ScopedRendererCode rendererCode;
    setKRendererCode(K_RENDERER_NONE);
    EXPECT_EQ(createKGraphic(), nullptr);
    EXPECT_EQ(createKBatch(), nullptr);
    EXPECT_EQ(createKPixelShader(), nullptr);
    EXPECT_EQ(getKRendererCode(), K_RENDERER_NONE);

    EXPECT_EQ(createKWindow(2), nullptr);
    EXPECT_EQ(createKWindow(7), nullptr);
    EXPECT_EQ(getKRendererCode(), K_RENDERER_NONE);

    std::unique_ptr<KWindow> d3d8(createKWindow(K_RENDERER_D3D8));
    ASSERT_NE(d3d8, nullptr);
    EXPECT_EQ(createKWindow(2), nullptr);
    EXPECT_EQ(getKRendererCode(), K_RENDERER_D3D8);
}

TEST(Factory, DirectXWindowsFailWithTheirLogLines)
{
    struct Case {
        int code;
        bool windowed;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {K_RENDERER_D3D9, true,
         {"D3D9: creating (1366x800 / 1024x600) game window (windowed mode)", "D3D9: couldn't open d3d9.dll, ERROR"}},
        {K_RENDERER_D3D8, false,
         {"D3D8: creating 1366x800 game window (fullscreen mode)", "D3D8: couldn't open d3d8.dll, ERROR"}},
    };
    ScopedRendererCode rendererCode;
    for (const auto &c : cases) {
        LogCapture log;
        std::unique_ptr<KWindow> window(createKWindow(c.code));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(getKRendererCode(), c.code);
        EXPECT_FALSE(window->createGameWindow(1366, 800, 1024, 600, -1, c.windowed, "Game", 3));
        EXPECT_EQ(log.lines(), c.lines) << c.code;
        // Never opened: no handle, no size, no focus, and it has not become the current window.
        EXPECT_EQ(window->getWindowHandle(), nullptr);
        EXPECT_EQ(window->getWindowWidth(), 0);
        EXPECT_FALSE(window->hasFocus());
        EXPECT_EQ(getCurrentKWindow(), nullptr);
    }
}

TEST(Factory, OpenGLCodeBuildsTheOpenGLWindowAndItsShaders)
{
    ScopedRendererCode rendererCode;
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    EXPECT_NE(dynamic_cast<KWindowGL *>(window.get()), nullptr);
    EXPECT_EQ(getKRendererCode(), K_RENDERER_OPENGL);
    std::unique_ptr<KPixelShader> shader(createKPixelShader());
    EXPECT_NE(dynamic_cast<KPixelShaderGL *>(shader.get()), nullptr);
}

TEST(Factory, EachDirect3DCodeBuildsItsOwnBatchAndShaders)
{
    ScopedRendererCode rendererCode;
    setKRendererCode(K_RENDERER_D3D9);
    std::unique_ptr<KBatch> batch(createKBatch());
    EXPECT_NE(dynamic_cast<KBatchD3D9 *>(batch.get()), nullptr);
    std::unique_ptr<KPixelShader> shader(createKPixelShader());
    EXPECT_NE(dynamic_cast<KPixelShaderD3D9 *>(shader.get()), nullptr);

    setKRendererCode(K_RENDERER_D3D8);
    std::unique_ptr<KBatch> batch8(createKBatch());
    EXPECT_NE(dynamic_cast<KBatchD3D *>(batch8.get()), nullptr);
    EXPECT_EQ(dynamic_cast<KBatchD3D9 *>(batch8.get()), nullptr);
    std::unique_ptr<KPixelShader> shader8(createKPixelShader());
    EXPECT_NE(dynamic_cast<KPixelShaderD3D *>(shader8.get()), nullptr);
    EXPECT_EQ(dynamic_cast<KPixelShaderD3D9 *>(shader8.get()), nullptr);
}
