// The pointer over a minigame: the game's buttons and the game get game
// coordinates, the side buttons, the reveal area and the frame screen
// coordinates. Whatever the game did with a release, everything the player
// carries goes back, and a left release outside the game that the game did
// not take closes the minigame.
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

namespace {

constexpr int kLeftButton = 0;
// The walk-away arrow of a full-screen minigame points down, to the band that leaves it.
constexpr int kArrowDown = 180;

// A press on a button that can take one.
void PressIfHit(QVCommon::UIButton *button, int x, int y)
{
    if (!button || button->state == QVCommon::UIButton::kHeld || button->state == QVCommon::UIButton::kDisabled ||
        button->state == QVCommon::UIButton::kHidden)
        return;
    if (button->HitTest(x, y))
        button->SetState(QVCommon::UIButton::kPressed);
}

// The first button whose release clicks.
bool ReleaseOnButtons(const std::vector<QVCommon::UIButton *> &buttons, int x, int y)
{
    for (QVCommon::UIButton *button : buttons)
        if (button && button->MouseUp(x, y))
            return true;
    return false;
}

} // namespace

void MinigameBase::SetCursorOver(int x, int y)
{
    CursorImplBase *cursor = GetGameCursor();
    if (!cursor)
        return;
    if (IsOutside(x, y)) {
        cursor->SetCursorKind(Windowed ? CursorImplBase::kPointer : CursorImplBase::kGoAway);
        if (!Windowed)
            cursor->SetAngle(kArrowDown);
    } else {
        cursor->SetCursorKind(IsWaitingForItem() || IsFinished() ? CursorImplBase::kGears : CursorImplBase::kPointer);
    }
}

void MinigameBase::MouseMove(int x, int y)
{
    int gx = x, gy = y;
    ToGame(gx, gy);
    for (QVCommon::UIButton *button : GameButtons)
        if (button)
            button->MouseMove(gx, gy);
    for (QVCommon::UIButton *button : SideButtons)
        if (button)
            button->MouseMove(x, y);
    RevealSideButtons(true, x, y);
    if (WindowFrame)
        WindowFrame->MouseMove(x, y);
    if (IsOpen() && GameMouseMove(gx, gy) != 0)
        return;
    SetCursorOver(gx, gy);
}

void MinigameBase::MouseDown(int x, int y, int button, int clicks)
{
    int gx = x, gy = y;
    ToGame(gx, gy);
    for (QVCommon::UIButton *gameButton : GameButtons)
        PressIfHit(gameButton, gx, gy);
    for (QVCommon::UIButton *sideButton : SideButtons)
        PressIfHit(sideButton, x, y);
    RevealSideButtons(true, x, y);
    if (WindowFrame)
        WindowFrame->MouseDown(x, y, button, clicks);
    if (IsOpen())
        GameMouseDown(gx, gy, button, clicks);
}

void MinigameBase::MouseUp(int x, int y, int button, int clicks)
{
    int gx = x, gy = y;
    ToGame(gx, gy);
    if (ReleaseOnButtons(GameButtons, gx, gy) || ReleaseOnButtons(SideButtons, x, y))
        return;
    RevealSideButtons(true, x, y);
    if (WindowFrame)
        WindowFrame->MouseUp(x, y, button, clicks);
    const int handled = IsOpen() ? GameMouseUp(gx, gy, button, clicks) : 0;
    if (CGameContainer *container = GetContainer())
        container->ClearCursor(true);
    if (handled == 0 && button == kLeftButton && IsOutside(gx, gy))
        Close();
}

void MinigameBase::MouseDrag(int x, int y)
{
    ToGame(x, y);
    if (IsOpen())
        GameMouseDrag(x, y);
}

int MinigameBase::GameMouseMove(int, int)
{
    return 0;
}

int MinigameBase::GameMouseDown(int, int, int, int)
{
    return 0;
}

int MinigameBase::GameMouseUp(int, int, int, int)
{
    return 0;
}

int MinigameBase::GameMouseDrag(int, int)
{
    return 0;
}

} // namespace QVGame
