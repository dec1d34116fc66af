/*
 * Shows the flash of an attack as additive blocks and shadows laid over the scene, with one hit
 * sound. The constructor makes all layers at the origin and unseen. Trigger starts the fades and
 * marks the sound as due; Update must then run for the fades to advance and the sound to play.
 */
#include "game/minigames/ce8_final/CFinalAttack.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"

namespace Game {

namespace {

struct AttackLayerRow {
    const wchar_t *image;
    bool additive;
};

// Indexed by CFinalAttack::Layer, so the rows must keep that enum's order.
const AttackLayerRow kAttackLayers[CFinalAttack::kLayers] = {
    {L"IMAGE_CE_8_PENTHOUSE_MG_MAGIC_BLOCK_ADD", true},  {L"IMAGE_CE_8_PENTHOUSE_MG_MAGIC_BLOCK_SHADOW", false},
    {L"IMAGE_CE_8_PENTHOUSE_MG_FIRE_BLOCK_ADD", true},   {L"IMAGE_CE_8_PENTHOUSE_MG_FIRE_BLOCK_SHADOW", false},
    {L"IMAGE_CE_8_PENTHOUSE_MG_ICE_BLOCK_ADD", true},    {L"IMAGE_CE_8_PENTHOUSE_MG_ICE_BLOCK_SHADOW", false}};
// Shadows come first so that they cannot darken the blocks; the fire block lies on top.
const CFinalAttack::Layer kAttackDrawOrder[] = {CFinalAttack::kMagicShadow, CFinalAttack::kFireShadow,
                                                CFinalAttack::kIceShadow,   CFinalAttack::kMagicBlock,
                                                CFinalAttack::kIceBlock,    CFinalAttack::kFireBlock};
const wchar_t *const kAttackHitSound = L"ce_8_mg_hit";

} // namespace

CFinalAttack::CFinalAttack()
{
    for (int layer = 0; layer < kLayers; ++layer) {
        layers[layer] = std::make_unique<QVCommon::CFxSprite>(kAttackLayers[layer].image, kAttackLayers[layer].additive);
        layers[layer]->SetPosition(0, 0);
        layers[layer]->SetAlpha(0.0f);
    }
}

CFinalAttack::~CFinalAttack() = default;

// Flashes the fire block and its shadow together. Each sprite gets a sequence of its own, and both
// end at alpha 0.
void CFinalAttack::Trigger()
{
    hitDue = true;
    for (Layer layer : {kFireBlock, kFireShadow}) {
        auto *flash = new QVCommon::FxSpriteActionSequence;
        flash->AddAction(new QVCommon::FxSpriteActionWait(0));
        flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFlashInMs));
        flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFlashOutMs));
        layers[layer]->RunAction(flash);
    }
}

void CFinalAttack::Update(int ms)
{
    for (auto &layer : layers)
        layer->Update(ms);
    if (hitDue) {
        // Cleared before playing, so one trigger gives one sound; several triggers before an
        // update also give just one.
        hitDue = false;
        QVGame::PlaySceneSound(kAttackHitSound, QVGame::CurrentMinigameScreen().width / 2);
    }
}

void CFinalAttack::Draw(QVCommon::Graphics *g, float alpha)
{
    for (Layer layer : kAttackDrawOrder)
        layers[layer]->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
