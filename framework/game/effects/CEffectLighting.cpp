/*
 * Runs lightning as a level between 0 and 1 and turns it into a bolt's alpha, a thunder sound and
 * a shader pass over the scene. Update makes the flash timer and finds the bolt object. In a frame
 * DrawUnder first gives the bolt the flash's alpha, then DrawOver draws the scene's target again
 * and puts the bolt's colour back. The level must not change between the two halves of the
 * shader's push and pop, as both test it.
 */
#include "framework/game/effects/CEffectLighting.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <algorithm>
#include <string>

namespace QVGame {

namespace {

const wchar_t *const kFlashShader = L"shaders/desaturate_brightness_contrast";

} // namespace

bool CEffectLightingStandalone::ShowRandomBolt()
{
    if (!lightningObject || lightningObject->GetStates().empty())
        return false;
    // The index also picks the entry in stateColours, which PreparePass fills in the same order as
    // the states.
    boltIndex = static_cast<int>(QVCommon::Random() % lightningObject->GetStates().size());
    CObjectState *bolt = lightningObject->GetStateAt(static_cast<size_t>(boltIndex));
    lightningObject->ChangeState(bolt->GetName(), 0);
    return true;
}

void CEffectLightingStandalone::PreparePass()
{
    shaderPass = std::make_unique<LightingShaderPass>();
    shaderPass->shader = QVCommon::PixelShaderCache::Get(kFlashShader);
    if (!lightningObject)
        return;
    // Captured once and kept through Restart, so every flash scales the alphas of the first
    // preparation.
    if (stateColours.empty()) {
        for (CObjectState *state : lightningObject->GetStates()) {
            int r = 0, g = 0, b = 0, a = 255;
            state->GetColor(r, g, b, a);
            stateColours.emplace_back(r, g, b, a);
        }
    }
    // The bolt the object shows stays until the first flash: a game loaded
    // and saved again before any flash saves the object as it was.
    const std::vector<CObjectState *> &bolts = lightningObject->GetStates();
    // This also holds when the pass is prepared again after Restart: a random bolt is chosen only
    // if the current state is not in the list.
    const auto shown = std::find(bolts.begin(), bolts.end(), lightningObject->GetCurrentState());
    if (shown != bolts.end())
        boltIndex = static_cast<int>(shown - bolts.begin());
    else
        ShowRandomBolt();
}

int CEffectLightingStandalone::BoltAlpha() const
{
    return boltIndex >= 0 && boltIndex < static_cast<int>(stateColours.size()) ? stateColours[boltIndex].a : -1;
}

void CEffectLightingStandalone::Update(int ms)
{
    if (!shaderPass)
        PreparePass();
    // The level moves before the timer is tested, so the update that ends a rise or fall has
    // already taken its last step.
    level = std::clamp(level + levelStep, 0.0f, 1.0f);
    timer -= ms;
    if (timer > 0)
        return;
    if (flashesLeft > 0) {
        // The sign of the step tells the phase: zero or negative means the next flash may rise,
        // positive means one has just reached its peak.
        if (levelStep <= 0.0f) {
            // A flash rises.
            timer = 40 * (4 + QVCommon::Random() % 3);
            // The step is per update, sized by this update's time: with 20 ms and a timer of 200
            // it is 0.1, and ten such updates bring the level from 0 to 1 just as the timer
            // reaches 0.
            levelStep = static_cast<float>(ms) / static_cast<float>(timer);
            ShowRandomBolt();
        } else {
            // It has risen: it falls with its thunder.
            --flashesLeft;
            // The count has already dropped, so 0 here means the last flash of the series, which
            // gets the long fall.
            timer = flashesLeft == 0 ? kLastFallMs : 40 * (6 + (QVCommon::Random() & 7));
            levelStep = -static_cast<float>(ms) / static_cast<float>(timer);
            CObjectState *bolt = lightningObject ? lightningObject->GetCurrentState() : nullptr;
            if (bolt && !stateColours.empty()) {
                float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
                bolt->GetScreenPosition(x, y);
                bolt->GetScreenSize(width, height);
                // The sound gets the middle of the bolt on screen: x 100 and width 50 give 125.
                PlaySceneSound(L"lightning" + std::to_wstring(1 + QVCommon::Random() % 4),
                               QVCommon::TruncateToInt(x + width / 2.0f));
            }
        }
        return;
    }
    // Reached when the last fall has run out. The step stays negative through the quiet time,
    // which holds the level at 0 and makes the next series begin with a rise.
    timer = 5000 + QVCommon::Random() % 5000;
    flashesLeft = 2 + QVCommon::Random() % 3;
}

void CEffectLightingStandalone::Draw(QVCommon::Graphics *g)
{
    (void)g;
    if (!shaderPass || level == 0.0f)
        return;
    SetEffectShaderConstant(0, shaderPass->p1, shaderPass->p2, shaderPass->p3, 1.0f);
    QVCommon::PixelShaderStack::Push(shaderPass->shader);
}

void CEffectLighting::Update(int ms)
{
    if (!standalone) {
        standalone = std::make_unique<CEffectLightingStandalone>();
        // Looked up only when the timer object is made; a path that finds no object is not tried
        // again until Restart.
        if (ArgumentCount() >= 1)
            standalone->lightningObject = dynamic_cast<CObject *>(
                GetDatabase() ? GetDatabase()->FindEntry(ArgumentText(0), GetRoot(), kLookupObject) : nullptr);
    }
    standalone->Update(ms);
}

void CEffectLighting::DrawUnder(QVCommon::Graphics *g)
{
    (void)g;
    const int alpha = standalone ? standalone->BoltAlpha() : -1;
    CObjectState *bolt = standalone && standalone->lightningObject ? standalone->lightningObject->GetCurrentState()
                                                                    : nullptr;
    if (!bolt || alpha < 0)
        return;
    int r = 0, gr = 0, b = 0, a = 255;
    bolt->GetColor(r, gr, b, a);
    // Only the alpha changes: a captured 200 at level 0.5 shows as 100, and between flashes level
    // 0 hides the bolt.
    bolt->SetShownColor(r, gr, b, static_cast<int>(static_cast<float>(alpha) * standalone->level));
}

void CEffectLighting::DrawOver(QVCommon::Graphics *g)
{
    if (!standalone)
        return;
    standalone->Draw(g);
    const float level = standalone->level;
    if (sceneTarget.target) {
        SetEffectShaderConstant(1, 1.0f, 1.0f, 1.0f, level);
        sceneTarget.target->DrawStretched(g, sceneTarget.x, sceneTarget.y, sceneTarget.width, sceneTarget.height);
    }
    // The same condition as in the standalone's Draw, so each push is matched by one pop; a change
    // to one test needs the same change to the other.
    if (level != 0.0f && standalone->shaderPass)
        QVCommon::PixelShaderStack::Pop();
    CObjectState *bolt = standalone->lightningObject ? standalone->lightningObject->GetCurrentState() : nullptr;
    const int alpha = standalone->BoltAlpha();
    // The same test as in DrawUnder, so a bolt dimmed there gets its captured alpha back.
    if (bolt && alpha >= 0) {
        int r = 0, gr = 0, b = 0, a = 255;
        bolt->GetColor(r, gr, b, a);
        bolt->SetShownColor(r, gr, b, alpha);
    }
}

} // namespace QVGame
