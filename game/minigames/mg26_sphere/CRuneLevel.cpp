/*
 * Plays one set of runes on the screen, from growing in to vanishing. A click on an idle rune is
 * put to the sphere: an accepted rune flies to its target, while a refused one flashes red and
 * sets a delay after which runes trade places. Update drives the runes and the level's own
 * countdown, and the timed states end only there. Whether the level is complete is read from the
 * target list of the sphere's current ring, not from the runes held here.
 */
#include "game/minigames/mg26_sphere/CRuneLevel.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/mg26_sphere/CRuneSphere.h"
#include "game/minigames/mg26_sphere/sphere_tables.h"

#include <algorithm>

namespace Game {

namespace {

constexpr int kRuneHitBounds = 1;

// Level 2, rune 5 gives IMAGE_26_RITUAL_ROOM_MG_LEVEL2_RUNE_2_5.
std::wstring RuneImage(int level, int rune)
{
    return L"IMAGE_26_RITUAL_ROOM_MG_LEVEL" + std::to_wstring(level) + L"_RUNE_" + std::to_wstring(level) + L"_" +
           std::to_wstring(rune);
}

} // namespace

CRuneLevel::CRuneLevel(CRuneSphere *owner) : sphere(owner) {}

std::unique_ptr<CRuneLevel> CRuneLevel::FromLayout(int number, CRuneSphere *sphere)
{
    auto level = std::make_unique<CRuneLevel>(sphere);
    for (const SphereRuneRow &row : kSphereRuneTable) {
        if (row.level != number)
            continue;
        auto rune = std::make_unique<CSphereRune>(level.get(), RuneImage(row.level, row.rune), row.topLeft.x,
                                                  row.topLeft.y, CSphereRune::Offset{row.highlight.x, row.highlight.y},
                                                  CSphereRune::Offset{row.glow.x, row.glow.y});
        if (row.target) {
            rune->SetTarget(row.targetPoint.x, row.targetPoint.y, row.targetAngle, row.targetScaleX, row.targetScaleY);
            // Levels count from 1 and rings from 0, so level 3 fills ring 2. The sphere gets a
            // bare pointer that stays good when the unique_ptr moves into the list, but not once
            // this level is destroyed.
            if (sphere)
                sphere->AddTarget(row.level - 1, rune.get());
        }
        level->runes.push_back(std::move(rune));
    }
    return level;
}

void CRuneLevel::EnterTimed(int next, int ms)
{
    state = next;
    timer = timeFull = ms;
}

void CRuneLevel::Show(int ms)
{
    if (state != kHidden)
        return;
    EnterTimed(kAppearing, ms);
    for (auto &rune : runes)
        rune->Appear(ms);
}

void CRuneLevel::ShowNow()
{
    if (state != kHidden)
        return;
    // A zero time still passes through kAppearing; the next Update makes the level active.
    EnterTimed(kAppearing, 0);
    for (auto &rune : runes)
        rune->Appear(0);
}

// A level that is appearing, vanishing or gone ignores a call to hide, and the request is not kept
// for later.
bool CRuneLevel::Hideable() const
{
    return state == kHidden || state == kActive || state == kWaitingToShuffle;
}

void CRuneLevel::Hide(int ms)
{
    if (!Hideable())
        return;
    EnterTimed(kVanishing, ms);
    for (auto &rune : runes)
        rune->Vanish(ms);
}

void CRuneLevel::HideNow()
{
    if (!Hideable())
        return;
    EnterTimed(kVanishing, 0);
    for (auto &rune : runes)
        rune->Vanish(0);
}

void CRuneLevel::Update(int ms)
{
    // The runes go first, so one whose busy time ends in this frame is idle again before a shuffle
    // below looks at it.
    for (auto &rune : runes)
        rune->Update(ms);
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer != 0)
        return;
    const int was = state;
    if (was == kAppearing)
        state = kActive;
    else if (was == kVanishing)
        state = kGone;
    else if (was == kWaitingToShuffle)
        state = kActive;
    timer = timeFull = 0;
    if (was == kWaitingToShuffle)
        Shuffle();
}

void CRuneLevel::Draw(QVCommon::Graphics *g, float alpha) const
{
    if (state == kHidden || state == kGone)
        return;
    for (const auto &rune : runes)
        rune->Draw(g, alpha);
}

void CRuneLevel::OnMouseMove(int x, int y)
{
    for (auto &rune : runes) {
        if (rune->state == CSphereRune::kIdle && rune->sprite->HitTest(x, y, kRuneHitBounds)) {
            // The sound plays only as the pointer enters, not on each move within the rune.
            if (!rune->hovered)
                QVGame::PlaySceneSound(L"s_26_mg_toggle", rune->ScreenX());
            rune->hovered = true;
        } else {
            rune->hovered = false;
        }
    }
}

void CRuneLevel::OnMouseUp(int x, int y)
{
    for (auto &rune : runes) {
        if (rune->state != CSphereRune::kIdle || !rune->sprite->HitTest(x, y, kRuneHitBounds))
            continue;
        // After a right rune the loop goes on to others under the same point; a wrong one ends the
        // click.
        if (sphere && sphere->Accept(rune.get())) {
            rune->FlyToTarget(kFlightMs);
            continue;
        }
        rune->OnWrong();
        // A second wrong click during the wait does not restart it. The 1200 ms outlast the rune's
        // 1000 ms of being busy, so the refused rune can take part in the trade.
        if (state == kActive)
            EnterTimed(kWaitingToShuffle, kShuffleAfterWrongMs);
        return;
    }
}

void CRuneLevel::Shuffle()
{
    QVGame::PlaySceneSound(L"s_26_mg_swap", QVGame::CurrentMinigameScreen().width / 2);
    const int count = static_cast<int>(runes.size());
    // With one rune every draw is equal, with none there is nothing to draw.
    if (count < 2)
        return;
    for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
        int first = 0, second = 0;
        do {
            first = QVCommon::Random() % count;
            second = QVCommon::Random() % count;
        } while (first == second);
        CSphereRune &a = *runes[static_cast<size_t>(first)];
        CSphereRune &b = *runes[static_cast<size_t>(second)];
        // A traded rune turns busy, so it moves at most once per shuffle. A draw that meets a
        // busy, flying or placed rune still uses up one of the 20 attempts.
        if (a.state != CSphereRune::kIdle || b.state != CSphereRune::kIdle)
            continue;
        // MoveToSlot overwrites the slot at once, so the first rune's place must be saved before
        // it moves.
        const int firstX = a.slotX, firstY = a.slotY;
        a.MoveToSlot(b.slotX, b.slotY);
        b.MoveToSlot(firstX, firstY);
    }
}

bool CRuneLevel::IsComplete() const
{
    if (runes.empty())
        return true;
    // While the sphere is still accepting a rune or changing its ring, the level does not count as
    // complete, even if the last rune has landed.
    if (!sphere || sphere->state != CRuneSphere::kIdle)
        return false;
    if (sphere->currentRing >= kSphereRingCount)
        return true;
    const std::vector<CSphereRune *> *targets = sphere->CurrentTargets();
    if (!targets)
        return true;
    return std::all_of(targets->begin(), targets->end(),
                       [](const CSphereRune *rune) { return rune->state == CSphereRune::kPlaced; });
}

// Runes flashing red or changing slots count as busy; runes in flight do not.
bool CRuneLevel::IsBusy() const
{
    if (state == kAppearing || state == kVanishing)
        return true;
    return std::any_of(runes.begin(), runes.end(),
                       [](const auto &rune) { return rune->state == CSphereRune::kBusy; });
}

} // namespace Game
