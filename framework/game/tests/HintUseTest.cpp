// What the hint button points at on scenes built in code: the scene's best
// target, the HUD's own hint, a running minigame, the strip that leads back
// from a full-screen close-up and the caption of a small one; and the step
// lists the robot reads.
#include "SceneWorld.h"

#include "framework/common/tests/DataFolder.h"

#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hints/CHintParticle.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// Shared base for the hint tests: a world with one full-screen scene, S_1, whose hint is ready to
// use. A test places targets with Takeable, reports the scene through OnSceneEntered so that the
// cache finds them, then calls UseHint and checks where the sparkles went, or FindHintTargets for
// the robot's steps.
class HintUseTest : public ::testing::Test {
protected:
    HintUseTest()
    {
        // The hint belongs to the world's container, so the fixture only borrows the pointer; the
        // scene comes from the world in the same way.
        hint = world.container->GetHint();
        hint->ClearReload();
        scene = world.TopScene(L"S_1");
        world.State(world.Object(scene, L"back"), L"day", SceneWorld::Enabled(1366, 800));
    }

    // An object of the given size whose click takes it to the panel.
    CObject *Takeable(CScene *where, const std::wstring &name, int x, int y)
    {
        // The chain built here is object, left-mouse event, action "take", then an operation of
        // the add-to-inventory kind. That operation makes the object count as kHintTakeToPanel;
        // position and size only decide where the hint points.
        CObject *object = world.Object(where, name);
        CObjectStateAttributes attributes = SceneWorld::Enabled(40, 20);
        attributes.transform.x = static_cast<float>(x);
        attributes.transform.y = static_cast<float>(y);
        world.State(object, L"normal", attributes);
        world.Event(object, kEventLeftMouse, {L"take"});
        // The operation comes from the world's allocator with the action as its parent, but it
        // still has to be added to that action below.
        auto *take = world.allocator()->New<COperation>(L"op", world.Action(object, L"take"));
        take->kind = kOperationAddInventoryItem;
        object->FindAction(L"take")->AddOperation(take);
        return object;
    }
    // Where the first sparkle of the last hint circles.
    void CircleCentre(int &x, int &y) const
    {
        // Needs a hint that has started sparkles, since at(0) has nothing to return otherwise.
        const CTrajectory *track = hint->GetParticles().at(0)->GetTrack();
        // At time 1050 the first sparkle is straight below the centre, so x is already the
        // centre's and only y is corrected, by a radius of 30. For a 40 by 20 target at (500, 300)
        // the sample is (520, 340) and the result (520, 310). With another radius the y returned
        // is off by the difference.
        x = static_cast<int>(track->Sample(kChannelX, 1050));
        y = static_cast<int>(track->Sample(kChannelY, 1050)) - 30;
    }
    std::wstring Caption() const
    {
        // Gives the key of the first caption, or an empty string when none is showing, so a test
        // can compare without checking first.
        const auto &captions = world.container->GetMessageBar()->GetCaptions();
        return captions.empty() ? std::wstring() : captions.front()->GetKey();
    }

    SceneWorld world;
    CHint *hint = nullptr;
    CScene *scene = nullptr;
};

TEST_F(HintUseTest, PointsAtTheBestTargetOfTheSceneAndStartsTheReload)
{
    hint->SetReloadTime(15000);
    hint->ClearReload();
    CObject *key = Takeable(scene, L"key", 500, 300);
    // Entering the scene is what puts the key into the cache; it has to come after Takeable, or
    // there would be nothing to find.
    hint->OnSceneEntered(scene);
    ASSERT_EQ(hint->GetCache()->GetTargets().size(), 1u);

    HintResult result;
    EXPECT_TRUE(hint->UseHint(scene, &result));
    EXPECT_EQ(result.objects, std::vector<CObject *>{key});
    EXPECT_FALSE(result.otherScene);
    EXPECT_EQ(hint->GetParticles().size(), 6u);
    // Pointing at a target in the current scene costs a full reload, unlike the ways out of a
    // scene tested further down.
    EXPECT_EQ(hint->GetReloadRemaining(), 15000);
    int x = 0, y = 0;
    CircleCentre(x, y);
    EXPECT_EQ(x, 520);
    EXPECT_EQ(y, 310);

    // Taken: nothing is left to point at.
    hint->GetCache()->OnGameEvent(key, CCachedHintTarget::kNoticeItem, L"S_1.key", 1);
    hint->Update(8000);
    EXPECT_FALSE(hint->UseHint(scene, nullptr));
}

TEST_F(HintUseTest, TheHudsHintGoesFirstAndARunningMinigameWithoutTargetsGivesNone)
{
    Takeable(scene, L"key", 500, 300);
    hint->OnSceneEntered(scene);
    CHudBase *hud = world.container->GetHud();
    // The key is still a valid cached target, so a hint landing on this rectangle shows that the
    // HUD is asked before the scene.
    hud->hintRect = QVCommon::Rect(100, 600, 60, 40);
    HintResult result;
    EXPECT_TRUE(hint->UseHint(scene, &result));
    EXPECT_TRUE(result.hudHint);
    int x = 0, y = 0;
    CircleCentre(x, y);
    EXPECT_EQ(x, 130);
    // The rectangle's centre is (130, 620), but the sparkles circle it at 45, not 30. The sample
    // is 665, and the helper's fixed 30 leaves 635.
    EXPECT_EQ(y, 620 + 45 - 30);

    // An empty rectangle withdraws the HUD's hint, so the next one gets as far as the minigame.
    hud->hintRect = QVCommon::Rect();
    // A windowed minigame has no bottom band to point at.
    MinigameManagerBase *minigames = world.container->GetMinigameManager();
    auto minigame = std::make_unique<MinigameBase>(minigames, std::wstring(), L"MG_1");
    minigame->Scene = L"S_1";
    minigame->Windowed = true;
    // The raw pointer is taken before the move: afterwards the local unique_ptr is null, while the
    // minigame itself stays at the same address, owned by the map.
    minigames->ActiveMinigame = minigame.get();
    minigames->Minigames[L"MG_1"] = std::move(minigame);
    // Ends the HUD hint's sparkles and runs their fade out, so that the next hint does not start
    // in the middle of a flight.
    hint->EndFlight();
    hint->Update(500);
    EXPECT_FALSE(hint->UseHint(scene, nullptr));
    HintStepList steps;
    // The same scene gives no steps with kStepsMinigame and the key's step without it: the flag
    // lets the running minigame stand in front of the scene's targets.
    EXPECT_FALSE(hint->FindHintTargets(scene, steps, kStepsSceneTargets | kStepsMinigame));
    EXPECT_TRUE(hint->FindHintTargets(scene, steps, kStepsSceneTargets));
}

TEST_F(HintUseTest, AMinigameOpeningOverTheSparklesFadesThemOut)
{
    Takeable(scene, L"key", 500, 300);
    hint->OnSceneEntered(scene);
    ASSERT_TRUE(hint->UseHint(scene, nullptr));
    MinigameManagerBase *minigames = world.container->GetMinigameManager();
    // ShowMinigame is given only the name, so the minigame is put in the map under it first.
    minigames->Minigames[L"MG_1"] = std::make_unique<MinigameBase>(minigames, std::wstring(), L"MG_1");
    minigames->ShowMinigame(L"MG_1", std::wstring(), false);
    ASSERT_TRUE(minigames->HasActiveMinigame());
    // Checked with no Update in between: opening the minigame itself starts the fade, and the idle
    // state follows once kEndFlightMs has passed.
    EXPECT_EQ(hint->GetFlightState(), CHint::kFlightEnding);
    hint->Update(CHint::kEndFlightMs);
    EXPECT_EQ(hint->GetFlightState(), CHint::kFlightIdle);
}

TEST_F(HintUseTest, CloseUpsWithNothingToDoLeadBackOrSaySo)
{
    // The size of "back" tells the two close-ups apart: 1366 by 800 fills the screen and leads
    // back through the strip, 700 by 500 does not and gets a caption.
    CScene *full = world.SubScene(scene, L"S_1_FULL");
    world.State(world.Object(full, L"back"), L"day", SceneWorld::Enabled(1366, 800));
    CScene *small = world.SubScene(scene, L"S_1_SMALL");
    world.State(world.Object(small, L"back"), L"day", SceneWorld::Enabled(700, 500));

    hint->SetReloadTime(15000);
    hint->ClearReload();
    EXPECT_TRUE(hint->UseHint(full, nullptr));
    int x = 0, y = 0;
    CircleCentre(x, y);
    EXPECT_EQ(x, 683);
    // The first sparkle is sampled at y 710, from which the helper takes 30, giving 680.
    EXPECT_EQ(y, 610 + 100 - 30);
    // The way back is free: the reload stays at 0 although the hint succeeded, which also leaves
    // the hint ready for the small close-up below.
    EXPECT_EQ(hint->GetReloadRemaining(), 0);
    HintStepList steps;
    EXPECT_TRUE(hint->FindHintTargets(full, steps, kStepsSceneTargets));
    ASSERT_EQ(steps.steps.size(), 1u);
    // The strip is no scene object, so the step carries a fixed name instead of an object path.
    EXPECT_EQ(steps.steps[0].object, L"return_from_fullscreen_zoom");
    EXPECT_EQ(steps.steps[0].y, 610 + 95);

    // Showing the caption counts as a used hint, yet there is nothing to click, so the step list
    // for the same scene fails.
    EXPECT_TRUE(hint->UseHint(small, nullptr));
    EXPECT_EQ(Caption(), L"MSG_NO_HINT_ZOOM");
    EXPECT_FALSE(hint->FindHintTargets(small, steps, kStepsSceneTargets));
}

// A chapter whose current scene has nothing left: the way to the nearest
// scene with something to do is pointed at for free.
class HintRouteTest : public HintUseTest {
protected:
    HintRouteTest()
    {
        // S_B and S_C are one step from S_1, S_A two steps through S_X. S_C is listed before S_B,
        // and S_A comes first by name, so neither file order nor name alone would pick S_B.
        folder.writeText("graph.xml", "<Graph>"
                                      "<Transition Src=\"S_1\" Dest=\"S_C\" Object=\"S_1.door_c\"/>"
                                      "<Transition Src=\"S_1\" Dest=\"S_B\" Object=\"S_1.door_b\"/>"
                                      "<Transition Src=\"S_1\" Dest=\"S_X\" Object=\"S_1.door_x\"/>"
                                      "<Transition Src=\"S_X\" Dest=\"S_A\" Object=\"S_X.door_a\"/>"
                                      "</Graph>");
        world.db()->GetSceneGraph()->LoadFile(L"graph.xml");
        for (const wchar_t *door : {L"door_c", L"door_b", L"door_x"})
            world.State(world.Object(scene, door), L"open", SceneWorld::Enabled(40, 40));
        // Each of these scenes gets a coin and is entered once, so the cache knows it has
        // something to do. S_X gets none and serves only as a way through.
        for (const wchar_t *name : {L"S_A", L"S_C", L"S_B"}) {
            CScene *other = world.TopScene(name);
            Takeable(other, L"coin", 10, 10);
            hint->OnSceneEntered(other);
        }
        world.Enter(scene);
        // A reload time that is not zero lets the tests tell a free hint, with 0 remaining, from
        // one that started the reload.
        hint->SetReloadTime(15000);
        hint->ClearReload();
    }

    DataFolder folder;
};

TEST_F(HintRouteTest, TheNearestSceneWinsWithTheNameBreakingTiesAndTheReloadIsNotStarted)
{
    HintResult result;
    EXPECT_TRUE(hint->UseHint(scene, &result));
    EXPECT_TRUE(result.otherScene);
    EXPECT_EQ(result.sceneName, L"S_B");
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0]->GetPathText(), L"S_1.door_b");
    EXPECT_EQ(hint->GetReloadRemaining(), 0);
    EXPECT_EQ(hint->GetParticles().size(), 6u);

    HintStepList steps;
    EXPECT_TRUE(hint->FindHintTargets(scene, steps, kStepsSceneTargets));
    ASSERT_EQ(steps.steps.size(), 1u);
    EXPECT_EQ(steps.steps[0].object, L"S_1.door_b");
    // S_1 has no targets of its own, so ruling out other scenes leaves no step at all.
    EXPECT_FALSE(hint->FindHintTargets(scene, steps, kStepsSceneTargets | kStepsNoOtherScene));
}

// A game that offers its own way to other scenes: the exit is only reported.
class ReportingHint : public CHint {
public:
    using CHint::CHint;
    void ReportOnly() { pointAtExit = false; }
};

TEST_F(HintRouteTest, WithoutPointingAtExitsTheWayIsOnlyReported)
{
    ReportingHint own(world.container.get(), 15000);
    own.ClearReload();
    own.ReportOnly();
    // The fixture reported these scenes to the container's hint; this separate one has to be told
    // of them itself.
    for (const wchar_t *name : {L"S_A", L"S_C", L"S_B"})
        own.OnSceneEntered(world.db()->GetScene(name));
    HintResult result;
    // False means that nothing was pointed at, not that nothing was found: the result still names
    // the scene, its distance and the door leading there.
    EXPECT_FALSE(own.UseHint(scene, &result));
    EXPECT_TRUE(own.GetParticles().empty());
    EXPECT_EQ(result.sceneName, L"S_B");
    EXPECT_EQ(result.distance, 1);
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0]->GetPathText(), L"S_1.door_b");
}

TEST_F(HintUseTest, StepListsUseTheHeldItemOnEachObjectAndAreKeptForTwoSeconds)
{
    CObject *door = Takeable(scene, L"door", 100, 100);
    hint->OnSceneEntered(scene);
    HintStepList steps;
    ASSERT_TRUE(hint->FindHintTargets(scene, steps, kStepsSceneTargets));
    ASSERT_EQ(steps.steps.size(), 1u);
    EXPECT_EQ(steps.steps[0].kind, CBenderPlayerStep::CLICK);
    EXPECT_EQ(steps.steps[0].object, L"S_1.door");
    // The click goes to the middle of the object: 100 plus half of its width of 40.
    EXPECT_EQ(steps.steps[0].x, 120);
    EXPECT_EQ(steps.steps[0].targetType, kHintTakeToPanel);

    const HintStepList &kept = hint->GetTargets(scene, kStepsSceneTargets);
    EXPECT_EQ(kept.steps.size(), 1u);
    hint->GetCache()->OnGameEvent(door, CCachedHintTarget::kNoticeItem, L"S_1.door", 1);
    // Even with other flags the same list comes back while it is fresh, still holding the door
    // that was just taken. Callers may therefore see a target up to two seconds after it is gone.
    EXPECT_EQ(&hint->GetTargets(scene, 0), &kept);
    EXPECT_EQ(kept.steps.size(), 1u);
    // One millisecond past the two seconds, so the next call builds the list anew and finds it
    // empty.
    hint->Update(2001);
    EXPECT_TRUE(hint->GetTargets(scene, kStepsSceneTargets).steps.empty());

    // The scene's first active target gives its steps; any other does none.
    door->SetEnabled(false);
    Takeable(scene, L"lamp", 300, 100);
    hint->OnItemSceneAdded(scene); // the cache holds nothing more for the scene: searched again
    const CBenderPlayerTarget lamp(kHintTakeToPanel, L"S_1.lamp", L"S_1.lamp");
    EXPECT_TRUE(hint->BuildStepsForTarget(scene, lamp, steps));
    EXPECT_EQ(steps.steps.size(), 1u);
    EXPECT_FALSE(hint->BuildStepsForTarget(scene, CBenderPlayerTarget(kHintTakeToPanel, L"S_1.door", L"S_1.door"),
                                           steps));
}

} // namespace
