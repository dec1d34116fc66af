// The scripting rules of the sample's data check find what they are for: a
// small game that breaks each rule once gets a report naming the place.
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/tests/SampleGameFiles.h"
#include "framework/game/tests/SampleGameScriptRules.h"

#include <gtest/gtest.h>

using namespace samplegame;

namespace {

// Each object stands for one case, and the report and innocent strings in the test name it by
// path, so renaming one means editing those strings too. gate and ring keep the rules their
// neighbours break: ring is coin plus a "hint" variable, and gate starts its minigame with an
// item, its resume click waiting for the state that play left. The close-up S_T_C sits inside S_T,
// in the same file.
const char kBrokenScene[] = R"(<Scenes>
 <S_T>
  <Scenes>
   <S_T_C>
    <Objects>
     <back>
      <States><day Image="BIG" Enabled="1" HitTest="Rect"/></States>
      <Actions><slow><Operations><Pause Time="500"/></Operations></slow></Actions>
     </back>
    </Objects>
   </S_T_C>
  </Scenes>
  <Objects>
   <back>
    <States><day Image="BIG" HitTest="Rect"/></States>
    <Events><SceneEnter a="wake"/></Events>
    <Actions><wake><Operations><ExecuteAction a="S_T_C.back.slow"/></Operations></wake></Actions>
   </back>
   <lever>
    <States><idle/></States>
    <Events><LeftMouse a="pull"/></Events>
    <Actions><pull><Operations><ChangeObjectState s="idle"/></Operations></pull></Actions>
   </lever>
   <sign>
    <States><plain Enabled="1"/></States>
    <Events><LeftMouse a="read"/></Events>
    <Actions><read><Operations><ShowTextMessage text="STR_X"/></Operations></read></Actions>
   </sign>
   <deep>
    <States><plain Enabled="1"/></States>
    <Events><LeftMouse a="one"/></Events>
    <Actions>
     <one><Operations><ExecuteAction a="two"/></Operations></one>
     <two><Operations><ExecuteAction a="three"/></Operations></two>
     <three><Operations><ExecuteAction a="four"/></Operations></three>
     <four><Operations><AddInventoryItem item="deep"/></Operations></four>
    </Actions>
   </deep>
   <lock>
    <States><shut Enabled="1"/></States>
    <Events><LeftMouse a="open"/></Events>
    <Actions>
     <open>
      <Conditions><eq Arg1="$str_key" Arg2="$str_arg"/></Conditions>
      <Operations><RemoveInventoryItem item="key"/></Operations>
     </open>
    </Actions>
   </lock>
   <mg>
    <States><idle Enabled="1"/><done/></States>
    <Events><LeftMouse a="play"/></Events>
    <Actions>
     <play>
      <Conditions><eq Arg1="$str_key" Arg2="$str_arg"/></Conditions>
      <Operations><ChangeObjectState s="done"/><RunMinigame id="MG_2_HEX"/></Operations>
     </play>
    </Actions>
   </mg>
   <gate>
    <States><idle Enabled="1"/><active Enabled="1"/><done/></States>
    <Events><LeftMouse a="play" b="resume"/></Events>
    <Actions>
     <play>
      <Conditions><eq Arg1="$str_stone" Arg2="$str_arg"/></Conditions>
      <Operations><ChangeObjectState s="active"/><RunMinigame id="MG_14_X"/></Operations>
     </play>
     <resume>
      <Conditions>
       <eq Arg1="$str_empty" Arg2="$str_arg"/>
       <eq Arg1="#ObjectState:gate" Arg2="$str_active"/>
      </Conditions>
      <Operations><RunMinigame id="MG_14_X"/></Operations>
     </resume>
    </Actions>
   </gate>
   <altar>
    <States><active Enabled="1"/><done/></States>
    <Events><LeftMouse a="wake"/></Events>
    <Actions>
     <wake>
      <Conditions><eq Arg1="#ObjectState:altar" Arg2="$str_active"/></Conditions>
      <Operations><ChangeObjectState s="done"/><RunMinigame id="MG_26_SKULLS"/></Operations>
     </wake>
    </Actions>
   </altar>
   <door>
    <States><open Enabled="1"/></States>
    <Events><LeftMouse a="go"/></Events>
    <Actions><go><Operations><ChangeScene to="S_T_C"/></Operations></go></Actions>
   </door>
   <gift>
    <States><plain Enabled="1"/></States>
    <Events><LeftMouse a="give"/></Events>
    <Actions><give><Operations><AddInventoryItem item="gem" obj="gem"/></Operations></give></Actions>
   </gift>
   <gem><States><shown/></States></gem>
   <coin>
    <States><plain Enabled="1"/></States>
    <Events><LeftMouse a="found"/></Events>
    <Actions><found><Operations><CompleteTaskObject/></Operations></found></Actions>
   </coin>
   <ring>
    <Variables hint="1"/>
    <States><plain Enabled="1"/></States>
    <Events><LeftMouse a="found"/></Events>
    <Actions><found><Operations><CompleteTaskObject/></Operations></found></Actions>
   </ring>
  </Objects>
 </S_T>
</Scenes>)";

} // namespace

// Works in two passes over the same table of rules. The first looks for each expected text in the
// output of its own rule, the second makes sure that certain places turn up in no rule's output.
// Lines that neither pass mentions do not fail the test.
TEST(SampleGameScriptRules, EachRuleNamesWhereTheFixtureBreaksIt)
{
    DataFolder folder;
    // S_T_C has a Parent but no File, so its content has to come from its parent's file.
    folder.writeText("properties/invariant/game_desc.xml",
                     "<GameDescription><Scene Name=\"S_T\" File=\"scenes/t.xml\"/>"
                     "<Scene Name=\"S_T_C\" Parent=\"S_T\"/></GameDescription>");
    folder.writeText("scenes/t.xml", kBrokenScene);
    // The one way breaks the graph rule from both sides: it goes through sign, which only shows
    // text, while door, which does change to S_T_C, has no way at all.
    folder.writeText("graph.xml", "<Graph><Transition Src=\"S_T\" Dest=\"S_T_C\" Object=\"S_T.sign\"/></Graph>");
    const SampleGameFiles files;
    // Stops here if the fixture was not read as the top scene and its close-up; otherwise the
    // checks would fail later with reports that say nothing of the cause.
    ASSERT_EQ(files.Scenes().size(), 2u);
    // ScriptWorld keeps a reference to files, so files must outlive it. The hand-overs stay empty,
    // which leaves S_T_C.back.slow, run by the wake action of S_T.back, as the action started from
    // outside its scene.
    const ScriptWorld world{files, ReadSceneGraph(L"graph.xml"),
                            [](const std::wstring &image) {
                                // BIG is large enough to make S_T_C count as a full-screen
                                // close-up, the kind that needs mask_return; other ids get the {0,
                                // 0} of an unknown picture.
                                return image == L"BIG" ? std::pair<int, int>(1366, 800) : std::pair<int, int>(0, 0);
                            },
                            {}};
    ASSERT_EQ(world.graph.size(), 1u);

    // The rule text only labels failures. A report is the beginning or a part of a line, so
    // wording after it may change freely. For the reach row, count actions and operations along
    // deep: one, ExecuteAction, two, ExecuteAction, three, ExecuteAction, four makes seven, and
    // the AddInventoryItem that names the item is the eighth.
    const struct {
        const char *rule;
        ScriptRule check;
        std::vector<const char *> reports;
    } cases[] = {
        {"enabled", ReactingObjectsCanBeEnabled, {"S_T.back: a back is enabled", "S_T.lever: has events"}},
        // Three hops of ExecuteAction take the item past the search's depth;
        // a task's object found without a "hint" variable is not seen.
        {"reach", ProgressClicksLieWithinReach, {"S_T.lever.pull:", "S_T.deep.one:", "S_T.coin.found:"}},
        {"no hint", TextOnlyClicksAreNoHint, {"S_T.sign.read:"}},
        {"disabled", UsedTargetsEndDisabled, {"S_T.lock: stays enabled"}},
        {"no time", OutsideActionsTakeNoTime, {"S_T_C.back.slow: Pause takes time"}},
        {"way back", CloseUpsHaveAWayBack, {"S_T_C: a full-screen close-up has mask_return"}},
        {"graph", ExitsAreInFileAndGraph,
         {"S_T.sign: the graph's way to S_T_C", "S_T.door: the exit to S_T_C is not in the scene graph"}},
        // Waiting for a state is a way back only to a game an item started.
        {"starters", StartersFollowTheirMinigame,
         {"S_T.mg.play: MG_2_HEX starts without a condition",
          "S_T.altar.wake: MG_26_SKULLS is started by using an item"}},
        {"proxies", ItemProxiesAreHidden, {"S_T.gem: taken by S_T.gift.give but has no inventory picture",
                                           "S_T.gem: handed over by S_T.gift.give but not hidden"}},
    };
    for (const auto &c : cases) {
        // Starts empty for each rule, so a report produced by a different rule cannot satisfy this
        // row.
        std::string all;
        for (const std::wstring &problem : c.check(world))
            all += QVCommon::WStringToString(problem) + "\n";
        for (const char *report : c.reports) {
            EXPECT_NE(all.find(report), std::string::npos) << c.rule << ": no \"" << report << "\" in\n" << all;
        }
    }
    // What breaks no rule is not reported.
    std::string all;
    // Here the output of the listed rules is joined, since an innocent place must be missing from
    // all of them.
    for (const auto &c : cases)
        for (const std::wstring &problem : c.check(world))
            all += QVCommon::WStringToString(problem) + "\n";
    // The endings matter, because some of these objects are rightly reported for something else.
    // "S_T.gift.give" occurs inside the gem reports, so only the form with the colon, which begins
    // a report about the action itself, is ruled out. In the same way mg may be named for its
    // starter but not as staying enabled, and deep for its reach but not for its states.
    for (const char *innocent : {"S_T.gift.give:", "S_T.door.go:", "S_T.mg: stays", "S_T.deep: has", "S_T.ring.found:",
                                "S_T.gate.play:", "S_T.gate.resume:"}) {
        EXPECT_EQ(all.find(innocent), std::string::npos) << innocent;
    }
}
