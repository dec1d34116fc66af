#pragma once
// The base of effects that work on a whole scene. The scene draws them
// around its picture, three times a frame: DrawUnder before the picture is
// rendered (no target given), Draw after it is rendered into the scene's
// render target, DrawOver after the target is on the screen; before the
// last two it hands over where the picture is.
#include "framework/game/effects/CEffectLogicBase.h"

namespace QVCommon {
class CSpriteRenderTarget;
}

namespace QVGame {

// The scene's render target (not owned) and its rectangle on the screen.
struct SceneTarget {
    QVCommon::CSpriteRenderTarget *target = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CEffectLogicBaseForScene : public CEffectLogicBase {
public:
    CEffectLogicBaseForScene(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
        : CEffectLogicBase(name, parent, database)
    {
        mode = kSceneEffect;
    }

    // Null clears the record.
    virtual void SetSceneTarget(const SceneTarget *record) { sceneTarget = record ? *record : SceneTarget(); }

    SceneTarget sceneTarget;
};

} // namespace QVGame
