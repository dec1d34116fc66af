// A button and a slider drawn on a real OpenGL window (headless) and read
// back: a turned button lies where its pivot puts it and is hit exactly
// there; a half-way slider shows its track filled to the middle with the
// thumb centred on that point.
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/UISlider.h"

#include <memory>

using namespace QVCommon;

namespace {

class ControlsGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        m_folder = std::make_unique<DataFolder>();
        m_folder->writeFilled("gfx/button.png", 40, 20, kRed);
        m_folder->writeFilled("gfx/track.png", 100, 10, kGreen);
        m_folder->writeFilled("gfx/thumb.png", 10, 20, kBlue);
        m_folder->writeText("resources.xml", "<ResourceManifest><Resources id=\"controls\">"
                                             "<Image id=\"BUTTON_N\" path=\"gfx/button.png\"/>"
                                             "<Image id=\"TRACK_N\" path=\"gfx/track.png\"/>"
                                             "<Image id=\"THUMB_N\" path=\"gfx/thumb.png\"/>"
                                             "</Resources></ResourceManifest>");
        ASSERT_TRUE(m_resources.ParseResourcesFile(L"resources.xml"));
        SetSpriteResources(&m_resources);
        m_sprites = std::make_unique<SpriteManager>();
        g_spriteManager = m_sprites.get();
        clearTo(kBlack);
    }
    void TearDown() override
    {
        g_spriteManager = nullptr;
        m_sprites.reset();
        SetSpriteResources(nullptr);
        GraphicsOnGL::TearDown();
        m_folder.reset();
    }

private:
    std::unique_ptr<DataFolder> m_folder;
    ResourceManager m_resources;
    std::unique_ptr<SpriteManager> m_sprites;
};

} // namespace

// A 40 x 20 button turned by 90 degrees (its top edge to the left) about
// its pixel (10, 5), which sits at (80, 60): it covers x 75 to 95 and y 30
// to 70 of the window, and only there is it hit.
TEST_F(ControlsGL, ATurnedButtonIsDrawnAndHitAboutItsPivot)
{
    UIButton button(1, nullptr);
    button.SetImages(L"BUTTON");
    button.SetPosition(80, 60);
    button.angle = 90.0f;
    button.pivotX = 10.0f;
    button.pivotY = 5.0f;
    button.Draw(screen.get(), 1.0f);

    const struct {
        int x, y;
        bool inside;
    } probes[] = {{80, 60, true},  {85, 35, true},   {92, 65, true},  {77, 50, true},  {70, 50, false},
                  {100, 50, false}, {85, 25, false}, {85, 75, false}, {100, 62, false}, {70, 85, false}};
    for (const auto &p : probes) {
        EXPECT_TRUE(sameColour(pixelAt(p.x, p.y), p.inside ? kRed : kBlack, 3)) << p.x << "," << p.y;
        EXPECT_EQ(button.HitTest(p.x, p.y), p.inside) << p.x << "," << p.y;
    }
}

// A 100 x 10 track with a 10 x 20 thumb at (20, 40), set half-way: the slider
// is 20 high, the track lies at y 45 to 55 filled to x 70, the thumb spans
// x 65 to 75 over the whole height.
TEST_F(ControlsGL, AHalfWaySliderFillsItsTrackToTheMiddle)
{
    UISlider slider(1, nullptr);
    slider.SetImages(L"TRACK", L"THUMB", L"", L"");
    slider.x = 20;
    slider.y = 40;
    slider.SetValue(0.5);
    slider.Draw(screen.get(), 1.0f);
    expectPixels({{22, 50, kGreen},
                  {62, 46, kGreen},
                  {62, 42, kBlack},
                  {78, 50, kBlack},
                  {118, 50, kBlack},
                  {66, 41, kBlue},
                  {74, 58, kBlue},
                  {70, 50, kBlue},
                  {76, 41, kBlack}},
                 "half-way slider");
}
