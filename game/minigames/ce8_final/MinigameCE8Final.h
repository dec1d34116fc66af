#pragma once
// The penthouse's final battle, drawn straight over the scene. The monster
// plays its idle clip; the player stops the ball of each ring of the board
// inside its green sector, outer ring first, and a good click on the inner
// ring fires a fireball that plays the monster's pain clip. Three hits (ice,
// fire, magic) win. A miss, nine seconds of aiming or the end of the idle
// clip bring the monster's attack, after which the same element is aimed
// again from the outer ring.
//
// States: 0 not started, 1 aiming, 2 the monster attacks, 3 the shot flies,
// 4 won (a 10 ms pause), 5 finished.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/ce8_final/CFinalAttack.h"
#include "game/minigames/ce8_final/CFinalFireball.h"
#include "game/minigames/ce8_final/CFinalRing.h"
#include "game/minigames/ce8_final/CFinalStaff.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteVideo;
}
namespace QVGame {
class CGridAnimation;
}

namespace Game {

class MinigameCE8Final : public MinigameBaseEwk3, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kNotStarted = 0, kAiming = 1, kAttack = 2, kShot = 3, kWon = 4, kFinished = 5 };
    enum SpriteIndex {
        kBoard = 0,
        kGlowIce = 1,
        kGlowFire = 2,
        kGlowMagic = 3,
        kGlowWrong = 4,
        kGlowCorrect = 5,
        kButtonIce = 6,
        kButtonFire = 7,
        kButtonMagic = 8,
        kSpriteCount = 9
    };
    static constexpr const wchar_t *kIdleClip = L"VIDEO_CE_8_LEO_MONSTER_LOOP_FIRE";
    static constexpr const wchar_t *kAggressionClip = L"VIDEO_CE_8_LEO_MONSTER_AGR_FIRE";
    static constexpr const wchar_t *kPainClip = L"VIDEO_CE_8_LEO_MONSTER_PAIN";
    static constexpr const wchar_t *kFinishAction = L"CE_8_PENTHOUSE.back.finish_mg";
    static constexpr const wchar_t *kHintItem = L"use_item_id";
    static constexpr int kRingCentreX = 681;
    static constexpr int kRingCentreY = 605;
    static constexpr int kAimMs = 9000;
    static constexpr int kFirstRingMs = 1000;
    static constexpr int kAttackMs = 15000;
    static constexpr int kAfterAttackMs = 800;
    static constexpr int kShotMs = 1000;
    static constexpr int kWonMs = 10;
    static constexpr int kElements = 3;

    MinigameCE8Final(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigameCE8Final() override;

    void Skip() override;
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return GameState == kNotStarted; }
    bool IsFinished() const override { return GameState >= kWon; }
    bool IsSolved() const override { return GameState == kFinished; }
    bool IsBusy() const override { return GameState == kWon; }
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    void UpdateGame(int ms) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int, int, int, int) override { return 1; }
    int GameMouseDrag(int, int) override { return 1; }
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    void OnVideoCompleted(const std::wstring &clipId) override;

    void SetGameState(int next, int time);
    // A new shot from the staff at the monster; an older one still bursting
    // is deleted first.
    void CreateFireball();
    void OnFireballHit();

    int GameState = kNotStarted;
    int GameTime = 0;
    int GameTimeFull = 0;
    QVCommon::CSpriteVideo *idleClip = nullptr;
    QVCommon::CSpriteVideo *aggressionClip = nullptr;
    QVCommon::CSpriteVideo *painClip = nullptr;
    // A clip that has just ended, released in the next update.
    std::wstring clipToRelease;
    // A pain or aggression clip that could not be made ends in the next update.
    std::wstring missingClipDue;
    std::unique_ptr<CFinalAttack> attack;
    std::unique_ptr<CFinalFireball> fireball;
    std::unique_ptr<CFinalStaff> staff;
    std::unique_ptr<QVGame::CGridAnimation> curtain1;
    std::unique_ptr<QVGame::CGridAnimation> curtain2;
    std::unique_ptr<QVCommon::CFxSprite> chandelier;
    float chandelierPhase = 0.0f;
    bool hitPending = false;
    bool missPending = false;
    int element = 0;
    int aimLeft = 0;
    std::array<std::unique_ptr<CFinalRing>, CFinalRing::kCount> rings;
    CFinalRing *currentRing = nullptr;

private:
    QVCommon::CFxSprite *Sprite(int index) const { return Sprites[static_cast<size_t>(index)]; }
    void StartAim(int time);
    void StartAttack(int time);
    void StartShot(int time);
    void Win(int time);
    void Finish(int time);
    // The ring in play fades out and none is in play.
    void DropCurrentRing(int ms);
    void FadeCurrentGlow(int ms);
    void JudgeClick();
    // The end of a hit flash: the next ring, or the shot after the inner one.
    // False when the update ends here.
    bool AfterHitFlash();
    void ReleaseClip(QVCommon::CSpriteVideo *&clip);
    QVCommon::CSpriteVideo *MakeClip(const wchar_t *name);
    void DrawClip(QVCommon::Graphics *g, QVCommon::CSpriteVideo *clip, int x, int y);
    void SendPanelMessage(int value);
};

} // namespace Game
