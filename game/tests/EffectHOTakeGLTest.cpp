// The game's found-object effect drawn on a real OpenGL window (headless)
// and read back: the found picture swells, shrinks back to its size while
// it fades to 180, then crumples, tilts and fades to 10; odd widths tilt the
// other way, and tall pictures crumple the other way.
#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/tests/SceneOnGL.h"
#include "game/factory/CGameStaffCreator.h"

#include <memory>

using namespace QVGame;

namespace {

class EffectHOTakeGL : public SceneOnGL {
protected:
    // Red pictures 41 x 40 and, around the tall line, 30 x 56 and 30 x 55.
    void SetUp() override
    {
        SceneOnGL::SetUp();
        const char *const sizes[][3] = {
            {"IMAGE_ODD", "41", "40"}, {"IMAGE_TALL", "30", "56"}, {"IMAGE_WIDE", "30", "55"}};
        std::string manifest;
        for (const auto &size : sizes) {
            const std::string path = std::string("gfx/") + size[0] + ".png";
            folder->writeFilled(path, std::stoi(size[1]), std::stoi(size[2]), kRed);
            manifest += std::string("<Image id=\"") + size[0] + "\" path=\"" + path + "\"/>";
        }
        MakeWorld(40, 10, 10, nullptr, manifest);
        Game::CGameStaffCreator factory;
        made.reset(factory.CreateHoTakeEffect());
        effect = dynamic_cast<CEffectForStateBase *>(made.get());
    }
    // A found object showing the picture with its top-left corner at (x, y).
    CObjectState *Found(const wchar_t *name, const wchar_t *image, int x, int y)
    {
        CObject *object = world->Object(world->TopScene(name), name);
        CObjectStateAttributes attributes = SceneWorld::Enabled();
        attributes.image = image;
        attributes.transform.x = static_cast<float>(x);
        attributes.transform.y = static_cast<float>(y);
        return world->State(object, L"idle", attributes);
    }
    void ExpectAt(CObjectState *state, float progress, const std::vector<Probe> &probes, const std::string &label)
    {
        clearTo(kBlack);
        effect->SetObjectState(state);
        effect->ApplyToState(screen.get(), progress);
        expectPixels(probes, label, 3);
    }

    std::unique_ptr<CEffectBase> made;
    CEffectForStateBase *effect = nullptr;
};

TEST_F(EffectHOTakeGL, TheFoundPictureSwellsShrinksBackFadesThenCrumplesTiltsAndFadesOut)
{
    ASSERT_NE(effect, nullptr);
    clearTo(kBlack);
    effect->ApplyToState(screen.get(), 0.5f);
    expectPixels({{80, 60, kBlack}}, "no state");

    // The 40 x 40 square from (60, 40).
    CObjectState *state = Found(L"S", L"IMAGE_RED", 60, 40);
    const uint32_t settled = rgba(180, 0, 0), last = rgba(10, 0, 0);
    const struct {
        float progress;
        std::vector<Probe> probes;
    } rows[] = {
        // Undistorted and opaque.
        {0.0f, {{61, 41, kRed}, {98, 78, kRed}, {57, 60, kBlack}, {80, 37, kBlack}, {103, 60, kBlack}}},
        // Grown by int(0.28 x 40) = 11 on every side.
        {0.18f, {{51, 31, kRed}, {108, 88, kRed}, {46, 60, kBlack}, {80, 26, kBlack}, {114, 60, kBlack}}},
        // Back at its own size, nearly at alpha 180.
        {0.6499f, {{61, 41, settled}, {80, 60, settled}, {57, 60, kBlack}, {103, 60, kBlack}}},
        // Pulled out to the right by int(0.35 x 40) = 14, turned by 0.28 radians: the top-left corner
        // is empty; alpha 10.
        {1.0f, {{80, 60, last}, {104, 60, last}, {98, 78, last}, {61, 40, kBlack}, {113, 60, kBlack}}},
    };
    for (const auto &row : rows)
        ExpectAt(state, row.progress, row.probes, "progress " + std::to_string(row.progress));
}

TEST_F(EffectHOTakeGL, OddWidthsTiltTheOtherWayAndTallPicturesCrumpleTheOtherWay)
{
    ASSERT_NE(effect, nullptr);
    const uint32_t last = rgba(10, 0, 0), late = rgba(58, 0, 0);
    ExpectAt(Found(L"EVEN", L"IMAGE_RED", 60, 40), 1.0f,
             {{89, 42, last}, {64, 87, last}, {65, 32, kBlack}, {66, 40, kBlack}}, "40 wide");
    ExpectAt(Found(L"ODD", L"IMAGE_ODD", 60, 40), 1.0f,
             {{89, 42, kBlack}, {64, 87, kBlack}, {65, 32, last}, {66, 40, last}}, "41 wide");
    // 56 - 30 > 25: tall, pulled up at the top; 55 - 30 is not, pulled out at the right.
    ExpectAt(Found(L"TALL", L"IMAGE_TALL", 65, 32), 0.9f,
             {{75, 33, late}, {77, 34, late}, {95, 54, kBlack}, {98, 60, kBlack}}, "30 x 56");
    ExpectAt(Found(L"WIDE", L"IMAGE_WIDE", 65, 32), 0.9f,
             {{75, 33, kBlack}, {77, 34, kBlack}, {95, 54, late}, {98, 60, late}}, "30 x 55");
}

} // namespace
