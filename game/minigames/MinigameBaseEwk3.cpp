/*
 * Drives the help and reset tabs and the bottom light on top of the framework's minigame base.
 * Requests from the pointer, the clock and the tutorial go through SetSideButtonState, which lets
 * a tab step round one fixed cycle and sets its timer. UpdateSideButtons runs the timers down, and
 * LayoutSideButtons turns a state and its timer into a position. SideButtons, ButtonState,
 * ButtonTimer and ButtonTimeFull share one index per tab, so they must be filled together, as
 * CreateSideButtons does.
 */
#include "game/minigames/MinigameBaseEwk3.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/effects/CEffectHover.h"
#include "framework/game/minigame/minigame_screen.h"

#include <algorithm>

namespace Game {

namespace {

const QVCommon::Color kCaptionColour(102, 36, 23, 255);
const QVCommon::Rect kTabHitArea(32, 17, 245, 57);
constexpr int kCaptionX = 129;
constexpr int kCaptionY = 24;
constexpr int kCaptionWidth = 115;
constexpr int kCaptionHeight = 43;
constexpr int kAllButtonStates = 6;

struct TabKind {
    int id;
    const wchar_t *images;
    const wchar_t *caption;
    int y;
    // 0 fits the caption to the tab.
    float captionScale;
};

// The row number is the tab's index in the vectors: 0 is help, which the manager slides in by that
// number, and 1 is reset. CreateSideButtons sizes its vectors and loop for two rows, so a third
// row needs those raised too.
const TabKind kTabs[] = {
    {QVGame::MinigameBase::kHelpButton, L"IMAGE_UI_MINIGAME_HELP_BTN", L"STR_MG_INFO", MinigameBaseEwk3::kHelpTabY,
     1.0f},
    {QVGame::MinigameBase::kResetButton, L"IMAGE_UI_MINIGAME_HELP_BTN_RESET", L"STR_MG_RESET",
     MinigameBaseEwk3::kResetTabY, 0.0f},
};

} // namespace

MinigameBaseEwk3::MinigameBaseEwk3(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameBase(manager, dataFile, id)
{
    // A virtual call made in a constructor stops at this class, and the qualified name shows it:
    // an override in a derived class does not run here.
    MinigameBaseEwk3::CreateSideButtons();
}

// Defined here because the header only forward-declares the effect that HoverGlow owns, and
// unique_ptr needs the full type to delete it.
MinigameBaseEwk3::~MinigameBaseEwk3() = default;

void MinigameBaseEwk3::CreateSideButtons()
{
    // Must come first: the loop appends, so tabs kept from an earlier call would put the indexes
    // out of step.
    DeleteSideButtons();
    SideButtonHiddenPos.assign(2, QVCommon::Point());
    SideButtonShownPos.assign(2, QVCommon::Point());
    ButtonState.assign(2, 0);
    ButtonTimer.assign(2, 0);
    ButtonTimeFull.assign(2, 0);
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int visibleRight = screen.width - screen.rightMargin;
    for (size_t i = 0; i < 2; ++i) {
        const TabKind &kind = kTabs[i];
        QVCommon::UIButton *tab = MakeSideButton(kind.id, kind.images);
        // A null tab is stored too, so that the next one keeps its index; the other methods skip
        // null entries.
        SideButtons.push_back(tab);
        if (!tab)
            continue;
        tab->SetHitTestMode(0);
        tab->SetHitArea(kTabHitArea);
        tab->font = QVCommon::GetControlFont(L"FONT_BTNS");
        tab->caption = QVGame::GetLocalText(kind.caption);
        tab->captionOffsetX = kCaptionX;
        tab->captionOffsetY = kCaptionY;
        tab->captionWidth = kCaptionWidth;
        tab->captionHeight = kCaptionHeight;
        tab->captionScale = kind.captionScale;
        tab->SetColor(kCaptionColour, false, kAllButtonStates);
        tab->SetState(QVCommon::UIButton::kHidden);
        // With the visible edge at 1000 and a tab 280 wide, the tab rests at x 900 while out and
        // at 720 while in.
        SideButtonHiddenPos[i] = QVCommon::Point(visibleRight - kTabShownWhileOut, kind.y);
        SideButtonShownPos[i] = QVCommon::Point(visibleRight - tab->GetWidth(), kind.y);
        tab->SetPosition(SideButtonHiddenPos[i].x, SideButtonHiddenPos[i].y);
    }
    SideButtonSlideTime = kTabSlideMs;
    SideButtonShownTime = 0;
    SideButtonsAutoHide = true;
}

// Accepts just the steps 0 to 1, 1 to 2, 2 to 3 and 3 to 0. A repeated request is dropped before
// the timer is touched, so callers may ask on every pointer move without restarting a slide. A tab
// sliding in likewise refuses 3 until it has reached 2.
void MinigameBaseEwk3::SetSideButtonState(int index, int request, int ms)
{
    if (index < 0 || index >= static_cast<int>(SideButtons.size()) || index >= static_cast<int>(ButtonState.size()))
        return;
    const size_t i = static_cast<size_t>(index);
    QVCommon::UIButton *tab = SideButtons[i];
    if (!tab)
        return;
    const int state = ButtonState[i];
    if (state == 0 && request == 1) {
        tab->SetState(QVCommon::UIButton::kNormal);
    } else if (state == 3 && request == 0) {
        // With auto-hide on, the tab stays visible while out, so that its left part can still be
        // pointed at.
        if (!SideButtonsAutoHide)
            tab->SetState(QVCommon::UIButton::kHidden);
    } else if (!(state == 1 && request == 2) && !(state == 2 && request == 3)) {
        return;
    }
    ButtonState[i] = request;
    ButtonTimer[i] = ButtonTimeFull[i] = ms;
}

void MinigameBaseEwk3::UpdateSideButtons(int ms)
{
    const bool outOfPlay = IsWaitingForItem() || IsFinished();
    for (size_t i = 0; i < SideButtons.size() && i < ButtonState.size(); ++i) {
        if (!SideButtons[i])
            continue;
        const int index = static_cast<int>(i);
        // Clamped at 0, so a long frame still ends the slide: 30 ms left less a step of 50 gives
        // 0, and the state moves on in this same call.
        ButtonTimer[i] = std::max(0, ButtonTimer[i] - ms);
        if (ButtonTimer[i] == 0 && ButtonState[i] == 1)
            SetSideButtonState(index, 2, SideButtonShownTime);
        else if (ButtonTimer[i] == 0 && ButtonState[i] == 3)
            SetSideButtonState(index, 0, 0);
        // Asked again on each update, because a tab that is still sliding in refuses the request;
        // it takes effect once the tab is in.
        if (outOfPlay)
            SetSideButtonState(index, 3, SideButtonSlideTime);
        else if (!SideButtonsAutoHide)
            SetSideButtonState(index, 1, SideButtonSlideTime);
    }
}

void MinigameBaseEwk3::LayoutSideButtons()
{
    for (size_t i = 0; i < SideButtons.size() && i < ButtonState.size(); ++i) {
        QVCommon::UIButton *tab = SideButtons[i];
        if (!tab)
            continue;
        // The share of the state's time already passed: with 125 of 500 ms left it is 0.75. A
        // state with no duration counts as complete, which also avoids dividing by 0.
        const float f = ButtonTimeFull[i] > 0
                            ? 1.0f - static_cast<float>(ButtonTimer[i]) / static_cast<float>(ButtonTimeFull[i])
                            : 1.0f;
        const QVCommon::Point at = SlidePosition(ButtonState[i], SideButtonHiddenPos[i], SideButtonShownPos[i], f);
        tab->SetPosition(at.x, at.y);
    }
}

void MinigameBaseEwk3::RevealSideButtons(bool checkArea, int x, int y)
{
    // While HelpHighlight is set this returns before any slide-out, which is what holds the help
    // tab in.
    if (!SideButtonsAutoHide || IsWaitingForItem() || IsFinished() || HelpHighlight)
        return;
    if (checkArea) {
        for (int i = static_cast<int>(SideButtons.size()) - 1; i >= 0; --i) {
            QVCommon::UIButton *tab = SideButtons[static_cast<size_t>(i)];
            if (tab && tab->HitTest(x, y)) {
                SetSideButtonState(i, 1, SideButtonSlideTime);
                return;
            }
        }
    }
    // Reached when no tab is hit or the area is not checked; tabs that are not fully in ignore the
    // request.
    for (int i = 0; i < static_cast<int>(SideButtons.size()); ++i)
        SetSideButtonState(i, 3, SideButtonSlideTime);
}

void MinigameBaseEwk3::MouseMove(int x, int y)
{
    if (HoverGlowEnabled && HoverGlow)
        HoverGlow->active = IsOutside(x, y);
    MinigameBase::MouseMove(x, y);
}

void MinigameBaseEwk3::Update(int ms)
{
    MinigameBase::Update(ms);
    const bool finished = IsFinished();
    // While the game waits for its item neither branch runs, so tabs created hidden stay hidden
    // until play starts.
    if (!IsWaitingForItem() && !finished) {
        for (QVCommon::UIButton *tab : SideButtons)
            if (tab && tab->state == QVCommon::UIButton::kHidden)
                tab->SetState(QVCommon::UIButton::kNormal);
    } else if (finished && SideButtonState == 0) {
        for (QVCommon::UIButton *tab : SideButtons)
            if (tab && tab->state == QVCommon::UIButton::kNormal)
                tab->SetState(QVCommon::UIButton::kHidden);
    }
    if (!HoverGlowEnabled)
        return;
    // Tested here and not in the constructor, because a derived constructor such as the
    // placeholder's sets Windowed after this class's has run.
    if (Windowed) {
        HoverGlowEnabled = false;
        return;
    }
    if (!HoverGlow)
        HoverGlow = std::make_unique<QVGame::CEffectHoverStandalone>(L"IMAGE_PARTICLE_BOTTOM_LIGHT", kLightX, kLightY);
    HoverGlow->Update(ms);
}

void MinigameBaseEwk3::Draw(QVCommon::Graphics *g)
{
    MinigameBase::Draw(g);
    if (HoverGlowEnabled && HoverGlow && HoverGlow->sprite &&
        HoverGlow->level >= QVGame::CEffectHoverStandalone::kVisibleLevel)
        HoverGlow->sprite->DrawWithAlpha(g, true, Progress * HoverGlow->level);
}

} // namespace Game
