#pragma once
// The boulevard's pipes, full screen. The broken vial leaves the left
// holder and the green and yellow vials go in; then every segment closes
// and the player opens and closes segments and clicks a vial to pour its
// liquid in at its inlet (segment 0 green, 38 yellow). The liquid floods
// every open segment it reaches, one segment every 100 ms. Once the green
// and yellow segments hold their colours and all others are closed, the
// network flashes and the boulevard takes over.
//
// States: 0 waiting for the vials, 1 the liquid flows, 2 play, 3 the
// flash, 4 done.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg16_snake/CPipeNode.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class Minigame16Snake : public MinigameWithStates {
public:
    enum Stage { kWaiting = 0, kFlowing = 1, kPlaying = 2, kFlashing = 3, kDone = 4 };
    enum SpriteIndex { kBrokenVial = 0, kGreenVial = 1, kYellowVial = 2, kNote = 3, kPulse = 4 };
    static constexpr int kFlashMs = 1000;
    static constexpr int kToggleMs = 500;
    static constexpr int kVialFadeMs = 300;
    static constexpr int kFlowStepMs = 100;
    static constexpr int kFlowTailMs = 300;
    static constexpr int kHoverRadiusSquared = 250 * 250;
    static constexpr int kWaitingBandShift = 30;
    static constexpr int kPlayBandShift = -50;
    static constexpr const wchar_t *kBack = L"IMAGE_16_BOULEVAR_MG_BACK";
    static constexpr const wchar_t *kGreenItem = L"green_vial";
    static constexpr const wchar_t *kYellowItem = L"yellow_vial";

    Minigame16Snake(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame16Snake() override;

    bool IsOutside(int x, int y) const override;
    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override { return GameState == kFlowing || GameState == kFlashing; }
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;
    // What the empty hand is told is missing; empty once both vials are in.
    std::wstring AboutText() const override;

    // Floods the colour's liquid from its inlet, when open, breadth first;
    // in play the liquid's run is the flowing state.
    void Pour(PipeLiquid colour);
    bool IsNetworkSolved() const;
    void UpdateHover(int x, int y);
    // The first segment in the list that a click may pick at the point.
    CPipeNode *FindNodeAt(int x, int y) const;

    CPipeNode &Node(int index) { return *nodes[static_cast<size_t>(index)]; }
    // The glow child of a vial sprite.
    QVCommon::CFxSprite *VialGlow(int vial) const;

    std::vector<std::unique_ptr<CPipeNode>> nodes;
    bool greenSet = false;
    bool yellowSet = false;
    bool brokenOff = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    void SolveAtOnce() override;
    void RestartPuzzle() override { Reset(); }
    void PlaceStartItem(const std::wstring &item) override { PutVial(item, ScreenCentreX()); }
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;

private:
    void BuildNetwork();
    void LinkNetwork();
    void PutVial(const std::wstring &item, int x);
    void ClickWhileWaiting(int x, int y);
    void ClickWhilePlaying(int x, int y);
    void PourFromVial(PipeLiquid colour, int x);
    void LightVialGlows(int x, int y);
    void ShowFlags();
    bool Hit(int sprite, int x, int y) const;

    QVCommon::CSpriteImage *background = nullptr;
};

} // namespace Game
