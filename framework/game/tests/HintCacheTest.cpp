// The hint cache: each target's states under the game's notices, the choice
// of a scene's best target, pruning, and saving in order.
#include "SceneWorld.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/play/hints/CHintCache.h"

#include <gtest/gtest.h>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

using Target = CCachedHintTarget;

// The fixture gives every test its own world and an empty cache, so targets left in one test
// cannot change the choice made in another.
class HintCacheTest : public ::testing::Test {
protected:
    // An enabled target without conditions: active on the next refresh.
    Target *Add(int kind, const std::wstring &path, const std::wstring &argument = L"", int hintValue = -9999,
                const std::wstring &scene = L"S_1")
    {
        auto target = std::make_unique<Target>(world.container.get(), scene, path, true, hintValue, kind, argument);
        // The plain pointer is taken before the move, since target is null afterwards. From then
        // on the cache owns the object, and the pointer dangles as soon as Prune or RefreshAll
        // drops the target.
        Target *raw = target.get();
        cache.AddTarget(std::move(target));
        return raw;
    }

    // The world must stay declared above the cache: members are built in this order, and the
    // cache's initializer asks the world for its container.
    SceneWorld world;
    CHintCache cache{world.container.get()};
};

TEST_F(HintCacheTest, BestTargetGoesByKindThenByOrderAndLooksUnderMasks)
{
    Add(kHintRunHo, L"S_1.chest", L"ho_chest");
    Add(kHintUseFromPanel, L"S_1.door", L"");
    Add(kHintUseFromPanel, L"S_1.lock", L"");
    Add(kHintTakeToPanel, L"S_2.key", L"S_2.key", -9999, L"S_2");
    // The chest joined first and still loses, so kind outranks order. The door and the lock share
    // a kind, and there the one added earlier wins.
    EXPECT_EQ(cache.GetBestTarget(L"S_1").name, L"S_1.door");
    EXPECT_EQ(cache.GetBestTarget(L"S_2").name, L"S_2.key");
    // A scene without targets gives back an empty target, which callers have to check with IsEmpty
    // before using its name.
    EXPECT_TRUE(cache.GetBestTarget(L"S_3").IsEmpty());

    // A close-up's targets hang under one mask of its parent scene; asked
    // for the close-up, the search finds them there.
    std::vector<std::unique_ptr<Target>> inner;
    inner.push_back(std::make_unique<Target>(world.container.get(), L"S_1_ZOOM", L"S_1_ZOOM.coin", true, -9999,
                                             kHintTakeToPanel, L"S_1_ZOOM.coin"));
    CScene *scene = world.TopScene(L"S_1");
    cache.AddZoomTarget(inner, world.SubScene(scene, L"S_1_ZOOM"));
    EXPECT_EQ(cache.GetBestTarget(L"S_1_ZOOM").name, L"S_1_ZOOM.coin");
    // The new mask belongs to S_1 as well, but its kind ranks behind the door's, so the scene's
    // best target does not change.
    EXPECT_EQ(cache.GetBestTarget(L"S_1").name, L"S_1.door");

    // Here the first target in stored order stands for its scene, whatever its kind: S_1 gives the
    // chest, although GetBestTarget gives the door. The close-up gets no entry of its own, because
    // its mask counts under S_1; hence two scenes and not three.
    const auto byScene = cache.GetTargetsByScene();
    ASSERT_EQ(byScene.size(), 2u);
    EXPECT_EQ(byScene.begin()->first, L"S_1");
    EXPECT_EQ(byScene.at(L"S_1").name, L"S_1.chest");
    EXPECT_EQ(cache.GetHintScenes(), (std::set<std::wstring>{L"S_1", L"S_2"}));
}

TEST_F(HintCacheTest, MaskWhoseCloseUpTargetsAreAllDoneIsDroppedWithThem)
{
    std::vector<std::unique_ptr<Target>> inner;
    inner.push_back(std::make_unique<Target>(world.container.get(), L"S_1_ZOOM", L"S_1_ZOOM.coin", true, -9999,
                                             kHintTakeToPanel, L"S_1_ZOOM.coin"));
    CScene *scene = world.TopScene(L"S_1");
    cache.AddZoomTarget(inner, world.SubScene(scene, L"S_1_ZOOM"));
    // The list holds the mask and not the coin. The mask carries the parent's name as its scene,
    // while HasScene also looks at the children and so finds the close-up.
    ASSERT_EQ(cache.GetTargets().size(), 1u);
    EXPECT_EQ(cache.GetTargets()[0]->scene, L"S_1");
    EXPECT_TRUE(cache.HasScene(L"S_1_ZOOM"));

    // An item notice with value 1 says that the coin is now in the panel, which retires its take.
    // The refresh then drops the coin, and with it the mask that has no children left.
    cache.OnGameEvent(nullptr, Target::kNoticeItem, L"S_1_ZOOM.coin", 1);
    cache.RefreshAll(nullptr);
    EXPECT_TRUE(cache.GetTargets().empty());
}

TEST_F(HintCacheTest, AMissingItemSuspendsItsUseTargetForThirtySecondsThenDropsIt)
{
    Target *use = Add(kHintUseFromPanel, L"S_1.door", L"key", 1);
    use->enabled = false; // an enabled object with hint value 1 cannot be suspended
    // This one differs from the first by staying enabled with hint value 1, and the next one by
    // its hint value of 0. Both read the same item, so a single notice tests the three cases
    // together.
    Target *kept = Add(kHintUseFromPanel, L"S_1.lock", L"key", 1);
    Target *free = Add(kHintUseFromPanel, L"S_1.gate", L"key", 0);
    // Activated by hand so that the suspension has a state other than inactive to remember; the
    // return of the key must bring exactly this one back.
    use->Activate();

    // Value 0 means the key has left the panel. The suspended target gets 30000 ms to wait for it,
    // while the other two just end up inactive, with no countdown.
    cache.OnGameEvent(nullptr, Target::kNoticeItem, L"key", 0);
    EXPECT_EQ(use->state, Target::kSuspended);
    EXPECT_EQ(use->stateFullTime, 30000);
    EXPECT_EQ(kept->state, Target::kInactive);
    EXPECT_EQ(free->state, Target::kInactive);

    // Back in time: the state before the suspension returns.
    for (int i = 0; i < 10; ++i)
        cache.Update(1000);
    // The ten updates of 1000 ms make one tick of 10000, well short of 30000, so the target is
    // still suspended when the key returns. Its return also sets the waiting time back to 0.
    cache.OnGameEvent(nullptr, Target::kNoticeItem, L"key", 1);
    EXPECT_EQ(use->state, Target::kActive);
    EXPECT_EQ(use->stateTime, 0);

    // The second suspension starts a full countdown again. If the earlier 10 s still counted, the
    // target would be done long before the check below.
    cache.OnGameEvent(nullptr, Target::kNoticeItem, L"key", 0);
    // Ticks run on every tenth update, ten steps at once.
    for (int i = 0; i < 2999; ++i)
        cache.Update(10);
    // 2999 updates of 10 ms have run, but the last full tick came with update 2990, so 29900 ms
    // are counted. Update 3000 completes the next tick, reaches 30000 and ends the wait.
    EXPECT_EQ(use->state, Target::kSuspended);
    cache.Update(10);
    EXPECT_EQ(use->state, Target::kDone);
    // A done target stays in the list until it is pruned, so its state could still be read above.
    // After this call the pointer to it must not be used; the lock and the gate remain.
    cache.Prune();
    EXPECT_EQ(cache.GetTargets().size(), 2u);
}

TEST_F(HintCacheTest, NoticesRetireOrWakeTheTargetsTheyName)
{
    struct Row {
        int kind;
        std::wstring argument;
        int hintValue;
        int notice;
        std::wstring name;
        int value;
        int state; // after the notice and a refresh
    };
    // A hint variable set to -1 retires the take of its own object and leaves other objects'
    // targets alone. Disabling the object retires the take with hint value 1, but the same take
    // with -9999, or an unvisited scene with value 1, merely turns inactive. For tasks and
    // minigames value 0 means finished; for a scene, value 1 means visited.
    const Row rows[] = {
        {kHintVariable, L"S_1.box.hint", 0, Target::kNoticeVariable, L"S_1.box.hint", 1, Target::kActive},
        {kHintTakeToPanel, L"S_1.box", -9999, Target::kNoticeVariable, L"S_1.box.hint", -1, Target::kDone},
        {kHintTakeToPanel, L"S_1.box", -9999, Target::kNoticeVariable, L"S_1.other.hint", -1, Target::kActive},
        {kHintTakeToPanel, L"S_1.box", -9999, Target::kNoticeItem, L"S_1.box", 1, Target::kDone},
        {kHintTakeToPanel, L"S_1.box", 1, Target::kNoticeEnabled, L"S_1.box", 0, Target::kDone},
        {kHintUnvisitedScene, L"S_4", 1, Target::kNoticeEnabled, L"S_1.box", 0, Target::kInactive},
        {kHintTakeToPanel, L"S_1.box", -9999, Target::kNoticeEnabled, L"S_1.box", 0, Target::kInactive},
        {kHintRunHo, L"ho_box", -9999, Target::kNoticeTask, L"ho_box", 0, Target::kDone},
        {kHintRunMinigame, L"MG_BOX", -9999, Target::kNoticeMinigame, L"MG_BOX", 1, Target::kActive},
        {kHintRunMinigame, L"MG_BOX", -9999, Target::kNoticeMinigame, L"MG_BOX", 0, Target::kDone},
        {kHintUnvisitedScene, L"S_4", -9999, Target::kNoticeScene, L"S_4", 1, Target::kDone},
    };
    for (const Row &row : rows) {
        // The pointer difference is the row's index, so a failure names the row that broke.
        SCOPED_TRACE(std::to_string(&row - rows));
        // The target is built outside the cache, so the notice reaches it directly and the row
        // tests the target's own answer, not the cache's choice of whom to tell.
        Target target(world.container.get(), L"S_1", L"S_1.box", true, row.hintValue, row.kind, row.argument);
        target.OnGameEvent(nullptr, row.notice, row.name, row.value);
        // The refresh turns a target that is still eligible active, as in the row whose notice
        // names another object's variable.
        target.Refresh(nullptr);
        EXPECT_EQ(target.state, row.state);
    }
    // A hidden-object task starts as inactive and wakes with its task.
    Target active(world.container.get(), L"S_1", L"S_1.door", true, -9999, kHintActiveHo, L"ho_hay");
    // Refreshed once before its notice: although it is enabled and has no conditions, this kind
    // must not wake until its task is reported as running.
    active.Refresh(nullptr);
    EXPECT_EQ(active.state, Target::kInactive);
    active.OnGameEvent(nullptr, Target::kNoticeTask, L"ho_hay", 1);
    active.Refresh(nullptr);
    EXPECT_EQ(active.state, Target::kActive);
}

// Variable notices reach only the targets that read the variable; the cache
// must keep knowing which, whatever joins or leaves it.
TEST_F(HintCacheTest, VariableNoticesReachLaterTargetsMaskedChildrenAndNestedConditions)
{
    // The comparison sits one level down, inside an And, so the cache has to walk nested
    // conditions to learn which variables a target reads.
    const auto needs = [](const std::wstring &path) {
        auto all = std::make_unique<CCachedCondition>(kOpAnd, kScopeLogical);
        all->AddChild(std::make_unique<CCachedCondition>(path, L"S_1.$int_1", kOpEq, kScopeEntries, 0, 1, false, true));
        return all;
    };
    Target *door = Add(kHintTakeToPanel, L"S_1.door", L"S_1.door");
    // The condition is attached after the target has joined the cache, so variables gathered in
    // AddTarget alone would miss it.
    door->AddCondition(needs(L"S_1.door.open"));
    Target *gone = Add(kHintTakeToPanel, L"S_1.gone", L"S_1.gone");
    gone->AddCondition(needs(L"S_1.door.open"));
    cache.OnGameEvent(nullptr, Target::kNoticeVariable, L"S_1.gone.hint", -1); // retires it
    cache.RefreshAll(nullptr);
    ASSERT_EQ(cache.GetTargets().size(), 1u);
    // The removed target read this same variable. Whatever the cache remembers about readers must
    // have forgotten it by now, or this notice would reach a deleted object.
    cache.OnGameEvent(nullptr, Target::kNoticeVariable, L"S_1.door.open", 0); // the door stays inactive

    std::vector<std::unique_ptr<Target>> inner;
    inner.push_back(std::make_unique<Target>(world.container.get(), L"S_1_ZOOM", L"S_1_ZOOM.coin", true, -9999,
                                             kHintTakeToPanel, L"S_1_ZOOM.coin"));
    Target *coin = inner.back().get();
    coin->AddCondition(needs(L"S_1_ZOOM.coin.loose"));
    cache.AddZoomTarget(inner, world.SubScene(world.TopScene(L"S_1"), L"S_1_ZOOM"));
    // This notice comes between two additions on purpose: the lamp and the flag join after the
    // cache has already answered a variable notice, so what it knew then must be renewed.
    cache.OnGameEvent(nullptr, Target::kNoticeVariable, L"S_1.door.open", 0);
    Target *lamp = Add(kHintTakeToPanel, L"S_1.lamp", L"S_1.lamp");
    lamp->AddCondition(needs(L"S_1.lamp.lit"));
    // The argument is empty, yet the flag wakes below on S_1.flag.hint, so a variable target also
    // listens to the hint variable of its own entry path.
    Target *flag = Add(kHintVariable, L"S_1.flag", L"", 0);
    cache.RefreshAll(nullptr);
    for (const Target *target : {door, lamp, coin, flag})
        EXPECT_EQ(target->state, Target::kInactive) << target->entryPath;

    for (const wchar_t *path : {L"S_1.door.open", L"S_1.lamp.lit", L"S_1_ZOOM.coin.loose", L"S_1.flag.hint"})
        cache.OnGameEvent(nullptr, Target::kNoticeVariable, path, 1);
    cache.RefreshAll(nullptr);
    for (const Target *target : {door, lamp, coin, flag})
        EXPECT_EQ(target->state, Target::kActive) << target->entryPath;

    // Loaded targets hear notices too.
    CDataContainer tree(L"Root");
    cache.Save(&tree);
    CHintCache reloaded{world.container.get()};
    reloaded.Load(&tree);
    // The door was saved while active. Finding it inactive after a 0 shows both that its nested
    // condition was saved and that the loaded cache knows who reads the variable.
    reloaded.OnGameEvent(nullptr, Target::kNoticeVariable, L"S_1.door.open", 0);
    reloaded.RefreshAll(nullptr);
    ASSERT_FALSE(reloaded.GetTargets().empty());
    EXPECT_EQ(reloaded.GetTargets()[0]->entryPath, L"S_1.door");
    EXPECT_EQ(reloaded.GetTargets()[0]->state, Target::kInactive);
}

TEST_F(HintCacheTest, SavedTargetsComeBackInTheirOrderPastAThousand)
{
    // Node names begin with the position, so more than a thousand targets mix three and four
    // digits. Sorted as text, 1000 would come before 101; loading has to compare numbers.
    constexpr int kCount = 1005;
    // The item numbers fall while the positions rise, so an order taken from the paths would show.
    // Position 1000 holds item 1005 - 1000 = 5, the node looked up after saving.
    for (int i = 0; i < kCount; ++i)
        Add(kHintTakeToPanel, L"S_1.item" + std::to_wstring(kCount - i), L"S_1.x");
    Target *suspended = cache.GetTargets()[3].get();
    // Activation has to precede Retire, which remembers the current state as the one to return to
    // and takes 5000 ms as the waiting time.
    suspended->Activate();
    suspended->enabled = false;
    suspended->Retire(5000);
    suspended->AddCondition(std::make_unique<CCachedCondition>());
    std::vector<std::unique_ptr<Target>> inner;
    inner.push_back(std::make_unique<Target>(world.container.get(), L"S_1_ZOOM", L"S_1_ZOOM.coin", true, 2,
                                             kHintTakeToPanel, L"S_1_ZOOM.coin"));
    cache.AddZoomTarget(inner, world.SubScene(world.TopScene(L"S_1"), L"S_1_ZOOM"));

    CDataContainer root(L"root");
    cache.Save(&root);
    ASSERT_NE(root.GetContainer(L"Cache"), nullptr);
    EXPECT_NE(root.GetContainer(L"Cache")->GetContainer(L"1000_S_1.item5"), nullptr);

    CHintCache loaded(world.container.get());
    loaded.Load(&root);
    ASSERT_EQ(loaded.GetTargets().size(), cache.GetTargets().size());
    for (size_t i = 0; i < cache.GetTargets().size(); ++i)
        ASSERT_EQ(loaded.GetTargets()[i]->entryPath, cache.GetTargets()[i]->entryPath) << i;
    const Target &back = *loaded.GetTargets()[3];
    EXPECT_EQ(back.state, Target::kSuspended);
    EXPECT_EQ(back.prevState, Target::kActive);
    EXPECT_EQ(back.stateTime, 5000);
    EXPECT_EQ(back.conditions.size(), 1u);
    EXPECT_EQ(back.kindText, L"TAKE_TO_PANEL");
    // The mask was added last and must come back last, with its empty entry path intact and its
    // child's hint value of 2 instead of the default.
    const Target &mask = *loaded.GetTargets().back();
    EXPECT_EQ(mask.kind, kHintZoomMask);
    EXPECT_EQ(mask.entryPath, L"");
    ASSERT_EQ(mask.children.size(), 1u);
    EXPECT_EQ(mask.children[0]->entryPath, L"S_1_ZOOM.coin");
    EXPECT_EQ(mask.children[0]->hintValue, 2);
}

TEST_F(HintCacheTest, DamagedSavedTargetsLoadAsSafeValues)
{
    CDataContainer root(L"root");
    CHintCache empty(world.container.get());
    empty.Load(&root); // no "Cache": nothing changes
    EXPECT_TRUE(empty.GetTargets().empty());

    CDataContainer *list = root.AddContainer(L"Cache");
    // Without a leading number the whole node name becomes the entry path, and the target is
    // placed behind the numbered one although its node comes first.
    CDataContainer *odd = list->AddContainer(L"not_numbered");
    odd->SetInt(L"State", 42);
    odd->SetInt(L"StateTime", -5);
    CDataContainer *node = list->AddContainer(L"000_S_1.deep");
    // Forty levels of children under one target: loading must come to an end, and the chain still
    // counts as a single entry at the top.
    for (int depth = 0; depth < 40; ++depth)
        node = node->AddContainer(L"Children")->AddContainer(L"000_S_1.deep");
    empty.Load(&root);
    ASSERT_EQ(empty.GetTargets().size(), 2u);
    EXPECT_EQ(empty.GetTargets()[0]->entryPath, L"S_1.deep");
    const Target &kept = *empty.GetTargets()[1];
    EXPECT_EQ(kept.entryPath, L"not_numbered");
    // The node has no kind, so the target falls back to the variable kind. State 42 becomes
    // inactive and the negative time becomes 0.
    EXPECT_EQ(kept.kind, kHintVariable);
    EXPECT_EQ(kept.state, Target::kInactive);
    EXPECT_EQ(kept.stateTime, 0);
}

} // namespace
