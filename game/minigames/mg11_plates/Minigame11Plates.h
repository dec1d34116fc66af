#pragma once
// The tree arch's mechanism: the skull and the bones, used in any order,
// raise the lattice, and three sliding-plate boards follow one another. A
// board is solved when every plate rests on a target of its colour; it then
// slides up out of view with its plates, its indicator lights, and the next
// board is already in place under it. After the third the arch opens.
//
// States: 0 waiting for the items, 1 intro, 2 play, 3 a board slides away,
// 4 outro, 5 done. Skip and the reset tab act on the current board only; a
// board saved in play starts again from its start position.
#include "game/minigames/mg11_plates/Minigame11PlatesBoard.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <array>
#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class Minigame11Plates : public MinigameWithStates {
public:
    enum Stage { kWaiting = 0, kIntro = 1, kPlay = 2, kBoardSolved = 3, kOutro = 4, kDone = 5 };
    enum SpriteIndex {
        kBoard3 = 0,
        kOverlay3 = 1,
        kBoard2 = 2,
        kOverlay2 = 3,
        kBoard1 = 4,
        kOverlay1 = 5,
        kLattice = 6,
        kBones = 7,
        kSkull = 8,
        kIndicator1 = 9,
    };
    static constexpr int kIntroMs = 1000;
    static constexpr int kBoardSlideMs = 1000;
    static constexpr int kItemFadeMs = 300;
    static constexpr int kLastLevel = 3;

    Minigame11Plates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame11Plates() override;

    void OnShow() override;
    void OnHide() override;
    bool IsFinished() const override { return GameState > kBoardSolved; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override;
    // Rebuilds the boards and plates; the state, the level and the placed
    // items stay, so only the current board starts over.
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;

    bool IsLevelSolved() const;

    // Board queries, on the current level's board.
    Minigame11PlatesItem *GetPlateAt(int x, int y);
    bool CanMove(const Minigame11PlatesCell *cell, int direction) const;
    Minigame11PlatesCell *FindSlideTarget(const Minigame11PlatesItem *plate, int direction) const;
    std::vector<Minigame11PlatesCell *> CollectReachableCells(const Minigame11PlatesItem *plate) const;
    void UpdateReachableCells(const Minigame11PlatesItem *plate);
    // A plate that lands selects itself again only while it is still the
    // selected plate of the board in play; otherwise it just lands.
    void OnPlateArrived(Minigame11PlatesItem *plate);

    Minigame11PlatesCell *CellAt(int board, int row, int column) const;
    const std::vector<std::unique_ptr<Minigame11PlatesItem>> &Plates(int board) const
    {
        return plates[static_cast<size_t>(board)];
    }

    int level = 1;
    bool skullPlaced = false;
    bool bonesPlaced = false;
    Minigame11PlatesItem *selectedPlate = nullptr;
    std::vector<Minigame11PlatesCell *> reachableCells;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Skip solves the current board only.
    void SolveAtOnce() override;
    void RestartPuzzle() override { Reset(); }
    void PlaceStartItem(const std::wstring &item) override;
    // What is still missing.
    std::wstring AboutText() const override;
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    // A board that was sliding away stays where it was saved.
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void BuildBoards();
    void Jiggle();
    void ClickPlay(int x, int y);
    void SendTowards(Minigame11PlatesCell *cell);
    void DrawBoard(QVCommon::Graphics *g, int board, float f);
    // Hides the pictures and plates of the boards before the level.
    void HideSolvedBoards(int upToLevel);
    // Direction from the selected plate's cell to a cell of its row or column.
    int DirectionTo(const Minigame11PlatesCell *cell) const;
    Minigame11PlatesCell *Neighbour(const Minigame11PlatesCell *cell, int direction) const;
    int CurrentBoard() const { return level >= 1 && level <= kLastLevel ? level - 1 : -1; }

    // Where the click that placed an item was, for its sound.
    int m_clickX = 0;
    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteImage *m_backCap = nullptr;
    std::array<std::vector<std::unique_ptr<Minigame11PlatesItem>>, Plates11::kBoards> plates;
    std::array<std::vector<std::unique_ptr<Minigame11PlatesCell>>, Plates11::kBoards> boards;
};

} // namespace Game
