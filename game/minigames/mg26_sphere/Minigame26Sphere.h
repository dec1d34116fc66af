#pragma once
// The ritual room's rune sphere, full screen, drawn straight over its
// close-up. Five levels of six drifting runes: a click on one of the
// level's two right runes sends it into the sphere's ring, a wrong one
// flashes red and the runes trade places, as they also do on their own,
// sooner level by level. Each finished level turns the sphere to its next
// ring and lights an indicator; the fifth ends the story through the
// close-up's exit.
//
// States: 0 waiting to start (the first update plays), 1 play, 2 changing
// level (1000 ms), 3 all done, 5 solved.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg26_sphere/CRuneLevel.h"
#include "game/minigames/mg26_sphere/CRuneSphere.h"

#include <memory>
#include <vector>

namespace Game {

class Minigame26Sphere : public MinigameWithStates {
public:
    enum Stage { kWaiting = 0, kPlaying = 1, kChangingLevel = 2, kAllDone = 3, kSolved = 5 };
    static constexpr int kLevelChangeMs = 1000;
    static constexpr int kFirstShuffleMs = 10000;
    static constexpr int kSkipFlightMs = 500;
    static constexpr const wchar_t *kExitAction = L"S_26_RITUAL_ROOM_MG1.back.exit";

    Minigame26Sphere(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame26Sphere() override;

    bool IsFinished() const override { return GameState > kChangingLevel; }
    bool IsSolved() const override { return GameState == kSolved; }
    bool IsBusy() const override;
    void Reset() override;
    bool GetHintTarget(int *, int *, int *, int *, std::wstring *) override { return false; }
    // The panel is locked whenever the sphere shows and given back whenever
    // it hides, so that leaving it unsolved leaves the panel usable.
    void OnShow() override;
    void OnHide() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;

    bool IsAllDone() const;
    // Null past the last level.
    CRuneLevel *LevelAt(int index) const;
    // Every level's shuffle interval after the first.
    static int ShuffleInterval(int levelIndex);

    CRuneLevel *currentLevel = nullptr;
    int levelIndex = 0;
    std::vector<std::unique_ptr<CRuneLevel>> levels;
    std::unique_ptr<CRuneSphere> sphere;
    int shuffleTimer = kFirstShuffleMs;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every rune of the level flies: the right ones into the sphere, the
    // others shrink away, and the level completes as played.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return std::wstring(); }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;

private:
    void RunShuffleTimer(int ms);
    void NextLevel();

    // A saved node the game cannot resume: it loads as a new game.
    bool m_loadedAsNew = false;
};

} // namespace Game
