#pragma once
// The gold house's arrows, a window over the scene. The arrow from the
// panel completes five arrows round a turning disc; they move into their
// slots, and the player swaps them (a click raises one, a click on another
// swaps the two; the top arrow is fixed and only nudges) and turns the disc
// by 36 degrees (left button one way, the others back) until the arrows, in
// slot order, meet the disc's marks. The disc then flies off a key, which a
// click takes.
//
// States: 0 waiting for the arrow, 1 play, 2 the disc flies away, 3 the key
// waits, 4 done.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg23_arrows/Minigame23ArrowsArrow.h"
#include "game/minigames/mg23_arrows/Minigame23ArrowsCircle.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class Minigame23Arrows : public MinigameWithStates {
public:
    enum Stage { kWaitingArrow = 0, kPlaying = 1, kDiscFlies = 2, kKeyWaits = 3, kSolved = 4 };
    enum SpriteIndex {
        kKey = 0,
        kShadow = 1,
        kCoverAdd = 2,
        kCoverShadow = 3,
        kArrowUnder = 4,
        kMask1 = 5,
        kMask5 = 9,
        kArrowsCap = 10,
        kLightAdd = 11
    };
    static constexpr int kFlyMs = 2000;
    static constexpr int kShadowFadeMs = 500;
    static constexpr int kWindowTop = 60;
    static constexpr int kDiscLeft = 121;
    static constexpr int kDiscTop = 37;
    static constexpr const wchar_t *kBack = L"IMAGE_23_GOLD_HOUSE_ARROWS_BACK";
    static constexpr const wchar_t *kCover = L"IMAGE_23_GOLD_HOUSE_ARROWS_COVER";
    static constexpr const wchar_t *kArrowItem = L"arrow";

    Minigame23Arrows(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame23Arrows() override;

    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kSolved; }
    bool IsBusy() const override;
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }

    // The first resting, idle arrow under the point; the fixed one nudges.
    Minigame23ArrowsArrow *FindClickableArrow(int x, int y);
    // Each to the other's slot and angle; their places in the list swap.
    void SwapArrows(Minigame23ArrowsArrow *first, Minigame23ArrowsArrow *second);

    // In slot order.
    std::vector<std::unique_ptr<Minigame23ArrowsArrow>> arrows;
    std::unique_ptr<Minigame23ArrowsCircle> circle;
    Minigame23ArrowsArrow *selectedArrow = nullptr;
    bool itemIn = false;
    int windowOriginX = 0;
    int windowOriginY = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every moving arrow at rest first, then all sent to their solved slots.
    void SolveAtOnce() override;
    void RestartPuzzle() override { Reset(); }
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override { return L"BBT_23_ARROW"; }
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kKey]; }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void BuildBoard();
    void StartPlay();
    void HoverBoard(int x, int y);
    void ClickBoard(int x, int y, int button);
    std::vector<Minigame23ArrowsArrow *> SlotOrder() const;
    int CentredSoundX() const { return ScreenCentreX() - WindowX; }

    QVCommon::CSpriteImage *background = nullptr;
};

} // namespace Game
