#pragma once
// The game on the game folder, headless, for a robot run: a developer
// profile, the game's own screens and minigames, and a main loop on a
// stepped clock (game time passes tick by tick as fast as the machine
// allows). The run starts a new game of its chapter or loads a developer
// checkpoint, starts the robot with the mode it is given, and ends when the
// robot stops or the run's own end holds (then with a screenshot of that
// frame).
#include "engine/window/KWindow.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/ScriptTrace.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/robot/CBenderPlayerAction.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "game/app/CGameApp.h"
#include "game/play/hints/HintTeleportDialog.h"
#include "game/play/map/MapDialog.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/sound/sound_factory.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/UnseenFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace robotrun {

constexpr int kTickMs = 10;
// A frame is drawn once a second of game time: enough to keep every drawing
// path in the run, few enough to leave the time to the game.
constexpr int kTicksPerFrame = 100;
// The profile name the test configuration makes a developer's.
inline const wchar_t *const kDeveloperProfile = L"builder";

struct RobotRunPlan {
    // Empty: a new game of the chapter in the debug mode; else the
    // checkpoint loaded from "_checkpoints/" in the working folder.
    std::wstring checkpoint;
    std::wstring chapter = L"ChapterSE";
    int kind = 0;
    int value = 0;
    std::wstring text;
    // Game time after which the run counts as stuck.
    int maxTicks = 0;
    // The player asks for a hint once, the first time the hint would offer
    // the teleport: the robot asks only where its own way fails, and its
    // way and the hint's agree, so on a walk it never meets the offer.
    bool askHintForTeleport = false;
    // Asked every tick while the robot runs; true ends the run.
    std::function<bool(QVGame::CController &)> done;
    // Called once the robot has stopped, before the app quits.
    std::function<void(QVGame::CController &)> stopped;
    // When given, nothing is played: the controller as the app has started
    // is handed to it, and the app quits.
    std::function<void(QVGame::CController &)> inspect;
};

// The map file the story has reached by a scene: the map moves on to the
// first part's file at the boat and to the second's at the upper town, and
// never back.
inline const wchar_t *MapFileOfStory(const std::wstring &scene, const wchar_t *before)
{
    int number = 0;
    if (scene.starts_with(L"S_"))
        number = std::wcstol(scene.c_str() + 2, nullptr, 10);
    if (number >= 15 || std::wstring(before) == L"map_se_2.xml")
        return L"map_se_2.xml";
    if (number >= 8 || std::wstring(before) == L"map_se_1.xml")
        return L"map_se_1.xml";
    return L"map_demo.xml";
}

class RobotRunApp : public Game::CGameApp, private QVGame::IScriptTraceListener {
public:
    explicit RobotRunApp(RobotRunPlan plan) : m_plan(std::move(plan))
    {
        SetLoopClock(m_clock);
        QVGame::GetServiceTrace().SetListener([this](const std::wstring &line) { NoteCompletedMinigame(line); });
        QVGame::g_scriptTraceListener = this;
    }
    ~RobotRunApp() override
    {
        QVGame::g_scriptTraceListener = nullptr;
        QVGame::GetServiceTrace().SetListener(nullptr);
    }

    void InitHook() override
    {
        std::filesystem::current_path(ADVENTURE_GAME_DIR);
        Game::CGameApp::InitHook();
    }
    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(1366, 800);
    }
    // The stepped main loop: the window's and the injected events, one fixed
    // update and its variable step, a frame drawn now and then.
    int Run() override
    {
        while (!m_quitting && m_window) {
            StepTick(kTickMs);
            if ((ticks % kTicksPerFrame == 0 || m_shotWanted) && m_graphics) {
                const testsupport::UnseenFrame unseen(!m_shotWanted);
                Draw(m_graphics);
            }
            // Only the frame of the end is shown: showing one waits for the display.
            if (m_shotWanted && m_graphics)
                PresentFrame(m_presentTime, m_lag);
            PerformSafeDeleteList();
        }
        PerformSafeDeleteList();
        ShutDown();
        return 1;
    }
    // The frame of the end is saved as it is shown.
    void DrawOverlay() override
    {
        if (!m_shotWanted)
            return;
        SaveScreenshot();
        m_shotWanted = false;
        m_shotTaken = true;
    }
    void Update() override
    {
        Game::CGameApp::Update();
        if (++ticks > m_plan.maxTicks) {
            Quit(true);
            return;
        }
        QVGame::CController *controller = QVGame::GetController();
        if (!controller)
            return;
        if (!m_started) {
            StartGame(*controller);
            return;
        }
        QVGame::CGameContainer *container = controller->GetGameContainer();
        if (!robot) {
            if (container && QVGame::GetStage()->HasActor(L"Game") && !container->IsTransitionRunning())
                StartRobot(*controller, *container);
            return;
        }
        if (container) {
            topScenes.insert(container->GetTopSceneName());
            NoteCells(*container);
            NoteMinigames(*container);
            NoteMapFile(*container);
            if (m_plan.askHintForTeleport && teleportOffered.empty() && robot->IsActive()) {
                teleportOffered = TeleportOffer(*container);
                if (!teleportOffered.empty())
                    container->DoDeveloperAction(0);
            }
        }
        topStage = QVGame::GetStage()->GetTopName();
        if (m_shotTaken) {
            Quit(true);
        } else if (m_plan.done && m_plan.done(*controller)) {
            ended = true;
            m_shotWanted = true;
        } else if (!robot->IsActive()) {
            if (m_plan.stopped)
                m_plan.stopped(*controller);
            Quit(true);
        }
    }

    int ticks = 0;
    QVGame::CBenderPlayer *robot = nullptr;
    std::wstring logPath;
    std::wstring runFolder;
    std::wstring startSave;
    // Every scene on top while the robot played.
    std::set<std::wstring> topScenes;
    // Every inventory cell that held an item while the robot played, the
    // travel items among them and the cells left at the last tick.
    std::set<std::wstring> cellsSeen;
    std::set<std::wstring> travelCells;
    std::set<std::wstring> cellsLeft;
    // Every minigame the game reported complete; every one on screen past
    // waiting for its items.
    std::set<std::wstring> minigamesCompleted;
    std::set<std::wstring> minigamesShown;
    // Every scene action started, in order.
    std::vector<std::wstring> actions;
    // The ticks whose map file was not the one the story had reached
    // (the first few, as "scene: file").
    std::vector<std::wstring> mapMismatches;
    // The run's own end held.
    bool ended = false;
    // The stage on top at the last tick the robot ran.
    std::wstring topStage;
    // The scene the hint offered to travel to when the player asked for it.
    std::wstring teleportOffered;

private:
    void StartGame(QVGame::CController &controller)
    {
        m_started = true;
        if (m_plan.inspect) {
            m_plan.inspect(controller);
            Quit(true);
            return;
        }
        controller.OnDialogResult(L"CreateProfile", 1, kDeveloperProfile);
        if (m_plan.checkpoint.empty()) {
            controller.StartChapter(m_plan.chapter, true, 0);
            controller.ShowGame(false, true);
        } else if (!controller.LoadCheckpoint(m_plan.checkpoint)) {
            Quit(true);
        }
    }
    void StartRobot(QVGame::CController &controller, QVGame::CGameContainer &container)
    {
        // The game as the robot starts on it, for the first checkpoint.
        controller.SaveGameAs(L"robot_start.xml");
        startSave = QVCommon::GetUserDataPath() + L"robot_start.xml";
        container.StartBenderPlayer(0, 0, 0);
        robot = container.GetBenderPlayer();
        if (!robot) {
            Quit(true);
            return;
        }
        robot->Start(true, m_plan.kind, m_plan.value, m_plan.text);
        logPath = robot->GetLogPath();
        runFolder = QVCommon::GetUserDataPath() + robot->GetRunFolder();
    }

    void NoteCells(QVGame::CGameContainer &container)
    {
        std::vector<QVGame::HintItem> items;
        container.GetInventory()->GetHintItems(items);
        cellsLeft.clear();
        for (const QVGame::HintItem &item : items) {
            cellsSeen.insert(item.name);
            cellsLeft.insert(item.name);
            if (item.kind == 2)
                travelCells.insert(item.name);
        }
    }
    void NoteMinigames(QVGame::CGameContainer &container)
    {
        QVGame::MinigameManagerBase *minigames = container.GetMinigameManager();
        if (minigames && minigames->HasActiveMinigame() && !minigames->ActiveMinigame->IsWaitingForItem())
            minigamesShown.insert(minigames->ActiveMinigame->Id);
    }
    void NoteMapFile(QVGame::CGameContainer &container)
    {
        const std::wstring top = container.GetTopSceneName();
        m_storyMap = MapFileOfStory(top, m_storyMap);
        const auto *map = dynamic_cast<const Game::MapDialog *>(container.GetMapDialog());
        const std::wstring file = map ? map->GetMapFile() : L"no map";
        if (file != m_storyMap && mapMismatches.size() < 5)
            mapMismatches.push_back(top + L": " + file);
    }
    // The scene a hint asked now would offer to travel to, asked only while
    // the robot waits between steps on the play screen itself; empty when
    // the hint would point here, at the panel or one scene away.
    std::wstring TeleportOffer(QVGame::CGameContainer &container) const
    {
        if (QVGame::GetStage()->GetTopName() != L"Game" || container.IsTransitionRunning())
            return {};
        const QVGame::MinigameManagerBase *minigames = container.GetMinigameManager();
        if (minigames && minigames->HasActiveMinigame())
            return {};
        for (const auto &action : robot->GetQueue())
            if (!action->IsDone())
                return {};
        QVGame::CScene *scene = container.GetTopScene();
        QVGame::CHint *hint = container.GetHint();
        int x = 0, y = 0, w = 0, h = 0, distance = 0;
        std::wstring item, target;
        if (!scene || !hint || scene->GetActiveTask() || container.GetHud()->GetHintRect(&x, &y, &w, &h, &item) ||
            !hint->CollectHintObjects(scene, hint->GetCache()->GetBestTarget(scene->GetName())).empty() ||
            !hint->FindExitToOtherScene(scene, distance, target) || distance < 2 ||
            !Game::HintTeleportDialog::HasScene(target))
            return {};
        return target;
    }
    void EventFired(const QVGame::CEvent &, const std::wstring &, int) override {}
    void ActionStarted(const QVGame::CAction &action) override { actions.push_back(action.GetPathText()); }
    void ActionEnded(const QVGame::CAction &) override {}
    void OperationStarted(const QVGame::COperation &) override {}
    // "Container.PostProgressEvent(1, <id>, 2)": a minigame reported complete.
    void NoteCompletedMinigame(const std::wstring &line)
    {
        static const std::wstring prefix = L"Container.PostProgressEvent(1, ";
        static const std::wstring suffix = L", 2)";
        if (line.size() > prefix.size() + suffix.size() && line.starts_with(prefix) && line.ends_with(suffix))
            minigamesCompleted.insert(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
    }

    RobotRunPlan m_plan;
    QVCommon::SteppedClock m_clock;
    const wchar_t *m_storyMap = L"map_demo.xml";
    bool m_started = false;
    bool m_shotWanted = false;
    bool m_shotTaken = false;
    int m_presentTime = 0;
    double m_lag = 0;
};

// The developer's way into a scene: once the chapter's first scene is up,
// the scene is entered and the items (inventory cell, scene object) put on
// the panel. False until then.
inline bool EnterSceneWithItems(QVGame::CGameContainer &game, const std::wstring &scene,
                                const std::vector<std::pair<std::wstring, std::wstring>> &items)
{
    if (game.IsTransitionRunning() || !game.ChangeScene(scene, nullptr, nullptr, nullptr))
        return false;
    for (const auto &[cell, object] : items) {
        QVGame::CObject *found = game.FindObject(object);
        EXPECT_NE(found, nullptr) << QVCommon::WStringToString(object);
        if (found)
            game.GetInventory()->AddItemWithoutPanel(cell, found);
    }
    return true;
}

// A test's own user folder and media: every app a test starts keeps its
// files there, so parallel runs never meet at the single-instance lock, and
// a test after another in the same process does not write into the folder
// the one before removed.
class RobotRunTestBase : public ::testing::Test {
protected:
    RobotRunTestBase() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::ForgetUserDataPath();
        QVCommon::AddSoundToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    ~RobotRunTestBase() override
    {
        QVCommon::SetMediaFactory({});
        QVCommon::ForgetUserDataPath();
    }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
    QVCommon::MediaFactory m_media;
};

} // namespace robotrun
