/*
 * Runs one disc of the eyes game as a small state machine: a turn brings its number up, and a
 * match turns the number into an eye for good. StartTurn, Solve and ShowRight set a state or a
 * delay and return at once; the movement itself happens in later Update calls. The timer that
 * paces a turn in Update is also what DrawFlip reads to see how far the turn has got. Lights and
 * flashes are separate sprites laid over the disc pictures, with their own fades.
 */
#include "game/minigames/mg14_eyes/Minigame14EyesDisc.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

constexpr int kEyesFlashOffsetX = -30;
constexpr int kEyesFlashOffsetY = -41;
constexpr int kEyesWakeSpread = 400;
constexpr int kEyesOpenMs = 300;

std::unique_ptr<QVCommon::CFxSprite> EyesDiscSprite(const wchar_t *image, bool additive, int x, int y, float alpha)
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(image, additive);
    sprite->SetPosition(x, y);
    sprite->SetAlpha(alpha);
    return sprite;
}

// Ends at alpha 0, so a flash sprite can be drawn on every frame and still be unseen while at
// rest.
QVCommon::FxSpriteActionSequence *EyesFlash(int inMs, int outMs)
{
    auto *flash = new QVCommon::FxSpriteActionSequence();
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, inMs));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, outMs));
    return flash;
}

// The bound must not be zero. The result stays below it, so a bound of 400 gives 399 at most.
int EyesRandomBelow(int bound)
{
    return QVCommon::Random() % bound;
}

} // namespace

// The picture ids come from the number, not from the index, so discs with the same number ask for
// the same two pictures. The ids are kept because the destructor unloads by them.
Minigame14EyesDisc::Minigame14EyesDisc(int discIndex, int number, int discX, int discY)
    : index(discIndex), x(discX), y(discY),
      m_numberId(L"IMAGE_14_GATE_MG_EYES_" + std::to_wstring(number) + L"_NORMAL"),
      m_eyeId(L"IMAGE_14_GATE_MG_EYES_" + std::to_wstring(number) + L"_FOR_EYE")
{
    numberImage = MinigamePicture(m_numberId);
    eyeImage = MinigamePicture(m_eyeId);
    const int flashX = x + kEyesFlashOffsetX;
    const int flashY = y + kEyesFlashOffsetY;
    hoverLight = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_HOVER_ADD", true, x, y, 1.0f);
    activeLight = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_ACT_ADD", true, flashX, flashY, 1.0f);
    wrongFlash = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_WRONG_ADD", true, flashX, flashY, 0.0f);
    finalGlow = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_EYE_FIN", true, x + 40, y + 70, 0.0f);
    rightFlash = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_RIGHT_ADD", true, flashX, flashY, 0.0f);
    openEye = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_EYE_OPEN", false, x + 34, y + 43, 0.0f);
    closedEye = EyesDiscSprite(L"IMAGE_14_GATE_MG_EYES_EYE_CLOSE", false, x + 34, y + 43, 1.0f);
}

Minigame14EyesDisc::~Minigame14EyesDisc()
{
    UnloadMinigameImage(m_numberId);
    UnloadMinigameImage(m_eyeId);
}

int Minigame14EyesDisc::EyeWidth() const
{
    return eyeImage ? eyeImage->GetWidth() : 0;
}

int Minigame14EyesDisc::EyeHeight() const
{
    return eyeImage ? eyeImage->GetHeight() : 0;
}

void Minigame14EyesDisc::SetState(int disc, int ms)
{
    state = disc;
    timer = timerFull = ms;
}

// The fade is set here but does not run yet: Update leaves openEye alone until startDelay has run
// out. The random part makes discs woken with the same base open at different moments.
void Minigame14EyesDisc::WakeUp(int baseDelay)
{
    startDelay = EyesRandomBelow(kEyesWakeSpread) + baseDelay;
    blinkCountdown = EyesRandomBelow(1500) + 500;
    openEye->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kEyesOpenMs));
}

void Minigame14EyesDisc::Update(int ms)
{
    finalGlow->Update(ms);
    activeLight->Update(ms);
    wrongFlash->Update(ms);
    rightFlash->Update(ms);
    // A pending delay holds back blinking, the turn timer and the state steps, while the flashes
    // and glows above keep running. A disc on its number side is solved when the delay ends; that
    // is how ShowRight leads to a match.
    if (startDelay > 0) {
        startDelay -= ms;
        if (startDelay <= 0 && state == kNumber)
            Solve();
        return;
    }
    // Zero or less means no blink is due, as before WakeUp and after Finish. A blink takes 500 ms
    // (200 + 100 + 200) and the next one is due after at least 3000 ms.
    if (blinkCountdown > 0) {
        blinkCountdown -= ms;
        if (blinkCountdown <= 0) {
            auto *blink = new QVCommon::FxSpriteActionSequence();
            blink->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, 200));
            blink->AddAction(new QVCommon::FxSpriteActionWait(100));
            blink->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 200));
            openEye->RunAction(blink);
            blinkCountdown = EyesRandomBelow(1000) + 3000;
        }
    }
    closedEye->Update(ms);
    openEye->Update(ms);
    if (timer > 0)
        timer = std::max(timer - ms, 0);
    // States without a step of their own fall through to the default below and stay put.
    if (timer != 0)
        return;
    switch (state) {
    case kTurning:
        hover = false;
        SetState(kNumber, 0);
        break;
    case kTurningSolved:
        hover = false;
        SetState(kMatched, 0);
        break;
    // The match lasts until the next update with no delay pending. The partner disappears just as
    // this disc starts to turn into an eye.
    case kMatched:
        SetState(kBecomingEye, kTurnMs);
        if (partner)
            partner->visible = false;
        break;
    case kBecomingEye:
        SetState(kDone, 0);
        // The new eye starts closed. Its first blink, at least 500 ms later, fades to 0 from 0 and
        // then up to 1, which is what opens it.
        openEye->SetAlpha(0.0f);
        blinkCountdown = EyesRandomBelow(500) + 500;
        break;
    default:
        break;
    }
}

// On the eye side the 300 ms turn is set now but counts down after the delay. On the number side
// the delay alone is set, and its end solves the disc.
void Minigame14EyesDisc::StartTurn(int delay)
{
    startDelay = delay;
    hover = false;
    if (state == kEye)
        SetState(kTurning, kTurnMs);
}

void Minigame14EyesDisc::Solve()
{
    if (state == kEye)
        SetState(kTurningSolved, kTurnMs);
    else if (state == kNumber)
        SetState(kMatched, 0);
    hover = false;
}

// The flash takes 400 ms (300 in, 100 out), so it is over before the 500 ms delay lets the match
// go on.
void Minigame14EyesDisc::ShowRight()
{
    startDelay = 500;
    if (state != kBecomingEye && state != kDone)
        rightFlash->RunAction(EyesFlash(300, 100));
}

void Minigame14EyesDisc::ShowWrong()
{
    if (state != kBecomingEye && state != kDone)
        wrongFlash->RunAction(EyesFlash(300, 300));
}

// A countdown of 0 stops new blinks, so the eye stays open. The state is written without touching
// the timer, which is harmless because kDone has no timed step.
void Minigame14EyesDisc::Finish()
{
    blinkCountdown = 0;
    openEye->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 0));
    finalGlow->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 400));
    state = kDone;
}

// Both far edges count as inside. Without an eye picture the size is 0 and just the corner point
// answers.
bool Minigame14EyesDisc::HitTest(int px, int py) const
{
    return visible && !hidden && px >= x && px <= x + EyeWidth() && py >= y && py <= y + EyeHeight();
}

void Minigame14EyesDisc::Draw(QVCommon::Graphics *g, float alpha)
{
    if (!visible || hidden)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    switch (state) {
    case kEye:
        if (eyeImage)
            eyeImage->DrawXY(g, x, y);
        openEye->DrawWithAlpha(g, true, alpha);
        break;
    case kNumber:
    case kMatched:
        if (numberImage)
            numberImage->DrawXY(g, x, y);
        break;
    case kTurning:
    case kTurningSolved:
        // With a partner set, the picture that narrows away is the partner's number instead of
        // this disc's eye side.
        DrawFlip(g, partner ? partner->numberImage : eyeImage, numberImage);
        break;
    case kBecomingEye:
        DrawFlip(g, numberImage, eyeImage);
        finalGlow->DrawWithAlpha(g, true, alpha);
        break;
    case kDone:
        if (eyeImage)
            eyeImage->DrawXY(g, x, y);
        openEye->DrawWithAlpha(g, true, alpha);
        finalGlow->DrawWithAlpha(g, true, alpha);
        break;
    default:
        break;
    }
    // Switched off again so that the fade colour does not tint what is drawn next. The lights
    // below ignore the fade and are drawn at full strength.
    g->SetColorizeImages(false);
    if (state == kNumber) {
        if (hover && !active)
            hoverLight->DrawWithAlpha(g, true, 1.0f);
        if (active)
            activeLight->DrawWithAlpha(g, true, 1.0f);
    }
    wrongFlash->DrawWithAlpha(g, true, 1.0f);
    rightFlash->DrawWithAlpha(g, true, 1.0f);
}

void Minigame14EyesDisc::DrawFlip(QVCommon::Graphics *g, QVCommon::CSpriteImage *first,
                                  QVCommon::CSpriteImage *second)
{
    // A turn never started has timerFull 0; returning here avoids dividing by zero below.
    const int half = timerFull / 2;
    if (half <= 0 || !eyeImage)
        return;
    const bool firstHalf = timer > half;
    // Rises from 0 to 1 and falls back as the timer runs down. With a full time of 300, timer 225
    // gives 0.5, timer 150 gives 1 and timer 75 gives 0.5.
    const float s = firstHalf ? 1.0f - static_cast<float>(timer - half) / static_cast<float>(half)
                              : static_cast<float>(timer) / static_cast<float>(half);
    QVCommon::CSpriteImage *own = firstHalf ? numberImage : eyeImage;
    QVCommon::CSpriteImage *moving = firstHalf ? first : second;
    const float we = static_cast<float>(EyeWidth());
    const int he = EyeHeight();
    if (own && we > 0.0f) {
        QVCommon::QvTransform transform;
        // The width shrinks to 0.01 pixel at the middle of the turn and never quite to zero.
        transform.Scale(((1.0f - s) * we + 0.01f * s) / we, 1.0f);
        own->DrawTransform(g, &transform, static_cast<float>(x) + we / 2.0f, static_cast<float>(y + he / 2));
    }
    if (!moving)
        return;
    const int wp = moving->GetWidth();
    const int hp = moving->GetHeight();
    const int middle = x + wp / 2;
    // Both edges move towards the centre line by the same share. For x 100, width 80 and s 0.5 the
    // centre is 140, the edges are 120 and 160, so half the width is left.
    const float left = static_cast<float>(static_cast<int>(static_cast<float>(x) * (1.0f - s) + middle * s));
    const float right = static_cast<float>(static_cast<int>(static_cast<float>(x + wp) * (1.0f - s) + middle * s));
    const float top = static_cast<float>(y);
    const float bottom = static_cast<float>(y + hp);
    QVCommon::TexturedTriangle quad[2];
    // Two triangles share the diagonal from top left to bottom right and stretch the whole picture
    // over the narrowed rectangle.
    quad[0].vertices[0] = {left, top, 0.0f, 0.0f};
    quad[0].vertices[1] = {right, top, 1.0f, 0.0f};
    quad[0].vertices[2] = {right, bottom, 1.0f, 1.0f};
    quad[1].vertices[0] = {left, top, 0.0f, 0.0f};
    quad[1].vertices[1] = {right, bottom, 1.0f, 1.0f};
    quad[1].vertices[2] = {left, bottom, 0.0f, 1.0f};
    moving->DrawPolyTex(g, quad, 2, false);
}

} // namespace Game
