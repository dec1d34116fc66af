#pragma once
// The sewer's number programme ("MG_6_TURNS"), full screen in screen
// coordinates. Two clicks sweep the moss away; the digit from the panel
// uncovers the board. The player carries the seven numbers between seven
// storage places and the seven programme slots at the bottom; once the
// programme is full a lid opens over the play button, which walks the figure
// by the programme. The seventh number landing on the goal opens the door.
//
// Game states: 0 first moss, 1 second moss, 2 waiting for the digit, 3 play,
// 4 solved (1000 ms), 5 done.
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>
#include <vector>

namespace Game {

class Minigame6TurnsCap;
class Minigame6TurnsFigure;
class Minigame6TurnsNumber;
class Minigame6TurnsSlot;

class Minigame6Turns : public MinigameWithStates {
public:
    enum GameStates { kMoss1 = 0, kMoss2 = 1, kWaitDigit = 2, kPlay = 3, kSolving = 4, kDone = 5 };
    enum SpriteIndex {
        kBack = 0, kCover1, kCover2, kPath, kFire3, kFire9, kTrail1, kTrail2, kTrail3, kGlow, kShine, kMoss1Sprite,
        kMoss2Sprite, kSpriteCount
    };
    static constexpr int kPlayButton = 0;
    static constexpr int kNumbers = 7;
    static constexpr int kProgrammeSlots = 7;
    static constexpr int kSlots = 14;
    // A release this soon after a pick-up keeps carrying the number.
    static constexpr int kKeepCarryingMs = 500;
    static constexpr int kMossMs = 500;
    static constexpr int kSolvedMs = 1000;
    static constexpr int kGhostAlpha = 64;
    static const int kSolution[kNumbers];

    Minigame6Turns(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame6Turns() override;

    // The programme row is the game's from play on, though it lies in the
    // band whose click leaves.
    bool IsOutside(int x, int y) const override;
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return GameState < kPlay; }
    bool IsFinished() const override { return GameState > kPlay; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override { return GameState == kSolving; }
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int x, int y) override;
    void OnButtonPressed(int id) override;

    bool IsFigureIdle() const;
    void ArrangeStart();
    void ArrangeSolution();
    Minigame6TurnsNumber *FindNumberAt(int x, int y) const;
    Minigame6TurnsSlot *FindNearestFreeSlot(int x, int y) const;
    Minigame6TurnsSlot *FindNearestSlot(int x, int y) const;
    void RunProgramme();
    void ClearHighlights();
    void UpdatePlayButton();
    QVCommon::UIButton *PlayButton() const { return GameButtons.empty() ? nullptr : GameButtons.front(); }

    std::vector<std::unique_ptr<Minigame6TurnsNumber>> Numbers;
    std::vector<std::unique_ptr<Minigame6TurnsSlot>> Slots;
    Minigame6TurnsNumber *Held = nullptr;
    Minigame6TurnsSlot *TargetSlot = nullptr;
    std::unique_ptr<Minigame6TurnsFigure> Figure;
    std::unique_ptr<Minigame6TurnsCap> Cap;
    int MsSincePress = 0;
    bool PressedOnNumber = false;
    bool Dragged = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // The solution laid and run (the run is refused while the figure walks).
    void SolveAtOnce() override;
    bool PiecesMoving() const override { return !IsFigureIdle(); }
    void RestartPuzzle() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override { return L"BBT_6_MG"; }
    // The board as the saved state shows it.
    void AfterLoad(int state) override;

private:
    void EmptySlots();
    // The set sound of the slot's kind at its x.
    void PlaySetSound(const Minigame6TurnsSlot &slot);
    void PickUp(Minigame6TurnsNumber *number, int mouseX);
    void Fade(int index, float alpha, int ms);
    void SetAlphas(std::initializer_list<int> indices, float alpha);
    void SendPanelMessage(int value);
};

} // namespace Game
