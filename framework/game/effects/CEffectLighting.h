#pragma once
// Lightning over a whole scene. CEffectLightingStandalone is the flash
// timer: 10 s after its first update a series of 4 flashes (each rising in
// 160, 200 or 240 ms and falling in 240 to 520 ms, the last in 700 ms, with a
// "lightning1".."lightning4" thunder at its peak), then 5 to 10 s of quiet
// and a series of 2 to 4, and so on; each flash shows a random state of the
// lightning object (the bolt pictures). The scene effect "Lighting"
// (argument 0: the bolt object's path in its top scene) shows the bolt with
// the flash's level and draws the scene a second time over itself through
// "shaders/desaturate_brightness_contrast" at that level. Without a bolt
// object (or one without states) the flashes still brighten the scene, with
// no bolt and no thunder.
#include "framework/game/effects/CEffectLogicBaseForScene.h"
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <vector>

namespace QVCommon {
struct PixelShaderEntry;
}

namespace QVGame {

class CObject;

// The shader of the flash and its three parameters.
struct LightingShaderPass {
    QVCommon::PixelShaderEntry *shader = nullptr; // the shader cache owns it
    float p1 = 1.0f;
    float p3 = 0.0f;
    float p2 = 2.8f;
};

class CEffectLightingStandalone : public CEffectBase {
public:
    static constexpr int kFirstSeriesMs = 10000;
    static constexpr int kLastFallMs = 700;

    void Update(int ms) override;
    // The next update prepares the pass again and shows a new random bolt.
    void Restart() override { shaderPass.reset(); }
    // Starts the shader while a flash shows; draws nothing itself.
    void Draw(QVCommon::Graphics *g) override;

    // The bolt state's captured alpha, or -1 without a bolt.
    int BoltAlpha() const;

    std::unique_ptr<LightingShaderPass> shaderPass;
    int timer = kFirstSeriesMs;
    int flashesLeft = 4;
    float level = 0.0f;
    float levelStep = 0.0f;
    int boltIndex = 0;
    CObject *lightningObject = nullptr; // not owned
    // Each bolt state's colour as it was when first prepared.
    std::vector<QVCommon::Color> stateColours;

private:
    void PreparePass();
    // A random state of the bolt object becomes current; false without states.
    bool ShowRandomBolt();
};

class CEffectLighting : public CEffectLogicBaseForScene {
public:
    using CEffectLogicBaseForScene::CEffectLogicBaseForScene;

    void Update(int ms) override;
    void Restart() override { standalone.reset(); }
    // The bolt with the flash's level, before the scene is rendered; the
    // frame's look only, which DrawOver sets back and no save records.
    void DrawUnder(QVCommon::Graphics *g) override;
    // The scene once more at the flash's level, through the shader while a flash shows.
    void DrawOver(QVCommon::Graphics *g) override;

    std::unique_ptr<CEffectLightingStandalone> standalone;
};

} // namespace QVGame
