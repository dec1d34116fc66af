#pragma once
// The base of scene effects, as object states and scenes use them: an effect
// is an entry with positional argument variables, can be paused while its
// state is not running, may draw under, with and over its state, and may draw
// the state itself. The effects themselves come with the effects subsystem;
// this base draws nothing and replaces nothing.
#include "framework/game/scene/CEntryBase.h"

#include <string>
#include <vector>

namespace QVCommon {
class Graphics;
class CSpriteRenderTarget;
} // namespace QVCommon

namespace QVGame {

class CVariable;

class CEffectBase : public CNamedEntryBase {
public:
    CEffectBase(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
        : CNamedEntryBase(fullName, parent, database)
    {
    }

    virtual void Pause() { m_paused = true; }
    virtual void Resume() { m_paused = false; }
    bool IsPaused() const { return m_paused; }

    void AddArgument(CVariable *argument) { m_arguments.push_back(argument); }
    const std::vector<CVariable *> &GetArguments() const { return m_arguments; }

private:
    bool m_paused = false;
    std::vector<CVariable *> m_arguments;
};

class CEffectLogicBase : public CEffectBase {
public:
    using CEffectBase::CEffectBase;

    virtual void Update(int ms) { (void)ms; }
    // True for effects that draw their state themselves.
    virtual bool ReplacesStateDrawing() { return false; }
    virtual void DrawUnder(QVCommon::Graphics *g) { (void)g; }
    virtual void Draw(QVCommon::Graphics *g) { (void)g; }
    virtual void DrawOver(QVCommon::Graphics *g) { (void)g; }
};

// Where a whole-scene effect finds the scene's picture.
struct CSceneTargetRecord {
    QVCommon::CSpriteRenderTarget *target = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CEffectLogicBaseForScene : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    // Null selects the defaults.
    virtual void SetSceneTarget(const CSceneTargetRecord *record);
    const CSceneTargetRecord &GetSceneTarget() const { return m_sceneTarget; }

private:
    CSceneTargetRecord m_sceneTarget;
};

} // namespace QVGame
