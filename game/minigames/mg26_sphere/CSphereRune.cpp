/*
 * Moves and lights a single rune. Motion and fades run as actions on the sprite and its child
 * layers, while state and timer count separately what the rune is doing; the two are not linked,
 * so their lengths have to match. An idle rune turns busy for a slot change or a wrong click and
 * then idle again, or it flies to its target and ends as placed, a state no method here leaves.
 * Update advances both sides and plays the flight's sounds.
 */
#include "game/minigames/mg26_sphere/CSphereRune.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"

#include <algorithm>

namespace Game {

namespace {

const wchar_t *const kRuneBlueImage = L"IMAGE_26_RITUAL_ROOM_MG_RUNE_BLUE_ADD";
const wchar_t *const kRuneRedImage = L"IMAGE_26_RITUAL_ROOM_MG_RUNE_RED_ADD";
constexpr float kRuneHiddenScale = 0.0001f;
constexpr int kRuneGlowLoops = 999999;
constexpr int kRuneGlowInMs = 2000;
constexpr int kRuneGlowHoldMs = 2000;
constexpr int kRuneGlowOutMs = 2000;
constexpr float kRuneGlowLow = 0.5f;
constexpr int kRuneDriftKeyMs = 2000;
constexpr int kRuneDriftMs = 12000;
constexpr int kRuneDriftLoops = 9999;
constexpr int kRuneSlotMoveMs = 500;
constexpr int kRuneWrongStepMs = 333;
// Three steps of 333 ms make 999, so the flash is over before the busy state, during which alone
// the red layer is drawn, ends.
constexpr int kRuneWrongBusyMs = 1000;

// An additive light whose pivot, its own centre, stands at (x, y).
QVCommon::CFxSprite *MakeCentredRuneLight(const std::wstring &image, int x, int y)
{
    QVCommon::CFxSprite *light = MakeMinigameSprite(image, x, y, 1.0f, true);
    light->SetCenter(light->GetWidth() / 2, light->GetHeight() / 2);
    return light;
}

// Gives 0 to range - 1. The guard avoids a modulo by zero, as for a quarter of a width below 4.
int RandomWithin(int range)
{
    return range > 0 ? QVCommon::Random() % range : 0;
}

} // namespace

CSphereRune::CSphereRune(CRuneLevel *owner, const std::wstring &image, int x, int y, Offset highlightAt, Offset glowAt)
    : level(owner)
{
    sprite = new QVCommon::CFxSprite(image, false);
    m_width = sprite->GetWidth();
    m_height = sprite->GetHeight();
    // The layout gives top left corners but the sprite is placed by its centre: x = 100 with a
    // width of 61 puts it at 130. Offsets of its direct children lose the same half size.
    const int halfW = m_width / 2, halfH = m_height / 2;
    sprite->SetCenter(halfW, halfH);

    glow = MakeMinigameSprite(image + L"_N_ADD", glowAt.x - halfW, glowAt.y - halfH, 1.0f, true);
    auto *pulse = new QVCommon::FxSpriteActionLoop(kRuneGlowLoops);
    pulse->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kRuneGlowInMs));
    pulse->AddAction(new QVCommon::FxSpriteActionWait(kRuneGlowHoldMs));
    pulse->AddAction(new QVCommon::FxSpriteActionFadeTo(kRuneGlowLow, kRuneGlowOutMs));
    glow->RunAction(pulse);
    sprite->AddChild(glow);

    blue = MakeCentredRuneLight(kRuneBlueImage, 0, 0);
    blue->SetAlpha(0.0f);
    sprite->AddChild(blue);
    highlight = MakeMinigameSprite(image + L"_ADD", highlightAt.x - halfW, highlightAt.y - halfH, 1.0f, true);
    sprite->AddChild(highlight);
    redLayer = MakeMinigameSprite(image + L"_RED", -halfW, -halfH, 1.0f);
    // The red layer starts at the rune's top left corner, so its own children use offsets from
    // that corner, without the half size taken off.
    redLayer->AddChild(MakeCentredRuneLight(kRuneRedImage, halfW, halfH));
    redLayer->AddChild(MakeMinigameSprite(L"RED_" + image + L"_ADD", highlightAt.x, highlightAt.y, 1.0f, true));
    sprite->AddChild(redLayer);

    sprite->SetPosition(x + halfW, y + halfH);
    sprite->SetScale(kRuneHiddenScale, kRuneHiddenScale);
    redLayer->SetAlpha(0.0f);
    // Until SetTarget is called, the target is the rune's own starting place. Slots and targets
    // are both centre points.
    targetX = slotX = x + halfW;
    targetY = slotY = y + halfH;
}

CSphereRune::~CSphereRune()
{
    // The layers are children of this sprite and are not deleted separately here.
    delete sprite;
}

void CSphereRune::SetTarget(int x, int y, float angle, float scaleX, float scaleY)
{
    targetX = x;
    targetY = y;
    targetAngle = angle;
    targetScaleX = scaleX;
    targetScaleY = scaleY;
}

int CSphereRune::ScreenX() const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

QVCommon::IFxSpriteActionBase *CSphereRune::Drift(int x, int y) const
{
    auto *trajectory = new QVCommon::FxSpriteActionMoveByTrajectory(false);
    for (int time = 0; time <= kRuneDriftMs; time += kRuneDriftKeyMs) {
        // Seven keys, 2000 ms apart. The first and last stand exactly on the rest point, so the
        // path repeats without a jump and joins smoothly to a move that ends there. Those between
        // stray right and down by less than a quarter of the size: 0 to 19 for a width of 80.
        const bool end = time == 0 || time == kRuneDriftMs;
        trajectory->AddKey(QVCommon::FxSpriteActionMoveByTrajectory::CurveX, time,
                           static_cast<float>(end ? x : x + RandomWithin(m_width / 4)));
        trajectory->AddKey(QVCommon::FxSpriteActionMoveByTrajectory::CurveY, time,
                           static_cast<float>(end ? y : y + RandomWithin(m_height / 4)));
    }
    trajectory->BuildCurves();
    auto *loop = new QVCommon::FxSpriteActionLoop(kRuneDriftLoops);
    loop->AddAction(trajectory);
    return loop;
}

void CSphereRune::Appear(int ms)
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    auto *appear = new QVCommon::FxSpriteActionSequence();
    if (ms < 1)
        sprite->SetScale(1.0f, 1.0f);
    else
        appear->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, ms));
    // The drift follows the growing in the sequence; with no time given it is the only action and
    // starts at once.
    appear->AddAction(Drift(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)));
    sprite->RunAction(appear);
}

void CSphereRune::Vanish(int ms)
{
    if (ms <= 0)
        sprite->SetScale(kRuneHiddenScale, kRuneHiddenScale);
    else
        sprite->RunAction(new QVCommon::FxSpriteActionScaleTo(kRuneHiddenScale, kRuneHiddenScale, ms));
}

void CSphereRune::MoveToSlot(int x, int y)
{
    auto *move = new QVCommon::FxSpriteActionSequence();
    move->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(x), static_cast<float>(y), kRuneSlotMoveMs,
                                                       false));
    // Without a new drift around the new slot, the rune would have no motion centred there once
    // the move ends.
    move->AddAction(Drift(x, y));
    sprite->RunAction(move);
    // The busy time equals the length of the move, so the rune cannot be clicked or traded again
    // until it arrives.
    if (state == kIdle) {
        state = kBusy;
        timer = timeFull = kRuneSlotMoveMs;
    }
    slotX = x;
    slotY = y;
}

// With 1500 ms the rune waits 375, then scales, moves and turns together for 750, and fades out
// for 375, which adds up to the timer set below. The blue light comes up over the first 750 ms.
void CSphereRune::FlyToTarget(int ms)
{
    hovered = false;
    QVGame::PlaySceneSound(L"s_26_mg_right", ScreenX());
    auto *landing = new QVCommon::FxSpriteActionParallel();
    landing->AddAction(new QVCommon::FxSpriteActionScaleTo(targetScaleX, targetScaleY, ms / 2));
    landing->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(targetX), static_cast<float>(targetY),
                                                          ms / 2, false));
    landing->AddAction(new QVCommon::FxSpriteActionRotateTo(targetAngle, targetAngle > 0.0f, ms / 2));
    auto *flight = new QVCommon::FxSpriteActionSequence();
    flight->AddAction(new QVCommon::FxSpriteActionWait(ms / 4));
    flight->AddAction(landing);
    flight->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, ms / 4));
    sprite->RunAction(flight);
    blue->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, ms / 2));
    // A rune already flying or placed keeps its state and timer.
    if (state == kIdle || state == kBusy) {
        startSoundPending = true;
        timer = timeFull = ms;
        state = kFlying;
    }
}

void CSphereRune::OnWrong()
{
    hovered = false;
    QVGame::PlaySceneSound(L"s_26_mg_wrong", ScreenX());
    auto *flash = new QVCommon::FxSpriteActionSequence();
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kRuneWrongStepMs));
    flash->AddAction(new QVCommon::FxSpriteActionWait(kRuneWrongStepMs));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kRuneWrongStepMs));
    redLayer->RunAction(flash);
    // Only an idle rune turns busy, so a flight's countdown is not cut short.
    if (state == kIdle) {
        state = kBusy;
        timer = timeFull = kRuneWrongBusyMs;
    }
}

void CSphereRune::Update(int ms)
{
    sprite->Update(ms);
    if (timer > 0)
        timer = std::max(0, timer - ms);
    // This also runs on idle frames, where it changes nothing. A flight ends here as kPlaced,
    // which the level looks for when it checks for completion.
    if (timer == 0) {
        if (state == kBusy) {
            state = kIdle;
        } else if (state == kFlying) {
            state = kPlaced;
            QVGame::PlaySceneSound(L"s_26_mg_rune_stop", ScreenX());
        }
        timer = timeFull = 0;
    }
    // True once a quarter of the flight is over: at 1500 ms, when 1125 or less remain, just as the
    // opening wait ends. If one long frame finishes the flight, both values are 0 and the sound
    // still plays, after the stop sound.
    if (startSoundPending && static_cast<float>(timeFull) * 3.0f * 0.25f >= static_cast<float>(timer)) {
        startSoundPending = false;
        QVGame::PlaySceneSound(L"s_26_mg_rune_start", ScreenX());
    }
}

void CSphereRune::Draw(QVCommon::Graphics *g, float alpha) const
{
    // The layers are drawn one by one because the highlight depends on the pointer and the red
    // layer on the state.
    sprite->DrawWithAlpha(g, false, alpha);
    glow->DrawWithAlpha(g, true, alpha);
    blue->DrawWithAlpha(g, true, alpha);
    if (hovered)
        highlight->DrawWithAlpha(g, true, alpha);
    // Busy also covers a slot change, but the red layer's alpha is back at 0 by then, so a moving
    // rune does not look wrong.
    if (state == kBusy)
        redLayer->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
