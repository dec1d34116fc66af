// Images over the OpenGL texture of a real (headless) window: stage-1 load,
// upload at the first draw, tiles, and the render buffer's render target.
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/QvImageDidor.h"

#include "engine/core/factory.h"
#include "engine/tests/ScopedRendererCode.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/gl/KWindowGL.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/DataFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace QVCommon;

namespace {

class ImageOnGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.reset(createKWindow(K_RENDERER_OPENGL));
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_window->createGameWindow(320, 200, 320, 200, -1, true, "image test", 0));
    }
    void TearDown() override
    {
        g_maxTextureWidth = 0;
        g_maxTextureHeight = 0;
    }

    ScopedRendererCode m_rendererCode;
    std::unique_ptr<KWindow> m_window;
    DataFolder folder;
};

TEST_F(ImageOnGL, LoadsDecodedAndUploadsAtTheFirstDraw)
{
    folder.writeFilled("pics/door.png", 40, 30, 0xFF0000FFu);
    folder.writeFilled("pics/_door.png", 40, 30, 0xFF808080u);
    std::unique_ptr<CImageBase> image(ImageManager::CreateImageFromFile(true, L"pics/door.png", true));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 40);
    EXPECT_EQ(image->GetHeight(), 30);
    EXPECT_FALSE(image->IsUploaded());
    EXPECT_TRUE(image->IsReady());
    EXPECT_TRUE(image->IsUploaded());
    EXPECT_EQ(image->GetBits()[0], 0x800000FFu);
}

// A picture shared through the resource cache is told that its bits changed
// each time a record loads it; once its file bytes went after the upload it
// stays uploaded and ready.
TEST_F(ImageOnGL, APurgedPictureToldItsBitsChangedStaysReady)
{
    folder.writeFilled("pics/button.png", 16, 16, 0xFF00FF00u);
    std::unique_ptr<CImageBase> image(ImageManager::CreateImageFromFile(true, L"pics/button.png", false));
    ASSERT_NE(image, nullptr);
    image->SetPurgeAfterUpload(true);
    ASSERT_TRUE(image->IsReady());
    KGraphic *texture = ToImageDidor(image.get())->GetGraphic();
    image->BitsChanged();
    EXPECT_TRUE(image->IsReady());
    EXPECT_TRUE(image->IsUploaded());
    EXPECT_EQ(ToImageDidor(image.get())->GetGraphic(), texture);
    // Pixels asked for and changed do go up again.
    uint32_t *bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    bits[0] = 0xFF0000FFu;
    image->BitsChanged();
    EXPECT_TRUE(image->IsReady());
    EXPECT_TRUE(image->IsUploaded());
}

TEST_F(ImageOnGL, LargePicturesGoUpInTiles)
{
    g_maxTextureWidth = 32;
    g_maxTextureHeight = 32;
    folder.writeFilled("wide.png", 64, 20, 0xFF00FF00u);
    std::unique_ptr<CImageBase> image(ImageManager::CreateImageFromFile(true, L"wide.png", false));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsReady());
    EXPECT_TRUE(ToImageDidor(image.get())->GetGraphic()->isTiled());
}

TEST_F(ImageOnGL, RenderBufferIsARealRenderTarget)
{
    std::unique_ptr<CImageBase> buffer(ImageManager::CreateEmptyImage());
    ASSERT_TRUE(buffer->MakeRenderTarget(320, 200, true, false, true));
    EXPECT_EQ(buffer->GetWidth(), 320);
    buffer->MarkForClear();
    buffer->BeginRenderToTarget();
    buffer->EndRenderToTarget();
    EXPECT_FALSE(buffer->IsRenderTargetLost());
}

} // namespace
