/*
 * Plays one dummy as a tree of sprites whose running actions drive its states. The duel calls
 * RaiseWeapon, Attack and TakeShieldHit; Update moves the sprites and then lets UpdateState see
 * whether the current state's action is over. shieldDamage ties the parts together: it picks the
 * shield that is carried and the one that bursts, refuses raises and attacks at kBroken, and sends
 * the dummy up in ResetPose. An exchange ends by clearing it, so the same object serves as the
 * fresh dummy.
 */
#include "game/minigames/ce5_fight/MinigameCE5FightDummy.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/CBreakingSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/ce5_fight/fight_actions.h"
#include "game/minigames/ce5_fight/sIntrface.h"
#include "game/minigames/common/minigame_sprites.h"

#include <string>

namespace Game {

namespace {

using QVCommon::CFxSprite;

constexpr int kDummyTurnBackMs = 150;
// Equal to the three lunge steps together, 400 + 350 + 250, so the stroke starts as the dummy
// arrives.
constexpr int kDummyStrikeAt = 1000;
constexpr int kDummyBashAt = 1100;
constexpr int kDummyChainDrop = 533;
// Each step covers a third of the way in less time than the one before, so the dummy speeds up as
// it comes.
constexpr int kDummyLungeMs[] = {400, 350, 250};
constexpr float kDummyLungeScale[] = {0.556f, 0.815f, 1.0f};
constexpr int kDummyReturnMs = 1000;
constexpr int kDummyShortClose = 500;
// Used when sword meets sword: the shield arm's follow-up ends at 1700, which is 700 after the
// arrival at 1000.
constexpr int kDummyLongClose = 700;
constexpr int kDummyFirstPieces = 10;
constexpr int kDummyFirstPieceValue = 300;
constexpr int kDummySecondPieces = 25;
constexpr int kDummySecondPieceValue = 600;

CFxSprite *DummyPart(const std::wstring &image, int x, int y, float alpha)
{
    return MakeMinigameSprite(image, x, y, alpha);
}

CFxSprite *DummyPart(const std::wstring &image, int x, int y, float alpha, int centreX, int centreY)
{
    CFxSprite *sprite = MakeMinigameSprite(image, x, y, alpha);
    sprite->SetCenter(centreX, centreY);
    return sprite;
}

} // namespace

MinigameCE5FightDummy::MinigameCE5FightDummy(int n, sIntrface *owner, int restPointX, int restPointY, int targetPointX,
                                             int targetPointY)
    : index(n - 1), panel(owner), restX(restPointX), restY(restPointY), targetX(targetPointX), targetY(targetPointY)
{
    const std::wstring number = std::to_wstring(n);
    const std::wstring shield = L"IMAGE_CE5_MG_FIGHT_DUMMY_SHIELD" + number;
    body = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_BODY" + number, restX, restY, 1.0f, 0, 0);
    body->SetScale(kRestScale, kRestScale);
    brokenOverlay = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_BROKEN", 153, 327, 0.0f);
    swordShoulder = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_LT_SHOULDER", 404, 390, 1.0f, 54, 50);
    shieldShoulder = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_RT_SHOULDER", 54, 365, 1.0f, 144, 40);
    bodyPatch = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_PATCH", 0, 296, 1.0f);
    shadow = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_SHADOW", -59, 1064, 1.0f);
    swordHand = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_LT_HAND", 93, 125, 1.0f, 37, 25);
    swordShoulderPatch = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_LT_SHOULDER_PATCH", 35, 81, 1.0f);
    sword = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_SWORD", 27, -135, 1.0f);
    shieldHand = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_RT_HAND", -104, 141, 1.0f, 70, 34);
    shieldShoulderPatch = DummyPart(L"IMAGE_CE5_MG_FIGHT_DUMMY_RT_SHOULDER_PATCH", -144, 92, 0.0f);
    wholeShield = DummyPart(shield + L"_1", -202, -48, 1.0f);
    damagedShield = DummyPart(shield + L"_2", -204, -55, 0.0f);
    // Stays at alpha 0; MakeBreaking takes its picture and its place for the first burst.
    shieldPiece = DummyPart(shield + L"_PART", 37, 7, 0.0f);
    // The chains are no children of the body, so they neither scale nor lunge with it and need
    // their own updates.
    chain1 = DummyPart(L"IMAGE_CE5_MG_FIGHT_CHAINS_1", restX, kChainY, 1.0f);
    chain2 = DummyPart(L"IMAGE_CE5_MG_FIGHT_CHAINS_2", restX + 100, kChainY, 1.0f);
    // The three roots get their owners here; every other part hangs somewhere below the body.
    ownedBody.reset(body);
    ownedChain1.reset(chain1);
    ownedChain2.reset(chain2);

    swordShoulder->AddChild(swordHand);
    swordHand->AddChild(sword);
    swordShoulder->AddChild(swordShoulderPatch);
    shieldShoulder->AddChild(shieldHand);
    shieldShoulder->AddChild(shieldShoulderPatch);
    wholeShield->AddChild(shieldPiece);
    shieldHand->AddChild(wholeShield);
    shieldHand->AddChild(damagedShield);
    for (CFxSprite *part : {brokenOverlay, swordShoulder, shieldShoulder, bodyPatch, shadow})
        body->AddChild(part);

    const int centre = QVGame::CurrentMinigameScreen().width / 2;
    const struct {
        Sound record;
        std::wstring event;
        int x;
    } kRecords[] = {
        {kLungeSound, L"ce_5_mg_in_" + number, restX},
        {kChangeStart, L"ce_5_mg_change_start", restX},
        {kChangeDown, L"ce_5_mg_change_down", restX},
        {kChangePickup, L"ce_5_mg_change_pickup", restX},
        {kChangeDrop, L"ce_5_mg_change_drop", restX},
        {kShieldHit1, L"ce_5_mg_hit_player_shield_1", centre},
        {kShieldHit2, L"ce_5_mg_hit_player_shield_2", centre},
        {kShieldHit3, L"ce_5_mg_hit_player_shield_3", centre},
        {kShieldAttack, L"ce_5_mg_attack_shield", centre},
        {kSwordAttack, L"ce_5_mg_attack_sword", centre},
    };
    // Each row names its record, so the rows' order is free. Every record needs a row, though:
    // Update calls them all without a null test.
    for (const auto &row : kRecords)
        sounds[row.record] = std::make_unique<QVCommon::CDelayedSound>(row.event, 0, row.x);
    // Has to come after the parts are made, since it turns and places them.
    ResetPose();
    runLength = 0;
    previousKind = kNoKind;
    exchangePending = false;
}

MinigameCE5FightDummy::~MinigameCE5FightDummy() = default;

void MinigameCE5FightDummy::PlayAtRest(const wchar_t *sound) const
{
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(sound, restX);
}

// Null from damage 2 on, when the damaged shield is gone too. A caller that can meet this has to
// test for it.
CFxSprite *MinigameCE5FightDummy::CarriedShield() const
{
    return shieldDamage == 0 ? wholeShield : shieldDamage == 1 ? damagedShield : nullptr;
}

// Draws a kind at random but limits how often one may repeat. After an exchange previousKind is
// kNoKind, so the first draw starts a new run of 1.
void MinigameCE5FightDummy::ChooseKind()
{
    const int r = QVCommon::Random();
    int kind = (r & 1) + 1;
    if (kind == previousKind) {
        // When the run would grow past kLongestRun, the kind is picked again from the same random
        // bit to break it, and the count restarts at 1.
        if (++runLength > kLongestRun) {
            kind = (r & 1) ? kSwordKind : kShieldKind;
            runLength = 1;
        }
    } else {
        runLength = 1;
    }
    previousKind = kind;
    attackKind = kind;
}

// False comes only from a broken dummy and makes ProgrammingStep cross its slot and skip it.
bool MinigameCE5FightDummy::RaiseWeapon()
{
    if (shieldDamage == kBroken)
        return false;
    ChooseKind();
    if (attackKind == kSwordKind) {
        swordShoulder->RunAction(fight::Turn(70.0f, true, kRaiseMs));
        swordHand->RunAction(fight::Turn(20.0f, true, kRaiseMs));
        PlayAtRest(L"ce_5_mg_up_sword");
    } else {
        shieldShoulder->RunAction(fight::Turn(30.0f, true, kRaiseMs));
        shieldHand->RunAction(fight::Turn(50.0f, true, kRaiseMs));
        // Both shields turn, visible or not, so that the damaged one already has the right angle
        // when a hit fades it in.
        wholeShield->RunAction(fight::Turn(20.0f, true, kRaiseMs));
        damagedShield->RunAction(fight::Turn(20.0f, true, kRaiseMs));
        PlayAtRest(L"ce_5_mg_up_shield");
    }
    state = kRaising;
    return true;
}

// The guard sets how far the stroke falls: the shoulder goes to -20 on an open player, to -10 on a
// shield and only to -3 on a sword.
void MinigameCE5FightDummy::AttackWithSword(int guard)
{
    sounds[kSwordAttack]->Arm(kDummyStrikeAt);
    if (guard == kShieldGuard) {
        swordShoulder->RunAction(fight::Steps({fight::Wait(kDummyStrikeAt), fight::Turn(-10.0f, false, 100)}));
        swordHand->RunAction(fight::Steps({fight::Wait(kDummyStrikeAt), fight::Turn(-10.0f, false, 100)}));
    } else if (guard == kSwordGuard) {
        // Sword met sword: the dummy follows up with its shield.
        swordShoulder->RunAction(fight::Steps({fight::Wait(kDummyStrikeAt), fight::Turn(-3.0f, false, 100)}));
        swordHand->RunAction(fight::Steps({fight::Wait(kDummyStrikeAt), fight::Turn(-5.0f, false, 100)}));
        // A dummy without a shield still moves the arm, but has nothing to swell. The swell peaks
        // at 1600, when the player's side shows the hit.
        if (CFxSprite *shield = CarriedShield())
            shield->RunAction(fight::Steps({fight::Wait(1500), fight::ScaleTo(1.3f, 100), fight::ScaleTo(1.0f, 120)}));
        shieldHand->RunAction(
            fight::Steps({fight::Wait(1200), fight::Turn(60.0f, true, 200), fight::Wait(100), fight::Turn(30.0f, false, 100), fight::Turn(50.0f, true, 100)}));
        shieldShoulder->RunAction(
            fight::Steps({fight::Wait(1200), fight::Turn(30.0f, true, 200), fight::Wait(100), fight::Turn(20.0f, false, 100), fight::Turn(30.0f, true, 100)}));
        closingWait = kDummyLongClose;
    } else {
        swordShoulder->RunAction(fight::Steps({fight::Wait(kDummyStrikeAt), fight::Turn(-20.0f, false, 100)}));
        swordHand->RunAction(fight::Steps({fight::Wait(kDummyStrikeAt), fight::Turn(-10.0f, false, 100)}));
    }
}

void MinigameCE5FightDummy::AttackWithShield(int guard)
{
    sounds[kShieldAttack]->Arm(kDummyStrikeAt);
    // Against the player's sword there is no bash; the arm stays raised and TakeShieldHit plays
    // the damage.
    if (guard != kNoGuard && guard != kShieldGuard)
        return;
    const bool open = guard == kNoGuard;
    if (CFxSprite *shield = CarriedShield())
        shield->RunAction(fight::Steps({fight::Wait(kDummyBashAt), fight::ScaleTo(open ? 1.4f : 1.2f, 100), fight::ScaleTo(1.0f, 120)}));
    // The arm dips further at an open player (hand 30, shoulder 20) than at a shield (40 and 25),
    // then goes back to the raised 50 and 30 of RaiseWeapon.
    shieldHand->RunAction(
        fight::Steps({fight::Wait(kDummyBashAt), fight::Turn(open ? 30.0f : 40.0f, false, 100), fight::Turn(50.0f, true, 100)}));
    shieldShoulder->RunAction(
        fight::Steps({fight::Wait(kDummyBashAt), fight::Turn(open ? 20.0f : 25.0f, false, 100), fight::Turn(30.0f, true, 100)}));
}

// Path and growth have the same three times, so size and place stay in step. From a rest x of 100
// to a target of 400 the points between are 200 and 300.
void MinigameCE5FightDummy::Lunge()
{
    const float dx = static_cast<float>(targetX - restX), dy = static_cast<float>(targetY - restY);
    const float p1x = static_cast<float>(restX) + dx / 3.0f, p1y = static_cast<float>(restY) + dy / 3.0f;
    const float p2x = static_cast<float>(restX) + 2.0f * dx / 3.0f, p2y = static_cast<float>(restY) + 2.0f * dy / 3.0f;
    fight::Action *path = fight::Steps({fight::MoveTo(p1x, p1y, kDummyLungeMs[0]), fight::MoveTo(p2x, p2y, kDummyLungeMs[1]),
                                       fight::MoveTo(static_cast<float>(targetX), static_cast<float>(targetY), kDummyLungeMs[2])});
    fight::Action *growth = fight::Steps({fight::ScaleTo(kDummyLungeScale[0], kDummyLungeMs[0]),
                                         fight::ScaleTo(kDummyLungeScale[1], kDummyLungeMs[1]),
                                         fight::ScaleTo(kDummyLungeScale[2], kDummyLungeMs[2])});
    // The wait belongs to the body's action, so kLunging lasts through it. With the 1000 ms of the
    // return an attack takes 2500 ms, or 2700 after sword on sword, and ends before the next one
    // at 3000.
    body->RunAction(fight::Steps({fight::Together({path, growth}), fight::Wait(closingWait)}));
}

bool MinigameCE5FightDummy::Attack(int guard)
{
    if (shieldDamage == kBroken)
        return false;
    // Set ahead of the weapon's part, which may lengthen it, and read by Lunge after that.
    closingWait = kDummyShortClose;
    if (attackKind == kSwordKind)
        AttackWithSword(guard);
    else if (attackKind == kShieldKind)
        AttackWithShield(guard);
    state = kLunging;
    Lunge();
    sounds[kLungeSound]->Arm(0);
    return true;
}

// The first hit fades the whole shield into the damaged one, the second takes that away and the
// third breaks the body. Each shows at 1100 ms, when the player's sword lands.
void MinigameCE5FightDummy::TakeShieldHit()
{
    if (shieldDamage < 2) {
        // Update counts this down and then lets the pieces fly; the third hit has none.
        breakDelay = kBreakDelayMs;
        CarriedShield()->RunAction(fight::Steps({fight::Wait(1100), fight::FadeTo(0.0f, 300)}));
        if (shieldDamage == 0) {
            shieldShoulderPatch->RunAction(fight::Steps({fight::Wait(1150), fight::FadeTo(1.0f, 200)}));
            sounds[kShieldHit1]->Arm(1100);
            damagedShield->RunAction(fight::Steps({fight::Wait(1100), fight::FadeTo(1.0f, 300)}));
        } else {
            sounds[kShieldHit2]->Arm(1100);
        }
    } else if (shieldDamage == 2) {
        brokenOverlay->RunAction(fight::Steps({fight::Wait(1100), fight::FadeTo(1.0f, 300)}));
        sounds[kShieldHit3]->Arm(1100);
    }
    // Raised last, because CarriedShield and the tests above need the old count. MakeBreaking runs
    // later and reads the new one, 1 for the first hit.
    ++shieldDamage;
}

// Puts the dummy back at its place and decides what follows: rest, the haul up when it is broken,
// or the exchange when one is pending. The duel also calls it for a marked dummy whose turn to
// attack comes.
void MinigameCE5FightDummy::ResetPose()
{
    state = kRest;
    const float swordAngle = swordShoulder->GetAngle();
    // The sword arm goes back the way it came: raised at 70 it turns down to 0, and after a stroke
    // that went below 0 it turns up.
    const bool increasing = !(swordAngle > 0.0f && swordAngle < 100.0f);
    swordShoulder->RunAction(fight::Turn(0.0f, increasing, kDummyTurnBackMs));
    swordHand->RunAction(fight::Turn(0.0f, increasing, kDummyTurnBackMs));
    for (CFxSprite *part : {shieldShoulder, shieldHand, wholeShield, damagedShield})
        part->RunAction(fight::Turn(0.0f, false, kDummyTurnBackMs));
    body->SetScale(kRestScale, kRestScale);
    body->SetPosition(restX, restY);
    if (shieldDamage >= kBroken) {
        state = kHauled;
        body->RunAction(fight::Steps({fight::Wait(700), fight::MoveTo(static_cast<float>(restX), static_cast<float>(kHauledY), 700)}));
        // The chains come down from 200 to 600 ms and rise from 700 to 1400, the same span in
        // which the body goes up.
        for (CFxSprite *chain : {chain1, chain2})
            chain->RunAction(fight::Steps({fight::Wait(200), fight::MoveBy(0.0f, kDummyChainDrop, 400), fight::Wait(100),
                                    fight::MoveBy(0.0f, -kDummyChainDrop, 700)}));
        sounds[kChangeStart]->Arm(200);
        sounds[kChangePickup]->Arm(700);
        if (panel)
            panel->MarkDefeated(index);
    }
    // An undamaged dummy needs no exchange and only loses the mark.
    if (exchangePending && shieldDamage != 0)
        Replace(0);
    exchangePending = false;
}

// Hauls a damaged dummy up and lowers it as a fresh one. shieldDamage keeps its old value on the
// way; UpdateState clears it when the body is down.
void MinigameCE5FightDummy::Replace(int delay)
{
    state = kExchanging;
    // These fades take 0 ms and come at delay + 1200, when the body has reached the top, so the
    // shields change there at one stroke.
    damagedShield->RunAction(fight::Steps({fight::Wait(delay + 1200), fight::FadeTo(0.0f, 0)}));
    shieldShoulderPatch->RunAction(fight::Steps({fight::Wait(delay + 1200), fight::FadeTo(0.0f, 0)}));
    wholeShield->RunAction(fight::Steps({fight::Wait(delay + 1200), fight::FadeTo(1.0f, 0)}));
    const float x = static_cast<float>(restX);
    // With a delay of 2400 the body leaves at 2900, is up at 3600, waits 300 and is down at 4600.
    body->RunAction(fight::Steps({fight::Wait(delay + 500), fight::MoveTo(x, static_cast<float>(kHauledY), 700), fight::Wait(300),
                           fight::MoveTo(x, static_cast<float>(restY), 700)}));
    // The first drop fetches the old dummy and the second brings the new one; the empty chains are
    // up again at delay + 2700.
    for (CFxSprite *chain : {chain1, chain2})
        chain->RunAction(fight::Steps({fight::Wait(delay), fight::MoveBy(0.0f, kDummyChainDrop, 400), fight::Wait(100),
                                fight::MoveBy(0.0f, -kDummyChainDrop, 700), fight::Wait(300), fight::MoveBy(0.0f, kDummyChainDrop, 700),
                                fight::Wait(100), fight::MoveBy(0.0f, -kDummyChainDrop, 400)}));
    sounds[kChangeStart]->Arm(delay);
    sounds[kChangePickup]->Arm(delay + 500);
    sounds[kChangeDown]->Arm(delay + 1500);
    sounds[kChangeDrop]->Arm(delay + 2200);
}

// For a dummy that is already gone: the body is at the top, so its looks change at once and only
// the way down is played, from 3400 to 4100 ms.
void MinigameCE5FightDummy::LowerReplacement()
{
    state = kExchanging;
    brokenOverlay->SetAlpha(0.0f);
    damagedShield->SetAlpha(0.0f);
    wholeShield->SetAlpha(1.0f);
    shieldShoulderPatch->SetAlpha(0.0f);
    body->RunAction(fight::Steps({fight::Wait(3400), fight::MoveTo(static_cast<float>(restX), static_cast<float>(restY), 700)}));
    for (CFxSprite *chain : {chain1, chain2})
        chain->RunAction(fight::Steps({fight::Wait(3400), fight::MoveBy(0.0f, kDummyChainDrop, 700), fight::Wait(100),
                                fight::MoveBy(0.0f, -kDummyChainDrop, 400)}));
    sounds[kChangeDown]->Arm(3400);
    sounds[kChangeDrop]->Arm(4100);
}

void MinigameCE5FightDummy::MakeBreaking()
{
    // The count has already been raised by the hit: 1 bursts the small piece, 2 the whole damaged
    // shield.
    CFxSprite *source = shieldDamage == 1 ? shieldPiece : shieldDamage == 2 ? damagedShield : nullptr;
    if (!source)
        return;
    // The cast gives null for a missing picture as well as for one of another kind, so the one
    // test below covers both.
    auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(source->GetImage());
    if (!picture || !picture->IsReady()) {
        logMessage("[Minigames] MG_CE_5_FIGHT: dummy %d has no shield picture to break; no pieces fly.", index + 1);
        return;
    }
    // Frees the old burst before the new one is built; the assignment alone would free it only
    // afterwards.
    breaking.reset();
    const bool first = shieldDamage == 1;
    // The source's transform is read now, so the pieces start from where the shield is at this
    // moment of the lunge.
    breaking = std::make_unique<QVGame::CBreakingSystem>(picture, source->GetTransform(),
                                                         first ? kDummyFirstPieces : kDummySecondPieces,
                                                         first ? kDummyFirstPieceValue : kDummySecondPieceValue);
    breaking->SetParameters(8.0f, 8.0f, 10.0f, 10.0f, -1.5f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    breaking->Start(kBreakRunMs);
}

// Moves a state on when its action is over. Raising watches the shoulder of the chosen weapon, the
// other states here watch the body, so an action given to the body elsewhere would shift these
// changes.
void MinigameCE5FightDummy::UpdateState()
{
    switch (state) {
    case kRaising:
        if (SpriteActionOver(*(attackKind == kSwordKind ? swordShoulder : shieldShoulder)))
            state = kRaised;
        break;
    case kLunging:
        if (SpriteActionOver(*body)) {
            state = kReturning;
            body->RunAction(fight::Together({fight::MoveTo(static_cast<float>(restX), static_cast<float>(restY), kDummyReturnMs),
                                      fight::ScaleTo(kRestScale, kDummyReturnMs)}));
            if (QVCommon::g_soundController)
                QVCommon::g_soundController->PlaySound(L"ce_5_mg_out_" + std::to_wstring(index + 1),
                                                       QVGame::CurrentMinigameScreen().width / 2);
        }
        break;
    case kReturning:
        // May lead on to the haul or an exchange instead of rest.
        if (SpriteActionOver(*body))
            ResetPose();
        break;
    case kHauled:
        if (SpriteActionOver(*body))
            state = kGone;
        break;
    case kExchanging:
        if (SpriteActionOver(*body)) {
            state = kRest;
            // Cleared only on arrival: until then a broken dummy goes on refusing to raise or
            // attack. The run of kinds starts afresh with it.
            shieldDamage = 0;
            exchangePending = false;
            runLength = 0;
            previousKind = kNoKind;
            attackKind = kNoKind;
        }
        break;
    default:
        break;
    }
}

void MinigameCE5FightDummy::Update(int ms)
{
    if (breaking) {
        breaking->Update(ms);
        // A burst that has run out is dropped here, and Draw then skips it.
        if (breaking->running == 0)
            breaking.reset();
    }
    if (breakDelay > 0) {
        breakDelay -= ms;
        if (breakDelay <= 0) {
            breakDelay = 0;
            MakeBreaking();
        }
    }
    for (auto &sound : sounds)
        sound->Update(ms);
    chain1->Update(ms);
    chain2->Update(ms);
    body->Update(ms);
    // Comes after the sprites' updates, so an action that ends in this call moves the state in
    // this call.
    UpdateState();
}

// Draws the parts one by one instead of as a tree, which sets their order freely: the shadow lies
// under the body it hangs from, the overlay and the patch cover the shoulders, and the hands come
// on top.
void MinigameCE5FightDummy::Draw(QVCommon::Graphics *g, float alpha)
{
    chain1->DrawWithAlpha(g, true, alpha);
    chain2->DrawWithAlpha(g, true, alpha);
    shadow->DrawWithAlpha(g, true, alpha);
    for (CFxSprite *part : {body, swordShoulder, shieldShoulder})
        part->DrawWithAlpha(g, false, alpha);
    for (CFxSprite *part : {brokenOverlay, bodyPatch, swordHand, swordShoulderPatch, shieldHand})
        part->DrawWithAlpha(g, true, alpha);
    // The first hit fades this patch in; an undamaged dummy goes without it.
    if (shieldDamage != 0)
        shieldShoulderPatch->DrawWithAlpha(g, true, alpha);
    if (breaking)
        breaking->Draw(g);
}

} // namespace Game
