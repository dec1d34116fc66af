/*
 * Runs one pipe segment, which shows its own picture while closed and its liquid while open.
 * SetState, Refuse and ShowSolution start timed changes; Update counts them down and settles them
 * into kOpen or kClosed, and Draw picks the pictures by state. The liquid field changes at once
 * while the sprites' alphas follow by fades, so the two can differ for a while.
 */
#include "game/minigames/mg16_snake/CPipeNode.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/common/minigame_sprites.h"

#include <algorithm>

namespace Game {

namespace {

constexpr int kFlashHoldMs = 300;
constexpr int kSolutionFadeDelayMs = 300;

QVCommon::CFxSprite *PipeSprite(const std::wstring &image, PipePoint at, float alpha, bool additive = false)
{
    return MakeMinigameSprite(image, at.x, at.y, alpha, additive);
}

// Wait, then fade to alpha.
void FadeAfter(QVCommon::CFxSprite &sprite, int delay, float alpha)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionWait(delay));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(alpha, CPipeNode::kFadeMs));
    sprite.RunAction(sequence);
}

} // namespace

CPipeNode::CPipeNode(PipeLiquid segmentKind, const std::wstring &image, PipePoint segmentAt, PipePoint glowAt,
                     PipePoint liquidAt)
    : segment(PipeSprite(image, segmentAt, 1.0f)), green(PipeSprite(image + L"_G", liquidAt, 0.0f)),
      yellow(PipeSprite(image + L"_Y", liquidAt, 0.0f)), glow(PipeSprite(image + L"_ADD", glowAt, 1.0f, true)),
      kind(segmentKind), segmentX(segmentAt.x)
{
}

CPipeNode::~CPipeNode() = default;

void CPipeNode::AddNeighbours(const std::vector<CPipeNode *> &more)
{
    neighbours.insert(neighbours.end(), more.begin(), more.end());
}

void CPipeNode::Reset()
{
    liquid = PipeLiquid::kNone;
    state = kOpen;
    timer = fullTimer = 0;
    hovered = visited = false;
    // A fade still running would go on changing the alpha after this, so it is stopped first.
    for (QVCommon::CFxSprite *sprite : {green.get(), yellow.get()}) {
        sprite->StopAction();
        sprite->SetAlpha(0.0f);
    }
    segment->StopAction();
    segment->SetAlpha(1.0f);
}

void CPipeNode::Start(int next, int ms)
{
    state = next;
    timer = fullTimer = ms;
}

// Just closed to opening and open to closing are accepted; a request during a change is ignored.
// The liquid field is kept until Update finishes the closing.
void CPipeNode::SetState(int next, int ms)
{
    if (state == kClosed && next == kOpening) {
        Start(kOpening, ms);
        FadeSprite(segment.get(), 0.0f, kFadeMs);
        QVGame::PlaySceneSound(L"s_16_mg_push", segmentX);
    } else if (state == kOpen && next == kClosing) {
        Start(kClosing, ms);
        FadeSprite(green.get(), 0.0f, kFadeMs);
        FadeSprite(yellow.get(), 0.0f, kFadeMs);
        FadeSprite(segment.get(), 1.0f, kFadeMs);
        QVGame::PlaySceneSound(L"s_16_mg_pull", segmentX);
    }
}

void CPipeNode::Refuse()
{
    if (state != kClosed)
        return;
    Start(kRefusing, kRefuseMs);
    QVGame::PlaySceneSound(L"s_16_mg_wrong", segmentX);
}

void CPipeNode::Update(int ms)
{
    // Clamped so that a long step still meets the test below: 30 ms left and a step of 50 give 0.
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer == 0) {
        if (state == kClosing || state == kRefusing) {
            liquid = PipeLiquid::kNone;
            // A past Flash leaves the glow at alpha 0; this makes it visible again for hovering.
            if (state == kRefusing)
                glow->SetAlpha(1.0f);
            state = kClosed;
        } else if (state == kOpening) {
            state = kOpen;
        }
        fullTimer = 0;
    }
    green->Update(ms);
    yellow->Update(ms);
    segment->Update(ms);
    glow->Update(ms);
    if (fillSound)
        fillSound->Update(ms);
}

void CPipeNode::FadeLiquids(int delay)
{
    FadeAfter(*green, delay, liquid == PipeLiquid::kGreen ? 1.0f : 0.0f);
    FadeAfter(*yellow, delay, liquid == PipeLiquid::kYellow ? 1.0f : 0.0f);
}

void CPipeNode::Fill(PipeLiquid colour, int delay)
{
    // The liquid counts from now on, while its picture and sound both wait for the delay.
    liquid = colour;
    FadeLiquids(delay);
    fillSound = std::make_unique<QVCommon::CDelayedSound>(L"s_16_mg_fill", delay, segmentX);
    fillSound->SetArmed(true);
}

void CPipeNode::Flash()
{
    // Draw shows the glow just while hovered is set, so the flash needs it. It stays set
    // afterwards, with the glow at alpha 0.
    hovered = true;
    glow->SetAlpha(0.0f);
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFadeMs));
    sequence->AddAction(new QVCommon::FxSpriteActionWait(kFlashHoldMs));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFadeMs));
    glow->RunAction(sequence);
}

void CPipeNode::ShowSolution()
{
    hovered = false;
    liquid = kind;
    if (kind != PipeLiquid::kNone)
        FadeLiquids(kSolutionFadeDelayMs);
    // A segment still moving lands where it was going, keeping the liquid
    // just set.
    if (state == kOpening || state == kClosing) {
        state = state == kOpening ? kOpen : kClosed;
        timer = fullTimer = 0;
    }
    // SetState starts from resting states only, which is why a moving segment was settled above.
    // An opening segment of kind kNone, for instance, jumps to kOpen and then starts closing here.
    if (state == kClosed && kind != PipeLiquid::kNone)
        SetState(kOpening, kSolutionMs);
    else if (state == kOpen && kind == PipeLiquid::kNone)
        SetState(kClosing, kSolutionMs);
}

bool CPipeNode::GlowHit(int x, int y) const
{
    return glow->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
}

float CPipeNode::BlinkAlpha() const
{
    // The alpha rises and falls in straight lines: with fullTimer 400, a timer of 300 gives 0.5,
    // 200 gives 1 and 100 gives 0.5. Testing half avoids a division by zero when fullTimer is 0.
    const int half = fullTimer / 2;
    if (half <= 0)
        return 0.0f;
    const float f = static_cast<float>(half);
    return timer > half ? 1.0f - static_cast<float>(timer - half) / f : static_cast<float>(timer) / f;
}

void CPipeNode::DrawBlink(QVCommon::Graphics *g)
{
    // The glow's picture is drawn directly, so the blink depends on neither hovered nor the
    // sprite's alpha. The colour is copied before it changes and put back afterwards, or later
    // drawing would take the red.
    auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(glow->GetImage());
    if (!picture)
        return;
    float x = 0.0f, y = 0.0f;
    glow->GetPosition(&x, &y);
    g->SetColorizeImages(true);
    const QVCommon::Color saved = *g->GetColor();
    g->SetColor(QVCommon::Color(255, 0, 0, static_cast<int>(BlinkAlpha() * 255.0f)));
    picture->DrawXY(g, QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y));
    g->SetColor(saved);
    g->SetColorizeImages(false);
}

void CPipeNode::Draw(QVCommon::Graphics *g, float m)
{
    // While closing, the segment fades in beneath the liquids as they fade out. While opening, the
    // liquids are left out until the state is kOpen.
    if (state != kOpen)
        segment->DrawWithAlpha(g, true, m);
    if (state == kOpen || state == kClosing) {
        green->DrawWithAlpha(g, true, m);
        yellow->DrawWithAlpha(g, true, m);
    }
    if (hovered)
        glow->DrawWithAlpha(g, true, m);
    if (state == kRefusing)
        DrawBlink(g);
}

} // namespace Game
