/*
 * Keeps the disc's picture and its ring of marks in step. Turn shifts the ring at once and lets
 * the sprite follow, while the turn timer, run down in Update, holds back further clicks and the
 * comparison in MatchesArrows. The ring, not the sprite's angle, decides whether the puzzle is
 * solved, so code that turns one must change the other.
 */
#include "game/minigames/mg23_arrows/Minigame23ArrowsCircle.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg23_arrows/Minigame23ArrowsArrow.h"

#include <algorithm>

namespace Game {

Minigame23ArrowsCircle::Minigame23ArrowsCircle(const ArrowsRing &marks, const ArrowsRing &solved,
                                               const std::wstring &image, int left, int top)
    : sprite(std::make_unique<QVCommon::CFxSprite>(image, false)), ring(marks), solution(solved)
{
    const int width = sprite->GetWidth();
    const int height = sprite->GetHeight();
    sprite->SetCenter(width / 2, height / 2);
    // The position names the centre, so half the size is added to the corner; the arrows later use
    // this point as their anchor.
    sprite->SetPosition(left + width / 2, top + height / 2);
    highlight = new QVCommon::CFxSprite(image + L"_A", true);
    highlight->SetPosition(-6 - width / 2, -4 - height / 2);
    sprite->AddChild(highlight);
}

Minigame23ArrowsCircle::~Minigame23ArrowsCircle() = default;

int Minigame23ArrowsCircle::CentreX() const
{
    return TruncatedPosition(*sprite).x;
}

int Minigame23ArrowsCircle::CentreY() const
{
    return TruncatedPosition(*sprite).y;
}

void Minigame23ArrowsCircle::Turn(bool clockwise)
{
    QVGame::PlaySceneSound(L"s_23_arrows_circle_turn", CentreX());
    // Reads the present angle, so the disc must be at rest, which TryTurn makes sure of.
    const float to = sprite->GetAngle() + (clockwise ? step : -step);
    sprite->RunAction(new QVCommon::FxSpriteActionRotateTo(to, clockwise, kTurnMs));
    // One step moves the marks by one place: A B C D becomes D A B C clockwise and B C D A the
    // other way.
    if (clockwise)
        std::rotate(ring.rbegin(), ring.rbegin() + 1, ring.rend());
    else
        std::rotate(ring.begin(), ring.begin() + 1, ring.end());
    if (turnState == kIdle) {
        turnState = kTurning;
        turnTimer = turnTimerFull = kTurnMs;
    }
}

bool Minigame23ArrowsCircle::Hit(int x, int y) const
{
    return sprite->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
}

bool Minigame23ArrowsCircle::TryTurn(int x, int y, bool clockwise)
{
    if (turnState != kIdle || !Hit(x, y))
        return false;
    hovered = false;
    Turn(clockwise);
    return true;
}

bool Minigame23ArrowsCircle::MatchesArrows(const std::vector<Minigame23ArrowsArrow *> &arrows) const
{
    if (turnState != kIdle)
        return false;
    // Only the even places face arrows: slot 0 reads ring[0], slot 1 ring[2], slot 2 ring[4]. An
    // empty list would count as a match.
    for (size_t i = 0; i < arrows.size(); ++i) {
        const Minigame23ArrowsArrow &arrow = *arrows[i];
        if (arrow.arrowState == Minigame23ArrowsArrow::kSwapping || 2 * i >= ring.size() || arrow.id != ring[2 * i])
            return false;
    }
    return true;
}

void Minigame23ArrowsCircle::FlyAway(int ms)
{
    hovered = false;
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    // The two actions share the time, growth first and then the move to the right; 2000 ms gives
    // 1000 ms each.
    auto *fly = new QVCommon::FxSpriteActionSequence();
    fly->AddAction(new QVCommon::FxSpriteActionScaleTo(kFlyScale, kFlyScale, ms / 2));
    fly->AddAction(new QVCommon::FxSpriteActionMoveTo(x + kFlyDistance, y, ms / 2, false));
    sprite->RunAction(fly);
}

void Minigame23ArrowsCircle::SkipToSolution()
{
    hovered = false;
    // The angle is absolute, one step from zero, whatever the turns so far. turnState is left
    // alone, so it is the swapping arrows that delay the match.
    sprite->RunAction(new QVCommon::FxSpriteActionRotateTo(step, true, kTurnMs));
    ring = solution;
}

void Minigame23ArrowsCircle::SetHover(bool on)
{
    if (on && !hovered)
        QVGame::PlaySceneSound(L"s_23_arrows_circle_toggle", CentreX());
    hovered = on;
}

void Minigame23ArrowsCircle::Update(int ms)
{
    if (turnTimer > 0)
        turnTimer = std::max(0, turnTimer - ms);
    // Frees the disc for the next turn when the time is up.
    if (turnTimer == 0 && turnState == kTurning) {
        turnState = kIdle;
        turnTimerFull = 0;
    }
    sprite->Update(ms);
}

void Minigame23ArrowsCircle::Draw(QVCommon::Graphics *g, float alpha)
{
    sprite->DrawWithAlpha(g, false, alpha);
    if (hovered)
        highlight->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
