// The HUD under the pointer: what a point is on, the locked panel that
// does not slide in, the shake of the no-hint cover, the locked map's
// notice and a click on the shown goal.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/Hud.h"
#include "game/play/hud/hud_places.h"

namespace Game {

namespace {

using QVCommon::UIButton;

// The corners the HUD takes, from this far above the bottom edge.
constexpr int kCornerTop = 670;
constexpr int kCornerHeight = 168;
constexpr int kRightCornerWidth = 230;

// Edges included on every side.
bool Inside(int x, int y, int left, int top, int width, int height)
{
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

bool Inside(int x, int y, const QVCommon::Rect &area)
{
    return Inside(x, y, area.x, area.y, area.width, area.height);
}

// The padlock's swing: each turn's angle (clockwise when positive) and time.
struct Turn {
    float angle;
    int ms;
};
// Run in sequence these turns take 1340 ms, much longer than the 200 ms of the pulse.
constexpr Turn kCoverTurns[] = {{10, 80}, {-15, 300}, {10, 260}, {-7, 220}, {4, 180}, {-3, 140}, {2, 100}, {-1, 60}};
constexpr float kPulseScale = 1.02f;
constexpr int kPulseMs = 100;

// Builds a new sequence at each call, so that no two pieces share one running action.
QVCommon::IFxSpriteActionBase *Swing()
{
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    for (const Turn &turn : kCoverTurns)
        sequence->AddAction(new QVCommon::FxSpriteActionRotateTo(turn.angle, turn.angle > 0.0f, turn.ms));
    return sequence;
}

QVCommon::IFxSpriteActionBase *Pulse()
{
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    sequence->AddAction(new QVCommon::FxSpriteActionScaleTo(kPulseScale, kPulseScale, kPulseMs));
    // Ends at scale 1 so that the piece is back at its own size after the pulse.
    sequence->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kPulseMs));
    return sequence;
}

} // namespace

int Hud::IsPointOnButtons(int x, int y)
{
    if (!IsShown())
        return kOnNothing;
    // The first match wins: a button standing in a corner answers as a button, and a corner lying
    // over the panel answers as a corner.
    if (CHudBase::IsPointOnButtons(x, y) == kOnButton)
        return kOnButton;
    const HudView view = CurrentHudView();
    const int top = kCornerTop - bottomMargin;
    // Both corners follow the view. Halfway between the two views, at tx 0.5, the left one is 215
    // wide and the right one starts at 1135 less the right margin.
    if (Inside(x, y, leftMargin, top, Lerp(230, 200, view.tx), kCornerHeight) ||
        Inside(x, y, Lerp(1115, 1155, view.tx) - rightMargin, top, kRightCornerWidth, kCornerHeight))
        return kOnCorner;
    QVCommon::CFxSprite *panel = Sprite(kPanel);
    // The top kPanelTopRows rows of the picture don't count as panel, so the height is shortened
    // by as much as the top is lowered.
    if (panelState != kHidden && panel &&
        Inside(x, y, panelPos.x, panelPos.y + kPanelTopRows, panel->GetWidth(), panel->GetHeight() - kPanelTopRows))
        return kOnPanel;
    // An empty rectangle (a lock without one) stands for nothing.
    if (panelLocked && panelState == kHidden && panelRect.width > 0 && panelRect.height > 0 && Inside(x, y, panelRect))
        return kOnPanel;
    return kOnNothing;
}

int Hud::HitTestPrimaryButton(int x, int y)
{
    UIButton *menu = Button(kMenu);
    return menu && menu->HitTest(x, y) ? 1 : 0;
}

void Hud::MouseMove(int x, int y)
{
    // With the panel locked, the base is told nothing of moves inside the show area, so it cannot
    // start sliding the panel in from there.
    if (panelLocked && Inside(x, y, showArea))
        return;
    CHudBase::MouseMove(x, y);
}

void Hud::MouseDown(int x, int y, int button, int clicks)
{
    ShakeHintCover(x, y);
    CHudBase::MouseDown(x, y, button, clicks);
}

void Hud::ShakeHintCover(int x, int y)
{
    if (!IsShown() || HintsOn())
        return;
    QVCommon::CFxSprite *lock = Sprite(kCoverLock);
    QVCommon::CFxSprite *cover = Sprite(kCoverNone);
    // The lock gets the long swing, so its action alone tells whether a shake is still going on;
    // clicks during it don't restart the shake.
    if (!lock || !cover || !lock->IsActionDone())
        return;
    if (!cover->HitTestEx(x, y, QVCommon::CSpriteImage::HitAnyAlpha, true))
        return;
    for (int index : {kCoverLock, kCoverChain, kCoverPatchLock})
        if (QVCommon::CFxSprite *piece = Sprite(index))
            piece->RunAction(Swing());
    for (int index : {kCoverChain, kCoverPatchChain})
        if (QVCommon::CFxSprite *piece = Sprite(index))
            piece->RunAction(Pulse());
}

void Hud::MouseUp(int x, int y, int button, int clicks)
{
    CHudBase::MouseUp(x, y, button, clicks);
    UIButton *map = Button(kMap);
    // SetMapLocked turns a locked map into a disabled button, and that state is what marks the
    // click as one on a locked map. The notice needs a container with a message bar, otherwise the
    // click passes silently.
    if (map && map->state == UIButton::kDisabled && map->HitTest(x, y) && container && container->GetMessageBar())
        container->GetMessageBar()->ShowTextWithImage(L"MSG_MAP_LOCKED", std::wstring(), -1);
    // A click on the goal's text moves it on to erasing early. In the other phases the click has
    // no effect here.
    if (goalsAnimation->phase == cGoalsAnimation::kShown && goalsAnimation->IsInTextBox(x, y))
        goalsAnimation->Advance(cGoalsAnimation::kErasing);
}

} // namespace Game
