#pragma once
// The gate tower's rune lock (scene 4), over the whole screen. The two
// missing runes go in, then the four runes move from column to column
// through the channel below the grid (nothing may lie below a rune in
// either column) until all four sit in the last column and the gate opens.
//
// States: 0 waiting for both runes, 1 play, 2 solved (1500 ms), 3 the gate
// open (closes at once).
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg4_runes/Minigame4RunesPieces.h"

#include <memory>
#include <vector>

namespace Game {

class Minigame4Runes : public MinigameWithStates {
public:
    enum SpriteIndex { kBack = 0, kGlow = 1, kLatchOfRow3 = 2, kLatchOfRow0 = 5, kPatch = 6, kFrame = 7, kOpened = 8 };
    static constexpr int kRuneCount = 4;
    static constexpr int kColumnCount = 3;
    static constexpr int kSolvedMs = 1500;
    static constexpr int kLatchClosedX = 1034;
    static constexpr int kLatchOpenX = 934;
    static constexpr int kLatchMs = 500;
    static constexpr int kHoleHalfWidth = 50;
    static constexpr int kHoleHalfHeight = 47;
    static constexpr int kHintSize = 64;

    Minigame4Runes(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame4Runes() override;

    bool IsFinished() const override { return GameState > 1; }
    bool IsSolved() const override { return GameState == 3; }
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;

    Minigame4RunesRune *RuneAt(int x, int y);
    Minigame4RunesHole *HoleAt(int x, int y);
    int IndexOfHole(const Minigame4RunesHole *hole) const;
    bool CanMove(const Minigame4RunesRune *rune, const Minigame4RunesHole *hole) const;
    bool NoRuneMoving() const;
    void ClearHover();
    void ClearSelection();
    void UpdateLatches();
    // Every rune back in its row of the column.
    void PutRunesInColumn(int column);

    int RowsPerColumn = kRuneCount;
    int ColumnCount = kColumnCount;
    bool Rune1Placed = false;
    bool Rune2Placed = false;
    int RuneOfItem1 = 3;
    int RuneOfItem2 = 0;
    std::vector<std::unique_ptr<Minigame4RunesRune>> Runes;
    std::vector<std::unique_ptr<Minigame4RunesHole>> Holes;
    Minigame4RunesRune *SelectedRune = nullptr;
    int GlintOfItem1 = 0;
    int GlintOfItem2 = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    void SolveAtOnce() override;
    bool PiecesMoving() const override { return !NoRuneMoving(); }
    void RestartPuzzle() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override;
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    QVCommon::CFxSprite *LatchOf(int rune) const { return Sprites[static_cast<size_t>(kLatchOfRow0 - rune)]; }
    void ClickInPlay(int x, int y);
};

} // namespace Game
