#pragma once
// The ritual room's skull fight, full screen and drawn straight over the
// room. Three steps, each of two phases: four skulls float before the
// windows and shy from the aim cursor that takes the pointer's place over
// the play field, and each click throws a fireball from the glove; once the
// four are gone a clip shows the glove's shot and two aim bars swing, two
// clicks stopping them. Off the middle they aim an ordinary shot; both in
// the middle, the hand strikes through the shield and the next step begins
// with a stone lit on the glove, and in the third step the fight is won.
//
// States: 0 the skulls arrive, 1 the skull phase, 2 the bar phase, 3 the
// shot clip and the glove's throw, 4 the closing pause, 5 solved.
#include "framework/common/graphics/geometry.h"
#include "framework/media/sound/CDelayedSound.h"
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg26_skulls/CAimBar.h"
#include "game/minigames/mg26_skulls/CFireball.h"
#include "game/minigames/mg26_skulls/CFloatingSkull.h"

#include <array>
#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteVideo;
}

namespace Game {

class Minigame26Skulls : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kArriving = 0, kSkullPhase = 1, kBarPhase = 2, kShotClip = 3, kClosing = 4, kSolved = 5 };
    enum SpriteIndex {
        kWindowLeft = 1,
        kWindowRight = 2,
        kOverlay = 3,
        kWindowLight = 4,
        kFlare = 5,
        kChain = 6,
        kShieldGlow = 7,
        kShield = 8,
        kGlove = 9,
        kAimCursor = 10,
        kSpriteSlots = 11
    };
    static constexpr int kArriveMs = 2800;
    static constexpr int kCloseMs = 100;
    static constexpr int kShotCooldownMs = 600;
    static constexpr int kBarShotCooldownMs = 800;
    static constexpr int kToggleCooldownMs = 400;
    static constexpr int kHandShotDelayMs = 1600;
    static constexpr int kMaxFireballs = 9;
    static constexpr int kLastStep = 3;
    static constexpr int kFieldDepth = 900;
    static constexpr int kGloveX = 812;
    static constexpr int kGloveY = 120;
    static constexpr int kAimCentreX = 683;
    static constexpr int kAimCentreY = 400;
    static constexpr int kHandShotX = 717;
    static constexpr int kHandShotY = 340;
    // A clip that reports neither its end nor a stop counts as over then.
    static constexpr int kShotClipLimitMs = 20000;
    static constexpr const wchar_t *kShotVideo = L"VIDEO_26_MG_SHOT";

    Minigame26Skulls(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame26Skulls() override;

    bool IsOutside(int, int) const override { return false; }
    // In either phase: the closing pause, without the base's bookkeeping.
    void Skip() override;
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return false; }
    bool IsFinished() const override { return GameState > kClosing; }
    bool IsSolved() const override { return GameState == kSolved; }
    bool IsBusy() const override
    {
        return GameState == kArriving || GameState == kShotClip || GameState == kClosing;
    }
    void Reset() override;
    bool GetHintTarget(int *, int *, int *, int *, std::wstring *) override { return false; }
    void UpdateGame(int ms) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    bool CapturesMouse(int, int) const override { return true; }
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void OnVideoCompleted(const std::wstring &clip) override;
    void OnVideoStopped(const std::wstring &clip) override;

    // The fireball thrown from the glove at (x, y) after delay ms; it joins
    // the list.
    CFireball *Shoot(int x, int y, int delay, bool handShot);
    void PlayToggleSound(int x);
    // The depth a shot at (x, y) reaches in the room.
    static int RoomDepth(int x, int y);

    QVCommon::CFxSprite *Hand() const { return hand; }
    QVCommon::CFxSprite *Stone(int index) const;
    QVCommon::CSpriteVideo *ShotClip() const { return shotClip; }

    float glovePhase = 0.0f;
    float overlayPhase = 0.0f;
    float aimOffsetX = 0.0f, aimOffsetY = 0.0f;
    int gloveAmplitude = 2;
    int skullsRemaining = 0;
    int shotCooldown = 0;
    bool shieldActive = true;
    int step = 1;
    std::unique_ptr<QVCommon::CDelayedSound> delayedSound;
    int fieldHits = 0;
    std::array<std::unique_ptr<CFloatingSkull>, 4> skulls;
    std::vector<std::unique_ptr<CFireball>> fireballs;
    std::unique_ptr<CAimBar> verticalBar;
    std::unique_ptr<CAimBar> horizontalBar;
    int toggleCooldown = 0;
    // Time the shot clip has played without reporting its end.
    int shotClipElapsed = 0;

protected:
    void EnterState(int from, int to) override;
    void SolveAtOnce() override {}
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return std::wstring(); }

private:
    void TakeShotClip();
    void ReleaseShotClip();
    // The clip is over (or could not be had): the bars.
    void EndShotClip();
    void ThrowGlove();
    void StopBars();
    void FireBarShot();
    void StrikeWithHand();
    void EndStep();
    void Sway();
    void SwayOverlay();
    // The game cursor gives way to the aim cursor over the play field.
    void AimAt(int x, int y);
    void DrawLayer(QVCommon::Graphics *g, int layer, float alpha);

    QVCommon::CFxSprite *hand = nullptr;
    QVCommon::CSpriteVideo *shotClip = nullptr;
};

} // namespace Game
