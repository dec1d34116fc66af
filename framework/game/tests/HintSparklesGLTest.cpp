// A hint's sparkles circling their target, drawn on a real OpenGL window
// (headless) and read back: each sparkle is where its track puts it, fading
// as the flight ends. The picture is also written as
// test-shots/HintSparkles.png in the build folder.
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintParticle.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/tests/SceneOnGL.h"
#include "framework/game/tests/WindowShot.h"

using namespace QVGame;

namespace {

class HintSparklesGL : public SceneOnGL {
protected:
    void SetUp() override
    {
        SceneOnGL::SetUp();
        MakeWorld(4, 4, 4);
    }
};

} // namespace

TEST_F(HintSparklesGL, SparklesCircleTheTargetAndFadeOutAtTheEnd)
{
    CHint hint(world->container.get(), 0);
    ASSERT_TRUE(hint.SetFlightState(CHint::kFlightFlying, CHint::kFlightMs));
    // A 20 by 20 target at (70, 50): a circle of 30 round (80, 60).
    hint.FlyToRect(150, 110, 70, 50, 20, 20, 0, CHint::kFlightArea);
    const int now = 1050 + 5 * 256 + 300;
    hint.Update(now);
    clearTo(kBlack);
    hint.Draw(screen.get());

    std::vector<Probe> probes;
    for (CHintParticle *particle : hint.GetParticles()) {
        const int x = static_cast<int>(particle->GetTrack()->Sample(kChannelX, now));
        const int y = static_cast<int>(particle->GetTrack()->Sample(kChannelY, now));
        const int dx = x - 80, dy = y - 60;
        EXPECT_NEAR(dx * dx + dy * dy, 900, 120) << x << "," << y;
        probes.push_back({x, y, kWhite});
    }
    probes.push_back({80, 60, kBlack});
    probes.push_back({150, 110, kBlack});
    expectPixels(probes, "circling", 8);
    SaveWindowShot("HintSparkles.png");

    // Half way through the fade, every sparkle is drawn at half strength.
    hint.EndFlight();
    hint.Update(250);
    clearTo(kBlack);
    hint.Draw(screen.get());
    std::vector<Probe> faded;
    for (CHintParticle *particle : hint.GetParticles()) {
        const int x = static_cast<int>(particle->GetTrack()->Sample(kChannelX, now + 250));
        const int y = static_cast<int>(particle->GetTrack()->Sample(kChannelY, now + 250));
        faded.push_back({x, y, rgba(127, 127, 127)});
    }
    expectPixels(faded, "fading", 12);
}
