#pragma once
// One per scene: runs the effects attached to the states of the scene's
// objects and keeps the whole-scene effects that the scene draws around its
// picture. It does not own them (they are scene entries).
#include <string>
#include <vector>

namespace QVGame {

class CEffectLogicBase;
class CEffectLogicBaseForScene;

class CEffectManager {
public:
    static constexpr int kNodeSlots = 24;

    void Update(int ms);
    void AddEffect(CEffectLogicBase *effect);
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int button, int clicks);
    void MouseUp(int x, int y, int button, int clicks);
    void MouseDrag(int x, int y);

    const std::vector<CEffectLogicBase *> &GetEffects() const { return m_effects; }
    const std::vector<CEffectLogicBaseForScene *> &GetSceneEffects() const { return m_sceneEffects; }

private:
    std::vector<CEffectLogicBase *> m_effects;
    std::vector<CEffectLogicBaseForScene *> m_sceneEffects;
};

class CEntryAllocator;
class CObjectState;

// A new effect of the kind, recorded in the allocator, or null for a kind
// no effect factory knows (every kind for now; each name is logged once).
CEffectLogicBase *CreateEffect(CEntryAllocator *allocator, const std::wstring &kind, const std::wstring &settings,
                               const std::wstring &name, CObjectState *state);

} // namespace QVGame
