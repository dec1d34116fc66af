// The task base: its three states and the notices they send up the entry
// tree, completion on the update after the last item, the sounds a task
// element may replace, and the save node of a task.
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/CTaskItemBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// The scene a task hangs under: it keeps the notice kinds it receives.
class RecordingParent : public CEntryBase {
public:
    RecordingParent() : CEntryBase(nullptr, nullptr) {}
    int Notify(CEntryBase *, int kind) override
    {
        notices.push_back(kind);
        return 0;
    }
    std::vector<int> notices;
};

// An item that is done when told so and saves one key under its name.
class FlagItem : public CTaskItemBase {
public:
    FlagItem(const std::wstring &name, CEntryBase *task) : CTaskItemBase(name, task, nullptr) {}
    bool IsCompleted() override { return done; }
    void Complete() override { done = true; }
    void Update(int ms) override { updated += ms; }
    void Save(CDataContainer *node) override { node->AddContainer(GetName())->SetInt(L"Done", done ? 1 : 0); }
    void Load(CDataContainer *node) override
    {
        if (const CDataContainer *own = node->GetContainer(GetName()))
            done = own->GetInt(L"Done") == 1;
    }
    bool done = false;
    int updated = 0;
};

class TaskBaseTest : public ::testing::Test {
protected:
    FlagItem *Add(const std::wstring &name)
    {
        owned.push_back(std::make_unique<FlagItem>(name, &task));
        task.AddItem(owned.back().get());
        return owned.back().get();
    }

    RecordingParent scene;
    CTaskBase task{L"S_1.list", &scene, nullptr};
    std::vector<std::unique_ptr<FlagItem>> owned;
};

TEST_F(TaskBaseTest, OnlyStartAndCompletionChangeTheStateEachWithOneNotice)
{
    const struct {
        int from;
        int request;
        int to;
        std::vector<int> notices;
    } cases[] = {
        {0, 1, 1, {kNoticeTaskActivated}},
        {1, 2, 2, {kNoticeTaskCompleted}},
        {0, 2, 0, {}}, // an inactive task cannot complete
        {1, 1, 1, {}}, // activating again sends no second start
        {2, 1, 2, {}}, // a completed task stays completed
        {2, 0, 2, {}},
        {1, 0, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.request);
        scene.notices.clear();
        task.state = c.from;
        task.stateTime = 70;
        task.SetState(c.request);
        EXPECT_EQ(task.state, c.to);
        EXPECT_EQ(scene.notices, c.notices);
        EXPECT_EQ(task.stateTime, c.notices.empty() ? 70 : 0);
    }
}

TEST_F(TaskBaseTest, CompletesOnTheFirstUpdateAfterItsLastItemAndOnlyWhileActive)
{
    FlagItem *a = Add(L"a");
    FlagItem *b = Add(L"b");
    a->done = b->done = true;
    task.Update(20);
    EXPECT_EQ(task.state, CTaskBase::kInactive);
    task.Activate();
    b->done = false;
    task.Update(20);
    EXPECT_TRUE(task.IsActive());
    EXPECT_EQ(a->updated, 40);
    b->done = true;
    task.Update(20);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(scene.notices, (std::vector<int>{kNoticeTaskActivated, kNoticeTaskCompleted}));
}

TEST_F(TaskBaseTest, ATaskWithoutItemsCompletesOnItsFirstUpdate)
{
    EXPECT_TRUE(task.AreAllItemsCompleted());
    task.Activate();
    task.Update(20);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskBaseTest, CompleteAllCompletesTheItemsButOnlyAnActiveTask)
{
    FlagItem *a = Add(L"a");
    task.CompleteAll();
    EXPECT_TRUE(a->done);
    EXPECT_EQ(task.state, CTaskBase::kInactive);
    task.Activate();
    task.CompleteAll();
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskBaseTest, FindsItemsByTheirExactOwnName)
{
    FlagItem *key = Add(L"key");
    EXPECT_EQ(task.FindItem(L"key"), key);
    EXPECT_EQ(task.FindItem(L"Key"), nullptr);
    EXPECT_EQ(task.FindItem(L"S_1.list.key"), nullptr);
    EXPECT_EQ(task.GetHudMode(), 3);
    task.itemKind = CTaskBase::kClueItems;
    EXPECT_EQ(task.GetHudMode(), 2);
}

TEST_F(TaskBaseTest, TheElementMayReplaceEitherSound)
{
    QVCommon::XMLDocument document;
    QVCommon::XmlDocumentTree *tree = document.LoadText(L"<list SndFound=\"ding\"/>", "task");
    ASSERT_NE(tree, nullptr);
    task.LoadFromXml(tree->first_node());
    EXPECT_EQ(task.sndFound, L"ding");
    EXPECT_EQ(task.sndDrop, L"global_hog_found");
}

TEST_F(TaskBaseTest, SavesOnceStartedAndACompletedTaskKeepsItsItemsAsLoadedFromTheScene)
{
    FlagItem *a = Add(L"a");
    CDataContainer untouched(L"Tasks");
    task.Save(&untouched);
    EXPECT_EQ(untouched.GetContainer(L"list"), nullptr);

    task.Activate();
    a->done = true;
    CDataContainer running(L"Tasks");
    task.Save(&running);
    ASSERT_NE(running.GetContainer(L"list"), nullptr);
    EXPECT_EQ(running.GetContainer(L"list")->GetInt(L"State"), 1);
    EXPECT_NE(running.GetContainer(L"list")->GetContainer(L"a"), nullptr);

    task.Update(20);
    CDataContainer done(L"Tasks");
    task.Save(&done);
    EXPECT_EQ(done.GetContainer(L"list")->GetInt(L"State"), 2);
    EXPECT_EQ(done.GetContainer(L"list")->GetContainer(L"a"), nullptr);

    // Loaded into a fresh scene: completed, no notice again, the item as the scene file had it.
    RecordingParent freshScene;
    CTaskBase fresh(L"S_1.list", &freshScene, nullptr);
    FlagItem item(L"a", &fresh);
    fresh.AddItem(&item);
    fresh.Load(&done);
    EXPECT_TRUE(fresh.IsCompleted());
    EXPECT_FALSE(item.done);
    EXPECT_TRUE(freshScene.notices.empty());
    fresh.Update(20);
    EXPECT_TRUE(freshScene.notices.empty());
    EXPECT_TRUE(fresh.IsChanged());
}

// A damaged "State" is read as the nearest state a task has, so that the
// task can still start or complete.
TEST_F(TaskBaseTest, ADamagedStateIsReadAsTheNearestOne)
{
    const std::pair<int, int> cases[] = {{-4, CTaskBase::kInactive}, {7, CTaskBase::kCompleted}, {1, CTaskBase::kActive}};
    for (const auto &[saved, read] : cases) {
        CDataContainer node(L"Tasks");
        node.AddContainer(L"list")->SetInt(L"State", saved);
        CTaskBase loaded(L"S_1.list", &scene, nullptr);
        loaded.Load(&node);
        EXPECT_EQ(loaded.state, read) << saved;
    }
}

TEST_F(TaskBaseTest, AMissingNodeLeavesTheTaskAsItWas)
{
    CDataContainer empty(L"Tasks");
    task.Load(&empty);
    task.Load(nullptr);
    EXPECT_EQ(task.state, CTaskBase::kInactive);
    EXPECT_FALSE(task.IsChanged());
}

} // namespace
