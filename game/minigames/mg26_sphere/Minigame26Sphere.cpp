/*
 * Runs a five-level rune puzzle as a state machine on top of MinigameWithStates. UpdatePieces
 * advances the levels, the shuffle timer and the sphere, CheckGame turns a finished level into a
 * state change, and EnterState and OnStateExpired carry the game on from there. The levels are
 * handed a raw pointer to the sphere, so both are built and torn down in a fixed order. The saved
 * progress is levelIndex, from which ReadOwnKeys rebuilds the hidden levels and the turned rings.
 */
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"

#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/minigame_services.h"
#include "game/minigames/mg26_sphere/sphere_tables.h"

#include <algorithm>

namespace Game {

namespace {

const wchar_t *const kSphereOrbImage = L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_ORB";
constexpr int kSphereEarlyShuffleMs = 10000;
constexpr int kSphereMiddleShuffleMs = 7500;
constexpr int kSphereLateShuffleMs = 5000;

MinigameWithStates::Rules SphereRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame26Sphere::kSolved + 1;
    rules.playState = Minigame26Sphere::kPlaying;
    rules.finalState = Minigame26Sphere::kSolved;
    // Each pair is a from and a to state. No state 4 exists, so 3 leads straight to 5.
    rules.transitions = {{0, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 5}};
    return rules;
}

bool IsSphereState(int state)
{
    return state >= Minigame26Sphere::kWaiting && state <= Minigame26Sphere::kSolved && state != 4;
}

} // namespace

Minigame26Sphere::Minigame26Sphere(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, SphereRules())
{
    UseRenderTarget = false;
    HoverGlowEnabled = false;
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    // The sphere and the levels draw the scene, so the sprites made before this point are freed.
    // The list is cleared too, or it would keep dangling pointers.
    for (QVCommon::CFxSprite *sprite : Sprites)
        delete sprite;
    Sprites.clear();
    HelpHeader = L"STR_MG_26_SPHERE_HEADER";
    HelpDescription = L"STR_MG_26_SPHERE_DESC";
}

Minigame26Sphere::~Minigame26Sphere()
{
    // Members are destroyed in reverse order of declaration, which would free the sphere before
    // the levels that were given a pointer to it. Emptying the levels first avoids that.
    currentLevel = nullptr;
    levels.clear();
    sphere.reset();
}

CRuneLevel *Minigame26Sphere::LevelAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(levels.size()))
        return nullptr;
    return levels[static_cast<size_t>(index)].get();
}

int Minigame26Sphere::ShuffleInterval(int index)
{
    if (index <= 1)
        return kSphereEarlyShuffleMs;
    if (index <= 3)
        return kSphereMiddleShuffleMs;
    return kSphereLateShuffleMs;
}

bool Minigame26Sphere::IsBusy() const
{
    return GameState == kChangingLevel || GameState == kAllDone || (currentLevel && currentLevel->IsBusy());
}

void Minigame26Sphere::Reset()
{
    GameState = kWaiting;
    GameTime = 0;
    // The old levels go before make_unique replaces the sphere they were built with, and
    // currentLevel is cleared because it points into them.
    currentLevel = nullptr;
    levels.clear();
    sphere = std::make_unique<CRuneSphere>(CSphereIndicators::FromLayout(), kSphereOrbImage, kSphereOrbX, kSphereOrbY);
    for (int number = 1; number <= kSphereLevelCount; ++number)
        levels.push_back(CRuneLevel::FromLayout(number, sphere.get()));
    GlintSystem->Clear();
    currentLevel = LevelAt(levelIndex);
}

void Minigame26Sphere::NextLevel()
{
    if (levelIndex >= kSphereLevelCount)
        return;
    if (CRuneLevel *finished = LevelAt(levelIndex))
        finished->Hide(GameTime);
    sphere->NextRing();
    ++levelIndex;
    // After the fifth level the index goes from 4 to 5 and LevelAt returns null, so currentLevel
    // stays on the finished level. CheckGame therefore tests the index as well before it asks for
    // another change.
    if (CRuneLevel *next = LevelAt(levelIndex)) {
        QVGame::PlaySceneSound(L"s_26_mg_new", ScreenCentreX());
        next->Show(GameTime);
        currentLevel = next;
    }
}

void Minigame26Sphere::EnterState(int from, int to)
{
    // A level is shown here just for the first start; on the way back from kChangingLevel,
    // NextLevel has already shown it.
    if (from == kWaiting && to == kPlaying) {
        GlintSystem->Clear();
        if (CRuneLevel *level = LevelAt(levelIndex))
            level->Show(GameTime);
    } else if (to == kChangingLevel) {
        NextLevel();
    } else if (to == kSolved) {
        ExecuteAction(kExitAction);
    }
}

void Minigame26Sphere::OnStateExpired()
{
    if (GameState == kAllDone)
        SetState(kSolved, 0);
    else if (GameState == kChangingLevel)
        SetState(kPlaying, 0);
}

void Minigame26Sphere::RunShuffleTimer(int ms)
{
    // The clamp matters because the test below is for exactly 0: 10 ms left less a 16 ms step
    // gives 0, whereas -6 would stop the shuffling for good.
    if (shuffleTimer > 0)
        shuffleTimer = std::max(0, shuffleTimer - ms);
    if (shuffleTimer != 0)
        return;
    // A busy level loses its turn: the timer is rearmed all the same, and the next try comes a
    // full interval later.
    if (currentLevel && !currentLevel->IsBusy())
        currentLevel->Shuffle();
    if (levelIndex < kSphereLevelCount)
        shuffleTimer = ShuffleInterval(levelIndex);
}

void Minigame26Sphere::UpdatePieces(int ms)
{
    for (auto &level : levels)
        level->Update(ms);
    RunShuffleTimer(ms);
    sphere->Update(ms);
}

void Minigame26Sphere::CheckGame()
{
    if (GameState == kWaiting)
        SetState(kPlaying, 0);
    if (currentLevel && currentLevel->IsComplete() && levelIndex < kSphereLevelCount)
        SetState(kChangingLevel, kLevelChangeMs);
    if (GameState == kPlaying && IsAllDone())
        SetState(kAllDone, 0);
}

bool Minigame26Sphere::IsAllDone() const
{
    // A complete fifth level is not enough: the index reaches 5 in NextLevel, so the last level
    // also passes through kChangingLevel.
    return levelIndex >= kSphereLevelCount &&
           std::all_of(levels.begin(), levels.end(), [](const auto &level) { return level->IsComplete(); });
}

void Minigame26Sphere::SolveAtOnce()
{
    if (!currentLevel)
        return;
    for (auto &rune : currentLevel->runes)
        rune->FlyToTarget(kSkipFlightMs);
}

void Minigame26Sphere::OnShow()
{
    MinigameWithStates::OnShow();
    SendHudPanelMessage(*this, kPanelLock);
    QVGame::PlaySceneMusic(L"music_26_mg");
}

void Minigame26Sphere::OnHide()
{
    MinigameWithStates::OnHide();
    QVGame::PlaySceneMusic(L"empty");
    SendHudPanelMessage(*this, kPanelUnlock);
}

void Minigame26Sphere::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float opacity = static_cast<float>(alpha) / 255.0f;
    sphere->Draw(g, opacity);
    for (const auto &level : levels)
        level->Draw(g, opacity);
}

int Minigame26Sphere::GameMouseMove(int x, int y)
{
    if (GameState == kPlaying && currentLevel)
        currentLevel->OnMouseMove(x, y);
    return 1;
}

int Minigame26Sphere::GameMouseUp(int x, int y, int, int)
{
    if (GameState == kPlaying && currentLevel)
        currentLevel->OnMouseUp(x, y);
    return 1;
}

void Minigame26Sphere::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    const int state = node.GetInt(L"GameState", 0);
    const int savedLevel = node.GetInt(L"CurLevel", 0);
    // A saved level of 5 is valid: it means that all five are finished, and LevelAt gives null for
    // it.
    m_loadedAsNew = savedLevel < 0 || savedLevel > kSphereLevelCount || !IsSphereState(state);
    if (m_loadedAsNew) {
        logMessage("[Minigames] %ls: the saved level %d in state %d is none the sphere can resume; it loads as a new "
                   "game.",
                   Id.c_str(), savedLevel, state);
    }
    levelIndex = m_loadedAsNew ? 0 : savedLevel;
    currentLevel = LevelAt(levelIndex);
    // Replays the progress: a saved level of 2 hides levels 0 and 1 and turns the sphere two rings
    // on. This counts on a fresh sphere and five built levels, since the turns add up and LevelAt
    // is not checked for null.
    for (int index = 0; index < levelIndex; ++index) {
        LevelAt(index)->HideNow();
        sphere->NextRing();
    }
    if (currentLevel)
        currentLevel->ShowNow();
}

void Minigame26Sphere::MendLoadedState(int &state, int &time, int &timeFull) const
{
    if (m_loadedAsNew) {
        state = time = timeFull = kWaiting;
    } else if (state == kChangingLevel) {
        // The level it was changing to already shows.
        state = kPlaying;
    } else if (state == kSolved) {
        // The exit did not run before the save was taken; the end plays it.
        state = kAllDone;
        time = timeFull = 0;
    }
}

void Minigame26Sphere::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    // NextLevel raises the index on entering kChangingLevel, so a save made during the change
    // already names the next level.
    node.SetInt(L"CurLevel", levelIndex);
}

} // namespace Game
