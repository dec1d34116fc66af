#pragma once
// The stone head at the gate, a window over the scene. The face goes in as
// the middle of a cross of five turning plates; a left click turns a plate a
// quarter forward, a right click back. A plate's gem lights when its channel
// meets its neighbours' and the fixed stubs around the cross. With all five
// lit the head breaks in a video and leaves the crystal and the eyes to
// take, the crystal first.
//
// States: 0 waiting for the face, 1 turning the plates, 2 the head breaks
// (video), 3 crystal and eyes, 4 done.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg14_plates/Minigame14PlatesItem.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteVideo;
}

namespace Game {

class Minigame14Plates : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kWaiting = 0, kTurning = 1, kBreaking = 2, kTaking = 3, kDone = 4 };
    enum SpriteIndex { kBack = 0, kEyes = 1, kStone = 2, kCrystal = 3, kCover = 4 };
    enum PlateIndex { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3, kCentre = 4 };
    static constexpr int kPlates = 5;
    static constexpr int kBreakLimitMs = 10000;
    static constexpr int kWindowY = 60;
    static constexpr int kRequiredItemsMs = 200;
    static constexpr int kCentreFadeMs = 400;
    static constexpr int kCoverFadeMs = 100;
    static constexpr const wchar_t *kVideo = L"VIDEO_14_MG_HEAD_CRASH";
    static constexpr const wchar_t *kFace = L"face_item";

    Minigame14Plates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame14Plates() override;

    bool IsFinished() const override { return GameState > kTurning; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override { return GameState == kBreaking; }
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;

    // The break's end ends it at the next update.
    void OnVideoCompleted(const std::wstring &clip) override;

    Minigame14PlatesItem &Plate(int index) { return *plates[static_cast<size_t>(index)]; }
    cItemFake &Border(int index) { return *borders[static_cast<size_t>(index)]; }
    QVCommon::CSpriteVideo *Video() const { return breakVideo; }

    std::array<std::unique_ptr<Minigame14PlatesItem>, kPlates> plates;
    std::array<std::unique_ptr<cItemFake>, kPlates> borders;
    bool crystalTaken = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // The solved angles, turned as a player would.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override { return L"BBT_14_MG_HEAD_ABOUT"; }
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;
    QVCommon::CFxSprite *RewardSprite() const override { return Sprites[kEyes]; }
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void TurnPlatesAt(int x, int y, int button);
    void TakeAt(int x, int y);
    bool Hit(int index, int x, int y) const;
    int CentredSoundX() const { return ScreenCentreX() - WindowX; }

    QVCommon::CSpriteVideo *breakVideo = nullptr;
};

} // namespace Game
