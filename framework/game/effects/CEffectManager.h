#pragma once
// One per scene: runs the effects attached to the states of the scene's
// objects, one node per kind (made when the first effect of the kind
// arrives), and keeps the whole-scene effects that the scene draws around
// its picture. It owns its nodes, not the effects (they are scene entries).
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/effects/CEffectManagerNode.h"
#include "framework/game/effects/effect_kinds.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CEffectLogicBase;
class CEffectLogicBaseForScene;
class CEntryAllocator;
class CObjectState;

class CEffectManager : public QVCommon::IUpdateable, public QVCommon::IMouseTarget {
public:
    CEffectManager();
    ~CEffectManager() override;
    CEffectManager(const CEffectManager &) = delete;
    CEffectManager &operator=(const CEffectManager &) = delete;

    // Scene effects always, then the nodes in kind order.
    void Update(int ms) override;
    // A scene effect joins the scene list, an object effect its kind's node;
    // an effect of an unknown kind or mode is dropped.
    void AddEffect(CEffectLogicBase *effect);
    // To the nodes in kind order; scene effects take no mouse input.
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    // Null until an effect of the kind arrives.
    CEffectManagerNodeBase *GetNode(int kind) const;
    const std::vector<CEffectLogicBaseForScene *> &GetSceneEffects() const { return m_sceneEffects; }

private:
    std::vector<std::unique_ptr<CEffectManagerNodeBase>> m_nodes;
    std::vector<CEffectLogicBaseForScene *> m_sceneEffects;
};

// A new effect of the kind named, recorded in the allocator (which owns it)
// with its kind and settings, or null for a name that is not a kind or a
// kind not built (each such name is logged once).
CEffectLogicBase *CreateEffect(CEntryAllocator *allocator, const std::wstring &kindName, const std::wstring &settings,
                               const std::wstring &name, CObjectState *state);

} // namespace QVGame
