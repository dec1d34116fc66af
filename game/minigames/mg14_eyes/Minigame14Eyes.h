#pragma once
// The stone face at the gate. It takes the three-part eye item only while
// the panel holds all three parts; then the holes vanish, eyes open one
// after another, the face's eyes glow red and a head speaks in a video. Play
// is a chain of 14 pairs over 28 numbered discs: the active disc lights, and
// the other disc of its number must be clicked; a right pair turns into eyes
// and the disc it covered comes up as the next active one. When every disc
// is an eye, a second head video plays and the gate opens.
//
// States: 0 waiting for the item, 1 intro, 2 play, 3 finale, 4 done. Play
// is not saved: a game saved in play starts the chain again.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg14_eyes/Minigame14EyesDisc.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CDelayedSound;
}

namespace QVGame {
class CVideoPlayerBase;
}

namespace Game {

class Minigame14Eyes : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kWaiting = 0, kIntro = 1, kPlay = 2, kFinale = 3, kDone = 4 };
    enum SpriteIndex { kBack = 0, kRedEyes = 1, kRedEyesGlow = 2, kHoles = 3, kLoosePiece = 4 };
    static constexpr int kDiscCount = 28;
    static constexpr int kIntroLimitMs = 20000;
    static constexpr int kFinaleMs = 1000;
    static constexpr int kFirstVideoDelayMs = 1500;
    static constexpr int kBottomBandDrop = 45;
    static constexpr const wchar_t *kFirstHead = L"VIDEO_14_MG_EYES_HEAD_1";
    static constexpr const wchar_t *kSecondHead = L"VIDEO_14_MG_EYES_HEAD_2";

    Minigame14Eyes(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame14Eyes() override;

    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return GameState < kPlay; }
    bool IsFinished() const override { return GameState > kPlay; }
    bool IsSolved() const override { return GameState == kDone; }
    // The discs are not touched.
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int x, int y) override;
    void ApplyRequiredItems() override;

    void OnVideoCompleted(const std::wstring &clip) override;
    // Reported by a paused player too: it ends its clip as completing does,
    // once per clip.
    void OnVideoStopped(const std::wstring &clip) override;

    Minigame14EyesDisc *DiscAt(int x, int y);
    Minigame14EyesDisc *Disc(int position) const { return discs[static_cast<size_t>(position)].get(); }
    QVGame::CVideoPlayerBase *HeadVideo() const { return headVideo.get(); }

    bool pieceInPlace = true;
    int videoDelay = 0;
    std::unique_ptr<QVCommon::CDelayedSound> firstTurnSound;
    std::unique_ptr<QVCommon::CDelayedSound> secondTurnSound;
    std::vector<std::unique_ptr<Minigame14EyesDisc>> discs;
    Minigame14EyesDisc *activeDisc = nullptr;
    Minigame14EyesDisc *pendingDisc = nullptr;
    std::unique_ptr<QVGame::CVideoPlayerBase> headVideo;
    std::unique_ptr<QVGame::CVideoPlayerBase> retiredVideo;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every disc on its eye side turns and is matched; one on its number
    // side is matched at once.
    void SolveAtOnce() override;
    // The item is taken by its count, not by the start-item rule.
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return L"BBT_14_MG_EYES_ABOUT"; }
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void UseItem();
    void ClickPlay(int x, int y);
    // Both turn sounds are one-shot records armed afresh for each pair.
    void ArmTurnSound(std::unique_ptr<QVCommon::CDelayedSound> &sound, const wchar_t *event, int x);
    bool ForwardMouse(int x, int y, int &answer, bool outsideAnswers);
    QVGame::CVideoPlayerBase *MakeHeadVideo(const wchar_t *clip);
    // Whether the head clip's end was already handled.
    bool m_firstHeadEnded = false;
};

} // namespace Game
