// The touch platform's HUD: who makes it, its return button and the walk
// and zoom-out buttons' rules.
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "game/play/hud/HudIos.h"
#include "game/tests/HudFixture.h"

#include <gtest/gtest.h>

using Game::HudIos;
using QVCommon::UIButton;

namespace {

// The platform code for the test's life.
class PlatformCodeScope {
public:
    // The old code is read in the initialiser list, before the body overwrites it, so the
    // destructor can put it back even when a test ends early on a failed assertion.
    explicit PlatformCodeScope(int code) : m_previous(QVCommon::GetPlatformCode()) { QVCommon::SetPlatformCode(code); }
    ~PlatformCodeScope() { QVCommon::SetPlatformCode(m_previous); }

private:
    int m_previous;
};

} // namespace

// Holds the touch platform's code in place while a test runs, so that the HUD made by Start is a
// HudIos. The container still owns that HUD; touch is only a second pointer to it, good until the
// next Stop or Start.
class TouchHud : public HudFixture {
protected:
    void StartTouch()
    {
        Start();
        touch = dynamic_cast<HudIos *>(hud);
        ASSERT_NE(touch, nullptr);
    }
    // The manager takes ownership, so the result is a borrowed pointer read back from it. The
    // windowed flag is set before the minigame becomes active.
    QVGame::MinigameBase *StartMinigame(bool windowed)
    {
        auto minigame = std::make_unique<QVGame::MinigameBase>(L"MG_TEST");
        minigame->windowed = windowed;
        container->GetMinigameManager()->SetActive(std::move(minigame));
        return container->GetMinigameManager()->GetActive();
    }
    // Reads the counter that kHudRoom declares on mask_return, starting at 0 and raised by 1 for
    // each click.
    int ReturnClicks() { return container->FindVariable(L"S_ROOM.mask_return.clicks")->intValue; }

    // Built with the fixture, hence before the test body calls Start.
    PlatformCodeScope platform{QVCommon::kPlatformIOS};
    HudIos *touch = nullptr;
};

TEST_F(TouchHud, OnlyTheTouchPlatformsCodeGetsIt)
{
    // Each pass sets the code directly and starts a new game, as the HUD's type is settled when
    // the HUD is made. The platform member still restores the code from before the test.
    for (int code : {QVCommon::kPlatformDesktop, QVCommon::kPlatformDesktop2, QVCommon::kPlatformAndroid,
                     QVCommon::kPlatformIOS}) {
        SCOPED_TRACE(code);
        QVCommon::SetPlatformCode(code);
        Start();
        EXPECT_EQ(dynamic_cast<HudIos *>(hud) != nullptr, code == QVCommon::kPlatformIOS);
    }
}

TEST_F(TouchHud, ThePanelStaysPinnedWithoutPadlocks)
{
    StartTouch();
    EXPECT_TRUE(touch->pinned);
    EXPECT_EQ(touch->forceVisibleTime, 1000);
    touch->SetMode(0);
    EXPECT_EQ(Button(HudIos::kPadlockOpen).state, UIButton::kHidden);
    EXPECT_EQ(Button(HudIos::kPadlockClosed).state, UIButton::kHidden);
    EXPECT_EQ(Button(HudIos::kReturn).x, 437);
    EXPECT_EQ(Button(HudIos::kReturn).y, 651);
    // The walk picture is 70 wide, so x = 1296 puts its right edge on the scene's edge at 1366.
    EXPECT_EQ(Button(HudIos::kWalk).x, 1366 - 70);
}

TEST_F(TouchHud, ReturnClosesTheMinigameElseClicksTheScenesReturnMask)
{
    StartTouch();
    ASSERT_NE(container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr), nullptr);
    QVGame::MinigameBase *minigame = StartMinigame(false);
    touch->OnButtonPressed(HudIos::kReturn);
    EXPECT_TRUE(minigame->disposed);
    EXPECT_EQ(ReturnClicks(), 0);

    // With the minigame disposed, the same action now reaches the mask. The count of 1 after five
    // updates also shows that one return gives one click.
    touch->OnReturn();
    for (int i = 0; i < 5; ++i)
        container->Update(10);
    EXPECT_EQ(ReturnClicks(), 1);
}

TEST_F(TouchHud, WalkAndZoomOutFollowTheSceneTheMinigameAndTheZoom)
{
    StartTouch();
    ASSERT_NE(container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr), nullptr);
    touch->UpdateTouchButtons();
    // A main scene without a task, with a return mask, not zoomed.
    EXPECT_EQ(Button(HudIos::kWalk).state, UIButton::kNormal);
    EXPECT_EQ(Button(HudIos::kReturn).state, UIButton::kNormal);
    EXPECT_EQ(Button(HudIos::kZoomOut).state, UIButton::kHidden);

    // A windowed minigame hides both buttons; taking it away brings the return button back on the
    // next update.
    StartMinigame(true);
    touch->UpdateTouchButtons();
    EXPECT_EQ(Button(HudIos::kWalk).state, UIButton::kHidden);
    EXPECT_EQ(Button(HudIos::kReturn).state, UIButton::kHidden);
    container->GetMinigameManager()->SetActive(nullptr);
    touch->UpdateTouchButtons();
    EXPECT_EQ(Button(HudIos::kReturn).state, UIButton::kNormal);

    QVCommon::CTransformManager &transforms = app->Transforms();
    transforms.SetView(QVCommon::CTransformManager::kKeep, QVCommon::CTransformManager::kKeep, 1.5f);
    // An empty name cannot equal S_ROOM, the scene on show, when the next update runs.
    touch->topSceneName.clear();
    touch->UpdateTouchButtons();
    EXPECT_EQ(Button(HudIos::kZoomOut).state, UIButton::kNormal);
    EXPECT_EQ(Button(HudIos::kWalk).state, UIButton::kHidden);
    // Once the player zoomed out, the button stays away until the view is back near 1.
    touch->OnButtonPressed(HudIos::kZoomOut);
    EXPECT_TRUE(touch->zoomReset);
    touch->UpdateTouchButtons();
    EXPECT_EQ(Button(HudIos::kZoomOut).state, UIButton::kHidden);
    // 1.05 is not exactly 1, so this checks that the flag clears within a tolerance.
    transforms.SetView(QVCommon::CTransformManager::kKeep, QVCommon::CTransformManager::kKeep, 1.05f);
    touch->UpdateTouchButtons();
    EXPECT_FALSE(touch->zoomReset);
}
