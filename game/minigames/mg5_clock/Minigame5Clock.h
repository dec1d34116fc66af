#pragma once
// The clock face in the tower's window box, worked in three phases while it
// is played: find the four lost pieces under the things lying on the picture
// and carry them onto the four empty slots of the inner ring; swap the ten
// pieces into order; turn the twelve moon dials until each shows its own
// phase. Then the clip of the turning hands plays and the watch hands wait
// to be taken.
//
// States: 1 playing, 2 the clip, 3 the watch hands shown, 4 taken. Phases of
// state 1: 0 find, 1 swap, 2 dials. Sweeps: 0 none, 1 light round the slots,
// 2 slot light done, 3 light round the dials, 4 dial light done. Progress
// inside state 1 is not saved: a restored clock starts from its first layout.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
class CSpriteVideo;
} // namespace QVCommon

namespace Game {

class Minigame5ClockDial;
class Minigame5ClockLostPiece;
class Minigame5ClockPiece;
class Minigame5ClockSlot;

class Minigame5Clock : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum ClockState { kPlaying = 1, kClip = 2, kHandsShown = 3, kHandsTaken = 4 };
    enum Phase { kFind = 0, kSwap = 1, kTurnDials = 2 };
    enum Sweep { kNoSweep = 0, kSlotSweep = 1, kSlotSweepDone = 2, kDialSweep = 3, kDialSweepDone = 4 };
    enum ListSprite { kFeather = 0, kLock12 = 4, kLock6 = 5, kHands = 6, kArrow0Shadow = 7, kArrow1Shadow = 8,
                      kArrow1 = 9, kArrow0 = 10, kCentre = 11, kCentreFinal = 12, kListSprites = 13 };
    static constexpr int kSlots = 10;
    static constexpr int kLostPieces = 4;
    static constexpr int kDials = 12;
    static constexpr int kClipMs = 10000;
    static constexpr int kSweepStepMs = 200;
    // A release this soon after the pick-up keeps the piece on the mouse.
    static constexpr int kHoldMs = 250;
    static constexpr int kDropRadius = 70;
    static constexpr int kPlayBottomBand = 110;
    static constexpr int kSolvedBottomBand = 150;
    static constexpr int kClipX = 300;

    Minigame5Clock(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame5Clock() override;

    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kHandsTaken; }
    bool IsBusy() const override;
    void Reset() override;
    // The slot and dial lights run before the rest of the update, and the
    // frame in which one ends does nothing else.
    void UpdateGame(int ms) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int x, int y) override;
    void OnVideoCompleted(const std::wstring &clipId) override;

    bool AreDialsSolved() const;
    void PickUpPiece(Minigame5ClockLostPiece *piece, int x, int y);
    void DropHeldPiece();

    std::array<std::unique_ptr<Minigame5ClockSlot>, kSlots> slots;
    std::array<std::unique_ptr<Minigame5ClockLostPiece>, kLostPieces> lostPieces;
    std::array<std::unique_ptr<Minigame5ClockPiece>, kSlots> pieces;
    std::array<std::unique_ptr<Minigame5ClockDial>, kDials> dials;
    std::unique_ptr<QVCommon::CFxSprite> background;
    std::unique_ptr<QVCommon::CFxSprite> moons;
    std::array<QVCommon::Point, kLostPieces> awayPoints;
    std::array<QVCommon::Point, kLostPieces> dropPoints;
    int phase = kFind;
    Minigame5ClockSlot *selectedSlot = nullptr;
    Minigame5ClockLostPiece *heldPiece = nullptr;
    std::unique_ptr<QVCommon::CFxSprite> pointer;
    bool dropArmed = false;
    int holdTimer = 0;
    QVCommon::CSpriteVideo *video = nullptr;
    int sweepMode = kNoSweep;
    int sweepTimer = 0;
    int sweepIndex = 0;
    int sweepStartIndex = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every dial on its own phase: the next update finds the clock solved.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return std::wstring(); }
    QVCommon::CFxSprite *RewardSprite() const override;
    // The clock never waits for items: a save without a state is played.
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;

private:
    void SetSolvedLayout();
    // One step of a light sweep over count lamps; true when it ended.
    bool StepSweep(int count, int ms, int nextMode, int nextPhase);
    void SetLampLit(int index, bool lit);
    void CheckPiecesInOrder();
    int MouseMoveFind(int x, int y);
    int MouseUpFind(int x, int y);
    void MouseUpSwap(int x, int y);
};

} // namespace Game
