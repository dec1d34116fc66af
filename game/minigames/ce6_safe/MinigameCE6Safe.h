#pragma once
// The coin safe among the cargo boxes, full screen. Once the code paper is
// on the panel it flies onto the safe and play begins: seven coins go from
// the tray into seven lock places, and the lever sends an arrow along them
// that pushes in each right coin, one a second; a wrong or empty place
// turns the lever back and every coin jumps home. All seven in, the safe
// opens on a knife, which a click takes.
//
// States: 0 waiting for the paper, 1 the paper arrives, 2 play, 3 the safe
// opens, 4 the knife is shown, 5 the knife is taken.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/ce6_safe/CSafeCoin.h"
#include "game/minigames/ce6_safe/CSafePlace.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>
#include <vector>

namespace Game {

class MinigameCE6Safe : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kWaitingPaper = 0, kPaperArrives = 1, kPlaying = 2, kOpening = 3, kKnifeShown = 4, kKnifeTaken = 5 };
    enum SpriteIndex {
        kBack = 0,
        kKnife = 1,
        kClosed = 2,
        kLockPart = 3,
        kLockPartMask = 4,
        kLock = 5,
        kLockMask = 6,
        kHandleShadow = 7,
        kHandle = 8,
        kHandleMask = 9,
        kCoinsMask = 10,
        kPaper = 11,
        kArrow = 12
    };
    static constexpr const wchar_t *kPaperItem = L"paper_code";
    static constexpr int kPaperArrivesMs = 1200;
    static constexpr int kOpeningMs = 2500;
    static constexpr int kKnifeTakenMs = 1000;
    // The run from the pull to the last place's check.
    static constexpr int kLeverRunMs = 6300;
    static constexpr int kLeverCheckMs = 1000;
    // The run timer after a failed check.
    static constexpr int kLeverFailed = -999;
    static constexpr int kPlayBandShrink = 45;
    static constexpr int kArrowStartX = 180;
    static constexpr int kArrowEndX = 1006;
    static constexpr int kArrowY = 340;

    MinigameCE6Safe(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigameCE6Safe() override;

    bool IsWaitingForItem() const override { return GameState < kPlaying; }
    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kKnifeTaken; }
    bool IsBusy() const override { return GameState == kPaperArrives || GameState == kOpening; }
    void Reset() override;
    void ApplyRequiredItems() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    // The safe plays no clip; a clip's end would end the state's time.
    void OnVideoCompleted(const std::wstring &clipId) override;
    void OnVideoStopped(const std::wstring &clipId) override;

    void PullLever();
    // The lever turns back from the failed place k, the arrow goes home and
    // every coin in a place is thrown out.
    void RewindLever(int k);
    bool AllCoinsPushed() const;
    // The first coin in index order under the point, other than the one
    // left out; null for none.
    CSafeCoin *CoinAt(int x, int y, const CSafeCoin *leftOut) const;
    // The first offered place under the point; null for none.
    CSafePlace *OfferedPlaceAt(int x, int y) const;
    int PlaceIndex(const CSafePlace *place) const;

    std::vector<std::unique_ptr<CSafePlace>> places;
    std::vector<std::unique_ptr<CSafeCoin>> coins;
    CSafeCoin *heldCoin = nullptr;
    // The lever's glow, a child of the lever.
    QVCommon::CFxSprite *handleGlow = nullptr;
    int leverRun = 0;
    int leverBack = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override;
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kKnife]; }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    int StateBeforeLoaded(int state) const override;
    void AfterLoad(int state) override;

private:
    QVCommon::CFxSprite *Sprite(int index) const { return Sprites[static_cast<size_t>(index)]; }
    void SetPlayBand(bool narrow);
    void StartPaperFlight();
    void StartOpening();
    void ShowOpenSafe();
    void UpdateLever(int ms);
    // The check at a whole second of the run: the right coin in place k is
    // pushed, else the lever turns back.
    void CheckPlace(int k);
    void HoverInPlay(int x, int y);
    void ClickInPlay(int x, int y, int button);
    void ClickWithCoinHeld(int x, int y, int button);
    // The held coin goes home and nothing is held.
    void ReturnHeldCoin();

    int m_fullBand = 0;
};

} // namespace Game
