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
#include "game/minigames/Minigame11PlatesBoard.h"
#include "game/minigames/MinigameBaseEwk3.h"

#include <array>
#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class Minigame11Plates : public MinigameBaseEwk3 {
public:
    enum GameState { kWaiting = 0, kIntro = 1, kPlay = 2, kBoardSolved = 3, kOutro = 4, kDone = 5 };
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

    Minigame11Plates(QVGame::MinigameManagerBase *manager, const std::wstring &id);
    ~Minigame11Plates() override;

    void Skip() override;
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return state == kWaiting; }
    bool IsFinished() const override { return state > kBoardSolved; }
    bool IsSolved() const override { return state == kDone; }
    bool IsBusy() const override;
    // Rebuilds the boards and plates; the state, the level and the placed
    // items stay, so only the current board starts over.
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    void UpdateGame(int ms) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;
    void OnButtonPressed(int id) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    // Acts only on the state machine's listed pairs.
    void SetState(int requested, int duration);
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

    int state = kWaiting;
    int timeLeft = 0;
    int timeFull = 0;
    int level = 1;
    bool skullPlaced = false;
    bool bonesPlaced = false;
    Minigame11PlatesItem *selectedPlate = nullptr;
    std::vector<Minigame11PlatesCell *> reachableCells;

private:
    void BuildBoards();
    void PlaceItem(bool &placed, int spriteIndex, const wchar_t *action, int x);
    void ShowMissingItems(int x);
    void ClickPlay(int x, int y);
    void SendTowards(Minigame11PlatesCell *cell);
    void DrawBoard(QVCommon::Graphics *g, int board, float f);
    // Hides the pictures and plates of the boards before the level.
    void HideSolvedBoards(int upToLevel);
    // Direction from the selected plate's cell to a cell of its row or column.
    int DirectionTo(const Minigame11PlatesCell *cell) const;
    Minigame11PlatesCell *Neighbour(const Minigame11PlatesCell *cell, int direction) const;
    int CurrentBoard() const { return level >= 1 && level <= kLastLevel ? level - 1 : -1; }

    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteImage *m_backCap = nullptr;
    std::array<std::vector<std::unique_ptr<Minigame11PlatesItem>>, Plates11::kBoards> plates;
    std::array<std::vector<std::unique_ptr<Minigame11PlatesCell>>, Plates11::kBoards> boards;
};

} // namespace Game
