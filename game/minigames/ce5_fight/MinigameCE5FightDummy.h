#pragma once
// One of the duel's training dummies: a puppet of jointed sprites on two
// chains, small at its rest place. It raises its sword or its shield, lunges
// at the player growing to full size and returns; the player's sword cracks
// its shield in three steps (pieces fly after the first two), after which it
// is hauled up out of view and its panel slot crossed. After the player's
// defeat a damaged dummy is exchanged for a fresh one and a hauled one is
// lowered again. The duel decides when; the dummy animates and sounds.
//
// States: 0 at rest, 1 raising, 2 raised, 3 lunging, 4 returning, 5 hauled
// up, 6 gone, 7 exchanged or lowered.
#include <array>
#include <memory>

namespace QVCommon {
class CDelayedSound;
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class CBreakingSystem;
}

namespace Game {

class sIntrface;

class MinigameCE5FightDummy {
public:
    enum State { kRest = 0, kRaising = 1, kRaised = 2, kLunging = 3, kReturning = 4, kHauled = 5, kGone = 6, kExchanging = 7 };
    enum Kind { kNoKind = 0, kSwordKind = 1, kShieldKind = 2 };
    enum Guard { kNoGuard = 0, kShieldGuard = 1, kSwordGuard = 2 };
    enum Sound {
        kLungeSound, kChangeStart, kChangeDown, kChangePickup, kChangeDrop,
        kShieldHit1, kShieldHit2, kShieldHit3, kShieldAttack, kSwordAttack, kSoundCount
    };
    static constexpr int kBroken = 3;
    static constexpr float kRestScale = 0.26f;
    static constexpr int kLongestRun = 3;
    static constexpr int kRaiseMs = 700;
    static constexpr int kBreakDelayMs = 1200;
    static constexpr int kBreakRunMs = 2000;
    static constexpr int kHauledY = -333;
    static constexpr int kChainY = -573;

    // n is 1 .. 4; the panel is the duel's (its slot n - 1 is crossed).
    MinigameCE5FightDummy(int n, sIntrface *panel, int restX, int restY, int targetX, int targetY);
    ~MinigameCE5FightDummy();
    MinigameCE5FightDummy(const MinigameCE5FightDummy &) = delete;
    MinigameCE5FightDummy &operator=(const MinigameCE5FightDummy &) = delete;

    // False when broken.
    bool RaiseWeapon();
    bool Attack(int guard);
    void TakeShieldHit();
    void ResetPose();
    void Replace(int delay);
    void LowerReplacement();
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);

    int GetState() const { return state; }
    int AttackKind() const { return attackKind; }
    int ShieldDamage() const { return shieldDamage; }
    bool ExchangePending() const { return exchangePending; }
    void SetExchangePending(bool pending) { exchangePending = pending; }
    int RunLength() const { return runLength; }
    int ClosingWait() const { return closingWait; }
    const QVGame::CBreakingSystem *Breaking() const { return breaking.get(); }

    QVCommon::CFxSprite *body = nullptr;
    QVCommon::CFxSprite *brokenOverlay = nullptr;
    QVCommon::CFxSprite *swordShoulder = nullptr;
    QVCommon::CFxSprite *shieldShoulder = nullptr;
    QVCommon::CFxSprite *bodyPatch = nullptr;
    QVCommon::CFxSprite *shadow = nullptr;
    QVCommon::CFxSprite *swordHand = nullptr;
    QVCommon::CFxSprite *swordShoulderPatch = nullptr;
    QVCommon::CFxSprite *sword = nullptr;
    QVCommon::CFxSprite *shieldHand = nullptr;
    QVCommon::CFxSprite *shieldShoulderPatch = nullptr;
    QVCommon::CFxSprite *wholeShield = nullptr;
    QVCommon::CFxSprite *damagedShield = nullptr;
    QVCommon::CFxSprite *shieldPiece = nullptr;
    QVCommon::CFxSprite *chain1 = nullptr;
    QVCommon::CFxSprite *chain2 = nullptr;

private:
    // The shield still carried: whole at damage 0, damaged at 1, none after.
    QVCommon::CFxSprite *CarriedShield() const;
    void PlayAtRest(const wchar_t *sound) const;
    void ChooseKind();
    void AttackWithSword(int guard);
    void AttackWithShield(int guard);
    void Lunge();
    void MakeBreaking();
    void UpdateState();

    int index;
    sIntrface *panel;
    std::unique_ptr<QVCommon::CFxSprite> ownedBody;
    std::unique_ptr<QVCommon::CFxSprite> ownedChain1;
    std::unique_ptr<QVCommon::CFxSprite> ownedChain2;
    std::array<std::unique_ptr<QVCommon::CDelayedSound>, kSoundCount> sounds;
    int state = kRest;
    int attackKind = kNoKind;
    int breakDelay = 0;
    int restX;
    int restY;
    int targetX;
    int targetY;
    int shieldDamage = 0;
    std::unique_ptr<QVGame::CBreakingSystem> breaking;
    int runLength = 0;
    int previousKind = kNoKind;
    bool exchangePending = false;
    int closingWait = 0;
};

} // namespace Game
