// The base's side buttons: help (100) and reset (101) at the right edge,
// sliding in and out together. Without auto-hide they are in while the game
// is played and out otherwise; with it they come in when the pointer reaches
// the reveal area.
//
// Slide states: 0 out (hidden), 1 sliding in, 2 in, 3 sliding out.
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/minigame_screen.h"

#include <algorithm>

namespace QVGame {

namespace {

// Narrow layouts keep the buttons this far left of the screen's edge.
constexpr int kNarrowInset = 103;
// Also the step from one button to the next: help stands at y 0, reset at y 100.
constexpr int kResetButtonY = 100;
constexpr int kRevealWidth = 64;
constexpr int kRevealHeight = 200;

// The width of a button's normal picture; 0 without one.
int NormalWidth(const std::wstring &images)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    QVCommon::CSpriteImage *normal = sprites ? sprites->GetImageSprite(images + L"_N", true, true) : nullptr;
    return normal && normal->IsReady() ? normal->GetWidth() : 0;
}

} // namespace

// Null when the normal picture has no width. The caller stores the null all the same, so that a
// slot's number keeps matching its two positions.
QVCommon::UIButton *MinigameBase::MakeSideButton(int id, const std::wstring &images)
{
    if (NormalWidth(images) <= 0)
        return nullptr;
    auto *button = new QVCommon::UIButton(id, this);
    button->SetImages(images);
    button->SetSounds(L"global_menu_click", L"global_menu_toggle");
    return button;
}

void MinigameBase::DeleteSideButtons()
{
    for (QVCommon::UIButton *button : SideButtons)
        delete button;
    SideButtons.clear();
}

void MinigameBase::CreateSideButtons()
{
    DeleteSideButtons();
    SideButtonHiddenPos.assign(2, QVCommon::Point());
    SideButtonShownPos.assign(2, QVCommon::Point());
    // Back to out with no time running: a slide in can only start from state 0.
    SideButtonState = SideButtonTimer = SideButtonTimeFull = 0;
    const std::wstring images[2] = {L"IMAGE_UI_MINIGAME_HELP_BTN", L"IMAGE_UI_MINIGAME_HELP_BTN_RESET"};
    const int ids[2] = {kHelpButton, kResetButton};
    const MinigameScreen screen = CurrentMinigameScreen();
    const int right = screen.wide ? screen.width : screen.width - kNarrowInset;
    for (int i = 0; i < 2; ++i) {
        SideButtons.push_back(MakeSideButton(ids[i], images[i]));
        if (SideButtons.back())
            SideButtons.back()->SetHitTestMode(1);
        // In the wide layout of a 1366 screen, a picture 90 wide slides between x 1366 and 1276;
        // in the narrow one, between 1263 and 1173.
        SideButtonHiddenPos[i] = QVCommon::Point(right, i * kResetButtonY);
        SideButtonShownPos[i] = QVCommon::Point(right - NormalWidth(images[i]), i * kResetButtonY);
    }
    SideButtonRevealRect = QVCommon::Rect(right - kRevealWidth, 0, kRevealWidth, kRevealHeight);
    SideButtonSlideTime = 0;
    SideButtonShownTime = 0;
    SideButtonsAutoHide = false;
}

// Takes only the steps 0 to 1, 1 to 2, 2 to 3 and 3 to 0 and ignores other requests, the current
// state included, so callers can ask again on each update without restarting the timer. ms is how
// long the new state lasts.
void MinigameBase::SetSideButtonsState(int state, int ms)
{
    if (SideButtonState == 0 && state == 1) {
        SideButtonTimer = SideButtonTimeFull = ms;
        for (QVCommon::UIButton *button : SideButtons)
            if (button)
                button->SetState(QVCommon::UIButton::kNormal);
    } else if ((SideButtonState == 1 && state == 2) || (SideButtonState == 2 && state == 3)) {
        SideButtonTimer = SideButtonTimeFull = ms;
    } else if (SideButtonState == 3 && state == 0) {
        SideButtonTimer = SideButtonTimeFull = 0;
        if (!SideButtonsAutoHide)
            for (QVCommon::UIButton *button : SideButtons)
                if (button)
                    button->SetState(QVCommon::UIButton::kHidden);
    } else {
        return;
    }
    SideButtonState = state;
}

// An elapsed timer moves the slide on first, then the state of the game makes its request. Without
// auto-hide and with a slide time of 0, the first update starts the slide in and the second ends
// it.
void MinigameBase::UpdateSideButtons(int ms)
{
    SideButtonTimer = std::max(0, SideButtonTimer - ms);
    if (SideButtonTimer == 0) {
        if (SideButtonState == 1)
            SetSideButtonsState(2, SideButtonShownTime);
        else if (SideButtonState == 3)
            SetSideButtonsState(0, 0);
        else if (SideButtonState == 2 && SideButtonsAutoHide)
            SetSideButtonsState(3, SideButtonSlideTime);
    }
    // A request to slide out is taken only in state 2, so a slide in that has begun runs to its
    // end first.
    if (IsWaitingForItem() || IsFinished())
        SetSideButtonsState(3, SideButtonSlideTime);
    else if (!SideButtonsAutoHide)
        SetSideButtonsState(1, SideButtonSlideTime);
}

void MinigameBase::LayoutSideButtons()
{
    // The share of the slide that is done: 50 of 200 ms left give 0.75, which puts a button going
    // from 1366 to 1276 at 1298 (1298.5 truncated). Without a full time the slide counts as ended,
    // which also avoids dividing by zero.
    const float f = SideButtonTimeFull > 0
                        ? 1.0f - static_cast<float>(SideButtonTimer) / static_cast<float>(SideButtonTimeFull)
                        : 1.0f;
    for (size_t i = 0; i < SideButtons.size() && i < SideButtonHiddenPos.size() && i < SideButtonShownPos.size();
         ++i) {
        QVCommon::UIButton *button = SideButtons[i];
        if (!button)
            continue;
        const QVCommon::Point at = SlidePosition(SideButtonState, SideButtonHiddenPos[i], SideButtonShownPos[i], f);
        button->SetPosition(at.x, at.y);
    }
}

QVCommon::Point MinigameBase::SlidePosition(int slideState, const QVCommon::Point &out, const QVCommon::Point &in,
                                            float f)
{
    // a + (b - a) * f, truncated.
    const auto between = [f](int a, int b) {
        return static_cast<int>(static_cast<float>(a) * (1.0f - f) + static_cast<float>(b) * f);
    };
    switch (slideState) {
    case 1:
        return {between(out.x, in.x), between(out.y, in.y)};
    case 2:
        return in;
    case 3:
        return {between(in.x, out.x), between(in.y, out.y)};
    default:
        return out;
    }
}

// The slot stays as null, so the other button keeps its number and its positions.
void MinigameBase::RemoveSideButton(int index)
{
    if (index < 0 || index >= static_cast<int>(SideButtons.size()))
        return;
    delete SideButtons[static_cast<size_t>(index)];
    SideButtons[static_cast<size_t>(index)] = nullptr;
}

void MinigameBase::RevealSideButtons(bool checkArea, int x, int y)
{
    if (!SideButtonsAutoHide)
        return;
    const QVCommon::Rect &area = SideButtonRevealRect;
    // The far edges count as inside, and the sums are made in long long so that they cannot
    // overflow.
    const bool inside = x >= area.x && y >= area.y && static_cast<long long>(x) <= static_cast<long long>(area.x) + area.width &&
                        static_cast<long long>(y) <= static_cast<long long>(area.y) + area.height;
    if (checkArea && !inside)
        return;
    // Taken only in state 0: a pointer resting in the area does not lengthen the time the buttons
    // stay in.
    if (!IsWaitingForItem() && !IsFinished())
        SetSideButtonsState(1, SideButtonSlideTime);
}

} // namespace QVGame
