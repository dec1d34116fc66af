// The game's found-object effect drawn on a real OpenGL window (headless)
// and read back: the found object turns about its own middle while it
// shrinks and fades, and is gone at the end.
#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/tests/SceneOnGL.h"
#include "game/factory/CGameStaffCreator.h"

#include <memory>

using namespace QVGame;

namespace {

class EffectHOTakeGL : public SceneOnGL {};

TEST_F(EffectHOTakeGL, TheFoundObjectSpinsAwayAboutItsMiddleShrinkingAndFading)
{
    MakeWorld(40, 10, 10);
    CObject *object = world->Object(world->TopScene(L"S"), L"red");
    CObjectStateAttributes attributes = SceneWorld::Enabled();
    attributes.image = L"IMAGE_RED";
    attributes.transform.x = 60;
    attributes.transform.y = 40;
    CObjectState *state = world->State(object, L"idle", attributes);
    Game::CGameStaffCreator factory;
    std::unique_ptr<CEffectBase> made(factory.CreateHoTakeEffect());
    auto *effect = dynamic_cast<CEffectForStateBase *>(made.get());
    ASSERT_NE(effect, nullptr);
    clearTo(kBlack);
    // Without a state there is nothing to draw.
    effect->ApplyToState(screen.get(), 0.5f);
    expectPixels({{80, 60, kBlack}}, "no state");

    effect->SetObjectState(state);
    const struct {
        float progress;
        std::vector<Probe> probes;
    } rows[] = {
        // Whole at the start: the 40 x 40 square from (60, 40).
        {0.0f, {{61, 41, kRed}, {98, 78, kRed}, {80, 60, kRed}}},
        // An eighth of a turn: a diamond about the middle reaches above the square's top edge.
        {0.0625f, {{80, 35, rgba(239, 0, 0)}, {62, 42, kBlack}}},
        // Half a turn in: three quarters of its size about its middle (80, 60), alpha 191.
        {0.25f, {{80, 60, rgba(191, 0, 0)}, {67, 47, rgba(191, 0, 0)}, {63, 43, kBlack}, {97, 77, kBlack}}},
        // A whole turn: half the size, alpha 127.
        {0.5f, {{80, 60, rgba(127, 0, 0)}, {72, 52, rgba(127, 0, 0)}, {68, 48, kBlack}}},
        // Gone at the end, and beyond it.
        {1.0f, {{80, 60, kBlack}}},
        {1.5f, {{80, 60, kBlack}}},
    };
    for (const auto &row : rows) {
        clearTo(kBlack);
        effect->ApplyToState(screen.get(), row.progress);
        expectPixels(row.probes, "progress " + std::to_string(row.progress), 3);
    }
}

} // namespace
