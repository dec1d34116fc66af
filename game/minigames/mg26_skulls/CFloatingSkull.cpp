/*
 * Moves, fades and draws one skull together with its fog. A skull goes from hidden through a
 * fade-in to shown, and through a fade-out back to hidden at its home place. Update steps both
 * sprites and then acts on finished actions, while OnMouseMove starts the pushes. The two share
 * the moving flag, which leaves the position to a running move action, and the away value, which
 * decides whether a finished push is followed by the trip home.
 */
#include "game/minigames/mg26_skulls/CFloatingSkull.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "game/minigames/mg26_skulls/skull_fight_tables.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kFloatingTwoPi = 6.28f;
constexpr float kFloatingSkullAngle = 0.001f;
constexpr float kFloatingFogAlpha = 0.8f;
constexpr int kFloatingZoneLeft = 110;
constexpr int kFloatingZoneTop = 100;
constexpr float kFloatingReachX = 110.0f;
constexpr float kFloatingReachY = 120.0f;

QVCommon::IFxSpriteActionBase *FadeAfterNoWait(float alpha, int ms)
{
    auto *fade = new QVCommon::FxSpriteActionSequence();
    fade->AddAction(new QVCommon::FxSpriteActionWait(0));
    fade->AddAction(new QVCommon::FxSpriteActionFadeTo(alpha, ms));
    return fade;
}

} // namespace

CFloatingSkull::CFloatingSkull(int index, QVCommon::Point point, float skullDepth, Minigame26Skulls *skullOwner)
    : owner(skullOwner), depth(skullDepth), homeDepth(skullDepth), phase(QVCommon::RandomFloat(kFloatingTwoPi))
{
    const FloatingSkullRow &row = kFloatingSkulls[static_cast<size_t>(index)];
    const std::wstring n = std::to_wstring(index + 1);
    skull.reset(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_SKULL" + n + L"_ADD", point.x, point.y, 0.0f, true));
    skull->SetAngle(kFloatingSkullAngle);
    skull->SetCenter(row.skullPivotX, row.skullPivotY);
    fog.reset(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_FOG" + n, 0, 0, 0.0f));
    fog->SetAngle(kFloatingSkullAngle);
    fog->SetCenter(row.fogPivotX, row.fogPivotY);
    baseX = static_cast<float>(point.x + row.skullPivotX);
    baseY = static_cast<float>(point.y + row.skullPivotY);
    fog->SetPositionF(baseX, baseY);
    hitBox = {QVCommon::TruncateToInt(baseX) - row.hitWidth / 2, QVCommon::TruncateToInt(baseY) - row.hitHeight / 2,
              row.hitWidth, row.hitHeight};
    homeX = baseX;
    homeY = baseY;
    // The zone is fixed about home and does not follow the skull: it reaches 110 to either side,
    // 100 up and, being 240 high, 140 down.
    zone = {QVCommon::TruncateToInt(homeX) - kFloatingZoneLeft, QVCommon::TruncateToInt(homeY) - kFloatingZoneTop,
            kZoneWidth, kZoneHeight};
}

CFloatingSkull::~CFloatingSkull() = default;

void CFloatingSkull::RecentreHitBox()
{
    float x = 0.0f, y = 0.0f;
    skull->GetPosition(&x, &y);
    hitBox.x = QVCommon::TruncateToInt(x) - hitBox.width / 2;
    hitBox.y = QVCommon::TruncateToInt(y) - hitBox.height / 2;
}

void CFloatingSkull::Update(int ms)
{
    fog->Update(ms);
    skull->Update(ms);
    // The phase grows by a fixed step per update, whatever ms is: at 0.05 a step one full bob
    // takes about 126 updates.
    if (state == kShown) {
        phase += kPhaseStep;
        if (phase > kFloatingTwoPi)
            phase -= kFloatingTwoPi;
        // Bobbing writes absolute positions, so it must pause while a move action is carrying the
        // sprites.
        if (!moving) {
            fog->SetPositionF(baseX + std::cos(2.0f * phase), baseY + std::cos(phase));
            skull->SetPositionF(baseX + 2.0f * std::cos(2.0f * phase), baseY + 2.0f * std::cos(phase));
        }
        RecentreHitBox();
    }
    if (state == kFadingIn && SpriteActionOver(*skull))
        state = kShown;
    if (state == kFadingOut && SpriteActionOver(*skull))
        ResetHome();
    if (moving && SpriteActionOver(*skull)) {
        // The cursor left during or after a push: the trip home starts only once the push is over.
        if (away == kReturnPending) {
            fog->RunAction(new QVCommon::FxSpriteActionMoveTo(homeX, homeY, kReturnMs, false));
            skull->RunAction(new QVCommon::FxSpriteActionMoveTo(homeX, homeY, kReturnMs, false));
            away = kReturning;
        } else {
            moving = false;
            // The bob carries on about the place where the move ended; with the old base the skull
            // would jump back.
            skull->GetPosition(&baseX, &baseY);
        }
    }
}

void CFloatingSkull::OnMouseMove(int x, int y)
{
    if (state != kShown)
        return;
    if (!zone.Contains(x, y)) {
        if (away == kInside) {
            // No action starts here. Setting moving makes the next Update that finds the skull's
            // action over begin the return.
            away = kReturnPending;
            moving = true;
        }
        return;
    }
    if (moving)
        return;
    away = kInside;
    float skullX = 0.0f, skullY = 0.0f;
    skull->GetPosition(&skullX, &skullY);
    const QVCommon::Vector2 d =
        QVCommon::Vector2(skullX - static_cast<float>(x), skullY - static_cast<float>(y)).Normalized();
    if (owner)
        owner->PlayToggleSound(QVCommon::TruncateToInt(skullX));
    // The push points away from the cursor and weakens with the distance already gained: at home a
    // cursor level with the skull on its left gives 15, at 55 out 15 * (1 - 55 / 110) = 7.5, and
    // at 110 nothing.
    const float dx = d.x * kPushReach * (1.0f - std::fabs(skullX - homeX) / kFloatingReachX);
    const float dy = d.y * kPushReach * (1.0f - std::fabs(skullY - homeY) / kFloatingReachY);
    fog->RunAction(new QVCommon::FxSpriteActionMoveTo(dx, dy, kPushMs, true));
    skull->RunAction(new QVCommon::FxSpriteActionMoveTo(dx, dy, kPushMs, true));
    moving = true;
}

void CFloatingSkull::Show(bool show, int ms)
{
    if (state == kFadingIn || state == kFadingOut)
        return;
    skull->RunAction(FadeAfterNoWait(show ? 1.0f : 0.0f, ms));
    fog->RunAction(FadeAfterNoWait(show ? kFloatingFogAlpha : 0.0f, ms));
    state = show ? kFadingIn : kFadingOut;
}

// Runs when a fade-out ends. The hit box is left as it was; Update recentres it once the skull is
// shown again.
void CFloatingSkull::ResetHome()
{
    baseX = homeX;
    baseY = homeY;
    depth = homeDepth;
    state = kHidden;
    fog->SetAlpha(0.0f);
    skull->SetAlpha(0.0f);
    fog->SetPositionF(homeX, homeY);
    skull->SetPositionF(homeX, homeY);
}

void CFloatingSkull::Draw(QVCommon::Graphics *g, float alpha)
{
    fog->DrawWithAlpha(g, true, alpha);
    skull->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
