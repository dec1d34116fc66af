#pragma once
// The swords mechanism in the tower's window: four sword slots along the
// top, the rolling bar below, two doors and the rope behind them. One sword
// hangs there at first; the player brings the three gathered swords, swaps
// the four into their own slots and rolls the bar onto its target face. The
// two middle swords then drop, the doors slide apart and the rope can be
// taken.
//
// States: 0 waiting for the swords, 1 play, 2 skipping, 3 opening, 4 rope
// available, 5 rope taken.
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>
#include <vector>

namespace Game {

class Minigame5SwordsBoard;
class Minigame5SwordsItem;

class Minigame5Swords : public MinigameWithStates {
public:
    enum SwordsState { kWaiting = 0, kPlay = 1, kSkipping = 2, kOpening = 3, kRopeShown = 4, kRopeTaken = 5 };
    enum ListSprite { kBack = 0, kRope = 1, kDoor1 = 2, kDoor2 = 3, kDoorMask = 4, kSwordsMask = 5, kListSprites = 6 };
    static constexpr int kSwords = 4;
    static constexpr int kWindowY = 60;
    static constexpr int kShuffleSwaps = 20;
    static constexpr int kOpeningMs = 1500;
    static constexpr int kSkipMs = 1500;
    static constexpr int kDoorMs = 500;
    static constexpr int kSwordDrop = 280;
    static constexpr int kRopeFadeMs = 500;
    static constexpr int kClipWidth = 800;
    static constexpr int kClipHeight = 468;

    Minigame5Swords(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame5Swords() override;

    bool IsFinished() const override { return GameState > kPlay; }
    bool IsSolved() const override { return GameState == kRopeTaken; }
    bool IsBusy() const override;
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    // After the game's own update the bar rolls on, and a skip that has
    // spun two thirds of its time snaps the swords home.
    void UpdateGame(int ms) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override { SetState(kPlay, 0); }
    bool IsArranged() const;
    bool AreSwordsIdle() const;
    Minigame5SwordsItem *FindSwordAt(int x, int y) const;

    int windowX = 0;
    int windowY = 0;
    std::vector<std::unique_ptr<Minigame5SwordsItem>> swords;
    Minigame5SwordsItem *selected = nullptr;
    std::unique_ptr<Minigame5SwordsBoard> board;
    bool skipping = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // The bar spins to its target; the swords follow on the way.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return L"BBT_5_MG_ABOUT"; }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    int StateBeforeLoaded(int state) const override;
    // The swords and doors as the saved state left them, before its way in
    // is replayed.
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;

private:
    void UseSwords(int x);
    void PlaceSwordsHome();
    void OpenDoors();
    void MouseUpPlay(int x, int y, int &handled);
};

} // namespace Game
