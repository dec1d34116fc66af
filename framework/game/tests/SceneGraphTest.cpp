#include "SceneWorld.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/game/scene/CSceneGraph.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>

using namespace QVGame;

namespace {

// Scenes A, B and C built in code, and a graph read from a file.
class SceneGraphTest : public ::testing::Test {
protected:
    SceneGraphTest() : graph(*world.db()->GetSceneGraph())
    {
        for (const wchar_t *name : {L"A", L"B", L"C"})
            scenes.push_back(world.TopScene(name));
        for (const wchar_t *name : {L"o1", L"o2", L"oc", L"inner"})
            world.State(world.Object(scenes[0], name), L"on");
        world.State(world.Object(scenes[2], L"ob"), L"on");
    }

    void Read(const std::string &transitions)
    {
        platform::fs::dataPathResolver().addRoot(dir.str());
        testsupport::writeFile(dir / "scene_graph.xml", "<Graph>" + transitions + "</Graph>");
        graph.LoadFile((dir / "scene_graph.xml").wstring());
    }
    void Disable(const std::wstring &path) { world.container->FindObject(path)->GetCurrentState()->SetOwnEnabled(false); }
    std::pair<std::wstring, int> Ask(const std::wstring &from, const std::wstring &closeUp, const std::wstring &to)
    {
        int steps = -1;
        std::wstring object = graph.GetNextStep(from, closeUp, to, &steps);
        return {object, steps};
    }

    SceneWorld world;
    CSceneGraph &graph;
    std::vector<CScene *> scenes;
    testsupport::TempDir dir;
};

const std::string kDiamond = R"(<Transition Src="A" Dest="B" Object="A.o1" ObjectActual="A.inner"/>
<Transition Src="A" Dest="C" Object="A.oc"/>
<Transition Src="C" Dest="B" Object="C.ob"/>)";

using Step = std::pair<std::wstring, int>; // the object to use first and the step count

TEST_F(SceneGraphTest, ShortestUsableRouteFollowsTheObjectsEnabledStates)
{
    Read(kDiamond);
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"A.o1", 1));
    // o1 was resolved by that answer: once disabled the search goes round through C.
    Disable(L"A.o1");
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"A.oc", 2));
    std::vector<CSceneGraph::Transition *> path;
    graph.FindRoute(L"A", L"B", path);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1]->object->GetPath().text, L"C.ob");

    // ObjectActual blocks as well.
    world.container->FindObject(L"A.o1")->GetCurrentState()->SetOwnEnabled(true);
    Disable(L"A.inner");
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"A.oc", 2));
    EXPECT_EQ(Ask(L"A", L"", L"A"), Step(L"", 0));
    EXPECT_EQ(Ask(L"B", L"", L"A"), Step(L"", 0));
    EXPECT_EQ(Ask(L"A", L"", L"Nowhere"), Step(L"", 0));
}

TEST_F(SceneGraphTest, AnUnresolvedObjectCountsAsUsableUntilTheFirstStepIsTested)
{
    Read(kDiamond);
    Disable(L"A.o1");
    // The search takes the one-step route, whose first object then turns out disabled.
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"", 0));
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"A.oc", 2));
}

TEST_F(SceneGraphTest, ObjectsOfUnknownScenesAndEqualRoutes)
{
    Read(R"(<Transition Src="A" Dest="B" Object="S_NEVER_LOADED.door"/>
<Transition Src="A" Dest="B" Object="A.o2"/>
<Transition Src="A" Dest="C" Object="A.oc"/>
<Transition Src="A" Dest="C" Object="A.o1"/>)");
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"S_NEVER_LOADED.door", 1));
    EXPECT_EQ(Ask(L"A", L"", L"C"), Step(L"A.oc", 1));
}

TEST_F(SceneGraphTest, NextStepFromUnderACloseUp)
{
    Read(kDiamond);
    const std::pair<std::wstring, Step> cases[] = {
        {L"", {L"A.o1", 1}},
        {L"A", {L"A.o1", 1}},
        {L"A_ZOOM", {L"A.inner", 1}},
    };
    for (const auto &[closeUp, expected] : cases)
        EXPECT_EQ(Ask(L"A", closeUp, L"B"), expected) << closeUp;
    // A first step without ObjectActual has nothing to click under a close-up.
    EXPECT_EQ(Ask(L"C", L"C_ZOOM", L"B"), Step(L"", 1));
}

TEST_F(SceneGraphTest, TransitionsFromAScene)
{
    Read(R"(<Transition Src="B" Dest="A" Object="B.back"/>
<Transition Src="B" Dest="B" Object="B.loop"/>
<Transition Src="B" Dest="C" Object="B.c" ObjectActual="B.d" Direct="yes"/>
<Transition Src="B" Dest="A" Object="B.far" Direct="1"/>
<Other><Transition Src="B" Dest="C" Object="B.ignored"/></Other>)");
    EXPECT_TRUE(world.db()->GetReachableScenes(L"Nowhere").empty());
    const auto records = world.db()->GetReachableScenes(L"B");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].objectPath, L"B.back");
    EXPECT_TRUE(records[0].direct);
    EXPECT_EQ(records[1].destination, L"C");
    EXPECT_EQ(records[1].objectActualPath, L"B.d");
    EXPECT_FALSE(records[1].direct);
    EXPECT_EQ(records[2].objectPath, L"B.far");
    EXPECT_TRUE(records[2].direct);
    EXPECT_EQ(graph.GetNode(L"B")->index, 0);
    EXPECT_EQ(graph.GetNode(L"C")->index, 2);
}

TEST(SceneGraph, TheDatabaseReadsTheGraphAtItsFixedPlace)
{
    DataFolder folder;
    folder.writeText("properties/invariant/scene_graph.xml",
                     R"(<Graph><Transition Src="A" Dest="B" Object="S_UNKNOWN.door"/></Graph>)");
    SceneWorld world;
    int steps = 0;
    EXPECT_EQ(world.db()->GetSceneGraph()->GetNextStep(L"A", L"", L"B", &steps), L"S_UNKNOWN.door");
    EXPECT_EQ(steps, 1);
}

TEST_F(SceneGraphTest, MissingOrDamagedFilesLeaveNoRoutes)
{
    Read(kDiamond);
    ASSERT_EQ(Ask(L"A", L"", L"B").second, 1);
    {
        LogCapture log;
        graph.LoadFile((dir / "absent.xml").wstring());
        EXPECT_TRUE(log.mentions("[SceneGraph::Load]")) << log.text();
    }
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"", 0));

    // The transitions read before the damage are dropped too.
    LogCapture log;
    testsupport::writeFile(dir / "broken.xml", "<Graph><Transition Src=\"A\" Dest=\"B\" Object=\"A.o1\"/></Graph></x>");
    graph.LoadFile((dir / "broken.xml").wstring());
    EXPECT_TRUE(log.mentions("broken.xml")) << log.text();
    EXPECT_FALSE(graph.IsLoaded());
    EXPECT_EQ(Ask(L"A", L"", L"B"), Step(L"", 0));
    EXPECT_TRUE(graph.GetTransitionsFrom(L"A").empty());
}

} // namespace

namespace {

// Runs the work on a thread of its own with a stack of the given size.
void RunOnStack(size_t bytes, const std::function<void()> &work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    const auto run = [](void *argument) -> void * {
        (*static_cast<const std::function<void()> *>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()> *>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

} // namespace

// A long chain of scenes: the route search walks it without running out of
// stack, and finds the whole way. It searches on a stack of one megabyte, an
// eighth of the main thread's, so that 25,000 scenes find a search that
// recurses per scene as surely as 200,000 would on the main thread.
TEST_F(SceneGraphTest, ARouteAlongAVeryLongChain)
{
    constexpr int kScenes = 25000;
    std::string transitions;
    for (int i = 0; i + 1 < kScenes; ++i) {
        const std::string from = "N" + std::to_string(i);
        transitions += "<Transition Src=\"" + from + "\" Dest=\"N" + std::to_string(i + 1) + "\" Object=\"" + from +
                       ".exit\"/>";
    }
    Read(transitions);
    std::vector<CSceneGraph::Transition *> path;
    RunOnStack(1 << 20, [&] { graph.FindRoute(L"N0", L"N" + std::to_wstring(kScenes - 1), path); });
    ASSERT_EQ(path.size(), static_cast<size_t>(kScenes - 1));
    EXPECT_EQ(path.front()->source->name, L"N0");
    EXPECT_EQ(path[1]->source->name, L"N1");
    EXPECT_EQ(path.back()->destination->name, L"N" + std::to_wstring(kScenes - 1));
}
