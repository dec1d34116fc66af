/*
 * Takes one rune from capped to open to lit, and runs its flashes. Open, Flash and SetLight start
 * an action on a sprite and set a passing state to match; Update moves the sprites on and, once
 * that action is over, sets the state it leads to. Update therefore has to run regularly, or a
 * rune stays in its passing state and takes no hits.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoomRune.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/common/minigame_sprites.h"

namespace Game {

namespace {

constexpr int kRuneLightMs = 300;
constexpr int kRuneLightDimMs = 250;
constexpr float kRuneLightDim = 0.8f;
constexpr int kRuneFlashUpMs = 300;
constexpr int kRuneFlashHoldMs = 200;
constexpr int kRuneFlashDownMs = 200;
constexpr int kRunePutOutMs = 300;
// The bounds of the glow, whatever its pixels.
constexpr int kRuneBoundsHitMode = 1;

// Up to 1, held, and back to 0.
QVCommon::IFxSpriteActionBase *RuneFlashSequence()
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kRuneFlashUpMs));
    sequence->AddAction(new QVCommon::FxSpriteActionWait(kRuneFlashHoldMs));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kRuneFlashDownMs));
    return sequence;
}

std::unique_ptr<QVCommon::CFxSprite> MakeRuneSprite(const std::wstring &image, int x, int y, float alpha, bool additive)
{
    return std::unique_ptr<QVCommon::CFxSprite>(MakeMinigameSprite(image, x, y, alpha, additive));
}

} // namespace

std::wstring ZoomRune::RedGlowId(const std::wstring &runeImage)
{
    return runeImage.size() < 3 ? runeImage : runeImage.substr(0, runeImage.size() - 3) + L"RED_ADD";
}

std::wstring ZoomRune::CapId(const std::wstring &runeImage)
{
    // RUNE1_ADD is exactly nine letters with the 1 fifth from the end, so this fits rune numbers
    // of one digit. For a very short id the subtractions would wrap below zero, so it is returned
    // as it is.
    if (runeImage.size() < 9)
        return runeImage;
    return runeImage.substr(0, runeImage.size() - 9) + L"CAP_" + runeImage[runeImage.size() - 5];
}

ZoomRune::ZoomRune(const std::wstring &runeImage, int kind, int runeX, int runeY, int capPointX, int capPointY,
                   int extraX, int extraY)
    : capKind(kind), capX(capPointX)
{
    runeGlow = MakeRuneSprite(runeImage, runeX, runeY, 0.0f, true);
    redGlow = MakeRuneSprite(RedGlowId(runeImage), runeX, runeY, 0.0f, true);
    cap = MakeRuneSprite(CapId(runeImage), capPointX, capPointY, 1.0f, false);
    const bool extraGiven = extraX != kNoPoint && extraY != kNoPoint;
    // secondCap stays null for sliding and rectangle caps, whose extra values mean something else,
    // so code that uses it tests it first.
    if (extraGiven && kind != kCapSlides && kind != kCapByRect)
        secondCap = MakeRuneSprite(CapId(runeImage) + L"_2", extraX, extraY, 0.0f, false);
    if (kind == kCapSlides)
        slideTarget = {extraX, extraY};
    if (kind == kCapByRect)
        capRect = {capPointX, capPointY, extraX, extraY};
}

ZoomRune::~ZoomRune() = default;

void ZoomRune::Open()
{
    if (state != kCapped)
        return;
    state = kUncapping;
    if (capKind == kCapSlides) {
        // This move is absolute and leaves the alpha alone, so the cap stays visible where it
        // lands.
        cap->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(slideTarget.x),
                                                          static_cast<float>(slideTarget.y), kCapSlideMs, false));
        return;
    }
    FadeSprite(cap.get(), 0.0f, kCapFadeMs);
    if (capKind == kCapWithSecond && secondCap)
        FadeSprite(secondCap.get(), 1.0f, kCapFadeMs);
}

bool ZoomRune::IsHit(int x, int y)
{
    if (!enabled)
        return false;
    if (state == kCapped)
        return capKind == kCapByRect ? capRect.Contains(x, y) : cap->HitTest(x, y, capHitMode);
    if (IsOpenOrLit())
        return runeGlow->HitTestEx(x, y, kRuneBoundsHitMode, true);
    // While uncapping, lighting or flashing, a rune takes no hits.
    return false;
}

void ZoomRune::Update(int ms)
{
    // The sprites move first, so an action that ends in this step changes the state in the same
    // step. Both flashes end in kOpen, so a rune that was lit no longer counts as lit afterwards.
    for (QVCommon::CFxSprite *sprite : {runeGlow.get(), redGlow.get(), cap.get(), secondCap.get()})
        if (sprite)
            sprite->Update(ms);
    if (state == kUncapping && SpriteActionOver(*cap))
        state = kOpen;
    else if (state == kLighting && SpriteActionOver(*runeGlow))
        state = kLit;
    else if (state == kRedFlash && SpriteActionOver(*redGlow))
        state = kOpen;
    else if (state == kFlash && SpriteActionOver(*runeGlow))
        state = kOpen;
}

void ZoomRune::Flash()
{
    runeGlow->RunAction(RuneFlashSequence());
    state = kFlash;
}

void ZoomRune::SetLight(int mode)
{
    if (!IsOpenOrLit() && mode == kLightOn)
        return;
    if (mode == kLightOn) {
        auto *sequence = new QVCommon::FxSpriteActionSequence();
        sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kRuneLightMs));
        sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(kRuneLightDim, kRuneLightDimMs));
        runeGlow->RunAction(sequence);
        state = kLighting;
    } else if (mode == kLightRed) {
        // The light goes out in 300 ms while the red flash takes 300 + 200 + 200 = 700 ms, so the
        // glow is gone before the rune counts as open again.
        if (state == kLit || state == kLighting)
            FadeSprite(runeGlow.get(), 0.0f, kRunePutOutMs);
        redGlow->RunAction(RuneFlashSequence());
        state = kRedFlash;
    } else if (mode == kLightFlash || mode == kLightFlashToo) {
        Flash();
    }
}

} // namespace Game
