#pragma once
// The cellar's wine rack, full screen. The weight hung on the chain lifts
// the lattice off the rack; the wood part brings the red numbers; then ten
// bottles are moved between the rack's diamond slots, one at a time, until
// the twelve gold numbers along its edges all hold. A small door opens on
// a reward, which a click takes.
//
// States: 0 waiting for the weight, 1 the lattice lifts, 2 waiting for the
// wood part, 3 play, 4 the door opens, 5 the reward, 6 done.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg17_bottles/CRackBottle.h"
#include "game/minigames/mg17_bottles/CRackNumber.h"
#include "game/minigames/mg17_bottles/CRackSlot.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class Minigame17Bottles : public MinigameWithStates {
public:
    enum Stage {
        kWaitingWeight = 0,
        kLifting = 1,
        kWaitingWood = 2,
        kPlaying = 3,
        kOpening = 4,
        kReward = 5,
        kDone = 6
    };
    enum SpriteIndex {
        kItem = 0,
        kClosedDoor = 1,
        kOpenDoor = 2,
        kWoodPart = 3,
        kRedNumbers = 4,
        kLattice = 5,
        kChain = 6
    };
    static constexpr int kLiftMs = 2000;
    static constexpr int kDoorMs = 1000;
    static constexpr int kDoorFadeMs = 500;
    static constexpr int kJerkMs = 300;
    static constexpr const wchar_t *kBack = L"IMAGE_17_CELLAR_MG_BACK";
    static constexpr const wchar_t *kWeight = L"weight";
    static constexpr const wchar_t *kWood = L"wood_part";

    Minigame17Bottles(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame17Bottles() override;

    bool IsWaitingForItem() const override { return GameState <= kWaitingWood; }
    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override;
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void OnShow() override;
    void OnHide() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;

    // The first resting bottle under the point.
    CRackBottle *FindBottleAt(int x, int y) const;
    // The first free slot under the point: open, and no bottle rests in it
    // or is on its way there.
    CRackSlot *FindFreeSlotAt(int x, int y) const;
    bool IsRackSolved() const;
    QVCommon::CFxSprite *Weight() const;

    std::vector<std::unique_ptr<CRackSlot>> slots;
    std::vector<std::unique_ptr<CRackNumber>> numbers;
    std::vector<std::unique_ptr<CRackBottle>> bottles;
    CRackBottle *selectedBottle = nullptr;
    bool weightUsed = false;
    bool woodPartUsed = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Moving bottles land where they were going, then every bottle is sent
    // to its solution slot.
    void SolveAtOnce() override;
    void RestartPuzzle() override { Reset(); }
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override;
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kItem]; }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void BuildRack();
    void ClearOccupants();
    void ClickWithItem(int x, const wchar_t *item, const wchar_t *sound);
    void ClickRack(int x, int y);
    void HoverRack(int x, int y);
    void JerkChain();
    void LiftLattice();

    QVCommon::CSpriteImage *background = nullptr;
};

} // namespace Game
