#pragma once
// The map on the tower's table with a pile of four notes beside it. The
// player carries the notes one at a time from the pile onto the map; a note
// on its own place stays, any other shakes and flies home. With all four
// right a patch fades, the scene opens the map, the player pushes a cover
// aside and takes the arrow under it. It cannot be skipped.
//
// States: 0 just reset, 1 placing notes, 2 all placed, 3 map opened,
// 4 cover moving, 5 arrow waiting, 6 arrow taken.
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CDelayedSound;
class CSpriteImage;
} // namespace QVCommon

namespace Game {

class Minigame5MapItem;
class Minigame5MapPlace;

class Minigame5Map : public MinigameWithStates {
public:
    enum MapState { kReset = 0, kPlacing = 1, kAllPlaced = 2, kMapOpened = 3, kCoverMoving = 4, kArrowWaiting = 5,
                     kArrowTaken = 6 };
    enum ListSprite { kArrow = 0, kCover = 1, kBackCap = 2, kPatch = 3, kListSprites = 4 };
    static constexpr int kAllPlacedMs = 2000;
    static constexpr int kCoverMoveMs = 1500;
    static constexpr int kCoverShift = 150;
    static constexpr int kPatchWaitMs = 1500;
    static constexpr int kPatchFadeMs = 300;
    static constexpr int kHelpTabRaise = 80;

    Minigame5Map(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame5Map() override;

    bool CanSkip() const override { return false; }
    bool IsFinished() const override { return GameState > kPlacing; }
    bool IsSolved() const override { return GameState == kArrowTaken; }
    bool IsBusy() const override;
    void Reset() override;
    bool GetHintTarget(int *, int *, int *, int *, std::wstring *) override { return false; }
    bool GetHintTargets(std::vector<QVGame::HintTargetRect> &targets) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int x, int y) override;
    // A note flies to a place, shakes or flies home.
    bool IsAnyNoteMoving() const;
    // Anywhere on the pile: its top note that is not finished.
    Minigame5MapItem *FindNoteAt(int x, int y) const;
    Minigame5MapPlace *FindHoveredPlaceAt(int x, int y) const;
    Minigame5MapPlace *FindPlacePointAt(int x, int y) const;

    QVCommon::CSpriteImage *background = nullptr;
    std::vector<std::unique_ptr<Minigame5MapPlace>> places;
    std::vector<std::unique_ptr<Minigame5MapItem>> notes;
    Minigame5MapItem *heldNote = nullptr;
    QVCommon::Rect notesArea;
    QVCommon::Rect mapArea{197, 19, 857, 560};
    std::unique_ptr<QVCommon::CDelayedSound> endSound;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Only the play state can skip, and nothing offers the skip here.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return std::wstring(); }
    // Every note reads its own node.
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    // The patch is gone once the map opened, the cover aside once it moved.
    void AfterLoad(int state) override;

private:
    void ClearPlaceHovers();
    void AddPlacePointTarget(const Minigame5MapItem &note, std::vector<QVGame::HintTargetRect> &targets);
    void AddSpriteTarget(int index, std::vector<QVGame::HintTargetRect> &targets);
    void MouseUpPlacing(int x, int y);
};

} // namespace Game
