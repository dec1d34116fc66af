// Saved games through the scene runner's engine on the fixture folder
// tests/savegame: a played scene saved, loaded into a fresh play screen and
// saved again, and route queries of the folder's scene graph.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"
#include "tools/scenerun/RouteQuery.h"
#include "tools/scenerun/SceneRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

const fs::path kFolder = fs::path(SCENERUN_FIXTURES).parent_path() / "savegame";

// One run of the engine on the fixture folder.
class Session {
public:
    Session()
        : m_previous(fs::current_path()),
          m_controller((fs::current_path(kFolder),
                        std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml", L"")),
                       nullptr)
    {
        SetController(&m_controller);
        runner = std::make_unique<scenerun::SceneRunner>([this](const std::string &line) { lines.push_back(line); });
    }
    ~Session()
    {
        runner.reset();
        SetController(nullptr);
        fs::current_path(m_previous);
    }

    CGameContainer &Container() { return runner->GetContainer(); }
    void Run(const std::string &clickList)
    {
        std::vector<clicklist::ClickListError> errors;
        for (const clicklist::Command &command : clicklist::ParseClickList(clickList, errors))
            runner->Perform(command);
        ASSERT_TRUE(errors.empty());
    }
    bool Printed(const std::string &part) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string &line) { return line.find(part) != std::string::npos; });
    }
    std::wstring StateOf(const std::wstring &object) { return Container().FindObject(object)->GetCurrentStateName(); }

    std::vector<std::string> lines;
    std::unique_ptr<scenerun::SceneRunner> runner;

private:
    fs::path m_previous;
    CController m_controller;
};

std::string ReadText(const fs::path &path)
{
    return testsupport::readFile(path);
}

TEST(SceneRunSave, APlayedSceneComesBackAsItWasLeft)
{
    testsupport::TempDir saves;
    platform::fs::dataPathResolver().addRoot(saves.str());
    const fs::path first = saves / "first.xml", second = saves / "second.xml";
    {
        Session played;
        ASSERT_TRUE(played.runner->Start(L"S_SAVE"));
        played.Run(ReadText(kFolder / "clicks/save.txt"));
        ASSERT_EQ(played.Container().GetCursorItemName(), L"key");
        // As the play screen queues what happens while a scene is covered.
        played.runner->GetTopScene()->QueueEvent(kEventTaskCompleted, L"list");
        ASSERT_TRUE(played.Container().SaveGame(first.wstring()));
    }

    // Loading replays the saved scenes: the scene comes on top again after
    // one 10 ms update, which fires its queued event and sends what was
    // carried back to its place at once.
    Session restored;
    restored.Container().LoadGame(first.wstring(), false);
    ASSERT_EQ(restored.Container().GetTopSceneName(), L"S_SAVE");
    ASSERT_TRUE(restored.Container().SaveGame(second.wstring()));

    // Names from the data survive the file: a trajectory key time, a queued
    // event's number, an object path with a dot.
    auto tree = CDataContainer::Load(first.wstring());
    ASSERT_TRUE(tree);
    const CDataContainer *chapter = tree->GetContainer(L"ChapterSE")->GetContainer(L"Root");
    const CDataContainer *scene = chapter->GetContainer(L"Scenes")->GetContainer(L"S_SAVE");
    EXPECT_EQ(scene->GetContainer(L"Trajectories")->GetContainer(L"path")->GetContainer(L"500")->GetInt(L"X"), 321000);
    EXPECT_TRUE(scene->GetContainer(L"QueuedEvent")->HasString(L"0"));
    EXPECT_NE(chapter->GetContainer(L"SceneCursor")->GetContainer(L"S_SAVE.key"), nullptr);

    EXPECT_EQ(restored.StateOf(L"S_SAVE.lamp"), L"on");
    EXPECT_EQ(restored.StateOf(L"S_SAVE_ZOOM.lid"), L"open");
    EXPECT_EQ(restored.Container().FindVariable(L"S_SAVE.lamp.label")->textValue, L"bright");
    EXPECT_EQ(restored.Container().FindVariable(L"S_SAVE_GLOBAL.flags.visits")->intValue, 1);
    EXPECT_TRUE(restored.runner->GetTopScene()->GetQueuedEvents().empty());
    EXPECT_EQ(restored.Container().GetCursorItemName(), L"empty");

    // The lamp's Pause goes on with the time it had left (about 510 of 1000 ms).
    restored.Run("wait 400\n");
    EXPECT_EQ(restored.StateOf(L"S_SAVE.lamp"), L"on");
    restored.Run("wait 200\n");
    EXPECT_TRUE(restored.Printed("action- S_SAVE.lamp.switch"));
    EXPECT_EQ(restored.StateOf(L"S_SAVE.lamp"), L"off");
}

TEST(SceneRunSave, RoutesOfTheFolderGraph)
{
    const std::pair<const wchar_t *, const char *> cases[] = {
        {L"S_SAVE_ZOOM", "route S_SAVE -> S_SAVE_ZOOM: S_SAVE.zoomer, 1 step"},
        {L"S_ELSEWHERE", "route S_SAVE -> S_ELSEWHERE: S_SAVE.zoomer, 2 steps"},
        {L"S_SAVE", "route S_SAVE -> S_SAVE: none"},
        {L"S_NOWHERE", "route S_SAVE -> S_NOWHERE: none"},
    };
    for (const auto &[to, expected] : cases)
        EXPECT_EQ(scenerun::DescribeRoute(kFolder, L"S_SAVE", to), expected);
}

} // namespace
