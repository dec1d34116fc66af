// The close-up frame's close button: where it sits, when it reacts, and the
// close request it keeps for its owner.
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;
using QVCommon::UIButton;

namespace {

// The game's frame supplies the button; this one is 116 x 38 without pictures.
class ButtonFrame : public CZoomBorderBase {
public:
    ButtonFrame(int width, int height) : CZoomBorderBase(width, height)
    {
        m_closeButton = std::make_unique<UIButton>(0, this);
        m_closeButton->width = 116;
        m_closeButton->height = 38;
    }
};

void Click(CZoomBorderBase &frame, int x, int y)
{
    frame.MouseDown(x, y, 0, 1);
    frame.MouseUp(x, y, 0, 1);
}

} // namespace

class ZoomBorder : public FrontEndFixture {
protected:
    ZoomBorder() { SetUpFrontEnd("", "", "", ""); }
};

TEST_F(ZoomBorder, TheCloseButtonSitsAtTheBottomCentreAndReactsOnlyAtFullSize)
{
    ButtonFrame frame(400, 300);
    EXPECT_EQ(frame.GetButtonX(), 142);
    EXPECT_EQ(frame.GetButtonY(), 281);
    struct Row {
        float scaleX, scaleY;
        bool reacts;
    };
    const Row rows[] = {{0.5f, 1.0f, false}, {1.0f, 0.99f, false}, {0.995f, 0.995f, true}, {1.0f, 1.0f, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.scaleX * 1000 + row.scaleY);
        frame.SetTransform(100.0f, 50.0f, row.scaleX, row.scaleY);
        frame.Draw(nullptr, 1.0f);
        if (row.reacts) {
            EXPECT_EQ(frame.GetCloseButton()->x, 242);
            EXPECT_EQ(frame.GetCloseButton()->y, 331);
        }
        Click(frame, 250, 340);
        EXPECT_EQ(frame.WasClosePressed(), row.reacts);
        EXPECT_FALSE(frame.WasClosePressed()) << "answered once";
    }
    // A click beside the button closes nothing.
    Click(frame, 100, 50);
    EXPECT_FALSE(frame.WasClosePressed());
    EXPECT_TRUE(frame.IsPointOnClose(242, 331));
    EXPECT_FALSE(frame.IsPointOnClose(241, 331));
}

TEST_F(ZoomBorder, ModeTwoHidesTheButtonAndOnlyChangesCount)
{
    ButtonFrame frame(400, 300);
    frame.SetTransform(0.0f, 0.0f, 1.0f, 1.0f);
    frame.SetMode(2);
    EXPECT_EQ(frame.GetCloseButton()->state, UIButton::kHidden);
    Click(frame, 150, 290);
    EXPECT_FALSE(frame.WasClosePressed());
    frame.SetMode(2);
    EXPECT_EQ(frame.GetMode(), 2);
    frame.SetMode(1);
    EXPECT_EQ(frame.GetCloseButton()->state, UIButton::kNormal);
    // A disabled button stays disabled through a change of mode.
    frame.GetCloseButton()->SetState(UIButton::kDisabled);
    frame.SetMode(0);
    EXPECT_EQ(frame.GetCloseButton()->state, UIButton::kDisabled);
    Click(frame, 150, 290);
    EXPECT_FALSE(frame.WasClosePressed());

    // The base frame has no button: nothing is on it and clicks do nothing.
    CZoomBorderBase bare(400, 300);
    bare.SetTransform(0.0f, 0.0f, 1.0f, 1.0f);
    bare.SetMode(2);
    Click(bare, 150, 290);
    EXPECT_FALSE(bare.IsPointOnClose(150, 290));
    EXPECT_FALSE(bare.WasClosePressed());
}
