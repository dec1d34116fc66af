// The survey build's teaser without a display: the slide show's hold and
// fades (also with steps that do not divide the hold), clicks on the slides,
// the wrap from the last slide to the first, the fog pairs, the fade-in, the
// rain only on a capable machine and the button that ends the program.
#include "game/dialogs/SurveyDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/tests/ControlFixture.h"
#include "framework/game/effects/CRainSystem.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <gtest/gtest.h>

namespace {

using Game::SurveyDialog;

class TeaserApp : public ControlApp {
public:
    void SetPerformanceLevel(int level) { m_performanceLevel = level; }
};

class SurveyTeaser : public ::testing::Test {
protected:
    SurveyTeaser()
    {
        std::filesystem::current_path(folder.root());
        teaser = std::make_unique<SurveyDialog>(L"Survey", nullptr);
        teaser->OnAddedToManager();
    }
    void Run(int ms, int step = 20)
    {
        for (int t = 0; t < ms; t += step)
            teaser->Update(step);
    }
    float SlideAlpha(int slide) const { return teaser->GetSprites()[static_cast<size_t>(slide)]->GetAlpha(); }
    void ClickSlides() { teaser->OnButtonPressed(SurveyDialog::kSlides); }

    FakeTextures textures;
    TeaserApp app;
    DataFolder folder;
    std::unique_ptr<SurveyDialog> teaser;
};

} // namespace

TEST_F(SurveyTeaser, EachSlideIsHeldTwoSecondsAfterItsFade)
{
    for (int step : {20, 30}) {
        SCOPED_TRACE(step);
        teaser = std::make_unique<SurveyDialog>(L"Survey", nullptr);
        teaser->OnAddedToManager();
        Run(2000 - step, step);
        EXPECT_EQ(teaser->GetSlide(), 0);
        Run(2 * step, step);
        EXPECT_EQ(teaser->GetSlide(), 1);
        // The new slide fades in over 1 s above the old one, which then goes.
        Run(500, step);
        EXPECT_NEAR(SlideAlpha(1), 0.5f, 0.15f);
        EXPECT_FLOAT_EQ(SlideAlpha(0), 1.0f);
        Run(600, step);
        EXPECT_FLOAT_EQ(SlideAlpha(1), 1.0f);
        EXPECT_FLOAT_EQ(SlideAlpha(0), 0.0f);
        // The hold starts when the fade is over.
        Run(1700, step);
        EXPECT_EQ(teaser->GetSlide(), 1);
        Run(400, step);
        EXPECT_EQ(teaser->GetSlide(), 2);
    }
}

TEST_F(SurveyTeaser, AClickSkipsTheHoldButNotAFade)
{
    ClickSlides();
    EXPECT_EQ(teaser->GetSlide(), 1);
    Run(500);
    ClickSlides();
    EXPECT_EQ(teaser->GetSlide(), 1);
    Run(520);
    ClickSlides();
    EXPECT_EQ(teaser->GetSlide(), 2);
    EXPECT_EQ(teaser->GetSlideTimer(), 0);
}

TEST_F(SurveyTeaser, TheLastSlideWrapsToTheFirstDrawnAboveIt)
{
    for (int slide = 1; slide < SurveyDialog::kSlideCount; ++slide) {
        ClickSlides();
        Run(1040);
    }
    EXPECT_EQ(teaser->GetSlide(), 7);
    ClickSlides();
    Run(500);
    EXPECT_EQ(teaser->GetSlide(), 0);
    EXPECT_EQ(teaser->GetPreviousSlide(), 7);
    // Slide 8 stays whole under slide 1 while that fades in above it.
    EXPECT_FLOAT_EQ(SlideAlpha(7), 1.0f);
    EXPECT_NEAR(SlideAlpha(0), 0.5f, 0.1f);
}

TEST_F(SurveyTeaser, FogPairsStartComplementaryAndTheFadeInIsLinear)
{
    EXPECT_EQ(SlideAlpha(8) + SlideAlpha(9), 1.0f);
    EXPECT_EQ(SlideAlpha(10) + SlideAlpha(11), 1.0f);
    EXPECT_NE(SlideAlpha(8), SlideAlpha(9));
    EXPECT_EQ(teaser->GetAlpha(), 0);
    for (int ms : {250, 500, 750, 1000}) {
        Run(250, 10);
        EXPECT_NEAR(teaser->GetFadeInAlpha(), ms / 1000.0f, 1e-4) << ms;
    }
    Run(200);
    EXPECT_EQ(teaser->GetAlpha(), 255);
}

TEST_F(SurveyTeaser, RainOnlyOnACapableMachine)
{
    app.SetPerformanceLevel(0);
    Run(100);
    EXPECT_FALSE(teaser->GetRain()->loaded);
    ImageRecordingGraphics g;
    teaser->Draw(&g);
    app.SetPerformanceLevel(1);
    Run(20);
    EXPECT_TRUE(teaser->GetRain()->loaded);
}

// Only the teaser's own button ends the program, and at once; the slides'
// area and unknown ids leave it running (the quitting row comes last, as
// nothing takes a quit back).
TEST_F(SurveyTeaser, OnlyItsButtonEndsTheProgram)
{
    const struct {
        int id;
        bool quits;
    } cases[] = {{SurveyDialog::kSlides, false}, {0, false}, {3, false}, {SurveyDialog::kQuit, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        teaser->OnButtonPressed(c.id);
        EXPECT_EQ(app.IsQuitting(), c.quits);
    }
}
