// Bytes as a minigame's node of the "Minigames" save node: every built game
// minigame is loaded from it, shown, updated 100 times with a few clicks and
// moves on its board (the battle also with presses and its clips' ends),
// saved and loaded again.
// Whatever the bytes: no crash, and every load leaves the minigame in one
// of its own states (a state none of the game's loads as 0).
#include "framework/common/xml/CDataContainer.h"
#include "game/fuzz/scratch_app_folder.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/fuzz/bonus_chapter_states.h"
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"
#include "game/minigames/mg26_sphere/sphere_tables.h"
#include "game/minigames/story/MinigameStory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Board points of the games, among them the pipes' vials and inlets, a
// bottle of the cellar's rack and a free slot beside it, two perches of the
// square's first skull sequence, a free piece of the temple's fresco
// with its place on the wall, two books of the library's shelf that a swap
// exchanges, the hall lock's two tokens beside its free centre, a coin of
// the safe's tray, the first of its places and its lever, a resting skull
// of the ritual room's fight with the shield beside it, the rune sphere's
// first two right runes, and two arrows of the gold house with its disc.
// The clicks of every seventh update visit every point while the count is
// prime to 7.
const int kFuzzPoints[][2] = {{467, 220}, {680, 282}, {327, 447},  {579, 447},  {667, 201}, {576, 596},
                              {300, 360}, {190, 420}, {331, 270},  {1080, 409}, {1045, 346}, {450, 409},
                              {451, 273}, {640, 114}, {532, 300},  {1011, 569}, {722, 119}, {491, 260},
                              {744, 260}, {535, 148}, {830, 148},  {656, 604},  {265, 470}, {959, 182},
                              {548, 130}, {700, 400}, {305, 449},  {999, 42},   {601, 441}, {876, 246},
                              {633, 210}};
static_assert(std::size(kFuzzPoints) % 7 != 0, "every seventh update's click must visit every point");
constexpr int kFuzzUpdates = 100;
constexpr int kFuzzStepMs = 20;

// A state the game does not have, or a time below 0, is a fault of the
// load; so is a skull sequence the square does not have, a step the fight
// does not have, and a sphere level or a sphere state the sphere does not
// resume (a change of level resumes in play, the solved end at all done).
bool LoadedSafely(QVGame::MinigameBase *loaded)
{
    using Game::Minigame26Sphere;
    if (auto *sphere = dynamic_cast<Minigame26Sphere *>(loaded);
        sphere && (sphere->levelIndex < 0 || sphere->levelIndex > Game::kSphereLevelCount ||
                   (sphere->GameState != Minigame26Sphere::kWaiting && sphere->GameState != Minigame26Sphere::kPlaying &&
                    sphere->GameState != Minigame26Sphere::kAllDone)))
        return false;
    using Game::MinigameCE8Final;
    if (auto *battle = dynamic_cast<MinigameCE8Final *>(loaded))
        return battle->GameState >= MinigameCE8Final::kNotStarted && battle->GameState <= MinigameCE8Final::kFinished &&
               battle->GameTime >= 0 && battle->GameTime <= MinigameCE8Final::kAttackMs &&
               (battle->GameState != MinigameCE8Final::kWon || battle->GameTime <= MinigameCE8Final::kWonMs) &&
               (battle->GameState != MinigameCE8Final::kFinished || battle->GameTime == 0) && battle->GameTimeFull >= 0;
    if (auto *skulls = dynamic_cast<Game::Minigame18Skulls *>(loaded);
        skulls && (skulls->step < 0 || skulls->step > Game::Minigame18Skulls::kLastStep))
        return false;
    if (auto *fight = dynamic_cast<Game::Minigame26Skulls *>(loaded);
        fight && (fight->step < 1 || fight->step > Game::Minigame26Skulls::kLastStep))
        return false;
    if (const std::optional<bool> bonus = gamefuzz::BonusMinigameInBounds(loaded))
        return *bonus;
    if (auto *minigame = dynamic_cast<Game::MinigameWithStates *>(loaded))
        return minigame->GameState >= 0 && minigame->GameState < minigame->GetRules().stateCount &&
               minigame->GameTime >= 0 && minigame->GameTimeFull >= 0;
    if (auto *story = dynamic_cast<Game::MinigameStory *>(loaded))
        return story->GameState >= 0 && story->StoryState() <= Game::MinigameStory::kLastState &&
               story->GameTime >= 0 && story->GameTimeFull >= 0;
    return false;
}

QVGame::MinigameBase *LoadedMinigame(Game::MinigameManager &manager, const std::wstring &id,
                                     QVCommon::CDataContainer &node)
{
    QVGame::MinigameBase *minigame = manager.CreateMinigame(id);
    if (!minigame)
        abort();
    manager.Minigames[id].reset(minigame);
    minigame->Load(&node);
    if (!LoadedSafely(minigame))
        abort();
    return minigame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<std::wstring> ids = [] {
        gamefuzz::EnterScratchAppFolder("fuzz-minigame-nodes");
        return Game::MinigameManager::BuiltIds();
    }();
    std::unique_ptr<QVCommon::CDataContainer> parsed = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz");
    if (!parsed)
        return 0;
    for (const std::wstring &id : ids) {
        Game::MinigameManager manager;
        QVGame::MinigameBase *minigame = LoadedMinigame(manager, id, *parsed);
        minigame->Show(false, std::wstring(), std::wstring());
        for (int i = 0; i < kFuzzUpdates; ++i) {
            const int *point = kFuzzPoints[static_cast<size_t>(i) % std::size(kFuzzPoints)];
            if (i % 7 == 0) {
                minigame->MouseMove(point[0], point[1]);
                minigame->MouseUp(point[0], point[1], 0, 1);
            }
            // The battle answers presses, and its clips end when they will.
            if (auto *battle = dynamic_cast<Game::MinigameCE8Final *>(minigame)) {
                if (i % 5 == 0)
                    battle->GameMouseDown(point[0], point[1], 0, 1);
                if (i % 23 == 0)
                    battle->OnVideoCompleted(i % 2 == 0 ? Game::MinigameCE8Final::kPainClip
                                                        : Game::MinigameCE8Final::kAggressionClip);
            }
            minigame->Update(kFuzzStepMs);
        }
        QVCommon::CDataContainer saved(id);
        minigame->Save(&saved);
        LoadedMinigame(manager, id, saved);
    }
    return 0;
}
