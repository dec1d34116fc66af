// The developer's checkpoints load back into the game faithfully: each one,
// loaded by its function key as a developer does, saves again into the same
// tree. The checkpoints are made by the robot run beside these tests (the
// fixture step that writes "_checkpoints/" into the tests' work folder), so a
// missing one is a fault of that step, not a reason to skip.
//
// What may differ, and why:
// - time values ("Time", "ForceVisibleTime", ...) by at most the ticks the
//   load plays while it enters the saved scenes again (10 ms each): the game
//   timer grows by them and every countdown shrinks by them;
// - an object state's "e" or "v" that the loaded scene already holds from
//   its file: the save keeps only what changed since the file was read, so
//   it is written again only when the live state differs (checked here);
// - the menu's ambient set, which the sound keeps with every set played in
//   the session: the menu played before the key was pressed;
// - the HUD's panel, shown when an unpinned one was saved: a loaded game
//   starts with such a panel sliding away ("State" hiding, its "Time").
#include "engine/window/KEvent.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/media/sound/sound_factory.h"
#include "game/play/hud/Hud.h"
#include "game/tests/RobotRunApp.h"
#include "game/tests/SaveTreeDiff.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace QVGame;
using savetree::Difference;

namespace {

constexpr int kCheckpoints = 12;
// The container's step after each scene the load enters again.
constexpr int kRestoreTickMs = 10;
const std::wstring kMenuAmbient = L"0_menu.ini";

int RestoreMs(const QVCommon::CDataContainer &checkpoint)
{
    const QVCommon::CDataContainer *chapter = checkpoint.GetContainer(checkpoint.GetString(L"LastSelectedChapter"));
    const QVCommon::CDataContainer *root = chapter ? chapter->GetContainer(L"Root") : nullptr;
    const std::wstring active = root ? root->GetString(L"ActiveScenes") : std::wstring();
    return kRestoreTickMs * static_cast<int>(std::count(active.begin(), active.end(), L';'));
}

bool TimeMovedByTheRestore(const Difference &difference, int restoreMs)
{
    if (!difference.key.ends_with(L"Time") || (difference.before && !difference.beforeInt) ||
        (difference.after && !difference.afterInt))
        return false;
    // A countdown that ran out is no longer written.
    return std::abs(difference.afterInt.value_or(0) - difference.beforeInt.value_or(0)) <= restoreMs;
}

// The live object state named by the nodes of a saved scene tree
// (".../Scenes/<scene>[/Scenes/<close-up>]/Objects/<object>[/Objects/<child>]/States/<state>").
CObjectState *LiveState(CGameContainer &container, const std::vector<std::wstring> &nodes)
{
    const auto first = std::find(nodes.begin(), nodes.end(), L"Scenes");
    if (first == nodes.end() || (nodes.end() - first) % 2 != 0)
        return nullptr;
    CScene *scene = nullptr;
    CObject *object = nullptr;
    for (auto at = first; at != nodes.end(); at += 2) {
        const std::wstring &group = at[0];
        const std::wstring &name = at[1];
        if (group == L"Scenes" && !object)
            scene = scene ? scene->FindScene(name) : container.GetDatabase()->GetScene(name);
        else if (group == L"Objects" && scene)
            object = object ? object->FindObject(name) : scene->FindObject(name);
        else if (group == L"States" && object && at + 2 == nodes.end())
            return object->FindState(name);
        else
            return nullptr;
        if (!scene)
            return nullptr;
    }
    return nullptr;
}

bool FlagTheSceneAlreadyHolds(CGameContainer &container, const Difference &difference)
{
    if ((difference.key != L"e" && difference.key != L"v") || !difference.beforeInt || difference.after)
        return false;
    const CObjectState *state = LiveState(container, difference.nodes);
    if (!state)
        return false;
    const bool live = difference.key == L"e" ? state->IsEnabled() : state->IsVisible();
    return live == (*difference.beforeInt == 1);
}

bool MenuAmbient(const Difference &difference)
{
    return difference.nodes.size() >= 2 && difference.nodes.back() == kMenuAmbient &&
           difference.nodes[difference.nodes.size() - 2] == L"Ambients" && !difference.before;
}

bool PanelSlidingAway(const Difference &difference)
{
    constexpr int kPanelHiding = 1;
    if (difference.nodes.empty() || difference.nodes.back() != L"Hud")
        return false;
    if (difference.key == L"State")
        return difference.afterInt == kPanelHiding;
    return difference.key == L"Time" && !difference.before && difference.afterInt;
}

class CheckpointRoundTrip : public robotrun::RobotRunTestBase, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(CheckpointRoundTrip, LoadedByItsKeySavesTheSameTree)
{
    const int n = GetParam();
    const fs::path checkpoint =
        fs::path(ADVENTURE_WORK_DIR) / "_checkpoints" / ("checkpoint_" + std::to_string(n) + ".xml");
    const auto before = QVCommon::CDataContainer::Load(QVCommon::StringToWString(checkpoint.string()));
    ASSERT_NE(before, nullptr) << checkpoint << " is missing or unreadable: the robot run's fixture step makes it";

    std::unique_ptr<robotrun::RobotRunApp> app;
    robotrun::RobotRunPlan plan;
    plan.maxTicks = 1;
    plan.inspect = [&](CController &controller) {
        controller.OnDialogResult(L"CreateProfile", 1, robotrun::kDeveloperProfile);
        EXPECT_TRUE(controller.HasDebugFlag(CController::kDeveloperMode));
        app->OnKeyDown(K_VK_F1 + n - 1);
        CGameContainer *container = controller.GetGameContainer();
        ASSERT_NE(container, nullptr) << "the key loaded no game";
        EXPECT_NE(dynamic_cast<Game::Hud *>(container->GetHud()), nullptr) << "not the game's own play screen";
        const std::wstring copy = L"round_trip.xml";
        controller.SaveGameAs(copy);
        const auto after = QVCommon::CDataContainer::Load(QVCommon::GetUserDataPath() + copy);
        ASSERT_NE(after, nullptr) << "the game was not saved again";
        const int restoreMs = RestoreMs(*before);
        std::string lost;
        for (const Difference &difference : savetree::Diff(*before, *after)) {
            if (!TimeMovedByTheRestore(difference, restoreMs) && !FlagTheSceneAlreadyHolds(*container, difference) &&
                !MenuAmbient(difference) && !PanelSlidingAway(difference))
                lost += difference.Text(before->GetName()) + "\n";
        }
        EXPECT_EQ(lost, "") << "checkpoint | saved again";
    };
    app = std::make_unique<robotrun::RobotRunApp>(plan);
    ASSERT_TRUE(app->Init());
    app->Run();
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, CheckpointRoundTrip, ::testing::Range(1, kCheckpoints + 1),
                         [](const ::testing::TestParamInfo<int> &info) { return "F" + std::to_string(info.param); });
