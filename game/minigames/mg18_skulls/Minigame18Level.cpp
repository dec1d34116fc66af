/*
 * Runs one round of a click-in-order game over up to six skulls built from a table. Restart hides
 * the skulls and opens a 1000 ms pause, after which Update passes the round to kComingIn and, once
 * the skulls in use are perched, to kWaiting. Click compares the skull hit with the order array,
 * and a wrong pick goes back through the same pause. The skulls time their own movements; the
 * level polls their states, so the round advances only while Update is called.
 */
#include "game/minigames/mg18_skulls/Minigame18Level.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"
#include "game/minigames/mg18_skulls/skull_tables.h"

namespace Game {

namespace {

constexpr int kLevelShowSkullsMs = 500;
constexpr int kLevelFlashInMs = 50;
constexpr int kLevelFlashOutMs = 800;

} // namespace

// Sound number and click order follow the table row: slot 0 plays the sound numbered 1 and is the
// first to be clicked. Table images count from 1, the skull's index from 0.
Minigame18Level::Minigame18Level(int type, Minigame18Skulls *levelOwner)
    : owner(levelOwner), levelType(type), count(kSkullLevels[type].count)
{
    const SkullLevelTable &table = kSkullLevels[type];
    for (int slot = 0; slot < count; ++slot) {
        const SkullRow &row = table.rows[slot];
        auto *skull = new Minigame18Skull(row.image - 1, row.delayMs, kSkullSpeed, {row.startX, row.startY},
                                          {row.perchX, row.perchY}, {row.attackX, row.attackY});
        skull->level = this;
        skull->startSound = table.soundPrefix + std::to_wstring(slot + 1) + L"_start";
        skulls[static_cast<size_t>(slot)] = skull;
        order[static_cast<size_t>(slot)] = slot;
    }
}

Minigame18Level::~Minigame18Level()
{
    // Slots from count on hold null, which delete accepts.
    for (Minigame18Skull *skull : skulls)
        delete skull;
}

void Minigame18Level::Update(int ms)
{
    for (int slot = 0; slot < count; ++slot)
        Skull(slot).Update(ms);
    if (timer > 0) {
        timer -= ms;
        if (timer <= 0 && state == kAttacked)
            state = kComingIn;
    }
    if (state != kComingIn)
        return;
    for (int slot = 0; slot < count; ++slot)
        if (Skull(slot).state != Minigame18Skull::kPerched)
            return;
    state = kWaiting;
}

void Minigame18Level::Draw(QVCommon::Graphics *g, float alpha)
{
    // Two passes, so that rushing skulls are drawn over the rest.
    for (const bool attacking : {false, true})
        for (int slot = 0; slot < count; ++slot)
            if ((Skull(slot).state == Minigame18Skull::kAttacking) == attacking)
                Skull(slot).Draw(g, alpha);
}

void Minigame18Level::PlayCentred(const std::wstring &sound)
{
    if (owner)
        owner->PlayCentred(sound);
}

void Minigame18Level::GrowBar(float target)
{
    if (QVCommon::CFxSprite *bar = owner ? owner->ProgressBar() : nullptr)
        bar->RunAction(new QVCommon::FxSpriteActionScaleTo(target, 1.0f, kBarMs));
}

void Minigame18Level::AttackAll()
{
    for (int slot = 0; slot < count; ++slot)
        Skull(slot).Light(false);
}

int Minigame18Level::Click(int x, int y)
{
    // The progress test keeps order from being read past the round's last entry once all skulls
    // are lit.
    for (int slot = 0; slot < count && progress < count; ++slot) {
        Minigame18Skull &skull = Skull(slot);
        if (skull.state != Minigame18Skull::kPerched || !skull.hitRect.Contains(x, y))
            continue;
        if (slot == order[static_cast<size_t>(progress)]) {
            skull.Light(true);
            ++progress;
            PlayCentred(L"s_18_mg_skull_right");
            complete = progress == count;
            // With four skulls, the second right click gives 2 / 4, a bar scale of 0.5.
            GrowBar(static_cast<float>(progress) / static_cast<float>(count));
        } else {
            progress = 0;
            // This takes every skull out of kPerched at once, so Update cannot mistake the old
            // perches for a finished return.
            AttackAll();
            PlayCentred(L"s_18_mg_skull_wrong");
            state = kAttacked;
            timer = kAttackMs;
            GrowBar(kEmptyBar);
            PlayCentred(L"s_18_mg_skulls_attack");
        }
        break;
    }
    return 1;
}

bool Minigame18Level::IsComplete() const
{
    if (state != kWaiting || !complete)
        return false;
    // complete is set on the last click already; waiting for kLit lets the last eyes finish
    // lighting first.
    for (int slot = 0; slot < count; ++slot)
        if (skulls[static_cast<size_t>(slot)]->state != Minigame18Skull::kLit)
            return false;
    return true;
}

// Shows the skulls without a flight: as they are kPerched, the hover in their next Update places
// them at their perches. The level's own state is left alone.
void Minigame18Level::ShowSkulls()
{
    for (int slot = 0; slot < count; ++slot) {
        Minigame18Skull &skull = Skull(slot);
        auto *appear = new QVCommon::FxSpriteActionSequence();
        appear->AddAction(new QVCommon::FxSpriteActionWait(0));
        appear->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kLevelShowSkullsMs));
        skull.front->RunAction(appear);
        skull.state = Minigame18Skull::kPerched;
    }
}

void Minigame18Level::Attack()
{
    state = kAttacked;
    AttackAll();
    timer = kAttackMs;
    PlayCentred(L"s_18_mg_skulls_attack");
}

void Minigame18Level::Restart()
{
    for (int slot = 0; slot < count; ++slot)
        Skull(slot).Reset();
    timer = kAttackMs;
    state = kAttacked;
}

bool Minigame18Level::SkipLevel()
{
    if (state != kWaiting)
        return false;
    // A skull already lighting is left out, so its fade does not start over.
    for (int slot = 0; slot < count; ++slot)
        if (Skull(slot).state != Minigame18Skull::kLighting)
            Skull(slot).Light(true);
    complete = true;
    return true;
}

void Minigame18Level::Flash()
{
    QVCommon::CFxSprite *flash = owner ? owner->AttackFlash() : nullptr;
    // Each skull calls this at the end of its own rush; a flash still running is left to finish.
    if (!flash || !SpriteActionOver(*flash))
        return;
    auto *run = new QVCommon::FxSpriteActionSequence();
    run->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kLevelFlashInMs));
    run->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kLevelFlashOutMs));
    flash->RunAction(run);
}

} // namespace Game
