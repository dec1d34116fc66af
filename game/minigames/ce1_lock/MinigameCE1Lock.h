#pragma once
// The guild hall's lock, full screen. Six character tokens stand on a ring
// of six places around a centre, one place free; a clicked token slides
// into the free place beside it. The first token is missing until the rune
// goes in. With every token on its own place the gears turn, the latches
// part and the tokens glow for 3 s; then the lock opens the way.
//
// States: 0 waiting for the rune, 1 play, 2 the lock opens, 3 closing.
#include "game/minigames/ce1_lock/CLockAvatar.h"
#include "game/minigames/ce1_lock/CLockNode.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class MinigameCE1Lock : public MinigameWithStates {
public:
    enum Stage { kWaitingRune = 0, kPlaying = 1, kOpening = 2, kClosing = 3 };
    enum SpriteIndex { kGear1 = 0, kGear2 = 1, kLatch1 = 2, kLatch2 = 3, kLockPatch = 4 };
    static constexpr int kOpeningMs = 3000;
    static constexpr float kGear1Angle = 250.0f;
    static constexpr float kGear2Angle = 230.0f;
    static constexpr float kLatch1Share = 1.5f;
    static constexpr float kLatch2Share = 1.7f;
    static constexpr int kHintX = 215;
    static constexpr int kHintY = -100;
    static constexpr const wchar_t *kBack = L"IMAGE_CE_1_HALL_MG_BACK";
    static constexpr const wchar_t *kRune = L"mg_rune";

    MinigameCE1Lock(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigameCE1Lock() override;

    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kClosing; }
    bool IsBusy() const override { return GameState == kOpening; }
    void Reset() override;
    void OnShow() override;
    void OnHide() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;

    // The first visible resting token whose picture is hit at the point.
    CLockAvatar *FindAvatarAt(int x, int y) const;
    // The first free place of the token's neighbours, in their order.
    CLockNode *FindFreeNeighbour(const CLockAvatar *avatar) const;
    CLockNode *FindNode(int id) const;
    // Every token resting on its own place.
    bool IsBoardSolved() const;

    std::vector<std::unique_ptr<CLockAvatar>> avatars;
    std::vector<std::unique_ptr<CLockNode>> nodes;
    bool runePlaced = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    void SolveAtOnce() override;
    void RestartPuzzle() override { Reset(); }
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override { return L"BBT_CE_1_GAME_PART"; }
    // The rune's hint covers the lock from its corner, past the screen's edges.
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void BuildBoard();
    void PlaceEveryAvatarHome();
    void StartOpening();
    void SendPanelMessageInPlay(int value);

    QVCommon::CSpriteImage *background = nullptr;
};

} // namespace Game
