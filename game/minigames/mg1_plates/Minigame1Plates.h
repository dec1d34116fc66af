#pragma once
// The barn goat's box (scene 1): a window over the scene with six plates on
// seven linked places. The player puts the two missing parts in, then slides
// plates into the free place until each lies on its own; the cover fades,
// the box opens on a ruler and a click takes it.
//
// States: 0 waiting for both parts, 1 play, 2 the box opening (300 ms),
// 3 the ruler shown, 4 the ruler taken (closes).
#include "game/minigames/common/MinigameWithStates.h"

#include <memory>

namespace Game {

class Minigame1PlatesBoard;

class Minigame1Plates : public MinigameWithStates {
public:
    enum SpriteIndex { kBack = 0, kRuler = 1, kCover = 2, kOpen = 3 };
    static constexpr int kWindowY = 60;
    static constexpr int kOpenMs = 300;

    Minigame1Plates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame1Plates() override;

    bool IsFinished() const override { return GameState > 1; }
    bool IsSolved() const override { return GameState == 4; }
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    void ApplyRequiredItems() override;

    bool Part2Placed = false;
    bool Part1Placed = false;
    std::unique_ptr<Minigame1PlatesBoard> Board;
    int MitesGlint = 0;
    int AnvilGlint = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override;
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kRuler]; }
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;
    // The ruler taken is resumed as it was entered: there is no way back into it.
    int StateBeforeLoaded(int state) const override { return state >= 1 && state <= 3 ? state - 1 : state; }
};

} // namespace Game
