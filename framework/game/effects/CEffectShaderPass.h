#pragma once
// A pixel shader around the drawing of one object state: "ShaderStart"
// (argument 0: the shader's name) switches it on in the state's under pass,
// fed with the state's place and colour, so the state's picture and the
// effects listed between the two are drawn through it; "ShaderEnd" switches
// it off in the state's draw pass, before the object's children. The pass
// begins only for a visible state, whose draw pass is sure to end it.
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/ObjectShader.h"

#include <memory>

namespace QVGame {

class CEffectShaderStart : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;
    ~CEffectShaderStart() override;

    // Looks the shader up once, at the first under pass; a name the cache
    // does not find is never tried again.
    void DrawUnder(QVCommon::Graphics *g) override;

    bool HasShader() const { return hasShader; }
    // Closes one pass this effect began; false when none is open.
    bool EndPass();

private:
    std::unique_ptr<ObjectShader> objectShader;
    bool hasShader = false;
    bool initialised = false;
    // Passes begun and not ended yet: an end without one must not pop a
    // shader someone else pushed.
    int m_openPasses = 0;
};

class CEffectShaderEnd : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    // Pops the pass its state's "ShaderStart" began and leaves no shader on,
    // whatever shader was on before.
    void Draw(QVCommon::Graphics *g) override;
};

} // namespace QVGame
