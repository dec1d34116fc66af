/*
 * Fits a rain simulation to the owner state's rectangle and passes it the ticks and frames. Init
 * sets the rectangle and takes the parameters from a file or from the arguments. When it returns
 * without parameters, initialised stays false and the next Update or Draw runs it again from the
 * top. Draw runs the simulation ahead once before it draws the first drops.
 */
#include "framework/game/effects/CEffectRain.h"

#include "engine/core/log.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CObjectState.h"

#include <vector>

namespace QVGame {

namespace {

// The scale of the state with every enclosing object's, without the scene's.
void WorldScaleOf(CObjectState *state, float &scaleX, float &scaleY)
{
    std::vector<CTransformParams> chain;
    state->CollectTransforms(chain, false);
    scaleX = scaleY = 1.0f;
    for (const CTransformParams &record : chain) {
        // The levels multiply: a state scaled by 0.5 inside an object scaled by 2 comes out at 1.
        scaleX *= record.scaleX;
        scaleY *= record.scaleY;
    }
}

} // namespace

void CEffectRain::Init(const std::wstring &text)
{
    (void)text;
    // Reset on every attempt, so one that returns early leaves the rain without drop pictures.
    rain.dropImageCount = 0;
    float worldScaleX = 1.0f, worldScaleY = 1.0f;
    if (ownerState) {
        float x = 0.0f, y = 0.0f;
        ownerState->GetScenePosition(x, y);
        ownerState->ResolveSize();
        WorldScaleOf(ownerState, worldScaleX, worldScaleY);
        // The position is already in scene coordinates, so only the size takes the scale.
        // Fractions are cut off: a width of 333 at scale 1.5 is 499.5 and becomes 499.
        rain.lifeRect = QVCommon::Rect(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y),
                                       QVCommon::TruncateToInt(ownerState->GetWidth() * worldScaleX),
                                       QVCommon::TruncateToInt(ownerState->GetHeight() * worldScaleY));
    }
    rain.yPlaneSpan = rain.lifeRect.height;
    if (ArgumentCount() == 1) {
        const std::wstring path = ArgumentText(0);
        // A refused path stops here on later attempts, which keeps the message below from being
        // logged again on each tick.
        if (m_pathRefused || path.empty())
            return;
        QVCommon::XMLReader reader;
        if (!reader.OpenFile(path)) {
            if (IsRefusedDataPath(path)) {
                m_pathRefused = true;
                logMessage("[CEffectRain] %ls: the rain file \"%ls\" is outside the data folder; no rain.",
                           GetPathText().c_str(), path.c_str());
            }
            return;
        }
        float width = 0.0f, height = 0.0f;
        if (ownerState)
            ownerState->GetScreenSize(width, height);
        rain.ReadFile(reader, QVCommon::TruncateToInt(height));
        initialised = true;
        rain.HalveCountWhenSlow();
        return;
    }
    rain.count = ArgumentInt(0);
    rain.scaleMin = 0.5f;
    rain.scaleMax = 1.0f;
    // An argument of 250 gives a speedMax of 0.25 and, on the next line, a speedMin of 0.125.
    rain.speedMax = static_cast<float>(ArgumentInt(1)) / 1000.0f;
    rain.speedMin = rain.speedMax * 0.5f;
    rain.speedTimeMin = rain.speedTimeMax = 5000.0f;
    rain.dropImages[0] = GetEffectImage(ArgumentText(2));
    rain.dropImageCount = 1;
    initialised = true;
}

void CEffectRain::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    if (EffectPerformanceLevel() < 1)
        return;
    if (!initialised)
        Init(settings);
    rain.Update(ms, ownerState != nullptr);
}

void CEffectRain::Restart()
{
    CEffectLogicBase::Restart();
    // The initialised flag is left alone, so the parameters are not read again and the rain
    // refills with the same ones.
    rain.Clear();
}

void CEffectRain::PreWarm()
{
    rain.prewarmed = true;
    // Running through Update, not the simulation directly, applies the level check and moves the
    // base's delay and time run along with the rain.
    for (int step = 0; step < CRainSystem::kPrewarmSteps; ++step)
        Update(CRainSystem::kPrewarmStepMs);
}

void CEffectRain::Draw(QVCommon::Graphics *g)
{
    if (EffectPerformanceLevel() < 1)
        return;
    if (!initialised)
        Init(settings);
    if (!rain.prewarmed)
        PreWarm();
    rain.DrawDebugOutline(g);
    rain.DrawDrops(g);
}

} // namespace QVGame
