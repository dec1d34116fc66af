// A save file is outside data: numbers no running game could have written
// (a panel state past the last, negative times, a mode that does not exist,
// places and sizes beyond any screen) are read as the nearest sound value,
// and each part that had to hold some logs it once.
#include "framework/game/tests/PlayFixture.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/CGameMode.h"
#include "framework/game/play/CGameTimer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/scene/saved_value_reader.h"

#include <gtest/gtest.h>

#include <climits>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// Adds nothing to PlayFixture; the separate name gives these tests their own suite, with world and
// hud coming from the base.
class SavedValuesTest : public PlayFixture {};

// Writes each pair as an int on the node. The node is used without a check, so callers pass what
// AddContainer has just returned.
void SetInts(CDataContainer *node, std::initializer_list<std::pair<const wchar_t *, int>> values)
{
    for (const auto &[key, value] : values)
        node->SetInt(key, value);
}

} // namespace

TEST_F(SavedValuesTest, PartsOfThePlayScreenHoldTheirValues)
{
    // One tree serves all four loaders. Each part has its own container under the root, so the
    // "Time" of the hud, the timer and the hint do not collide.
    CDataContainer root(L"Root");
    // Five of these six values have to be held. AppearTime is judged against its neighbour: 9000
    // comes back as 1000, the number given for AppearFullTime, which is itself plausible.
    SetInts(root.AddContainer(L"Hud"), {{L"State", 9},
                                        {L"Time", 5000},
                                        {L"GameMode", 77},
                                        {L"ForceVisibleTime", -1},
                                        {L"AppearTime", 9000},
                                        {L"AppearFullTime", 1000}});
    SetInts(root.AddContainer(L"Timer"), {{L"Time", -5}});
    SetInts(root.AddContainer(L"GameMode"), {{L"ModeId", 99}, {L"HintReloadTime", -3}, {L"SparklesAvailable", -1}});
    // The time of 50 looks harmless alone, but with the interval of -10 held to 0 nothing may
    // remain of the reload either.
    SetInts(root.AddContainer(L"Hint"), {{L"Interval", -10}, {L"Time", 50}});
    CGameContainer &container = *world->container;
    // Has to exist before the first Load, since the count at the end covers the lines of all four
    // parts.
    LogCapture log;

    hud->Load(&root);
    EXPECT_EQ(hud->panelState, CHudBase::kShown);
    EXPECT_EQ(hud->panelTime, 0);
    EXPECT_EQ(hud->gameMode, CGameMode::kCustom);
    EXPECT_EQ(hud->forceVisibleTime, 0);
    EXPECT_EQ(hud->appearTime, 1000);

    CGameTimer timer(nullptr);
    timer.Load(&root);
    EXPECT_EQ(timer.GetTotal(), 0);

    container.GetGameMode().Load(&root);
    EXPECT_EQ(container.GetGameMode().GetParam(CGameMode::kModeId), CGameMode::kCustom);
    EXPECT_EQ(container.GetGameMode().GetParam(CGameMode::kHintReloadTime), 0);
    EXPECT_EQ(container.GetGameMode().GetParam(CGameMode::kSparklesAvailable), 0);

    container.GetHint()->Load(&root);
    EXPECT_EQ(container.GetHint()->GetReloadTime(), 0);
    EXPECT_EQ(container.GetHint()->GetReloadRemaining(), 0);

    // Exactly one line per part, however many of its values were held: the hud corrects five and
    // still logs once. A line per value would fail here.
    for (const char *owner : {"[HudBase::Load] !!!", "[GameTimer::Load] !!!", "[GameMode::Load] !!!", "[Hint::Load] !!!"})
        EXPECT_EQ(log.count(owner), 1) << owner << "\n" << log.text();
}

// A state's place, size, scale, alpha and clip come back within reach of
// any screen; the save written afterwards holds the held values.
TEST_F(SavedValuesTest, AStateHoldsItsPlaceAndSize)
{
    CScene *scene = world->TopScene(L"S_VALUES");
    CObjectState *state = world->State(world->Object(scene, L"lamp"), L"on");
    CDataContainer states(L"States");
    // The container bears the state's name, "on", and Load is given its parent, so the state finds
    // its own entry among the states.
    SetInts(states.AddContainer(L"on"), {{L"x", 2000000000},
                                         {L"y", -2000000000},
                                         {L"w", -5},
                                         {L"h", INT_MAX},
                                         {L"sx", INT_MAX},
                                         {L"sy", 500},
                                         {L"ca", 999},
                                         {L"clipx", INT_MIN},
                                         {L"clipy", 0},
                                         {L"clipw", -1},
                                         {L"cliph", 10}});
    LogCapture log;
    state->Load(&states);
    // The limit is an int and the transform holds floats, hence the cast before an exact
    // comparison.
    EXPECT_EQ(state->GetTransform().x, static_cast<float>(kTransformValueLimit));
    EXPECT_EQ(state->GetTransform().y, static_cast<float>(-kTransformValueLimit));
    // Sizes have a floor of zero, unlike places, which may be negative: w of -5 becomes 0 while y
    // keeps its sign.
    EXPECT_EQ(state->GetWidth(), 0);
    EXPECT_EQ(state->GetHeight(), kMaxSavedCoordinate);
    float scaleX = 0, scaleY = 0;
    state->GetScale(scaleX, scaleY);
    // Scales are saved in thousandths: 500 reads as 0.5. INT_MAX would give about 2147483 and is
    // held to 1000.
    EXPECT_FLOAT_EQ(scaleX, 1000.0f);
    EXPECT_FLOAT_EQ(scaleY, 0.5f);
    EXPECT_EQ(state->GetTransform().a, 255);
    // The clip follows the same split: its corner may go down to the negative limit, its width of
    // -1 becomes 0, and the sound values 0 and 10 pass unchanged.
    EXPECT_EQ(state->GetClipRect(), QVCommon::Rect(-kMaxSavedCoordinate, 0, 0, 10));
    EXPECT_EQ(log.count("[ObjectState::Load] !!!"), 1) << log.text();
}
