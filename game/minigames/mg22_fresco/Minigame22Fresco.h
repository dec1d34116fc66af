#pragma once
// The throne temple's fresco, full screen. The two missing parts go in from
// the panel; the whole fresco then breaks (a video) and lies on the floor
// in 27 pieces, of which seven can be lifted at first and each one set in
// the wall frees others. Whole again, the fresco flashes, the niche below
// it opens and a mask rises, which a click takes.
//
// States: 0 waiting for the parts, 1 the fresco breaks, 2 play, 3 the
// fresco flashes and the mask rises, 4 the mask waits, 5 done.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg22_fresco/Minigame22FrescoPiece.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class CSpriteVideo;
struct Rect;
} // namespace QVCommon

namespace Game {

class Minigame22Fresco : public MinigameWithStates {
public:
    enum Stage { kWaitingParts = 0, kBreaking = 1, kPlaying = 2, kFinale = 3, kMaskWaits = 4, kSolved = 5 };
    enum SpriteIndex {
        kCap = 0,
        kFull = 1,
        kGap1 = 2,
        kPart1 = 3,
        kGap2 = 4,
        kPart2 = 5,
        kFlash = 6,
        kNiche = 7,
        kMask = 8,
        kNichePart = 9,
        kNicheFront = 10
    };
    static constexpr int kBreakingMs = 5000;
    static constexpr int kFinaleMs = 3000;
    static constexpr int kRise = 150;
    static constexpr const wchar_t *kBack = L"IMAGE_22_TEMPLE_MG_BACK";
    static constexpr const wchar_t *kVideo = L"VIDEO_22_FRESCO_DESTROY";
    static constexpr const wchar_t *kPartItem1 = L"fresco_part_1";
    static constexpr const wchar_t *kPartItem2 = L"fresco_part_2";

    Minigame22Fresco(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame22Fresco() override;

    // The band at the bottom that leaves the game is 60 px lower in play,
    // 30 px lower otherwise.
    bool IsOutside(int x, int y) const override;
    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kSolved; }
    bool IsBusy() const override { return GameState == kBreaking || GameState == kFinale; }
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int x, int y) override { return GameMouseMove(x, y); }
    void ApplyRequiredItems() override;

    // The first piece in list order that can be lifted at the point.
    Minigame22FrescoPiece *FindPickablePiece(int x, int y) const;
    Minigame22FrescoPiece *FindPieceByNumber(int number) const;

    bool item1Applied = false;
    bool item2Applied = false;
    std::vector<std::unique_ptr<Minigame22FrescoPiece>> pieces;
    QVCommon::CSpriteVideo *destroyVideo = nullptr;
    Minigame22FrescoPiece *heldPiece = nullptr;
    bool skipDestroyVideo = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every piece in the wall; one held or on its way is let go first.
    void SolveAtOnce() override;
    void RestartPuzzle() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override;
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kMask]; }
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;

private:
    void BuildPieces();
    void StartPlay();
    void StartBreaking();
    void StartFinale();
    void ClickWithPart(int x);
    void HoverPieces(int x, int y);
    void LiftAt(int x, int y);
    bool InsideCap(const QVCommon::Rect &bounds) const;
    // The saved state's pictures, before its entry is played again.
    void ShowSavedState(int state);

    QVCommon::CSpriteImage *background = nullptr;
};

} // namespace Game
