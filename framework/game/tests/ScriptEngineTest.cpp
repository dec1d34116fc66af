// The script engine on small scene files: events, the start and stepping of
// actions, restarts, saving a running action, the logic operations and the
// scene's routing of clicks, layers and queued events.
#include "framework/common/tests/DataFolder.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/ScriptTrace.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// One scene "S" read from the given objects text (the inside of its Objects element).
class ScriptScene {
public:
    // The files have to be on disk before the world reads its description. The folder is therefore
    // declared before the world, and Description writes the files while the world is being
    // initialised.
    explicit ScriptScene(const std::string &objects, const std::string &more = std::string())
        : world(Description(folder, objects, more))
    {
        // Null if the scene was not found, which is why many tests check it before they go on.
        scene = world.db()->GetScene(L"S");
    }

    // Static because it runs inside the initialiser list, when the world does not exist yet.
    static std::unique_ptr<CGameDescription> Description(const DataFolder &folder, const std::string &objects,
                                                         const std::string &more)
    {
        // Z is a child of S and has no file of its own, so a test that needs its content passes it
        // inside the text for S.
        folder.writeText("game_desc.xml", R"(<Game><Scene Name="S" File="s.xml"/><Scene Name="Z" Parent="S"/></Game>)");
        // The extra text goes after the Objects element but inside S, the place for trajectories
        // or a nested Scenes element.
        folder.writeText("s.xml", "<Scenes><S><Objects>" + objects + "</Objects>" + more + "</S></Scenes>");
        return std::make_unique<CGameDescription>(L"game_desc.xml", L"");
    }

    CAction *Action(const std::wstring &path)
    {
        // Null when the path leads nowhere or to an entry of another type.
        return dynamic_cast<CAction *>(world.db()->FindEntryByPath(path, kLookupAction));
    }
    CVariable *Variable(const std::wstring &path)
    {
        return dynamic_cast<CVariable *>(world.db()->FindEntryByPath(path, kLookupVariable));
    }
    // A tick is 10 ms and updates the scene directly, past the container. A Pause of 30 therefore
    // takes three ticks, whether or not the scene is on screen.
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            scene->Update(10);
    }
    // Counts by the start of the line, so "BlackBar.ShowText(a" would count the message "after"
    // too. Add the comma where one text begins like another.
    int Count(const std::wstring &prefix) const { return GetServiceTrace().Count(prefix); }

    // Must stay above the world: members are initialised in the order of their declaration, and
    // the world's initialiser uses this folder.
    DataFolder folder;
    SceneWorld world;
    CScene *scene = nullptr;
};

// An enabled object covering the rectangle.
std::string Object(const std::string &name, int x, int y, const std::string &inside, const std::string &stateExtra = "")
{
    return "<" + name + "><States><s Enabled=\"1\" HitTest=\"Rect\" X=\"" + std::to_string(x) + "\" Y=\"" +
           std::to_string(y) + "\" Width=\"100\" Height=\"100\" " + stateExtra + "/></States>" + inside + "</" +
           name + ">";
}

} // namespace

TEST(ScriptEngine, ZeroTimeActionsFinishInsideTheirStartAndRunningOnesAreNotRestarted)
{
    ScriptScene s(Object("o", 0, 0, R"(<Variables n="0"/>
        <Actions>
          <quick><Operations><ChangeVariableValue v="n" a="1" o="+"/><ShowTextMessage t="A"/></Operations></quick>
          <slow><Operations><Pause Time="30"/><ShowTextMessage t="B"/></Operations></slow>
        </Actions>)"));
    ASSERT_NE(s.scene, nullptr);
    CAction *quick = s.Action(L"S.o.quick");
    // Execute runs whatever it returns. The only thing ruled out is that it reports a start and
    // the action is still running afterwards.
    EXPECT_FALSE(quick->Execute(L"x", 0) && quick->IsRunning());
    // No tick has passed yet, so the 1 shows that the operations ran inside Execute.
    EXPECT_EQ(s.Variable(L"S.o.n")->intValue, 1);
    EXPECT_EQ(quick->state, CAction::kIdle);

    CAction *slow = s.Action(L"S.o.slow");
    ASSERT_TRUE(slow->Execute(L"first", 1));
    // A running action refuses a second start and keeps the argument and flags of the first, as
    // the next two checks show.
    EXPECT_FALSE(slow->Execute(L"second", 0));
    EXPECT_EQ(slow->argument, L"first");
    EXPECT_EQ(slow->flags, 1);
    // The Pause of 30 ms ends on the third tick, the message comes on the fourth.
    s.Tick(3);
    // The message has to wait although the Pause has just run out: the tick that ends one timed
    // operation does not begin the next.
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(B"), 0);
    s.Tick();
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(B"), 1);
    EXPECT_FALSE(slow->IsRunning());
}

TEST(ScriptEngine, ASelfRestartingZeroTimeActionRunsOnceMorePerTickInsteadOfRecursing)
{
    // ExecuteAction without a target means the action that holds it. "spin" would never end within
    // one call if each restart ran at once.
    ScriptScene s(Object("o", 0, 0, R"(<Variables n="0"/>
        <Actions>
          <spin><Operations><ChangeVariableValue v="n" a="1" o="+"/><ExecuteAction/></Operations></spin>
          <loop><Operations><Pause Time="20"/><ChangeVariableValue v="n" a="1" o="+"/><ExecuteAction/></Operations></loop>
        </Actions>)"));
    ASSERT_NE(s.scene, nullptr);
    CVariable *n = s.Variable(L"S.o.n");
    CAction *spin = s.Action(L"S.o.spin");
    ASSERT_TRUE(spin->Execute(L"", 0));
    // The start and one restart; the next restart waits for the tick.
    EXPECT_EQ(n->intValue, 2);
    EXPECT_TRUE(spin->IsRunning());
    // Each tick now lets exactly one further run through: 2 becomes 3 here, and four more ticks
    // make it 7.
    s.Tick();
    EXPECT_EQ(n->intValue, 3);
    s.Tick(4);
    EXPECT_EQ(n->intValue, 7);
    spin->Reset();
    // The pending restart is cleared along with the running state. Otherwise "spin" would go on
    // adding to n, which the second half counts for "loop".
    spin->restart = false;

    // A loop that holds a Pause keeps its timing: 20 ms, then the next tick.
    n->SetInt(0);
    CAction *loop = s.Action(L"S.o.loop");
    ASSERT_TRUE(loop->Execute(L"", 0));
    // Two ticks use up the Pause and the third adds 1 and restarts, so each round takes three
    // ticks.
    s.Tick(3);
    EXPECT_EQ(n->intValue, 1);
    s.Tick(3);
    EXPECT_EQ(n->intValue, 2);
}

TEST(ScriptEngine, ActionsThatStopAndStartEachOtherDoNotNestWithoutEnd)
{
    ScriptScene s(Object("o", 0, 0, R"(<Variables n="0"/><Actions>
        <a><Operations><ChangeVariableValue v="n" x="1" o="+"/><StopAction t="b"/><ExecuteAction t="b"/></Operations></a>
        <b><Operations><StopAction t="a"/><ExecuteAction t="a"/></Operations></b></Actions>)"));
    ASSERT_NE(s.scene, nullptr);
    // StopAction makes the other action idle before it is started, so the refusal to start a
    // running action does not end this chain. Only the limit on nesting does, and since "a" takes
    // every second start, 64 starts add 32.
    s.Action(L"S.o.a")->Execute(L"", 0);
    // Each start of "a" nests two starts deeper; the chain is cut at 64.
    EXPECT_EQ(s.Variable(L"S.o.n")->intValue, 32);
}

TEST(ScriptEngine, ASaveDuringTheThirdOperationResumesIt)
{
    const std::string objects = Object("o", 0, 0, R"(<Actions><steps><Operations>
        <ShowTextMessage t="one"/><Pause Time="50"/><Pause Time="200"/><ShowTextMessage t="four"/>
        </Operations></steps></Actions>)");
    CDataContainer saved(L"save");
    {
        // The inner block destroys the first world before the second is built, because both use
        // the same global controller. The container declared outside carries the state across.
        ScriptScene s(objects);
        ASSERT_TRUE(s.Action(L"S.o.steps")->Execute(L"", 0));
        // Five ticks end the 50 ms Pause, one moves on to the next operation, and eight more use
        // 80 of its 200 ms.
        s.Tick(5 + 1 + 8); // the first Pause, then 80 ms of the second
        s.Action(L"S.o.steps")->Save(&saved);
    }
    const CDataContainer *node = saved.GetContainer(L"steps");
    ASSERT_NE(node, nullptr);
    // The index counts from 0, so 2 is the second Pause. The saved time is what remains, 200 - 80
    // = 120, and not what has passed.
    EXPECT_EQ(node->GetInt(L"OpIndex", -1), 2);
    EXPECT_EQ(node->GetInt(L"OpTime", -1), 120);

    ScriptScene s(objects);
    CAction *steps = s.Action(L"S.o.steps");
    // The action is not started with Execute. Loading alone puts it back in the middle of its
    // operations, and the fresh world's trace is still empty.
    steps->Load(&saved);
    // The remaining 120 ms need twelve ticks, so after eleven the Pause still holds. The twelfth
    // ends it and the thirteenth shows the message.
    s.Tick(11);
    // The first operation was finished before the save and must not run again.
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(one"), 0);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(four"), 0);
    s.Tick(2);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(four"), 1);
    EXPECT_FALSE(steps->IsRunning());
}

TEST(ScriptEngine, ChangeVariableValueExpandsNamesAndKeepsTypes)
{
    ScriptScene s(Object("o", 0, 0, R"(<Variables i="10" t="a" other="b" num="3" n="2" door2="7"/>)"));
    ASSERT_NE(s.scene, nullptr);
    // The action is never executed. It gives the operations an owner from which names like "i" are
    // looked up in the object o.
    CAction *action = s.world.Action(s.scene->FindObject(L"o"), L"probe");
    auto *operation = s.world.allocator()->New<COperation>(L"ChangeVariableValue", action);
    action->AddOperation(operation);
    // Runs one change without the action: a new operation gets the arguments and is called
    // directly. The first argument names the variable, the second gives the value or its source,
    // and a third of "+" or "-" changes the old value instead of replacing it.
    const auto run = [&](std::initializer_list<std::wstring> arguments) {
        operation->GetArguments();
        auto *fresh = s.world.allocator()->New<COperation>(L"ChangeVariableValue", action);
        for (const std::wstring &text : arguments) {
            // The arguments share one name, so it is their order that gives them their meaning.
            CVariable *argument = s.world.allocator()->NewVariable(L"arg", action);
            argument->Assign(text);
            fresh->AddArgument(argument);
        }
        fresh->RunChangeVariableValue(0, true, true);
    };
    const auto value = [&](const wchar_t *name) { return s.Variable(std::wstring(L"S.o.") + name)->ValueText(); };

    // 10 + 5 gives 15, and the subtraction that follows restores 10. Each call works on what the
    // one before left behind, so the order of these lines matters.
    run({L"i", L"5", L"+"});
    EXPECT_EQ(value(L"i"), L"15");
    run({L"i", L"5", L"-"});
    EXPECT_EQ(value(L"i"), L"10");
    run({L"i", L"4"});
    EXPECT_EQ(value(L"i"), L"4");
    run({L"i", L"num"}); // an integer source
    EXPECT_EQ(value(L"i"), L"3");
    run({L"i", L"t"}); // a text source for an integer: nothing
    EXPECT_EQ(value(L"i"), L"3");
    run({L"i", L"nothing"}); // a text naming no variable counts as 0
    EXPECT_EQ(value(L"i"), L"0");
    // For texts "+" appends: "a" followed by the value of other, "b".
    run({L"t", L"other", L"+"});
    EXPECT_EQ(value(L"t"), L"ab");
    run({L"t", L"5"}); // a number has no text
    EXPECT_EQ(value(L"t"), L"");
    run({L"door+n", L"1", L"+"}); // door+n expands to door2
    EXPECT_EQ(value(L"door2"), L"8");
    EXPECT_EQ(operation->ExpandName(L"door+n"), L"door2");
    // Only a plus sign joins a name with a variable's value. An underscore is part of the name and
    // the text stays as it is.
    EXPECT_EQ(operation->ExpandName(L"door_n"), L"door_n");
}

TEST(ScriptEngine, ExecuteActionExRoutesTheOwnArgumentOrAVariablesValue)
{
    // "second" and "third" show their message only if their own argument equals the expected text,
    // so the messages prove what was handed over. "#route" passes on the caller's argument, here
    // "key", while "msg" passes the value of that variable, "fromvar".
    ScriptScene s(Object("o", 0, 0, R"(<Variables msg="fromvar"/><Actions>
        <first><Operations><ExecuteActionEx a="second" b="#route"/><ExecuteActionEx a="third" b="msg"/></Operations></first>
        <second><Conditions><eq Arg1="$str_key" Arg2="$str_arg"/></Conditions>
          <Operations><ShowTextMessage t="second"/></Operations></second>
        <third><Conditions><eq Arg1="$str_fromvar" Arg2="$str_arg"/></Conditions>
          <Operations><ShowTextMessage t="third"/></Operations></third>
        </Actions>)"));
    ASSERT_TRUE(s.Action(L"S.o.first")->Execute(L"key", 0));
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(second,"), 1);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(third,"), 1);
}

TEST(ScriptEngine, ClicksRouteThroughPreSceneLeftMouseTheObjectAndSceneLeftMouse)
{
    ScriptScene s(Object("back", 0, 0,
                         R"(<Variables block="1"/><Actions>
                              <guard><Conditions><eq Arg1="block" Arg2="$int_1"/></Conditions>
                                <Operations><ShowTextMessage t="guard"/></Operations></guard>
                              <after><Operations><ShowTextMessage t="after"/></Operations></after></Actions>
                            <Events><PreSceneLeftMouse a="guard"/><SceneLeftMouse a="after"/></Events>)",
                         "Width=\"1366\" Height=\"800\"") +
                  Object("a", 10, 10, R"(<Actions><hit><Operations><ShowTextMessage t="a"/></Operations></hit></Actions>
                            <Events><LeftMouse x="hit"/></Events>)") +
                  Object("b", 10, 10, R"(<Actions><hit><Operations><ShowTextMessage t="b"/></Operations></hit></Actions>
                            <Events><LeftMouse x="hit"/></Events>)"));
    ASSERT_NE(s.scene, nullptr);
    // The click at 50, 50 lies inside the back object and also inside a and b, which both start at
    // 10, 10 and are 100 wide and high. It is the routing that decides which one gets it.
    s.world.Enter(s.scene);
    // The guard takes the click: no object, no SceneLeftMouse.
    s.scene->MouseUp(50, 50, 0, 1);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(guard"), 1);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(b"), 0);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(after"), 0);
    // Equal layers: the later object is hit first.
    s.Variable(L"S.back.block")->SetInt(0);
    // With block at 0 the guard's condition fails, so its action does not start and the same click
    // goes on to the objects and then to SceneLeftMouse.
    s.scene->MouseUp(50, 50, 0, 1);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(b"), 1);
    // The comma keeps "after" from being counted as "a".
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(a,"), 0);
    EXPECT_EQ(s.Count(L"BlackBar.ShowText(after"), 1);
    // The list itself keeps the order of the file: back, a, b. The hit test prefers the later
    // object without reordering it.
    EXPECT_EQ(s.scene->GetObjects()[1]->GetName(), L"a");
}

TEST(ScriptEngine, SceneLoadComesOnlyOnTheFirstEntry)
{
    ScriptScene s(Object("back", 0, 0, R"(<Actions>
        <load><Operations><ShowTextMessage t="load"/></Operations></load>
        <enter><Operations><ShowTextMessage t="enter"/></Operations></enter></Actions>
        <Events><SceneLoad a="load"/><SceneEnter a="enter"/></Events>)"));
    s.world.Enter(s.scene);
    // Leave and Enter are called on the scene itself, so this is a second entry of the same loaded
    // scene and gives "enter" without "load".
    s.scene->Leave(nullptr, L"elsewhere");
    s.scene->Enter(nullptr, L"elsewhere");
    const std::vector<std::wstring> messages(GetServiceTrace().Lines().begin(), GetServiceTrace().Lines().end());
    std::vector<std::wstring> shown;
    for (const std::wstring &line : messages) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind(L"BlackBar.ShowText(", 0) == 0)
            shown.push_back(line.substr(18, line.find(L',') - 18));
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"load", L"enter", L"enter"}));
}

namespace {

// The arguments of the events that fire.
struct EventArguments : IScriptTraceListener {
    // The listener is a single global pointer, so one of these can be active at a time. The
    // destructor clears it so that later events do not reach a dead object.
    EventArguments() { g_scriptTraceListener = this; }
    ~EventArguments() override { g_scriptTraceListener = nullptr; }
    // Kept in the order of firing, which is what the queue test compares.
    void EventFired(const CEvent &, const std::wstring &argument, int) override { arguments.push_back(argument); }
    void ActionStarted(const CAction &) override {}
    void ActionEnded(const CAction &) override {}
    void OperationStarted(const COperation &) override {}
    std::vector<std::wstring> arguments;
};

// The action shows no message. The event matters only because it listens for TaskCompleted and so
// lets the listener see each delivery.
const std::string kQueueScene = Object("back", 0, 0, R"(<Actions><note><Operations><Pause/></Operations></note></Actions>
    <Events><TaskCompleted a="note"/></Events>)");
const std::string kCloseUp = R"(<Scenes><Z><Objects><lid><States><s Enabled="1"/></States></lid></Objects></Z></Scenes>)";

} // namespace

TEST(ScriptEngine, QueuedEventsWaitForTheTopAndComeBackInTheirOrderAfterASave)
{
    ScriptScene s(kQueueScene, kCloseUp);
    s.world.Enter(s.scene);
    // Z is a child of S, so it opens above S and leaves it in place underneath.
    s.world.container->ChangeScene(L"Z", nullptr, nullptr, nullptr);
    EventArguments fired;
    // Under a close-up, queued events stay.
    for (int i = 0; i < 12; ++i)
        s.scene->QueueEvent(kEventTaskCompleted, std::to_wstring(i));
    s.Tick();
    EXPECT_TRUE(fired.arguments.empty());

    // Twelve of them survive a save through the real writer and reader in their order.
    CDataContainer root(L"root");
    // Twelve events reach two-digit numbers, where sorting by text would put 10 and 11 before 2.
    s.scene->Save(&root);
    ASSERT_TRUE(root.Save(L"save.xml"));
    std::unique_ptr<CDataContainer> read = CDataContainer::Load(L"save.xml");
    ASSERT_NE(read, nullptr);
    {
        ScriptScene restored(kQueueScene, kCloseUp);
        // Loaded into a separate scene, so the queue of the first one stays untouched for the
        // delivery below.
        restored.scene->Load(read.get());
        std::vector<std::wstring> arguments;
        for (const CSceneQueuedEvent &event : restored.scene->GetQueuedEvents())
            arguments.push_back(event.argument);
        // The queue is stored oldest first, the reverse of the order in which it is delivered.
        EXPECT_EQ(arguments, (std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9",
                                                        L"10", L"11"}));
    }

    // Back on top they are delivered, newest first.
    s.world.container->ReturnToPreviousScene();
    // A single tick delivers the whole queue, and it does so only now that S is on top again.
    s.Tick();
    EXPECT_EQ(fired.arguments, (std::vector<std::wstring>{L"11", L"10", L"9", L"8", L"7", L"6", L"5", L"4", L"3",
                                                          L"2", L"1", L"0"}));
    EXPECT_TRUE(s.scene->GetQueuedEvents().empty());
}

TEST(ScriptEngine, AHoverStartedModalActionBlocksOnlyWhenModalWasGiven)
{
    ScriptScene s(Object("o", 0, 0, R"(<Actions>
        <implicit><Operations><Pause Time="100"/></Operations></implicit>
        <given Modal="1"><Operations><Pause Time="100"/></Operations></given></Actions>)"));
    CObject *object = s.scene->FindObject(L"o");
    // The second argument of 1 marks a start by hovering, and 0 marks an ordinary one. Without a
    // Modal attribute the hover start does not block.
    ASSERT_TRUE(s.Action(L"S.o.implicit")->Execute(L"", 1));
    EXPECT_FALSE(object->IsBlocking(2));
    // The "implicit" action is still running and was just shown not to block, so the blocking seen
    // now comes from "given".
    ASSERT_TRUE(s.Action(L"S.o.given")->Execute(L"", 1));
    EXPECT_TRUE(object->IsBlocking(2));
    // A running action refuses to start, so each one is reset before it is started again with 0.
    s.Action(L"S.o.given")->Reset();
    ASSERT_TRUE(s.Action(L"S.o.given")->Execute(L"", 0));
    s.Action(L"S.o.implicit")->Reset();
    ASSERT_TRUE(s.Action(L"S.o.implicit")->Execute(L"", 0));
    EXPECT_TRUE(object->IsBlocking(2));
}

TEST(ScriptEngine, MotionOperationsPlaceTheirObject)
{
    ScriptScene s(Object("o", 100, 100, R"(<Actions>
        <glide><Operations><MoveObjectByTrajectory t="path"/></Operations></glide>
        <cut><Operations><MoveObjectByTrajectory t="path" Time="100"/></Operations></cut>
        <hold><Operations><MoveObjectByTrajectory t="path" Time="400"/></Operations></hold>
        <jump><Operations><MoveObjectToPosition x="7" y="9" Time="30"/></Operations></jump>
        <fit><Operations><AdjustSceneSize r="100,50,683,400"/></Operations></fit>
        <off><Operations><AdjustSceneSize r="1000,0,683,400"/></Operations></off>
        <flat><Operations><AdjustSceneSize r="10,10,0,0"/></Operations></flat></Actions>)"),
                  R"(<Trajectories><path><TrajectoryPoints><p Time="0" X="0"/><p Time="200" X="200"/></TrajectoryPoints></path></Trajectories>)");
    CObjectState *state = s.scene->FindObject(L"o")->GetCurrentState();
    const auto x = [&] { return state->GetTransform().x; };
    // ASSERT_TRUE leaves only this lambda when it fails, which is why the lambda returns nothing.
    // The test itself goes on.
    const auto run = [&](const wchar_t *action, int ticks) {
        ASSERT_TRUE(s.Action(std::wstring(L"S.o.") + action)->Execute(L"", 0));
        s.Tick(ticks);
    };
    // Ten ticks are 100 ms, half of the path from 0 to 200, so x is 100.
    run(L"glide", 10);
    EXPECT_FLOAT_EQ(x(), 100);
    s.Tick(10);
    EXPECT_FLOAT_EQ(x(), 200); // ends exactly on the last key after its 200 ms
    // A Time shorter than the path does not speed it up: the object follows the same keys and
    // stops where the path stands after 100 ms.
    run(L"cut", 10);
    EXPECT_FLOAT_EQ(x(), 100); // cut off at 100 ms
    // With a Time of 400 the path is over after 200 ms, and the object stays on the last key for
    // the rest.
    run(L"hold", 40);
    EXPECT_FLOAT_EQ(x(), 200); // holds the last key
    // Two ticks are 20 of the 30 ms, and x still has the value left by "hold". There is no gliding
    // in between: the third tick puts it at 7.
    run(L"jump", 2);
    EXPECT_FLOAT_EQ(x(), 200); // placed only when its time is over
    s.Tick();
    EXPECT_FLOAT_EQ(x(), 7);
    // A rectangle smaller than the view (the whole screen here) is not
    // scaled; the view is shifted, kept inside the scene.
    state->SetScale(0.5f, 0.5f);
    run(L"fit", 1);
    // The scale was set to 0.5 just before, so a 1 here was written by the operation.
    EXPECT_FLOAT_EQ(state->GetTransform().scaleX, 1);
    EXPECT_FLOAT_EQ(x(), 0);
    // One reaching past the right edge of the scene changes nothing.
    state->SetPosition(100, 100);
    run(L"off", 1);
    // A view shift would have changed x, as "fit" did. The 100 set just before shows that the
    // object was left alone: the rectangle starts at 1000 and would end at 1683.
    EXPECT_FLOAT_EQ(x(), 100);
    // Nor does one without area (it would scale by an infinite factor).
    run(L"flat", 1);
    // Position and scale are both checked, since a division by the zero width or height would
    // spoil either.
    EXPECT_FLOAT_EQ(x(), 100);
    EXPECT_FLOAT_EQ(state->GetTransform().scaleX, 1);
}
