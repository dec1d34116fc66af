/*
 * Sorts each effect given to AddEffect into the scene list or into a slot indexed by its kind,
 * then passes ticks to both and mouse input to the slots. Slots start null and are filled on
 * demand, so the loops test each one first. Whether glints get a plain or a sequence node is
 * settled when the first glint arrives; a game description that changes later does not replace the
 * node.
 */
#include "framework/game/effects/CEffectManager.h"

#include "framework/game/effects/CEffectLogicBaseForScene.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CGameDescription.h"

namespace QVGame {

namespace {

// Glints run one after another when the game says so.
bool RunsGlintsInSequence()
{
    // With no description or no such entry the answer is false and glints run side by side. An
    // entry of 1 also gives false; any other number gives true.
    const CGameDescription *description = GetEffectGameDescription();
    return description && description->HasInfo(L"Game", L"AutoGlint") &&
           description->GetInfoInt(L"Game", L"AutoGlint") != 1;
}

} // namespace

CEffectManager::CEffectManager() : m_nodes(kEffectKindCount) {}

CEffectManager::~CEffectManager() = default;

void CEffectManager::Update(int ms)
{
    for (CEffectLogicBaseForScene *effect : m_sceneEffects)
        effect->Update(ms);
    for (auto &node : m_nodes) {
        if (node)
            node->Update(ms);
    }
}

void CEffectManager::AddEffect(CEffectLogicBase *effect)
{
    if (!effect)
        return;
    if (effect->mode == CEffectLogicBase::kSceneEffect) {
        // An effect that carries the scene mode but is not of the scene class fails this cast and
        // is dropped; it does not go on to the nodes.
        if (auto *sceneEffect = dynamic_cast<CEffectLogicBaseForScene *>(effect))
            m_sceneEffects.push_back(sceneEffect);
        return;
    }
    // A game's own entry may carry any kind; only the table's have a node.
    if (effect->mode != CEffectLogicBase::kObjectEffect || effect->kind < 0 || effect->kind >= kEffectKindCount)
        return;
    std::unique_ptr<CEffectManagerNodeBase> &node = m_nodes[effect->kind];
    if (!node) {
        if (effect->kind == kEffectGlint && RunsGlintsInSequence())
            node = std::make_unique<CEffectManagerNodeSequence>(effect->kind);
        else
            node = std::make_unique<CEffectManagerNodeBase>(effect->kind);
    }
    node->effects.push_back(effect);
}

void CEffectManager::MouseMove(int x, int y)
{
    for (auto &node : m_nodes) {
        if (node)
            node->MouseMove(x, y);
    }
}

void CEffectManager::MouseDown(int x, int y, int button, int clicks)
{
    for (auto &node : m_nodes) {
        if (node)
            node->MouseDown(x, y, button, clicks);
    }
}

void CEffectManager::MouseUp(int x, int y, int button, int clicks)
{
    for (auto &node : m_nodes) {
        if (node)
            node->MouseUp(x, y, button, clicks);
    }
}

void CEffectManager::MouseDrag(int x, int y)
{
    for (auto &node : m_nodes) {
        if (node)
            node->MouseDrag(x, y);
    }
}

CEffectManagerNodeBase *CEffectManager::GetNode(int kind) const
{
    // The range test comes first, so a kind outside the table gives null and never indexes the
    // vector.
    return kind >= 0 && kind < kEffectKindCount ? m_nodes[kind].get() : nullptr;
}

} // namespace QVGame
