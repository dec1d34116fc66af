/*
 * Carries one object from waiting through found to collected. OnFound fills a sparkle burst from
 * random points of the picture, launches it and starts a timer of equal length; Update counts that
 * timer and, at 0, moves the object on to collected, which lights a slot of the owner's counter.
 * SetState ignores a step that does not fit the current state.
 */
#include "game/minigames/story/CStoryFindItem.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/story/CStoryCounter.h"
#include "game/minigames/story/CStorySparkles.h"
#include "game/minigames/story/MinigameStory.h"

#include <algorithm>

namespace Game {

namespace {

// Mode 0 of the picture's hit test: any pixel that is not transparent.
constexpr int kFindItemOpaque = 0;
constexpr int kFindItemBounds = 1;

} // namespace

CStoryFindItem::CStoryFindItem(MinigameStory &owner, const std::wstring &image, int px, int py)
    : x(px), y(py), m_owner(owner), sprite(MakeMinigameSprite(image, px, py, 1.0f))
{
}

CStoryFindItem::~CStoryFindItem() = default;

void CStoryFindItem::FadeOut(int time)
{
    const int particles = sparkles ? sparkles->Count() : 0;
    // With 60 particles and the 3200 ms burst the fade takes 3200 - 20 * (60 + 50) = 1000 ms, so
    // the picture is gone well before the burst ends.
    sprite->RunAction(
        new QVCommon::FxSpriteActionFadeTo(0.0f, time - kParticleStepMs * (particles + kFadeShortfallParticles)));
}

void CStoryFindItem::SetState(int kind, int time)
{
    // Hidden and findable may swap freely and both may become found; found leads only to
    // collected, and nothing leaves collected. Asking for the current state does not restart its
    // timer.
    const bool hiddenOrFindable = state == kHidden || state == kFindable;
    if (hiddenOrFindable && (kind == kHidden || kind == kFindable) && kind != state) {
        state = kind;
        timer = duration = time;
    } else if (hiddenOrFindable && kind == kFound) {
        state = kind;
        timer = duration = time;
        FadeOut(time);
    } else if (state == kFound && kind == kCollected) {
        state = kind;
        timer = duration = time;
        m_owner.Counter().LightSlot();
    }
}

QVCommon::Vector2 CStoryFindItem::SparkleSource() const
{
    auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage());
    int px = 0, py = 0;
    // A picture without an opaque pixel (or one that cannot load) would keep
    // a search for one going forever: its sparkles leave from its middle.
    if (!picture || !picture->GetRandomPoint(&px, &py, kFindItemOpaque, true)) {
        px = sprite->GetWidth() / 2;
        py = sprite->GetHeight() / 2;
    }
    return {static_cast<float>(px + x), static_cast<float>(py + y)};
}

void CStoryFindItem::OnFound(const QVCommon::Rect &target)
{
    float spriteX = 0.0f, spriteY = 0.0f;
    sprite->GetPosition(&spriteX, &spriteY);
    m_owner.PlaySoundAt(L"s_15_mg_found", static_cast<int>(spriteX));
    sparkles = std::make_unique<CStorySparkles>(m_owner, target);
    for (int i = 0; i < kParticles; ++i) {
        const QVCommon::Vector2 source = SparkleSource();
        sparkles->AddSource(source.x, source.y);
    }
    sparkles->Launch(kBurstMs);
    // Comes after the sources are added, because FadeOut subtracts their count from the fade's
    // time.
    SetState(kFound, kBurstMs);
}

void CStoryFindItem::HideInstantly()
{
    // The state is left alone; this cleared flag is what keeps IsClickable false.
    visible = false;
    sprite->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, 0));
    sprite->SetAlpha(0.0f);
}

void CStoryFindItem::Update(int ms)
{
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer == 0 && state == kFound) {
        // This leaves kFound, so the slot is lit once.
        SetState(kCollected, 0);
        return;
    }
    sprite->Update(ms);
    if (sparkles)
        sparkles->Update(ms);
}

bool CStoryFindItem::IsClickable(int px, int py) const
{
    return state == kFindable && visible && sprite->HitTest(px, py, kFindItemBounds);
}

} // namespace Game
