#pragma once
// The rune gate beyond the gate: a map on which six places light up one
// after another, the way to each drawn as it is reached. A click on the
// glowing place opens its close-up over the darkened map; once that
// close-up is solved and closed the way goes on, and after the sixth the
// gate opens the scene's way on. A close-up left unsolved keeps its place.
//
// States: 0 on the map between places, 1 a way is drawn, 2 to 7 the
// close-up of place state - 1, 8 finishing, 9 done. The point of place k
// is sprite 6 + k, the way to it sprite k.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoomBase.h"

#include <functional>
#include <memory>

namespace Game {

class Minigame14X : public MinigameWithStates {
public:
    enum Stage { kOnMap = 0, kDrawingWay = 1, kFirstCloseUp = 2, kLastCloseUp = 7, kFinishing = 8, kDone = 9 };
    static constexpr int kPlaces = 6;
    static constexpr int kFirstPoint = 7;
    static constexpr int kFlare = 13;
    static constexpr int kResetMs = 1000;
    static constexpr int kWayMs = 2000;
    static constexpr int kPointHintRise = 20;
    static constexpr int kGoalMessage = 10;

    // The close-up of place number (1 to 6), closed, for its owner.
    using CloseUpMaker = std::function<std::unique_ptr<Minigame14XZoomBase>(int number, Minigame14X &owner)>;

    // With the game's close-ups.
    Minigame14X(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    Minigame14X(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id,
                CloseUpMaker makeCloseUp);
    ~Minigame14X() override;

    bool CanSkip() const override { return false; }
    void Skip() override {}
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return false; }
    bool IsFinished() const override { return GameState > kLastCloseUp; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override { return GameState == kDrawingWay || GameState == kFinishing; }
    void Reset() override;
    bool GetHintRect(int *, int *, int *, int *) override { return false; }
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    void UpdateGame(int ms) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    bool CapturesMouse(int, int) const override { return true; }

    Minigame14XZoomBase *CloseUp() const { return zoom.get(); }
    // The point of the place the gate has reached; null before the first.
    QVCommon::CFxSprite *CurrentPoint() const;

    int step = 0;
    bool mapMessagePending = true;
    bool pointHovered = false;
    bool openingShown = false;

protected:
    void EnterState(int from, int to) override;
    // The gate waits for no item and cannot be skipped.
    void SolveAtOnce() override {}
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return std::wstring(); }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void OnTimerRunOut();
    void AnimateMap(int reached);
    bool InCloseUpAtRest() const { return GameState >= kFirstCloseUp && GameState <= kLastCloseUp && GameTime == 0; }
    bool OnPoint(int x, int y) const;

    CloseUpMaker makeCloseUp;
    std::unique_ptr<Minigame14XZoomBase> zoom;
    // The save read could not be played on: it loads as the start.
    bool loadsAsStart = false;
};

} // namespace Game
