#pragma once
// Whether a loaded bonus-chapter minigame holds one of its own states with
// its times in the bounds that state is given; no answer for any other
// minigame.
#include "game/minigames/ce5_fight/MinigameCE5Fight.h"

#include <optional>

namespace gamefuzz {

inline std::optional<bool> BonusMinigameInBounds(QVGame::MinigameBase *loaded)
{
    if (auto *duel = dynamic_cast<Game::MinigameCE5Fight *>(loaded)) {
        const auto inTime = [](int ms) { return ms >= 0 && ms <= Game::MinigameCE5Fight::kLongestStateMs; };
        return duel->GameState >= Game::MinigameCE5Fight::kAboutToBegin &&
               duel->GameState <= Game::MinigameCE5Fight::kSolved && inTime(duel->GameTime) &&
               inTime(duel->GameTimeFull);
    }
    return std::nullopt;
}

} // namespace gamefuzz
