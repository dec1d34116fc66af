#pragma once
// The niche door at the gate, a window over the scene. A pruner and a note
// lie in it (taking the note closes the window for the moment); the stone
// plate fills the gap of the fourth of six plates, and the plates pressed
// in their order, the first to the sixth, open the door in a video. A wrong
// plate flashes red and pushes every plate out again. Behind the door lie
// the tongs; once they and the pruner are taken the niche closes, solved.
//
// States: 0 waiting for the stone plate, 1 pressing the plates, 2 the door
// opens (video), 3 open, 4 done. Note view: 0 none, 1 just taken, 2 waiting
// for a click, 3 leaving.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg14_niches/Minigame14NumbNiche.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteVideo;
}

namespace Game {

class Minigame14Numb : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kWaiting = 0, kPressing = 1, kOpening = 2, kOpen = 3, kDone = 4 };
    enum SpriteIndex { kBack = 0, kTongs = 1, kDoor = 2, kPruner = 6, kNoteSpot = 7, kNoteView = 8 };
    static constexpr int kNiches = 6;
    static constexpr int kStonePlate = 3;
    static constexpr int kOpeningLimitMs = 10000;
    static constexpr int kWindowY = 60;
    static constexpr int kRequiredItemsMs = 200;
    static constexpr const wchar_t *kVideo = L"VIDEO_14_MG_NICHE_OPEN";

    Minigame14Numb(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame14Numb() override;

    bool IsFinished() const override { return GameState > kPressing; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override { return GameState == kOpening || noteView == 1; }
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;

    // The door video's end ends the opening at the next update.
    void OnVideoCompleted(const std::wstring &clip) override;

    Minigame14NumbNiche &Niche(int index) { return *niches[static_cast<size_t>(index)]; }
    QVCommon::CSpriteVideo *Video() const { return video; }

    int nextPlate = 0;
    std::array<std::unique_ptr<Minigame14NumbNiche>, kNiches> niches;
    Minigame14NumbNiche *lastPressed = nullptr;
    bool prunerTaken = false;
    bool tongsTaken = false;
    bool noteTaken = false;
    int noteView = 0;
    int noteTimer = 0;
    QVCommon::Rect noteRect{270, 200, 300, 280};
    int windowX = 0;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every plate pressed as a right one: the door opens once all are held.
    void SolveAtOnce() override;
    // The stone plate is taken by the door's own click.
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return L"BBT_14_MG_NICHE_ABOUT"; }
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void TakePruner();
    void TakeNote();
    void UseOnDoor();
    void PressPlateAt(int x, int y);
    void TakeTongs();
    // In the open niche: the tongs, then the pruner, whichever is still there.
    void GlintOnNextToTake();
    // Pruner and tongs both taken in the open state: the niche closes.
    void CloseWhenEmptied();
    bool Hit(int index, int x, int y) const;

    QVCommon::CSpriteVideo *video = nullptr;
};

} // namespace Game
