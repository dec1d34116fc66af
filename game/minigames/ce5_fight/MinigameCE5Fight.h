#pragma once
// The training room's duel, seen through the player's eyes: the shield arm
// at the bottom left, the sword arm at the bottom right, four dummies on
// chains and the control panel. Each bout the dummies one after another
// raise a sword or a shield (every 2000 ms) while the player fills the
// panel's slots; then the buttons go off and the dummies lunge in turn
// (every 3000 ms) and the answers play out. A sword against a shield attack
// cracks that shield, three cracks break the dummy; an unanswered attack
// costs a quarter of the health. Without health the bar refills and fresh
// dummies come down; four broken dummies win.
//
// States: 0 made, 1 a bout about to begin (HUD closed), 2 fighting, 3 won
// (caption, voice, arms lowered), 4 solved (HUD opened, end action, close).
// The scene stays drawn under the duel, and no point counts as outside it.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/ce5_fight/MinigameCE5FightDummy.h"
#include "game/minigames/ce5_fight/sIntrface.h"

#include <array>
#include <memory>

namespace QVCommon {
class CDelayedSound;
}

namespace Game {

class MinigameCE5Fight : public MinigameBaseEwk3, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kMade = 0, kAboutToBegin = 1, kFighting = 2, kWon = 3, kSolved = 4 };
    enum SpriteIndex { kRightShoulder = 0, kLeftShoulder = 1, kHitFlash = 2 };
    enum Sound { kPlayerShield, kPlayerSword, kShieldOnShield, kSwordOnShield, kSwordOnSword, kShieldOnBody, kSwordOnBody, kSoundCount };
    static constexpr int kDummyCount = 4;
    static constexpr int kResetMs = 1000;
    static constexpr int kBoutPauseMs = 1200;
    static constexpr int kRestartMs = 2000;
    static constexpr int kWinMs = 2000;
    static constexpr int kLoadedWinMs = 1000;
    static constexpr int kProgrammingMs = 8000;
    static constexpr int kRaiseEveryMs = 2000;
    static constexpr int kExecutionMs = 12000;
    static constexpr int kAttackEveryMs = 3000;
    static constexpr int kDefeatWaitMs = 4000;
    // The longest time any state is given; a saved time beyond it is cut.
    static constexpr int kLongestStateMs = 2000;
    static constexpr float kSwayStep = 0.03f;
    static constexpr const wchar_t *kEndAction = L"CE_5_TRAINING_ROOM.mask_mg.end";

    MinigameCE5Fight(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigameCE5Fight() override;

    bool IsOutside(int, int) const override { return false; }
    void Skip() override;
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return GameState == kMade; }
    bool IsFinished() const override { return GameState > kFighting; }
    bool IsSolved() const override { return GameState == kSolved; }
    void Reset() override;
    bool GetHintRect(int *, int *, int *, int *) override { return false; }
    bool GetHintTarget(int *, int *, int *, int *, std::wstring *) override { return false; }
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    void UpdateGame(int ms) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    bool CapturesMouse(int, int) const override { return true; }
    void ApplyRequiredItems() override { Reset(); }
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void OnVideoCompleted(const std::wstring &clip) override;
    void OnVideoStopped(const std::wstring &clip) override { OnVideoCompleted(clip); }

    // Acts on (any, 1), (1, 2) and (2, 3); ignores every other pair.
    void SetState(int next, int time);
    void PlayerBlock(bool againstSword);
    void PlayerStrike(MinigameCE5FightDummy &dummy);
    void OnPlayerDefeated();

    MinigameCE5FightDummy &Dummy(int index) { return *dummies[static_cast<size_t>(index)]; }
    sIntrface &Panel() { return *panel; }
    QVCommon::CFxSprite *RightHand() const { return rightHand; }
    QVCommon::CFxSprite *Sword() const;
    QVCommon::CFxSprite *Shield() const;

    int GameState = kMade;
    int GameTime = 0;
    int GameTimeFull = 0;
    int programmingTimer = -1;
    int executionTimer = 0;
    int defeatTimer = 0;
    float swayPhase = 0.0f;

private:
    void CloseHud();
    void OpenHud();
    void SendHud(int value);
    void RunStateClock(int ms);
    void Sway();
    void RunDefeatWait(int ms);
    // Each may end the update: false then.
    bool ProgrammingStep(int ms);
    bool ExecutionStep(int ms);
    void PlayOut(MinigameCE5FightDummy &dummy, int guard);
    void Unanswered(MinigameCE5FightDummy &dummy);
    // The hit flash and the player's shake, and the quarter lost at delay.
    void TakeHit(int flashAt, int delay);
    void Restart();
    bool AllDummiesGone() const;

    QVCommon::CFxSprite *rightHand = nullptr;
    std::array<std::unique_ptr<QVCommon::CDelayedSound>, kSoundCount> sounds;
    std::array<std::unique_ptr<MinigameCE5FightDummy>, kDummyCount> dummies;
    std::unique_ptr<sIntrface> panel;
};

} // namespace Game
