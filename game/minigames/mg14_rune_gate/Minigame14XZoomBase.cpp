/*
 * Carries a close-up through opening, use and closing, and routes mouse input to its photo, runes,
 * hotspots and border. One timer drives the fades, while state and photoStep together decide what
 * a click may do. Runes pass through two phases that share enteredCount: first it counts caps
 * taken off, then, once runesRevealed is set, places entered in order. Derived classes hook in
 * through callbacks, which except for OnSolved see the count before a rune click changes it.
 * Update ends the fades, moves the photo on and notices the border's close.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoomBase.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

namespace Game {

namespace {

constexpr int kZoomPhotoAsideMs = 500;
constexpr int kZoomPhotoShowMs = 400;
constexpr int kZoomPhotoBackMs = 500;
constexpr int kZoomPhotoPutAwayMs = 400;
constexpr int kZoomFirstShowMs = 500;
constexpr int kZoomFirstShowWaitMs = 500;
constexpr int kZoomFirstShowAsideMs = 400;
constexpr int kZoomFirstShowOutDelayMs = 1000;
constexpr int kZoomShownPhotoHintX = 700;
constexpr int kZoomShownPhotoHintY = 340;
constexpr float kZoomDarkening = 150.0f;

void AdvancePhase(float &phase, float step)
{
    phase += step;
    if (phase > Minigame14XZoomBase::kFullTurn)
        phase -= Minigame14XZoomBase::kFullTurn;
}

} // namespace

Minigame14XZoomBase::Minigame14XZoomBase(QVGame::MinigameBase *zoomOwner) : owner(zoomOwner) {}

Minigame14XZoomBase::~Minigame14XZoomBase() = default;

int Minigame14XZoomBase::CentreX()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

// The highlight is the photo's first child, so whatever builds the photo must add it first. Null
// without a photo or children.
QVCommon::CFxSprite *Minigame14XZoomBase::PhotoHighlight() const
{
    return photo && !photo->children.empty() ? photo->children.front() : nullptr;
}

void Minigame14XZoomBase::ShowCaption(const std::wstring &text) const
{
    if (owner)
        ShowMinigameCaption(*owner, text);
}

void Minigame14XZoomBase::PlaySound(const std::wstring &sound, int x)
{
    QVGame::PlaySceneSound(sound, x);
}

void Minigame14XZoomBase::SetCursor(int kind, int angle) const
{
    SetMinigameCursor(kind);
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor(); cursor && angle > 0)
        cursor->SetAngle(angle);
}

// The timer counts down from 500: at 125 an opening close-up has 0.75 and a closing one 0.25.
// Closed also gives 1, so a Draw must check for closed itself.
float Minigame14XZoomBase::Fade() const
{
    if (state == kOpening)
        return 1.0f - static_cast<float>(timer) / static_cast<float>(kFadeMs);
    if (state == kClosing)
        return static_cast<float>(timer) / static_cast<float>(kFadeMs);
    return 1.0f;
}

void Minigame14XZoomBase::DrawDarkening(QVCommon::Graphics *g, float alpha) const
{
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    g->SetColor(QVCommon::Color(0, 0, 0, QVCommon::TruncateToInt(kZoomDarkening * alpha)));
    g->FillRect(0, 0, screen.width, screen.height);
}

void Minigame14XZoomBase::DrawRunes(QVCommon::Graphics *g, float alpha) const
{
    for (int index = 0; index < runeCount; ++index)
        DrawRune(g, index, alpha);
}

void Minigame14XZoomBase::DrawRune(QVCommon::Graphics *g, int index, float alpha) const
{
    ZoomRune &rune = *Rune(index);
    // The caps come last so that they cover the glows.
    for (QVCommon::CFxSprite *sprite : {rune.runeGlow.get(), rune.redGlow.get(), rune.cap.get(), rune.secondCap.get()})
        if (sprite)
            sprite->DrawWithAlpha(g, true, alpha);
}

void Minigame14XZoomBase::DrawBorder(QVCommon::Graphics *g, float alpha) const
{
    if (border)
        border->Draw(g, alpha);
}

void Minigame14XZoomBase::MovePhoto(const QVCommon::Point &to, int ms)
{
    photo->RunAction(
        new QVCommon::FxSpriteActionMoveTo(static_cast<float>(to.x), static_cast<float>(to.y), ms, false));
}

void Minigame14XZoomBase::FlashAllRunes()
{
    for (int index = 0; index < runeCount; ++index)
        Rune(index)->Flash();
}

void Minigame14XZoomBase::Open()
{
    if (state != kClosed)
        return;
    // Only the fade starts here; caps taken off, entries and their order stay as the last visit
    // left them.
    state = kOpening;
    timer = kFadeMs;
}

void Minigame14XZoomBase::Update(int ms)
{
    if (delayedSound) {
        delayedSound->Update(ms);
        if (delayedSound->HasPlayed())
            delayedSound.reset();
    }
    // The phases step by call, not by ms, so the speed of the sway follows the update rate.
    AdvancePhase(fastPhase, kFastPhaseStep);
    AdvancePhase(slowPhase, kSlowPhaseStep);
    for (auto &sprite : sprites)
        if (sprite)
            sprite->Update(ms);
    for (int index = 0; index < runeCount; ++index)
        Rune(index)->Update(ms);
    if (timer > 0) {
        timer -= ms;
        if (timer <= 0) {
            if (state == kOpening) {
                state = kOpen;
            } else if (state == kClosing) {
                state = kClosed;
                // A close can interrupt the photo in flight, so it is stopped and put at rest for
                // the next opening.
                if (photo) {
                    photo->StopAction();
                    photo->SetPosition(photoRestPoint.x, photoRestPoint.y);
                    photoStep = 0;
                }
            }
        }
    }
    if (border) {
        border->Update(ms);
        // The close works in kPhoto as well; UpdatePhotoSteps then stops acting because the state
        // has changed.
        if (border->WasClosePressed()) {
            state = kClosing;
            timer = kFadeMs;
        }
    }
    if (photo)
        photo->Update(ms);
    // Comes after the photo's own update, so a move that has just ended starts the next step at
    // once.
    UpdatePhotoSteps();
    if (!introShown && state == kOpen && photoStep == -1 && photo)
        StartFirstShow();
}

// Each finished move starts the next. A photo called up goes 1, 2, 3 and stays at 3, which has no
// branch here, until MouseUp sets 4; then 4, 5, 0 brings it back and returns the state to open.
void Minigame14XZoomBase::UpdatePhotoSteps()
{
    if (state != kPhoto || !photo || !SpriteActionOver(*photo))
        return;
    if (photoStep == 1) {
        photoStep = 2;
        MovePhoto(photoShowPoint, kZoomPhotoShowMs);
    } else if (photoStep == 2) {
        photoStep = 3;
        ShowCaption(L"BBT_14X_OPEN_PAPER");
    } else if (photoStep == 4) {
        photoStep = 5;
        MovePhoto(photoRestPoint, kZoomPhotoBackMs);
    } else if (photoStep == 5) {
        photoStep = 0;
        state = kOpen;
    }
}

void Minigame14XZoomBase::StartFirstShow()
{
    state = kPhoto;
    // Starting at step 4 skips the wait for a click: when the whole sequence is over (500 + 500 +
    // 400 = 1400 ms), UpdatePhotoSteps sends the photo to rest.
    photoStep = 4;
    if (QVCommon::CFxSprite *highlight = PhotoHighlight())
        highlight->SetAlpha(0.0f);
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(photoShowPoint.x),
                                                           static_cast<float>(photoShowPoint.y), kZoomFirstShowMs, false));
    sequence->AddAction(new QVCommon::FxSpriteActionWait(kZoomFirstShowWaitMs));
    sequence->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(photoAsidePoint.x),
                                                           static_cast<float>(photoAsidePoint.y), kZoomFirstShowAsideMs,
                                                           false));
    photo->RunAction(sequence);
    PlaySound(L"s_14x_photo_in_first", CentreX());
    // 1000 ms is the 500 ms flight plus the 500 ms wait, so the sound falls on the start of the
    // move aside.
    delayedSound = std::make_unique<QVCommon::CDelayedSound>(L"s_14x_photo_out", kZoomFirstShowOutDelayMs, CentreX());
    delayedSound->SetArmed(true);
}

// Before the reveal enteredCount counts removed caps. A rune already open only flashes and isn't
// counted again. With 3 runes the third cap resets the count to 0 and sets runesRevealed, after
// which the same counter counts entries.
void Minigame14XZoomBase::UncapRune(int index, int x)
{
    ZoomRune &rune = *Rune(index);
    if (rune.state == ZoomRune::kOpen) {
        rune.Flash();
        PlaySound(L"s_14x_rune_try", x);
        OnRuneChanged(index, kTriedBeforeReveal);
        return;
    }
    rune.Open();
    OnRuneChanged(index, kCapRemoved);
    if (++enteredCount < runeCount)
        return;
    enteredCount = 0;
    runesRevealed = true;
    ShowCaption(L"BBT_14X_OPEN_RUNES");
    FlashAllRunes();
    PlaySound(L"s_14x_runes_light", CentreX());
}

// Takes the rune if its index is at the current place in order, or if that place holds -1, which
// accepts any. A wrong rune costs one place: with order 1, 0, 2 and two entered, the count falls
// to 1 and rune 0 is due again.
void Minigame14XZoomBase::EnterRune(int index, int x)
{
    const int expected = order[static_cast<size_t>(enteredCount)];
    if (index != expected && expected != -1) {
        OnWrongOrder(index);
        if (enteredCount > 0)
            --enteredCount;
        return;
    }
    ZoomRune &rune = *Rune(index);
    if (rune.IsOpenOrLit())
        rune.SetLight(ZoomRune::kLightOn);
    // Both callbacks must see this rune's own place in enteredCount, so the count rises only after
    // them; a close-up may rewrite later places of order here.
    OnRuneChanged(index, kLitInOrder);
    OnRuneLit(index);
    ++enteredCount;
    PlaySound(L"s_14x_rune_on", x);
    if (enteredCount == requiredCount)
        OnSolved();
}

bool Minigame14XZoomBase::ClickRunes(int x, int y)
{
    // Runes stop taking clicks once all required places are filled. The same test holds while caps
    // come off, so requiredCount must not be below runeCount, or the last caps could not be
    // removed.
    for (int index = 0; index < runeCount && enteredCount < requiredCount; ++index) {
        ZoomRune &rune = *Rune(index);
        if (!rune.IsHit(x, y))
            continue;
        if (runesRevealed) {
            EnterRune(index, x);
            return true;
        }
        if (rune.state == ZoomRune::kOpen || rune.state == ZoomRune::kCapped) {
            UncapRune(index, x);
            return true;
        }
    }
    return false;
}

// True means the click was used or swallowed. The order of the tests sets who wins: a shown photo
// takes a click anywhere, a running fade or photo move swallows it, then come the runes, the first
// active hotspot, and last the border and the photo.
bool Minigame14XZoomBase::MouseUp(int x, int y, int button, int clicks)
{
    if (state == kPhoto && photoStep == 3) {
        if (border)
            border->MouseUp(x, y, button, clicks);
        photoStep = 4;
        if (QVCommon::CFxSprite *highlight = PhotoHighlight())
            highlight->SetAlpha(0.0f);
        MovePhoto(photoAsidePoint, kZoomPhotoPutAwayMs);
        PlaySound(L"s_14x_photo_out", CentreX());
        return true;
    }
    if (state == kClosed)
        return false;
    if (state != kOpen)
        return true;
    if (!CanClick(x, y))
        return false;
    if (ClickRunes(x, y))
        return true;
    for (int index = 0; index < kHotspots; ++index) {
        const ZoomHotspot &hotspot = hotspots[static_cast<size_t>(index)];
        if (hotspot.active && hotspot.Contains(x, y)) {
            OnHotspotClicked(index);
            return true;
        }
    }
    if (border)
        border->MouseUp(x, y, button, clicks);
    // At rest the photo answers only where it sticks out of the frame.
    if (photo && !frameRect.Contains(x, y) && photo->HitTest(x, y, 0)) {
        photoStep = 1;
        state = kPhoto;
        if (QVCommon::CFxSprite *highlight = PhotoHighlight())
            highlight->SetAlpha(0.0f);
        MovePhoto(photoAsidePoint, kZoomPhotoAsideMs);
        PlaySound(L"s_14x_photo_in", CentreX());
    }
    return true;
}

bool Minigame14XZoomBase::MouseDown(int x, int y, int button, int clicks)
{
    if ((state == kOpen || state == kPhoto) && border)
        border->MouseDown(x, y, button, clicks);
    return false;
}

bool Minigame14XZoomBase::UpdateHighlight(int x, int y, bool anywhere)
{
    QVCommon::CFxSprite *highlight = PhotoHighlight();
    if (!photo || !highlight)
        return false;
    // The old alpha is read before clearing, so the sound plays when the pointer comes onto the
    // photo and not on each move over it.
    const float before = highlight->GetAlpha();
    highlight->SetAlpha(0.0f);
    if ((!anywhere && frameRect.Contains(x, y)) || !photo->HitTest(x, y, 0))
        return false;
    highlight->SetAlpha(1.0f);
    if (before < 1.0f)
        PlaySound(L"s_14x_photo_toggle", x);
    return true;
}

// The first hit wins, a rune before a hotspot. The photo lights up only when neither was hit and
// it lies at rest, or while it is shown.
bool Minigame14XZoomBase::MouseMove(int x, int y)
{
    bool taken = false;
    if (state == kOpen) {
        for (int index = 0; index < runeCount && !taken; ++index) {
            if (Rune(index)->IsHit(x, y)) {
                SetCursor(QVGame::CursorImplBase::kHand);
                taken = true;
            }
        }
        for (const ZoomHotspot &hotspot : hotspots) {
            if (taken || !hotspot.active || !hotspot.Contains(x, y))
                continue;
            if (hotspot.kind == 1)
                SetCursor(QVGame::CursorImplBase::kGoAway, hotspot.cursorAngle);
            else
                SetCursor(QVGame::CursorImplBase::kZoom);
            taken = true;
        }
        if (!taken && photoStep == 0)
            UpdateHighlight(x, y, false);
    } else if (state == kPhoto && photoStep == 3) {
        UpdateHighlight(x, y, true);
    }
    if (border)
        border->MouseMove(x, y);
    return state == kOpen || state == kPhoto;
}

void Minigame14XZoomBase::OnWrongOrder(int)
{
    for (int index = 0; index < runeCount; ++index)
        Rune(index)->SetLight(ZoomRune::kLightRed);
    ShowCaption(L"BBT_14X_WRONG_RUNES");
    PlaySound(L"s_14x_runes_wrong", CentreX());
}

void Minigame14XZoomBase::OnHotspotClicked(int index)
{
    const ZoomHotspot &hotspot = hotspots[static_cast<size_t>(index)];
    if (hotspot.kind == 0)
        ShowCaption(hotspot.textId);
}

void Minigame14XZoomBase::SetHint(const QVCommon::Rect &rect, int *x, int *y, int *width, int *height) const
{
    *x = rect.x;
    *y = rect.y;
    *width = rect.width;
    *height = rect.height;
}

// Offers the first capped rune before the reveal, and after it the one order expects, or the first
// usable one where the place holds -1. When all 8 places are filled, -2 matches no rune and avoids
// reading past the end of order.
ZoomRune *Minigame14XZoomBase::HintRune() const
{
    const int expected = enteredCount < kMaxRunes ? order[static_cast<size_t>(enteredCount)] : -2;
    for (int index = 0; index < runeCount; ++index) {
        ZoomRune &rune = *Rune(index);
        if (!rune.enabled)
            continue;
        if (!runesRevealed && rune.state == ZoomRune::kCapped)
            return &rune;
        if (runesRevealed && rune.IsOpenOrLit() && (expected == index || expected == -1))
            return &rune;
    }
    if (runesRevealed)
        return nullptr;
    for (int index = 0; index < runeCount; ++index)
        if (Rune(index)->enabled && Rune(index)->state == ZoomRune::kOpen)
            return Rune(index);
    return nullptr;
}

bool Minigame14XZoomBase::GetHintRect(int *x, int *y, int *width, int *height)
{
    if (!x || !y || !width || !height)
        return false;
    // A shown photo sets only x and y; width and height keep the caller's values.
    if (state == kPhoto && photoStep == 3) {
        *x = kZoomShownPhotoHintX;
        *y = kZoomShownPhotoHintY;
        return true;
    }
    if (state != kOpen)
        return false;
    // Whatever runs (a flash, a lighting, an uncapping) or wherever no exit
    // is, the hint points at the close-up rather than at the screen's corner.
    QVCommon::Rect target = frameRect;
    // With nothing left to enter, the hint goes to the first active exit.
    if (enteredCount == requiredCount || runeCount == 0) {
        for (const ZoomHotspot &hotspot : hotspots)
            if (hotspot.active && hotspot.kind == 1) {
                target = {hotspot.x, hotspot.y, hotspot.width, hotspot.height};
                break;
            }
    } else if (ZoomRune *rune = HintRune()) {
        float glowX = 0.0f, glowY = 0.0f;
        rune->runeGlow->GetPosition(&glowX, &glowY);
        target = {QVCommon::TruncateToInt(glowX), QVCommon::TruncateToInt(glowY), rune->runeGlow->GetWidth(),
                  rune->runeGlow->GetHeight()};
    }
    SetHint(target, x, y, width, height);
    return true;
}

} // namespace Game
