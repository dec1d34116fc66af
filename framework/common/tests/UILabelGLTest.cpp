// A label drawn through a transform on a real OpenGL window (headless), with
// the sample game's DejaVu face, and read back: a turned label's ink stands
// up, a plain one lies along its line, both centred where the transform puts
// the label's centre.
#include "framework/common/ui/UILabel.h"

#include "framework/common/graphics/QvTransform.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/SampleFacesOnGL.h"

#include <memory>
#include <numbers>

using namespace QVCommon;

namespace {

class UILabelGL : public SampleFacesOnGL {
protected:
    void SetUp() override
    {
        SampleFacesOnGL::SetUp();
        ASSERT_TRUE(m_resources.ParseResourcesFile(L"properties/invariant/resources.xml"));
        SetSpriteResources(&m_resources);
        m_sprites = std::make_unique<SpriteManager>();
        g_spriteManager = m_sprites.get();
    }
    void TearDown() override
    {
        g_spriteManager = nullptr;
        m_sprites.reset();
        SetSpriteResources(nullptr);
        SampleFacesOnGL::TearDown();
    }

    // A label of capitals, its centre at (80, 60), turned by the degrees;
    // drawn on the screen, or into a picture of the screen's size (as a
    // flying diary page is) that is then shown.
    Ink DrawTurned(UILabel &label, float degrees, bool throughPicture = false)
    {
        label.SetText(L"HHHHHHHH");
        label.SetColor(Color(255, 255, 255, 255));
        QvTransform transform;
        transform.RotateRad(degrees * std::numbers::pi_v<float> / 180.0f);
        transform.Translate(80.0f, 60.0f);
        clearTo(kBlack);
        if (!throughPicture) {
            label.DrawTransformed(screen.get(), transform, 1.0f);
            return inkIn(kWindow, AnyInk);
        }
        CSpriteRenderTarget *page = m_sprites->GetRenderTargetSprite(L"page", kWidth, kHeight, true);
        Graphics *into = page ? page->BeginRender() : nullptr;
        if (!into)
            return Ink();
        label.DrawTransformed(into, transform, 1.0f);
        page->EndRender();
        page->Draw(screen.get(), 0, 0);
        return inkIn(kWindow, AnyInk);
    }

private:
    ResourceManager m_resources;
    std::unique_ptr<SpriteManager> m_sprites;
};

} // namespace

TEST_F(UILabelGL, ATurnedLabelIsDrawnTurnedAboutItsCentre)
{
    UILabel label(L"LABEL_TURNED", L"FONT_DEFAULT", 120, 30, true);
    ASSERT_TRUE(label.cached);
    label.SetVerticalAlign(0);

    const Ink flat = DrawTurned(label, 0.0f);
    ASSERT_GT(flat.width(), 0) << "no ink";
    EXPECT_GT(flat.width(), 2 * flat.height()) << "a line of capitals lies along the line";

    const Ink upright = DrawTurned(label, 90.0f);
    ASSERT_GT(upright.width(), 0) << "no ink";
    EXPECT_GT(upright.height(), 2 * upright.width()) << upright.left << "," << upright.top << " " << upright.width()
                                                     << "x" << upright.height();
    EXPECT_NEAR(upright.height(), flat.width(), 4) << "turned, not scaled";
    EXPECT_NEAR((upright.left + upright.right) / 2, 80, 12);
    EXPECT_NEAR((upright.top + upright.bottom) / 2, 60, 12);

    const Ink onPage = DrawTurned(label, 90.0f, true);
    EXPECT_EQ(onPage.left, upright.left);
    EXPECT_EQ(onPage.top, upright.top);
    EXPECT_EQ(onPage.width(), upright.width());
    EXPECT_EQ(onPage.height(), upright.height());
}
