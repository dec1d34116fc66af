/*
 * Lets a set of spots flare one at a time with a rest between flares. Update drives two states:
 * when the timer runs out at rest, SetState starts the next spot, and once no spot plays it goes
 * back to rest for kRestMs. The shared currentIndex is a position in the container, not an id.
 */
#include "framework/game/minigame/CMinigameGlintSystem.h"

#include "framework/game/minigame/CMinigameGlint.h"

#include <algorithm>
#include <iterator>

namespace QVGame {

CMinigameGlintSystem::CMinigameGlintSystem() = default;

CMinigameGlintSystem::~CMinigameGlintSystem()
{
    Clear();
}

int CMinigameGlintSystem::AddGlint(const int point[2])
{
    // Clear does not reset lastId, so ids handed out earlier are not given again.
    glints[++lastId] = std::make_unique<CMinigameGlint>(point[0], point[1]);
    return lastId;
}

void CMinigameGlintSystem::RemoveGlint(int id)
{
    glints.erase(id);
}

void CMinigameGlintSystem::Clear()
{
    glints.clear();
}

void CMinigameGlintSystem::SetState(int request, int ms)
{
    if (state == kResting && request == kPlaying) {
        ++currentIndex;
        // Wraps to the first spot: with 3 glints, 2 goes to 3 and then to 0. With no glints
        // nothing starts, and Update falls back to rest.
        if (currentIndex >= static_cast<int>(glints.size()))
            currentIndex = 0;
        timer = timerLength = ms;
        state = kPlaying;
        if (currentIndex < static_cast<int>(glints.size()))
            std::next(glints.begin(), currentIndex)->second->Start();
    } else if (state == kPlaying && request == kResting) {
        state = kResting;
        timer = timerLength = ms;
    }
}

CMinigameGlint *CMinigameGlintSystem::PlayingGlint(int *index) const
{
    int position = 0;
    for (const auto &[id, glint] : glints) {
        if (glint->IsPlaying()) {
            if (index)
                *index = position;
            return glint.get();
        }
        ++position;
    }
    return nullptr;
}

void CMinigameGlintSystem::Update(int ms)
{
    timer = std::max(0, timer - ms);
    // The state may change here, so a new flare gets its first advance in this same call.
    if (timer == 0 && state == kResting)
        SetState(kPlaying, 0);
    if (state != kPlaying)
        return;
    // Writes the position back, so that removing an earlier spot during a flare does not make the
    // next turn skip one.
    if (CMinigameGlint *playing = PlayingGlint(&currentIndex)) {
        playing->Update(ms);
        return;
    }
    SetState(kResting, kRestMs);
}

void CMinigameGlintSystem::Draw(QVCommon::Graphics *g, float alpha)
{
    if (state != kPlaying)
        return;
    if (CMinigameGlint *playing = PlayingGlint(nullptr))
        playing->Draw(g, alpha);
}

} // namespace QVGame
