#pragma once
// The street's crystal path (scene 2), over the whole screen and shifted up
// by the screen's bottom margin. The crystal goes into the head's slot, the
// cover flies away, and the piece slides across the hex board lighting the
// cells it passes; when every free cell is lit the glows turn green, the jaw
// drops and the weight can be taken. A move that leaves no way out fades the
// board out and back, restarted.
//
// States: 0 waiting for the crystal, 1 the cover's flight (1500 ms), 2 play,
// 3 deadlock (1000 ms), 4 solved (1000 ms), 5 the weight shown, 6 taken.
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>

namespace Game {

class Minigame2HexBoard;

class Minigame2Hex : public MinigameWithStates {
public:
    enum SpriteIndex {
        kBack = 0,
        kWeight = 1,
        kRedGlow = 2,
        kGreenGlow = 3,
        kSlot = 4,
        kHead = 5,
        kJaw = 6,
        kJawCap = 7,
        kRedGlow2 = 8,
        kGreenGlow2 = 9,
        kCover = 10,
        kPiece = 11
    };
    static constexpr int kIntroMs = 1500;
    static constexpr int kDeadlockMs = 1000;
    static constexpr int kSolvedMs = 1000;

    Minigame2Hex(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame2Hex() override;

    bool IsFinished() const override { return GameState > 3; }
    bool IsSolved() const override { return GameState == 6; }
    bool IsBusy() const override { return GameState == 1 || GameState == 3 || GameState == 4; }
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    void StartGlowPulse(QVCommon::CFxSprite *sprite);

    std::unique_ptr<Minigame2HexBoard> Board;
    bool DeadlockRestartDone = false;
    int BoardOriginX = 0;
    int BoardOriginY = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    void SolveAtOnce() override;
    bool PiecesMoving() const override;
    void RestartPuzzle() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override { return L"BBT_2_MG_ABOUT"; }
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kWeight]; }
    // A deadlock resumes as play: its restart is not saved.
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    void AfterLoad(int state) override;

private:
    // The board's opacity during the deadlock: out over the first half,
    // back in over the second.
    float DeadlockFade() const;
};

} // namespace Game
