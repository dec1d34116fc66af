/*
 * Works out where an object's picture lies in its scene's texture and gives that, with the
 * object's colour, to a pixel shader. Apply takes the numbers from ComputeObjectShaderConstants,
 * which asks SceneTextureSize for the divisors, and sets both constants before it pushes the
 * shader. Ratio guards each division by a texture side.
 */
#include "framework/game/effects/ObjectShader.h"

#include "engine/texture/KGraphic.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/play/next_power_of_two.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

namespace {

float Ratio(float value, int divisor)
{
    return divisor != 0 ? value / static_cast<float>(divisor) : 0.0f;
}

// The size the scene's picture has in its render target's texture: as
// allocated (power-of-two sides, or a square when rectangle textures are
// missing) once the target exists, else the power-of-two sides of the scene;
// 64 by 64 outside any scene.
void SceneTextureSize(CScene *scene, int &width, int &height)
{
    QVCommon::CSpriteRenderTarget *target = scene ? scene->GetRenderTarget() : nullptr;
    // A target that is not loaded yet, or has no engine texture, falls through to the size
    // computed from the scene.
    if (KGraphic *texture = target && target->IsLoaded() ? QVCommon::EngineTextureOf(target->GetImage()) : nullptr) {
        width = static_cast<int>(texture->getTextureWidth());
        height = static_cast<int>(texture->getTextureHeight());
        return;
    }
    int sceneWidth = 0, sceneHeight = 0;
    if (scene)
        scene->GetSize(sceneWidth, sceneHeight);
    width = NextPowerOfTwo(sceneWidth);
    height = NextPowerOfTwo(sceneHeight);
}

} // namespace

ObjectShaderConstants ComputeObjectShaderConstants(CObjectState *state)
{
    ObjectShaderConstants constants;
    // Resolved first, because the width and height read next feed the placement.
    state->ResolveSize();
    const int w = state->GetWidth(), h = state->GetHeight();
    float tx = 0.0f, ty = 0.0f;
    state->GetScenePosition(tx, ty);
    // Whole pixels: a position of 10.7 counts as 10.
    const float x = static_cast<float>(QVCommon::TruncateToInt(tx)),
                y = static_cast<float>(QVCommon::TruncateToInt(ty));
    int pw = 0, ph = 0;
    SceneTextureSize(state->GetParentScene(), pw, ph);
    const int nw = NextPowerOfTwo(w), nh = NextPowerOfTwo(h);
    const CTransformParams &own = state->GetTransform();
    // For x 256, a width of 100 (side 128), scale 1.5 and a texture 1024 wide, the first pair is
    // 256 / 1024 = 0.25 and 128 x 1.5 / 1024 = 0.1875.
    constants.placement[0] = Ratio(x, pw);
    constants.placement[1] = Ratio(static_cast<float>(nw) * own.scaleX, pw);
    constants.placement[2] = Ratio(y, ph);
    constants.placement[3] = Ratio(static_cast<float>(nh) * own.scaleY, ph);
    int r = 0, g = 0, b = 0, a = 255;
    state->GetColor(r, g, b, a);
    const int channels[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        constants.colour[i] = static_cast<float>(channels[i]) / 255.0f;
    return constants;
}

void ObjectShader::Apply(QVCommon::Graphics *g, CObjectState *state) const
{
    (void)g;
    if (!state)
        return;
    const ObjectShaderConstants constants = ComputeObjectShaderConstants(state);
    SetEffectShaderConstant(0, constants.placement[0], constants.placement[1], constants.placement[2],
                            constants.placement[3]);
    SetEffectShaderConstant(1, constants.colour[0], constants.colour[1], constants.colour[2], constants.colour[3]);
    // Pushed even when null, so that the caller's pop has its match; a null state has returned
    // above without a push.
    QVCommon::PixelShaderStack::Push(shader);
}

} // namespace QVGame
