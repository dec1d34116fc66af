/*
 * Keeps a row of sprites that light up one after another. FromLayout builds them dark, each with a
 * glow as its child, and LightNext fades in the one that next points to and steps on. The fades
 * advance only through Update, so it has to run each frame.
 */
#include "game/minigames/mg26_sphere/CSphereIndicators.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg26_sphere/sphere_tables.h"

namespace Game {

CSphereIndicators::CSphereIndicators(std::vector<std::unique_ptr<QVCommon::CFxSprite>> sprites)
    : indicators(std::move(sprites))
{
}

// Kept out of the header, where CFxSprite is only declared and unique_ptr could not delete it.
CSphereIndicators::~CSphereIndicators() = default;

std::unique_ptr<CSphereIndicators> CSphereIndicators::FromLayout()
{
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> sprites;
    for (int index = 0; index < kSphereRingCount; ++index) {
        const SphereOffset &at = kSphereIndicatorPoints[index];
        std::unique_ptr<QVCommon::CFxSprite> indicator(MakeMinigameSprite(
            L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_INDICATOR_" + std::to_wstring(index + 1), at.x, at.y, 0.0f));
        indicator->AddChild(MakeMinigameSprite(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_INDICATOR_ADD", kSphereIndicatorGlow.x,
                                               kSphereIndicatorGlow.y, 0.0f, true));
        sprites.push_back(std::move(indicator));
    }
    return std::make_unique<CSphereIndicators>(std::move(sprites));
}

void CSphereIndicators::LightNext()
{
    if (next < 0 || next >= static_cast<int>(indicators.size()))
        return;
    QVCommon::CFxSprite &indicator = *indicators[static_cast<size_t>(next)];
    FadeSprite(&indicator, 1.0f, kLightMs);
    // The glow starts at alpha 0 like its parent and gets a fade of its own.
    for (QVCommon::CFxSprite *glow : indicator.children)
        if (glow)
            FadeSprite(glow, 1.0f, kLightMs);
    // After two calls the first two are lit and next is 2. It stops at the list's size, and
    // further calls return early.
    ++next;
}

void CSphereIndicators::Update(int ms)
{
    for (auto &indicator : indicators)
        indicator->Update(ms);
}

void CSphereIndicators::Draw(QVCommon::Graphics *g, float alpha) const
{
    for (const auto &indicator : indicators)
        indicator->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
