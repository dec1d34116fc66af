// Object states: change bits and saving, effective flags, activation, video
// notices without a ready video, and geometry.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QVGame;

// Each test starts with a top scene S holding the object door, whose state closed is 100 by 80 at
// (300, 200) and coloured pure red. As the door's first state, closed is also its current one, so
// calls such as door->SetEnabled act on it.
class SceneObjectStateTest : public ::testing::Test {
protected:
    SceneObjectStateTest()
    {
        scene = world.TopScene(L"S");
        door = world.Object(scene, L"door");
        QVGame::CObjectStateAttributes attributes = SceneWorld::Enabled(100, 80);
        attributes.transform.x = 300;
        attributes.transform.y = 200;
        // Red with no green or blue differs from white, which lets the save test show that the
        // tint does not survive a load.
        attributes.transform.r = 255;
        attributes.transform.g = 0;
        attributes.transform.b = 0;
        state = world.State(door, L"closed", attributes);
    }

    SceneWorld world;
    CScene *scene = nullptr;
    CObject *door = nullptr;
    CObjectState *state = nullptr;
};

TEST_F(SceneObjectStateTest, SettersRecordOnlyRealChanges)
{
    // A case makes one setter call and names the exact change bits it should leave; 0 stands for a
    // call that was refused or changed nothing.
    struct Case {
        const char *what;
        std::function<void(CObjectState &)> change;
        int bits;
    };
    // The scale cases show that a zero on one axis does not block the other: (0, 0) changes
    // nothing, while (0, 2) counts as a change. The clip cases are alike: four times -9999 means
    // unset, but one -9999 among real values still sets the clip bit.
    const Case cases[] = {
        {"same position", [](CObjectState &s) { s.SetPosition(300, 200); }, 0},
        {"position out of range", [](CObjectState &s) { s.SetPosition(9500, -9001); }, 0},
        {"position", [](CObjectState &s) { s.SetPosition(301, 200); }, CObjectState::kChangedPosition},
        {"size", [](CObjectState &s) { s.SetSize(100, 81); }, CObjectState::kChangedSize},
        {"angle out of range", [](CObjectState &s) { s.SetAngle(9500); }, 0},
        {"zero scale", [](CObjectState &s) { s.SetScale(0, 0); }, 0},
        {"scale", [](CObjectState &s) { s.SetScale(0, 2); }, CObjectState::kChangedScale},
        {"colour out of range", [](CObjectState &s) { s.SetColor(256, -1, 0, 255); }, 0},
        {"colour", [](CObjectState &s) { s.SetColor(255, 0, 0, 128); }, CObjectState::kChangedColor},
        {"clip unset", [](CObjectState &s) { s.SetClipRect(-9999, -9999, -9999, -9999); }, 0},
        {"clip", [](CObjectState &s) { s.SetClipRect(1, -9999, 5, 5); }, CObjectState::kChangedClip},
        {"centre", [](CObjectState &s) { s.SetCenter(50, 40); }, CObjectState::kChangedCenter},
        {"hidden", [](CObjectState &s) { s.SetVisible(false); }, CObjectState::kChangedVisible},
    };
    for (const Case &c : cases) {
        // A new world per case keeps the bits set by one setter out of the next comparison.
        SceneWorld fresh;
        CObject *object = fresh.Object(fresh.TopScene(L"S"), L"o");
        CObjectStateAttributes attributes = SceneWorld::Enabled(100, 80);
        // The start must be exactly (300, 200), or the case "same position" would record a change.
        attributes.transform.x = 300;
        attributes.transform.y = 200;
        attributes.transform.g = attributes.transform.b = 0;
        CObjectState *s = fresh.State(object, L"a", attributes);
        c.change(*s);
        // Compared for equality, so a setter that also touched a foreign bit would fail here.
        EXPECT_EQ(s->GetChangeBits(), c.bits) << c.what;
        EXPECT_EQ(s->IsChanged(), c.bits != 0) << c.what;
    }
}

TEST_F(SceneObjectStateTest, SavesOnlyChangedAttributesAndRestoresThroughTheSetters)
{
    // Only x differs from the start, yet the save below holds y as well: position and scale are
    // written as pairs.
    state->SetPosition(310, 200);
    state->SetScale(1.25f, 1);
    state->SetColor(255, 0, 0, 128);
    door->SetEnabled(false);
    QVCommon::CDataContainer states(L"States");
    state->Save(&states);
    const QVCommon::CDataContainer *node = states.GetContainer(L"closed");
    ASSERT_NE(node, nullptr);
    // Scales are stored as integers in thousandths, so 1.25 becomes 1250 and 1 becomes 1000. Of
    // the colour just the alpha is kept, as ca, and e is the state's own enabled flag. The size
    // was never changed and so has no entry.
    EXPECT_EQ(node->Ints(), (QVCommon::CDataContainer::IntMap{
                                {L"x", 310}, {L"y", 200}, {L"sx", 1250}, {L"sy", 1000}, {L"ca", 128}, {L"e", 0}}));

    SceneWorld other;
    CObject *object = other.Object(other.TopScene(L"S"), L"door");
    CObjectStateAttributes attributes = SceneWorld::Enabled(100, 80);
    attributes.transform.x = 310; // already where the save puts it
    attributes.transform.y = 200;
    attributes.transform.g = attributes.transform.b = 0;
    CObjectState *restored = other.State(object, L"closed", attributes);
    // Takes the container of states, not the node itself; the state finds its own entry in it by
    // its name, closed.
    restored->Load(&states);
    // The red of a restored colour is lost: it comes back white.
    int r, g, b, a;
    // The save holds ca 128 and no red, green or blue, so the colour is restored as (255, 255,
    // 255, 128).
    restored->GetColor(r, g, b, a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{255, 255, 255, 128}));
    EXPECT_FALSE(restored->GetOwnEnabled());
    float sx, sy;
    restored->GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.25f);
    // An equal position set no bit, so the next save leaves "x" out, yet the state is saved again.
    EXPECT_FALSE(restored->GetChangeBits() & CObjectState::kChangedPosition);
    // The colour did change during the load, from opaque red to half-transparent white, so ca is
    // written again while x is not.
    QVCommon::CDataContainer again(L"States");
    restored->Save(&again);
    ASSERT_NE(again.GetContainer(L"closed"), nullptr);
    EXPECT_FALSE(again.GetContainer(L"closed")->HasInt(L"x"));
    EXPECT_TRUE(again.GetContainer(L"closed")->HasInt(L"ca"));
}

TEST_F(SceneObjectStateTest, EffectiveFlagsFollowTheEnclosingObjects)
{
    CObject *knob = world.Child(door, L"knob");
    CObjectState *knobState = world.State(knob, L"idle");
    // Attributes made without SceneWorld::Enabled leave a state disabled.
    CObjectStateAttributes disabled;
    CObjectState *absentEnabled = world.State(knob, L"other", disabled);
    EXPECT_FALSE(absentEnabled->IsEnabled());
    EXPECT_TRUE(knobState->IsEnabled());
    // Disabling the door turns off the knob's effective flag, while the knob's own flag stays set;
    // enabling the door again would therefore be enough to bring the knob back.
    door->SetEnabled(false);
    EXPECT_FALSE(knobState->IsEnabled());
    EXPECT_TRUE(knobState->GetOwnEnabled());
    // Visibility is inherited in the same way, through the current state of the enclosing object.
    state->SetVisible(false);
    EXPECT_FALSE(knobState->IsVisible());
    door->Load(nullptr);
    QVCommon::CDataContainer objects(L"Objects");
    // The saved name matches no state of the door. The door then has no current state at all; it
    // does not stay in closed.
    objects.AddContainer(L"door")->SetString(L"CurState", L"gone");
    door->Load(&objects);
    EXPECT_EQ(door->GetCurrentState(), nullptr);
    // An enclosing object without a current state counts as disabled.
    EXPECT_FALSE(knobState->IsEnabled());
}

TEST_F(SceneObjectStateTest, ActivatesOnlyInTheTopmostActiveScene)
{
    CScene *elsewhere = world.TopScene(L"ELSEWHERE");
    world.Enter(elsewhere);
    // Activating in a scene that is not on top loads the resources but leaves the state inactive.
    // Entering the scene later activates it without a second call, and leaving the scene
    // deactivates it.
    state->Activate();
    EXPECT_FALSE(state->IsActive());
    EXPECT_TRUE(state->AreResourcesLoaded());
    world.Enter(scene);
    EXPECT_TRUE(state->IsActive());
    world.Enter(elsewhere);
    EXPECT_FALSE(state->IsActive());
}

// A screen object "screen" whose state "playing" shows a clip that is never
// ready, with actions that VideoStarted and VideoCompleted start.
struct NeverReadyScreen {
    // Both actions wait once started, so IsRunning can show afterwards that an event reached them.
    // The members point to entries made in the given world and must not be used after it is gone.
    NeverReadyScreen(SceneWorld &world, CScene *scene, bool once)
    {
        screen = world.Object(scene, L"screen");
        CObjectStateAttributes attributes = SceneWorld::Enabled(64, 48);
        attributes.movie = L"VIDEO_INTRO";
        attributes.movieOnce = once;
        video = world.State(screen, L"playing", attributes);
        started = world.WaitingAction(screen, L"started");
        completed = world.WaitingAction(screen, L"completed");
        world.Event(screen, kEventVideoStarted, {L"started"});
        world.Event(screen, kEventVideoCompleted, {L"completed"});
    }
    // Whether one activation of the scene fakes a start and then an end.
    bool PlaysOnEntering(SceneWorld &world, CScene *scene, const std::wstring &leaveTo)
    {
        // Clears what an earlier activation left running, which would otherwise pass for a new
        // start.
        started->Reset();
        completed->Reset();
        world.Enter(scene);
        // The start and the end are faked in separate updates: after the first, started must run
        // and completed must not; the second brings the end.
        screen->Update(10);
        const bool start = started->IsRunning() && !completed->IsRunning();
        screen->Update(10);
        const bool end = completed->IsRunning();
        // Leaves the scene so that the next call enters it afresh. TopScene builds the scene to go
        // to, and callers pass a name not yet used in that world.
        world.Enter(world.TopScene(leaveTo));
        return start && end;
    }

    CObject *screen;
    CObjectState *video;
    CAction *started;
    CAction *completed;
};

TEST_F(SceneObjectStateTest, AVideoThatIsNeverReadyStillStartsAndCompletes)
{
    // With movieOnce off, entering the scene again plays the clip again, so both calls succeed.
    NeverReadyScreen looped(world, scene, false);
    EXPECT_TRUE(looped.PlaysOnEntering(world, scene, L"OTHER0"));
    // The event hands its action the state's path and the movie name joined by an underscore.
    EXPECT_EQ(looped.started->argument, L"S.screen.playing_VIDEO_INTRO");
    EXPECT_TRUE(looped.PlaysOnEntering(world, scene, L"OTHER1"));
}

// A once-video plays to its end once, also in pretence and also across a
// save: after a load its VideoCompleted scripts never run a second time.
TEST_F(SceneObjectStateTest, AOnceVideoThatIsDoneStaysDoneAcrossALoad)
{
    NeverReadyScreen once(world, scene, true);
    EXPECT_TRUE(once.PlaysOnEntering(world, scene, L"OTHER0"));
    // The first activation has marked the video as done, so entering again starts neither action.
    EXPECT_FALSE(once.PlaysOnEntering(world, scene, L"OTHER1"));
    EXPECT_TRUE(once.video->IsMovieDone());
    QVCommon::CDataContainer saved(L"States");
    once.video->Save(&saved);
    // The done mark is saved as md, and it is what keeps the video from playing after a load.
    EXPECT_EQ(saved.GetContainer(L"playing")->GetInt(L"md"), 1);

    // A second world with the same names stands for the game after a restart; nothing but the
    // saved container is carried over.
    SceneWorld next;
    CScene *again = next.TopScene(L"S");
    NeverReadyScreen loaded(next, again, true);
    loaded.video->Load(&saved); // before its video is made, as a load restores it
    EXPECT_FALSE(loaded.PlaysOnEntering(next, again, L"OTHER0"));
    EXPECT_TRUE(loaded.video->IsMovieDone());
    QVCommon::CDataContainer resaved(L"States");
    // The mark has to be written again even though the video did not play in this world, or a
    // second save and load would let it play once more.
    loaded.video->Save(&resaved);
    EXPECT_EQ(resaved.GetContainer(L"playing")->GetInt(L"md"), 1);
}

TEST_F(SceneObjectStateTest, GeometryOfTheCentredExample)
{
    // Half of 100 by 80 puts the position in the middle, so the state covers 250 to 350 across and
    // 160 to 240 down. The points below test two opposite corners and one step beyond the right
    // edge.
    state->SetCenter(50, 40);
    float cx, cy, ex, ey;
    // The first two results are the centre and the last two the full width and height, not half of
    // them.
    state->GetScreenBounds(cx, cy, ex, ey, true);
    EXPECT_FLOAT_EQ(cx, 300);
    EXPECT_FLOAT_EQ(cy, 200);
    EXPECT_FLOAT_EQ(ex, 100);
    EXPECT_FLOAT_EQ(ey, 80);
    EXPECT_TRUE(state->HitTest(250, 160, true));  // mode 1 for a state without pixels
    EXPECT_TRUE(state->HitTest(350, 240, true));  // both ends count
    EXPECT_FALSE(state->HitTest(351, 200, true));
    door->SetEnabled(false);
    // With true as the last argument a disabled state is not hit; with false the enabled flag is
    // ignored.
    EXPECT_FALSE(state->HitTest(300, 200, true));
    EXPECT_TRUE(state->HitTest(300, 200, false));
}

TEST_F(SceneObjectStateTest, HintBoundsAndScreenSize)
{
    CObject *box = world.Object(scene, L"box");
    CObjectStateAttributes attributes = SceneWorld::Enabled(100, 60);
    attributes.transform.x = 350;
    attributes.transform.y = 270;
    // The hint offset is added to the position: 350 + 10 gives 360 and 270 + 5 gives 275. The size
    // stays that of the state.
    attributes.hintX = 10;
    attributes.hintY = 5;
    CObjectState *boxState = world.State(box, L"idle", attributes);
    float cx, cy, ex, ey;
    boxState->GetHintBounds(cx, cy, ex, ey, true);
    EXPECT_FLOAT_EQ(cx, 360);
    EXPECT_FLOAT_EQ(cy, 275);
    EXPECT_FLOAT_EQ(ex, 100);

    // The own scale counts, the enclosing objects' scales do not.
    door->GetCurrentState()->SetScale(2, 2);
    CObject *handle = world.Child(door, L"handle");
    CObjectStateAttributes half = SceneWorld::Enabled(100, 10);
    half.transform.scaleX = 0.5f;
    CObjectState *handleState = world.State(handle, L"idle", half);
    float width, height;
    handleState->GetScreenSize(width, height);
    EXPECT_FLOAT_EQ(width, 50);
    // A child's screen position goes through its parent's transform.
    float x, y;
    // The handle sets no position of its own and so lands on the door's, (300, 200).
    handleState->GetScreenPosition(x, y);
    EXPECT_FLOAT_EQ(x, 300);
    EXPECT_FLOAT_EQ(y, 200);
}

TEST_F(SceneObjectStateTest, HitTestsUseTheirCachedTransformForHalfASecond)
{
    // This first test fills the cache, which is why the move that follows goes unnoticed: the old
    // place is still hit and the new one is not.
    EXPECT_TRUE(state->HitTest(310, 210, true));
    state->SetPosition(600, 500);
    EXPECT_TRUE(state->HitTest(310, 210, true));
    EXPECT_FALSE(state->HitTest(610, 510, true));
    // An age of exactly the lifetime still counts as fresh, and one more unit of time ends it. The
    // hit test in between does not renew the cache, or the Update(1) would not be enough.
    state->Update(CObjectState::kHitCacheLifetime);
    EXPECT_TRUE(state->HitTest(310, 210, true));
    state->Update(1);
    EXPECT_FALSE(state->HitTest(310, 210, true));
    EXPECT_TRUE(state->HitTest(610, 510, true));
}

TEST_F(SceneObjectStateTest, ChainColoursMultiply)
{
    // Two alphas of 128 out of 255 leave about a quarter, 64. The red of 0 in one link removes red
    // from the result, and green stays at its default of 255.
    CTransformParams inner, outer;
    inner.a = 128;
    outer.a = 128;
    outer.r = 0;
    const QVCommon::Color color = ComposeChainColor({inner, outer});
    EXPECT_EQ(color.a, 64);
    EXPECT_EQ(color.r, 0);
    EXPECT_EQ(color.g, 255);
}

TEST(SceneTransformRecords, TransitionRecordsKeepCoordinatesInRange)
{
    // The y of 9500 is out of range and becomes 0 instead of being clamped to a limit, while the
    // valid x of 10 is kept.
    const CTransformParams collapsed = MakeCollapsedTransformAt(10, 9500);
    EXPECT_EQ(collapsed.x, 10.0f);
    EXPECT_EQ(collapsed.y, 0.0f);
    EXPECT_FLOAT_EQ(collapsed.scaleX, 0.01f);
    EXPECT_EQ(collapsed.a, 128);
    EXPECT_EQ(collapsed.r, 0);
    // The two functions ending in About put their coordinates into the centre, those ending in At
    // into the position.
    const CTransformParams enlarged = MakeEnlargedTransformAbout(40, 30);
    EXPECT_EQ(enlarged.centerX, 40.0f);
    EXPECT_FLOAT_EQ(enlarged.scaleY, 1.1f);
    EXPECT_EQ(MakeTransformAbout(40, 30).scaleX, 1.0f);
    EXPECT_EQ(MakeTransformAt(5, 6).y, 6.0f);
}
