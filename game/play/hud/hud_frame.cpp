// The HUD's work of every frame: its fade, the hint or skip button that
// recharges, the button the mode offers, and its drawing under and over
// the panel's contents.
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/Hud.h"
#include "game/play/hud/HudGoals.h"
#include "game/play/hud/hud_places.h"

#include <algorithm>
#include <climits>

namespace Game {

namespace {

using QVCommon::UIButton;

// The recharge sound comes from the right edge of the screen.
constexpr int kChargeSoundX = 1366;
constexpr int kPadlockX = 1;
constexpr int kPadlockY = 30;
constexpr int kPatchY = 58;
constexpr int kArrowY = -1;
constexpr int kLabelY = 30;

void DrawSprite(QVCommon::CFxSprite *sprite, QVCommon::Graphics *g, float alpha)
{
    if (sprite)
        sprite->DrawWithAlpha(g, true, alpha);
}

void DrawButton(UIButton *button, QVCommon::Graphics *g, float alpha)
{
    if (button)
        button->Draw(g, alpha);
}

} // namespace

bool Hud::IsSkippableMinigame()
{
    const QVGame::MinigameManagerBase *minigames = container ? container->GetMinigameManager() : nullptr;
    return minigames && minigames->HasActiveMinigame() && minigames->CanSkipActive();
}

// Mode 1 offers skip in every case, mode 3 only during a minigame that can be skipped. The answer
// for mode 3 can therefore change from frame to frame without a call to SetMode.
bool Hud::OffersSkip(int hudMode)
{
    return hudMode == 1 || (hudMode == 3 && IsSkippableMinigame());
}

void Hud::Update(int ms)
{
    CHudBase::Update(ms);
    goalsAnimation->Update(ms);

    float alpha = appear ? 1.0f : 0.0f;
    // appearTime is the part of the fade still to run. With 300 of 400 ms left, an appearing HUD
    // has alpha 0.25 and opacity 63, a disappearing one 0.75 and 191. The test on appearFullTime
    // prevents a division by zero.
    if (appearTime >= 1 && appearFullTime > 0) {
        const float gone = std::min(1.0f, static_cast<float>(appearTime) / static_cast<float>(appearFullTime));
        alpha = appear ? 1.0f - gone : gone;
    }
    opacityF = alpha;
    opacity = static_cast<int>(alpha * 255.0f);

    if (HintsOn())
        TreatRechargingButton();
    // The padlocks are placed anew each frame because they ride on the panel, whose position
    // changes as it slides. Other modes don't show them.
    if (mode == 0 || mode == 1) {
        for (int id : {kPadlockOpen, kPadlockClosed})
            if (UIButton *padlock = Button(id))
                padlock->SetPosition(panelPos.x + kPadlockX, panelPos.y + kPadlockY);
    }
    // The limit is tested before adding, since signed overflow is undefined: at INT_MAX - 10, a
    // step of 16 gives INT_MAX. A negative step counts as zero.
    goals->time = goals->time > INT_MAX - std::max(ms, 0) ? INT_MAX : goals->time + std::max(ms, 0);
    // Asked again each frame until the goals report themselves announced.
    if (!goals->announced)
        goals->Announce();
}

void Hud::TreatRechargingButton()
{
    if (mode < 0 || mode > 3)
        return;
    const bool skip = OffersSkip(mode);
    // In mode 3 the offer can switch between hint and skip while the mode stays the same, so the
    // button not offered is hidden here too. In the other modes OfferButton has settled it.
    if (mode == 3)
        if (UIButton *other = Button(skip ? kHint : kSkip))
            other->SetState(UIButton::kHidden);
    UIButton *button = Button(skip ? kSkip : kHint);
    if (!button)
        return;
    const float remaining = skip ? skipCharge : hintCharge;
    // The charge counts down to 0. While some is left the button is held, but a hidden button is
    // not brought back by it.
    if (remaining > 0.0f) {
        if (button->state != UIButton::kHidden)
            button->SetState(UIButton::kHeld);
    } else if (button->state == UIButton::kHeld) {
        // Leaving kHeld also makes the sound play once, because the next frame no longer finds the
        // button held. The button is released even when the HUD is faded out; only the sound
        // depends on being shown.
        button->SetState(UIButton::kNormal);
        if (IsShown() && QVCommon::g_soundController)
            QVCommon::g_soundController->PlaySound(L"global_hint_charge", kChargeSoundX);
    }
}

void Hud::SetMode(int newMode)
{
    const int hintsParam = container ? container->GetGameModeParam(kCommonHintAvailable) : 1;
    UIButton *hint = Button(kHint);
    UIButton *skip = Button(kSkip);
    const auto bothRecharging = [hint, skip] {
        for (UIButton *button : {hint, skip})
            if (button)
                button->SetState(UIButton::kHeld);
    };
    // Runs before the early return, so a changed parameter takes effect even when the mode stays
    // the same. Either test holds both buttons, and OfferButton then frees the allowed one: with
    // the parameter at 2 in mode 1, both are held here and skip becomes normal again, since skip
    // needs only a value above 0.
    if (hintsParam != 1 && hint && hint->state != UIButton::kHeld)
        bothRecharging();
    if (hintsParam <= 0 && skip && skip->state != UIButton::kHeld)
        bothRecharging();

    const int modeId = container ? container->GetGameModeParam(kGameModeId) : gameMode;
    // Mode 3 is never cut short, because its offer depends on the minigame running at the moment
    // and not on the mode number alone.
    if (newMode == mode && newMode != 3 && modeId == gameMode)
        return;
    CHudBase::SetMode(newMode);
    OfferButton(mode);
    ShowPadlocks();
}

void Hud::OfferButton(int hudMode)
{
    const bool skip = OffersSkip(hudMode);
    UIButton *offered = Button(skip ? kSkip : kHint);
    if (UIButton *other = Button(skip ? kHint : kSkip))
        other->SetState(UIButton::kHidden);
    if (!offered)
        return;
    const int hintsParam = container ? container->GetGameModeParam(kCommonHintAvailable) : 1;
    // The hint needs the parameter to be exactly 1, skip any positive value: 0 turns both off, 2
    // only the hint. These limits must agree with those in SetMode.
    const bool off = skip ? hintsParam <= 0 : hintsParam != 1;
    if (off)
        offered->SetState(UIButton::kHeld);
    else if (offered->state == UIButton::kHidden || offered->state == UIButton::kHeld)
        offered->SetState(UIButton::kNormal);
}

void Hud::ShowPadlocks()
{
    UIButton *open = Button(kPadlockOpen);
    UIButton *closed = Button(kPadlockClosed);
    if (!open || !closed)
        return;
    // In modes 0 and 1 one padlock shows at a time, the closed one while the panel is pinned and
    // the open one otherwise. A mode outside 0 to 3 leaves both as they are.
    if (mode == 2 || mode == 3) {
        open->SetState(UIButton::kHidden);
        closed->SetState(UIButton::kHidden);
    } else if (mode == 0 || mode == 1) {
        open->SetState(pinned ? UIButton::kHidden : UIButton::kNormal);
        closed->SetState(pinned ? UIButton::kNormal : UIButton::kHidden);
    }
}

void Hud::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    // A locked panel is drawn only until it has slid away. It is drawn first so that the backs and
    // buttons lie over it.
    if (!panelLocked || panelState != kHidden) {
        if (QVCommon::CFxSprite *panel = Sprite(kPanel)) {
            panel->SetPositionPt(panelPos);
            panel->DrawWithAlpha(g, true, opacityF);
        }
    }
    DrawSprite(Sprite(kBackHint), g, opacityF);
    DrawSprite(Sprite(kBackMenu), g, opacityF);
    DrawButton(Button(kMap), g, opacityF);
    DrawHintArea(g);
}

void Hud::DrawHintArea(QVCommon::Graphics *g)
{
    const bool skip = OffersSkip(mode);
    DrawButton(Button(skip ? kSkip : kHint), g, opacityF);
    if (!HintsOn()) {
        // The list order is the drawing order, so the cover itself lies under its lock, chain and
        // patches.
        for (int index : {kCoverNone, kCoverLock, kCoverChain, kCoverPatchLock, kCoverPatchChain})
            DrawSprite(Sprite(index), g, opacityF);
        return;
    }
    const float remaining = skip ? skipCharge : hintCharge;
    QVCommon::CFxSprite *fill = Sprite(skip ? kSkipFill : kHintFill);
    // The clip opens from the left as the charge runs down: with 0.25 remaining, a fill 80 wide
    // shows its first 60 columns. At 1 there is nothing to show yet, and at 0 the fill is left out
    // so that the ready button is seen alone.
    if (fill && remaining < 1.0f) {
        float x = 0.0f, y = 0.0f;
        fill->GetPosition(&x, &y);
        const int width = static_cast<int>((1.0f - remaining) * static_cast<float>(fill->GetWidth()));
        g->SetClipRect(static_cast<int>(x), static_cast<int>(y), width, fill->GetHeight(), true);
        if (remaining > 0.0f)
            fill->DrawWithAlpha(g, true, opacityF);
        // Must come before the frame is drawn, or the frame would be cut to the charged width.
        g->ClearClipRect();
    }
    DrawSprite(Sprite(kHintFrame), g, opacityF);
}

void Hud::DrawOverPanel(QVCommon::Graphics *g)
{
    if (!g)
        return;
    const HudView view = CurrentHudView();
    const float scale = PanelScale();
    const int px = panelPos.x;
    const int py = panelPos.y;
    const float tx = view.tx;
    // The patches and arrows are placed here, before DrawScrollSides draws them. At scale 1 the
    // left patch stands 64 right of the panel's x in the whole view and 52 in the narrow one; the
    // arrow offsets blend in the same way, from 9 to -2 and from 9 to -4.
    if (QVCommon::CFxSprite *patch = Sprite(kPatchLeft))
        patch->SetPosition(static_cast<int>(static_cast<float>(Lerp(64, 52, tx)) * scale + static_cast<float>(px)),
                           py + kPatchY);
    if (QVCommon::CFxSprite *arrow = Sprite(kArrowLeft))
        arrow->SetPosition(static_cast<int>(9.0f * (1.0f - tx) - 2.0f * tx) + px, py + kArrowY);
    if (QVCommon::CFxSprite *arrow = Sprite(kArrowRight))
        arrow->SetPosition(static_cast<int>(9.0f * (1.0f - tx) - 4.0f * tx) + px, py + kArrowY);
    if (QVCommon::CFxSprite *patch = Sprite(kPatchRight))
        patch->SetPosition(static_cast<int>(static_cast<float>(Lerp(innerPanelWidth + 10, innerPanelWidth - 5, tx)) *
                                                scale +
                                            static_cast<float>(px)),
                           py + kPatchY);

    const bool panelThere = !panelLocked || panelState != kHidden;
    if (panelThere && mode != 2)
        DrawScrollSides(g);
    DrawButton(Button(kMenu), g, opacityF);
    DrawButton(Button(kOwl), g, opacityF);
    DrawButton(Button(kGoals), g, opacityF);
    if (UIButton *guide = Button(kGuide))
        guide->Draw(g, opacityF);
    else
        DrawSprite(Sprite(kGuideCap), g, opacityF);
    if (panelThere) {
        const size_t index = mode == 0 || mode == 1 ? kLabelInventory : kLabelClues;
        // The label is centred on the panel: with the centre at 683 and a width of 101 it starts
        // at 633. A label that was not created is skipped.
        if (index < labels.size() && labels[index])
            labels[index]->Draw(g, panelCentreX - labels[index]->GetWidth() / 2, py + kLabelY, opacityF, true);
    }
    if ((mode == 0 || mode == 1) && !panelLocked) {
        DrawButton(Button(kPadlockOpen), g, opacityF);
        DrawButton(Button(kPadlockClosed), g, opacityF);
    }
}

void Hud::DrawUnderDialogs(QVCommon::Graphics *g)
{
    goalsAnimation->Draw(g);
}

void Hud::DrawScrollSides(QVCommon::Graphics *g)
{
    bool canLeft = false, canRight = false;
    if (container)
        container->GetPanelScrollState(canLeft, canRight);
    for (const auto &[can, patchIndex, arrowIndex] :
         {std::tuple{canLeft, kPatchLeft, kArrowLeft}, std::tuple{canRight, kPatchRight, kArrowRight}}) {
        QVCommon::CFxSprite *patch = Sprite(patchIndex);
        // An arrow is never drawn without its patch.
        if (!patch)
            continue;
        if (!can) {
            // The fade is stopped before the alpha is cleared, as a running one would raise it
            // again. Alpha 0 is also what lets the next fade start.
            patch->StopAction();
            patch->SetAlpha(0.0f);
            continue;
        }
        // Alpha can still be 0 just after a fade has begun, so the second test keeps a new fade
        // from being started over it.
        if (patch->GetAlpha() == 0.0f && patch->IsActionDone())
            patch->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kPatchFadeMs));
        patch->DrawWithAlpha(g, true, opacityF);
        DrawSprite(Sprite(arrowIndex), g, opacityF);
    }
}

} // namespace Game
