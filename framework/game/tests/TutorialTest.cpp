// The tutorial: the step file and its arrows, the queue that waits for the
// step's scene, showing, the mask's input, and the save node.
#include "framework/common/tests/DataFolder.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/tests/PlayFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace QVGame;

namespace {

// The length comes from strlen, so the text ends at its first zero byte; no value comes back when
// nothing could be read.
std::optional<std::vector<TutorialStep>> Read(const char *text)
{
    return ReadTutorialBytes(reinterpret_cast<const unsigned char *>(text), std::strlen(text));
}

// Six steps count here: welcome, room, shed, any, later and the second room. The arrow inside
// Inner, the arrow outside a step and the tutorial inside Group are in the wrong place and must be
// ignored. RequreClick is the spelling the reader expects.
const char kSteps[] = R"(<Tutorials>
  <Tutorial Id="welcome" IsSpecial="1" TextColor="1,2,3,4" TextRect="10,20,300,40" ShadowLocation="5,6"/>
  <Tutorial Id="room" SceneName="S_ROOM" RequreClick="1" MaskRect="100,100,50,50" SkipClickToScene="0">
    <Arrow Start="10,20" End="30,40" Target="key"/>
    <Arrow Start="1,1" End="1,1"/>
    <Inner><Arrow Start="9,9" End="9,9"/></Inner>
  </Tutorial>
  <Tutorial Id="shed" SceneName="S_SHED"/>
  <Tutorial Id="any"/>
  <Tutorial Id="later"/>
  <Tutorial Id="room" Text="second of the same id"/>
  <Arrow Start="7,7" End="7,7"/>
  <Group><Tutorial Id="nested"/></Group>
</Tutorials>)";

TEST(TutorialFile, StepsAndArrowsCountOnlyInTheirPlacesAndTakeTheirDefaults)
{
    auto steps = Read(kSteps);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 6u);
    const TutorialStep &welcome = (*steps)[0];
    EXPECT_EQ(welcome.isSpecial, 1);
    EXPECT_EQ(welcome.textColor, QVCommon::Color(1, 2, 3, 4));
    EXPECT_EQ(welcome.textRect, QVCommon::Rect(10, 20, 300, 40));
    EXPECT_TRUE(welcome.hasShadow);
    EXPECT_EQ(welcome.shadowLocation, QVCommon::Point(5, 6));
    EXPECT_FALSE(welcome.requireClick);
    EXPECT_TRUE(welcome.passClicks);
    EXPECT_TRUE(welcome.passMoves);
    const TutorialStep &room = (*steps)[1];
    EXPECT_TRUE(room.requireClick);
    // SkipClickToScene="0" turns passing clicks off; without the attribute, as in welcome, it is
    // on.
    EXPECT_FALSE(room.passClicks);
    EXPECT_FALSE(room.hasShadow);
    EXPECT_EQ(room.textColor, QVCommon::Color(0, 0, 0, 0));
    ASSERT_EQ(room.arrows.size(), 2u);
    EXPECT_EQ(room.arrows[0].target, L"key");
    // The centre is the midpoint of (10,20) and (30,40).
    EXPECT_EQ(room.arrows[0].center, QVCommon::Point(20, 30));
    // Two steps of one id: requests find the first.
    EXPECT_EQ(FindStep(*steps, L"room"), &(*steps)[1]);
    EXPECT_EQ(FindStep(*steps, L"nested"), nullptr);

    // What was read before damage stays; nothing readable gives no steps.
    auto damaged = Read("<Tutorials><Tutorial Id=\"a\"/><Tutorial Id=\"b\"><Arrow Start=\"1,");
    ASSERT_TRUE(damaged);
    // Only the complete first step is certain; whether the cut-off second one is kept is left
    // open.
    ASSERT_GE(damaged->size(), 1u);
    EXPECT_EQ((*damaged)[0].id, L"a");
    // Empty text and a missing file give no value at all, which differs from a file with an empty
    // list.
    EXPECT_FALSE(Read(""));
    EXPECT_FALSE(ReadTutorialFile(L"properties/invariant/missing.xml"));
}

TEST(TutorialFile, ArrowAnglesFollowTheScreenDirections)
{
    struct Case {
        QVCommon::Point start, end;
        float angle;
    };
    // Angles run counterclockwise from straight up, with y growing downwards: left is 90, down
    // 180, right 270. Equal points give 0. The last row goes one left and one down, halfway
    // between 90 and 180, which is 135.
    const Case cases[] = {
        {{50, 50}, {50, 10}, 0.0f},   {{50, 50}, {10, 50}, 90.0f},  {{50, 50}, {50, 90}, 180.0f},
        {{50, 50}, {90, 50}, 270.0f}, {{50, 50}, {50, 50}, 0.0f},   {{51, 0}, {50, 1}, 135.0f},
    };
    for (const Case &c : cases) {
        TutorialArrow arrow;
        arrow.start = c.start;
        arrow.end = c.end;
        arrow.ComputeGeometry();
        EXPECT_NEAR(arrow.angle, c.angle, 1e-3) << c.end.x << "," << c.end.y;
    }
}

// Points at the ends of the int range give a centre between them and the
// arrow's direction, without overflowing.
TEST(TutorialFile, ArrowsAtTheEndsOfTheIntRange)
{
    TutorialArrow arrow;
    // The vertical distance is 2^32 - 1, more than an int holds. The centre is rounded toward
    // zero: INT_MAX - 0.5 becomes INT_MAX - 1, and -0.5 becomes 0. One pixel to the right against
    // that height still counts as straight down.
    arrow.start = {INT_MAX - 1, INT_MIN};
    arrow.end = {INT_MAX, INT_MAX};
    arrow.ComputeGeometry();
    EXPECT_EQ(arrow.center.x, INT_MAX - 1);
    EXPECT_EQ(arrow.center.y, 0);
    EXPECT_NEAR(arrow.angle, 180.0f, 1e-3);
}

TEST(TutorialFile, AWideScreenWithoutTheWideFileUsesTheOrdinaryOne)
{
    DataFolder folder;
    folder.writeText("properties/invariant/tutorial.xml", "<Tutorials/>");
    // With only the ordinary file present a wide screen falls back to it; once the wide file
    // exists it is preferred, but only for a wide screen.
    EXPECT_EQ(TutorialFilePath(true), L"properties/invariant/tutorial.xml");
    folder.writeText("properties/invariant/tutorial_wide.xml", "<Tutorials/>");
    EXPECT_EQ(TutorialFilePath(true), L"properties/invariant/tutorial_wide.xml");
    EXPECT_EQ(TutorialFilePath(false), L"properties/invariant/tutorial.xml");
}

// The container's own window with the steps above, tutorials available and on.
class TutorialQueueTest : public PlayFixture {
protected:
    // The dialog belongs to the container, so the reference is good only while the fixture's world
    // lives. The constructor ends in S_ROOM, which lets a request for the room show at once while
    // one for the shed has to wait.
    TutorialQueueTest() : tutorial(*world->container->GetTutorialDialog())
    {
        tutorial.steps = *Read(kSteps);
        tutorial.SetScope(1);
        world->container->GetGameMode().SetParam(CGameMode::kTutorialAvailable, 1);
        world->TopScene(L"S_ROOM");
        world->TopScene(L"S_SHED");
        world->container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    }
    std::vector<std::wstring> Queued() const
    {
        std::vector<std::wstring> ids;
        for (const TutorialRequest &request : tutorial.GetQueue())
            ids.push_back(request.id);
        return ids;
    }
    // Ends the shown step as the stage would.
    void Dismiss() { tutorial.OnRemovedFromManager(); }

    TutorialDialogBase &tutorial;
};

// A play screen under the tutorial that counts the input let through to it.
class InputNotingContainer : public CGameContainer {
public:
    InputNotingContainer() : CGameContainer(L"ChapterSE", 1) {}
    // The overrides do not call the base class, so input let through is counted and has no other
    // effect.
    void MouseMove(int, int) override { ++moves; }
    void MouseDown(int, int, int, int) override { ++downs; }
    void MouseUp(int, int, int, int) override { ++ups; }

    int moves = 0, downs = 0, ups = 0;
};

TEST_F(TutorialQueueTest, RequestsWaitForTheirSceneAndAreWorkedOnOneAtATime)
{
    // The delay decides the place: a request with 0 goes to the front, one with 3000 to the back.
    // The queue grows from shed to shed, any; the unknown id is not taken; room then goes in
    // front.
    tutorial.QueueTutorial(L"shed", -1);
    tutorial.QueueTutorial(L"any", 3000);
    tutorial.QueueTutorial(L"unknown", 0);
    tutorial.QueueTutorial(L"room", 0);
    EXPECT_EQ(Queued(), (std::vector<std::wstring>{L"room", L"shed", L"any"}));

    tutorial.UpdateQueue(20);
    ASSERT_NE(tutorial.currentStep, nullptr);
    EXPECT_EQ(tutorial.currentStep->id, L"room");
    EXPECT_TRUE(tutorial.IsTutorialShown(L"room"));
    // While a step shows, nothing counts down.
    tutorial.UpdateQueue(2000);
    EXPECT_EQ(tutorial.GetQueue().back().delay, 3000);
    Dismiss();
    // The shed's request waits without counting; the one behind it counts.
    tutorial.UpdateQueue(2000);
    // An open book stops the countdown too. Of the three updates of 2000 ms so far only the second
    // counted, so 3000 has become 1000.
    tutorial.bookOpen = true;
    tutorial.UpdateQueue(2000);
    tutorial.bookOpen = false;
    EXPECT_EQ(tutorial.GetQueue().back().delay, 1000);
    // The update that uses up the remaining 1000 ms also shows the step, although the shed's
    // request is still ahead of it.
    tutorial.UpdateQueue(1000);
    EXPECT_EQ(tutorial.currentStep->id, L"any");
    Dismiss();
    // Entering the shed's scene is what its request was waiting for.
    world->container->ChangeScene(L"S_SHED", nullptr, nullptr, nullptr);
    tutorial.UpdateQueue(20);
    EXPECT_EQ(tutorial.currentStep->id, L"shed");
    EXPECT_TRUE(tutorial.GetQueue().empty());
}

TEST_F(TutorialQueueTest, TwiceQueuedWaitsTwiceForbiddingDropsOneAndScopeTwoKeepsSpecialSteps)
{
    // Each request with delay 0 goes to the front, which gives later, later, any, any. The first
    // ForbidTutorial takes one later away and the second takes nothing, as the id is already
    // forbidden.
    tutorial.QueueTutorial(L"any", 0);
    tutorial.QueueTutorial(L"any", 0);
    tutorial.QueueTutorial(L"later", 0);
    tutorial.QueueTutorial(L"later", 0);
    tutorial.ForbidTutorial(L"later");
    tutorial.ForbidTutorial(L"later");
    EXPECT_EQ(Queued(), (std::vector<std::wstring>{L"later", L"any", L"any"}));
    // A forbidden id cannot be queued again, so the size stays 3.
    tutorial.QueueTutorial(L"later", 0);
    EXPECT_EQ(Queued().size(), 3u);

    // Forbidding takes only the first request away; the other still shows.
    tutorial.UpdateQueue(20);
    EXPECT_EQ(tutorial.currentStep->id, L"later");
    Dismiss();
    tutorial.UpdateQueue(20);
    EXPECT_EQ(tutorial.currentStep->id, L"any");
    Dismiss();
    // The second request of a shown step goes at its turn without showing.
    tutorial.UpdateQueue(20);
    EXPECT_EQ(tutorial.currentStep, nullptr);
    EXPECT_TRUE(tutorial.GetQueue().empty());

    // Scope 2 queues only steps marked IsSpecial: shed is turned away and welcome is taken.
    tutorial.SetScope(2);
    tutorial.QueueTutorial(L"shed", 0);
    tutorial.QueueTutorial(L"welcome", 0);
    EXPECT_EQ(Queued(), std::vector<std::wstring>{L"welcome"});
    // A direct show still shows a step that is not special.
    EXPECT_TRUE(tutorial.ShowTutorial(L"shed"));
    // Shed was shown by the call before, so it is refused now.
    EXPECT_FALSE(tutorial.ShowTutorial(L"shed"));
    // An unknown id is still marked shown.
    EXPECT_FALSE(tutorial.ShowTutorial(L"unknown"));
    EXPECT_TRUE(tutorial.IsTutorialShown(L"unknown"));

    // Tutorials off: the container shows nothing.
    tutorial.SetScope(0);
    // The shed step has to end first, because a step on screen holds the queue. Welcome was queued
    // above and never worked on, so only scope 0 keeps it from showing.
    Dismiss();
    tutorial.UpdateQueue(20);
    EXPECT_EQ(tutorial.currentStep, nullptr);
    // 7 is not a scope that can be set; the value remains 0.
    tutorial.SetScope(7);
    EXPECT_EQ(tutorial.scope, 0);
}

TEST_F(TutorialQueueTest, HarpoonAndAnchorStepsHoldThePanelAndArrowsPointAtTheirItems)
{
    // Adding a step may move the whole vector, so pointers to steps must be taken after this, as
    // FindStep does below.
    tutorial.steps.push_back(TutorialStep{});
    tutorial.steps.back().id = L"3_take_harpoon";
    EXPECT_TRUE(tutorial.ShowTutorial(L"3_take_harpoon"));
    EXPECT_EQ(hud->forceVisibleTime, 10000);

    // The arrow can only be placed once its target has a rectangle in the inventory.
    Add(L"key");
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(inventory->GetItemRect(L"key", &x, &y, &w, &h));
    TutorialStep *room = FindStep(tutorial.steps, L"room");
    tutorial.PlaceArrows(room);
    // The arrow runs one pixel left and one down, ending at the middle of the item's width. That
    // direction is 135 degrees, as in the angle table above, and replaces the 10,20 to 30,40 of
    // the file.
    EXPECT_EQ(room->arrows[0].start, QVCommon::Point(x + w / 2 + 1, 715));
    EXPECT_EQ(room->arrows[0].end, QVCommon::Point(x + w / 2, 716));
    EXPECT_NEAR(room->arrows[0].angle, 135.0f, 1e-3);
    // An arrow without a target stays where the file put it.
    EXPECT_EQ(room->arrows[1].start, QVCommon::Point(1, 1));
}

TEST_F(TutorialQueueTest, TheMaskDecidesWhichClicksCloseTheStepAndReachTheScene)
{
    // With requireClick only a click inside the mask closes the step, and a click outside is
    // swallowed. Without it a click anywhere closes the step. passClicks then decides whether the
    // closing click also reaches the scene. The point 150,150 is the far corner of the mask (100 +
    // 50) and still counts as inside.
    struct Case {
        std::wstring step;
        bool requireClick, passClicks;
        QVCommon::Rect mask;
        QVCommon::Point click;
        bool closes, passed;
    };
    const Case cases[] = {
        {L"any", false, true, {100, 100, 50, 50}, {500, 500}, true, true},
        {L"any", false, false, {100, 100, 50, 50}, {500, 500}, true, false},
        {L"any", true, true, {100, 100, 50, 50}, {500, 500}, false, false},
        {L"any", true, true, {100, 100, 50, 50}, {150, 150}, true, true},
        // No mask at all: the whole screen counts, for clicks as for moves.
        {L"any", true, true, {0, 0, 0, 0}, {500, 500}, true, true},
    };
    InputNotingContainer below;
    tutorial.SetGameContainer(&below);
    for (const Case &c : cases) {
        // The rows reuse one step, and a step already shown would be refused.
        tutorial.shown.clear();
        TutorialStep *step = FindStep(tutorial.steps, c.step);
        step->requireClick = c.requireClick;
        step->passClicks = c.passClicks;
        step->maskRect = c.mask;
        ASSERT_TRUE(tutorial.ShowTutorial(c.step));
        // Setting the state by hand puts the dialog in its shown state without running updates
        // first.
        tutorial.SetState(CGameDialogBase::kShown);
        below.downs = below.ups = 0;
        tutorial.MouseDown(c.click.x, c.click.y, 0, 1);
        tutorial.MouseUp(c.click.x, c.click.y, 0, 1);
        const std::wstring where = std::to_wstring(c.click.x) + L" mask " + std::to_wstring(c.mask.width);
        EXPECT_EQ(tutorial.currentStep == nullptr, c.closes) << where;
        EXPECT_EQ(below.ups, c.passed ? 1 : 0) << where;
        EXPECT_EQ(below.downs, c.passed ? 1 : 0) << where;
        // Ends a step that the click left open, as in the third row, so that the next row can show
        // its own.
        tutorial.Close(true);
    }

    // Moves inside the mask reach the scene when the step lets them.
    ASSERT_TRUE(tutorial.ShowTutorial(L"welcome"));
    tutorial.MouseMove(400, 400);
    EXPECT_EQ(below.moves, 1);
    // The play screen below is local to this test, while the dialog lives on in the fixture, so
    // the pointer must go back to the fixture's container.
    tutorial.SetGameContainer(world->container.get());
}

TEST_F(TutorialQueueTest, TheSkipButtonSwitchesTutorialsOffAndKeepsTheStep)
{
    QVCommon::UIButton *skip = tutorial.GetButtons().front();
    // A plain 20 x 20 button (the sample pictures are not in this folder).
    skip->normalImage = skip->hoverImage = skip->pressedImage = skip->disabledImage = nullptr;
    // The button covers 10 to 30 both ways, so the click at 15,15 falls on it.
    skip->SetPosition(10, 10);
    skip->width = skip->height = 20;
    ASSERT_TRUE(tutorial.ShowTutorial(L"any"));
    tutorial.SetState(CGameDialogBase::kShown);
    GetServiceTrace().Clear();
    tutorial.MouseDown(15, 15, 0, 1);
    tutorial.MouseUp(15, 15, 0, 1);
    EXPECT_TRUE(tutorial.tutorialsOff);
    EXPECT_NE(tutorial.currentStep, nullptr);
    EXPECT_EQ(skip->state, QVCommon::UIButton::kHeld);
    // The button takes the click for itself: the trace, cleared just before, shows no mouse call
    // to the container.
    EXPECT_EQ(GetServiceTrace().Count(L"Container.Mouse"), 0);
}

TEST_F(TutorialQueueTest, ASavedTutorialComesBackWithItsRequestsInTheOrderOfTheirIds)
{
    tutorial.QueueTutorial(L"later", 500);
    tutorial.QueueTutorial(L"any", 0);
    tutorial.QueueTutorial(L"shed", 0);
    tutorial.QueueTutorial(L"room", 200);
    tutorial.ForbidTutorial(L"welcome");
    // The id belongs to no step, yet it is marked shown, and that mark has to survive the save as
    // well.
    tutorial.ShowTutorial(L"nothing");
    QVCommon::CDataContainer root(L"Root");
    tutorial.Save(&root);
    const QVCommon::CDataContainer *node = root.GetContainer(L"Tutorial");
    ASSERT_NE(node, nullptr);
    // Skip is absent from the node while tutorials are on.
    EXPECT_FALSE(node->HasInt(L"Skip"));
    // A queued request is stored under its id with its delay as the value.
    EXPECT_EQ(node->GetContainer(L"Queued")->GetInt(L"later"), 500);

    // Loading goes through the ids in order: any (0), later (500), room (200), shed (0). Those
    // with 0 go to the front, so any and then shed give shed, any; later and room are added behind
    // them.
    TutorialDialogBase restored(nullptr, Read(kSteps));
    restored.Load(&root);
    std::vector<std::wstring> ids;
    for (const TutorialRequest &request : restored.GetQueue())
        ids.push_back(request.id);
    // Immediate requests come first in reverse id order, then the others in id order.
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"shed", L"any", L"later", L"room"}));
    EXPECT_EQ(restored.GetQueue()[0].sceneName, L"S_SHED");
    EXPECT_TRUE(restored.IsTutorialForbidden(L"welcome"));
    EXPECT_TRUE(restored.IsTutorialShown(L"nothing"));
    EXPECT_FALSE(restored.tutorialsOff);
    EXPECT_EQ(restored.scope, 1);
    EXPECT_TRUE(restored.IsLoaded());

    // Neither steps nor a Tutorial node: tutorials are off and the dialog does not count as
    // loaded.
    TutorialDialogBase untouched(nullptr, std::nullopt);
    QVCommon::CDataContainer bare(L"Root");
    untouched.Load(&bare);
    EXPECT_TRUE(untouched.tutorialsOff);
    EXPECT_FALSE(untouched.IsLoaded());
}

} // namespace
