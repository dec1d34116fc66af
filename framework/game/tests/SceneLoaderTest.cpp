// The scene loader: a scene file becomes scenes, objects, states, variables,
// actions with their Modal flag, operations with positional arguments,
// events, conditions, trajectories and tasks.
#include "framework/common/tests/DataFolder.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/play/tasks/CTaskItemClue.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// S_1_ZOOM has a parent in place of a file, so loading it has to go through s1.xml. S_BAD and
// S_NOROOT point to files that exist but yield no scene.
const char *kGameDesc = R"(<Game>
  <Scene Name="S_1" File="s1.xml"/>
  <Scene Name="S_1_ZOOM" Parent="S_1"/>
  <Scene Name="S_BAD" File="bad.xml"/>
  <Scene Name="S_NOROOT" File="noroot.xml"/>
</Game>)";

// The first Scenes element is a decoy nested in Other: a loader that took it would find WRONG and
// miss S_1. Among the real content are entries to be left out, by a name ending in _debug, by
// GameMode="Hard" or by a Chapter of ChapterCE or ChapterHE, while ChapterSE is kept. The door
// starts in its second state, so that a loader which just took the first would be noticed.
const char *kSceneFile = R"(<?xml version="1.0"?>
<Other><Scenes><WRONG/></Scenes></Other>
<Scenes>
  <S_1 Ambient="street" Border="button">
    <Properties Mood="calm"/>
    <Objects>
      <back>
        <States><normal Enabled="1" Layer="0"/></States>
      </back>
      <door State="open" DisplayName="STR_DOOR">
        <Variables count="007" label="3a" empty=""/>
        <States>
          <closed Enabled="1" Layer="2"/>
          <open Enabled="1" Layer="1"/>
        </States>
        <Actions>
          <timed><Operations><ChangeObjectState Time="500" a="open"/></Operations></timed>
          <instant><Operations><ChangeObjectState Time="0" a="open"/></Operations></instant>
          <paused><Operations><Pause Time="100"/></Operations></paused>
          <explicit Modal="0"><Operations><Pause Time="100"/></Operations></explicit>
          <elsewhere Chapter="ChapterCE" Modal="1"><Conditions><eq Arg1="count" Arg2="$int_7"/></Conditions>
            <Operations><Pause Time="100"/></Operations></elsewhere>
          <args>
            <Conditions><and><eq Arg1="count" Arg2="$int_7"/><not><eq Arg1="label" Arg2="$str_x"/></not></and></Conditions>
            <Operations>
              <ChangeVariableValue zz="count" Time="40" aa="5" mm="+"/>
              <Pause_debug Time="1000"/>
              <Dance/>
            </Operations>
            <Properties NoHint="1"/>
          </args>
        </Actions>
        <Events>
          <LeftMouse first="args" second="args" Chapter="ChapterSE"/>
          <MouseEnter x="S_1.other.go"/>
          <LeftMouse Chapter="ChapterCE" a="args"/>
          <Nonsense a="timed"/>
        </Events>
        <Objects>
          <knob><States><s Enabled="1"/></States></knob>
          <spare_debug/>
        </Objects>
      </door>
      <hidden_debug/>
      <hard GameMode="Hard"/>
      <other><Actions><go/></Actions></other>
    </Objects>
    <Trajectories>
      <path Relative="1"><TrajectoryPoints><p Time="0" X="0" CA="10"/><p Time="1500" X="300" ClipRect="1,2,-9999,4"/></TrajectoryPoints></path>
    </Trajectories>
    <Tasks>
      <list TaskType="clue"><TaskItems><key DisplayName="STR_KEY"><door a="knob"/></key></TaskItems></list>
      <quest TaskType="quest"><TaskItems><gem Usable="0" Countable="1"><door/></gem></TaskItems></quest>
      <later Chapter="ChapterHE"/>
    </Tasks>
    <Scenes>
      <S_1_ZOOM Border="none"><Objects><lid><States><s/></States></lid></Objects></S_1_ZOOM>
    </Scenes>
  </S_1>
  <S_1B/>
</Scenes>)";

// Gives each test its own data folder and a world whose database reads scenes through the
// description written there.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : world(Description(folder)) {}

    // Static because it runs while world is still being constructed; it uses nothing but the
    // folder passed in. The files are written before the description that refers to them is made.
    static std::unique_ptr<CGameDescription> Description(const DataFolder &folder)
    {
        folder.writeText("game_desc.xml", kGameDesc);
        folder.writeText("s1.xml", kSceneFile);
        // Objects is never closed, which makes this file malformed; the next one is well-formed
        // but has no Scenes element at the top.
        folder.writeText("bad.xml", "<Scenes><S_BAD><Objects></S_BAD>");
        folder.writeText("noroot.xml", "<Other><S_NOROOT/></Other>");
        return std::make_unique<CGameDescription>(L"game_desc.xml", L"");
    }

    CAction *Action(const std::wstring &path)
    {
        // The lookup is limited to actions, and the cast gives null if nothing of that type is
        // found, so callers check the result before using it.
        return dynamic_cast<CAction *>(world.db()->FindEntryByPath(path, kLookupAction));
    }

    // Must stay declared before world: members are constructed in declaration order, and the
    // initializer of world writes files into this folder.
    DataFolder folder;
    SceneWorld world;
};

} // namespace

TEST_F(SceneLoaderTest, BuildsTheEntriesOfTheFile)
{
    // A sub-scene reads its parent's file; the database answers with the sub-scene.
    CScene *zoom = world.db()->GetScene(L"S_1_ZOOM");
    // Asked for before S_1 on purpose, so that the request for the sub-scene is what makes the
    // file load.
    ASSERT_NE(zoom, nullptr);
    CScene *scene = world.db()->GetScene(L"S_1");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(zoom->GetParent(), scene);
    // Border is stored as a number: "none" becomes 2 and "button" becomes 1.
    EXPECT_EQ(zoom->borderStyle, 2);
    EXPECT_EQ(scene->ambient, L"street");
    EXPECT_EQ(scene->borderStyle, 1);
    EXPECT_EQ(scene->GetProperty(L"Mood"), L"calm");
    // Two top scenes: both made, only the first registered.
    EXPECT_EQ(world.db()->GetTopScenes().size(), 1u);

    // Debug-named and excluded objects are not made; a child object's path is scene.child.
    std::vector<std::wstring> names;
    for (const CObject *object : scene->GetObjects())
        names.push_back(object->GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"back", L"door", L"other"}));
    CObject *door = scene->FindObject(L"door");
    // The door lists knob and spare_debug, and the debug name is dropped at this depth too.
    ASSERT_EQ(door->GetChildren().size(), 1u);
    EXPECT_EQ(door->GetChildren()[0]->GetPathText(), L"S_1.knob");
    EXPECT_EQ(door->GetCurrentStateName(), L"open");
    EXPECT_EQ(door->GetDisplayName(), L"STR_DOOR");
    ASSERT_EQ(door->GetStates().size(), 2u);
    // A state's path includes its object, S_1.door.open, unlike the path of a child object, which
    // leaves the enclosing object out.
    EXPECT_EQ(door->GetStates()[1]->GetPathText(), L"S_1.door.open");

    // Variables: integers when the whole text is one, texts otherwise.
    ASSERT_EQ(door->GetVariables().size(), 3u);
    EXPECT_EQ(door->GetVariables()[0]->type, CVariable::kTypeInt);
    // Leading zeros do not make a text: "007" is read as 7. "3a" has a digit first but stays a
    // text, and so does the empty value.
    EXPECT_EQ(door->GetVariables()[0]->intValue, 7);
    EXPECT_EQ(door->GetVariables()[1]->textValue, L"3a");
    EXPECT_EQ(door->GetVariables()[2]->type, CVariable::kTypeText);

    // Operations: positional arguments in attribute order without Time; debug
    // operations skipped; unknown names run as kind 0.
    CAction *args = Action(L"S_1.door.args");
    ASSERT_NE(args, nullptr);
    // Three operations are written in the file; Pause_debug is dropped, so Dance moves up to index
    // 1.
    ASSERT_EQ(args->GetOperations().size(), 2u);
    const COperation *change = args->GetOperations()[0];
    EXPECT_EQ(change->kind, kOperationChangeVariableValue);
    // The Time attribute sets both time and duration and does not count as an argument.
    EXPECT_EQ(change->time, 40);
    EXPECT_EQ(change->duration, 40);
    ASSERT_EQ(change->GetArguments().size(), 3u);
    // The attributes are named zz, aa and mm so that sorting them by name would put 5 first. In
    // file order count is argument 0, 5 is argument 1 and + is argument 2.
    EXPECT_EQ(change->GetStringArg(0), L"count");
    EXPECT_EQ(change->GetIntArg(1), 5);
    EXPECT_EQ(change->GetStringArg(2), L"+");
    EXPECT_NE(change->handler, nullptr);
    EXPECT_EQ(args->GetOperations()[1]->kind, kOperationUnknown);
    EXPECT_EQ(args->GetProperty(L"NoHint"), L"1");
    // The and/not tree holds with count 7 and label "3a".
    ASSERT_EQ(args->GetConditions().size(), 1u);
    // Traced through: count is 7 and equals $int_7, so the first part holds. The label 3a differs
    // from $str_x, so that eq fails and the not around it holds, which makes the and true.
    EXPECT_TRUE(args->CheckConditions(L""));

    // Events: every attribute but Chapter names an action; excluded events are
    // not made; unknown kinds are LeftMouse.
    ASSERT_EQ(door->GetEvents().size(), 3u);
    EXPECT_EQ(door->GetEvents()[0]->kind, kEventLeftMouse);
    // Both attributes name the action args, and both count: a repeated action is not merged into
    // one.
    EXPECT_EQ(door->GetEvents()[0]->GetActions().size(), 2u);
    EXPECT_EQ(door->GetEvents()[1]->kind, kEventMouseEnter);
    // An event can name an action of another object by its full path.
    EXPECT_EQ(door->GetEvents()[1]->GetActions()[0]->GetPath().text, L"S_1.other.go");
    EXPECT_EQ(door->GetEvents()[2]->kind, kEventLeftMouse);

    // Trajectory keys per channel; the clip rectangle's -9999 adds no key.
    CTrajectory *path = scene->FindTrajectory(L"path");
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsRelative());
    // The duration is the time of the last point.
    EXPECT_EQ(path->GetDuration(), 1500);
    EXPECT_TRUE(path->HasChannel(kChannelAlpha));
    EXPECT_TRUE(path->HasChannel(kChannelClipX));
    EXPECT_FALSE(path->HasChannel(kChannelClipWidth));

    // Tasks of both kinds with their items; the excluded one is not made.
    ASSERT_EQ(scene->GetTasks().size(), 2u);
    const CTaskBase *list = scene->FindTask(L"list");
    ASSERT_EQ(list->GetItems().size(), 1u);
    // TaskType decides the class of the items, clue giving CTaskItemClue and quest CTaskItemQuest;
    // the cast gives null for the wrong one.
    auto *key = dynamic_cast<const CTaskItemClue *>(list->GetItems()[0]);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->objects.size(), 1u);
    EXPECT_EQ(key->objects[0]->GetPathText(), L"S_1.door");
    ASSERT_EQ(key->objects[0]->linkedObjects.size(), 1u);
    // The bare name knob is completed with the scene, not with the door, which matches the path of
    // a child object checked above.
    EXPECT_EQ(key->objects[0]->linkedObjects[0]->GetPath().text, L"S_1.knob");
    auto *gem = dynamic_cast<const CTaskItemQuest *>(scene->FindTask(L"quest")->GetItems()[0]);
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->usable);
    EXPECT_TRUE(gem->countable);
}

TEST_F(SceneLoaderTest, SettlesModalFromTheAttributeOrTheOperations)
{
    // Asks for the scene first, so that its actions exist before they are looked up by path.
    ASSERT_NE(world.db()->GetScene(L"S_1"), nullptr);
    // The given column expects modalGiven, which tells a value written in the file from one worked
    // out from the operations. An action can thus be non-modal in two ways: explicit was told so,
    // while instant has nothing that takes time.
    const struct {
        const wchar_t *action;
        bool modal;
        bool given;
    } cases[] = {
        {L"S_1.door.timed", true, false},    // ChangeObjectState with Time 500
        {L"S_1.door.instant", false, false}, // the same with Time 0
        {L"S_1.door.paused", true, false},   // a Pause
        {L"S_1.door.explicit", false, true}, // Modal="0" wins over the Pause
        {L"S_1.door.elsewhere", false, false}, // excluded: made, without its content
    };
    for (const auto &c : cases) {
        // Copies the wide characters one by one into a narrow string, which suffices because these
        // paths are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.action, c.action + wcslen(c.action)));
        CAction *action = Action(c.action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->modal, c.modal);
        EXPECT_EQ(action->modalGiven, c.given);
    }
    // The file gives this action Modal="1", a condition and a Pause, yet none of them is taken
    // over because of its Chapter. The action itself still exists, so references to its path find
    // an entry.
    EXPECT_TRUE(Action(L"S_1.door.elsewhere")->GetOperations().empty());
    EXPECT_TRUE(Action(L"S_1.door.elsewhere")->GetConditions().empty());
}

TEST_F(SceneLoaderTest, DamagedOrRootlessFilesGiveNoScene)
{
    // Three causes lead to the same null answer: malformed XML, a file without a top-level Scenes
    // element, and a name that the description does not list.
    EXPECT_EQ(world.db()->GetScene(L"S_BAD"), nullptr);
    EXPECT_EQ(world.db()->GetScene(L"S_NOROOT"), nullptr);
    EXPECT_EQ(world.db()->GetScene(L"S_UNKNOWN"), nullptr);
}
