// The play screen's container against the plain work it stands for, in the
// same run. It runs in the game folder (the sample chapter's scenes and
// pictures).
//
// BM_AutosaveRatio: one autosave as the game does it (the container saves
// the sample chapter with its barn and small close-up into the profile's
// file, then the profile list and both CRC files are written) against plain
// atomic writes of the same bytes. Goal: at most 1.5 on CPU time.
//
// BM_FrameRatio: one container frame (Update of 20 ms and Draw) of the game
// as it plays: the game's HUD, inventory and message bar with a caption,
// the street with the hexagon game open and in play, against updating and
// drawing its scene and parts directly: the minigame manager, the street
// (unless the minigame covers it), the HUD with its panel and the inventory
// strip, the hint, the scene cursor, the message bar and the achievements,
// in the container's order. Goal: at most 1.1 on CPU time.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "game/app/CGameApp.h"
#include "game/factory/CGameStaffCreator.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "platform/fs/AtomicFile.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace QVGame;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}


// The sample chapter's barn with its small close-up open, settled.
class Chapter {
public:
    Chapter()
        : m_controller(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                                          L"properties/invariant/game_info.xml"),
                       nullptr)
    {
        SetController(&m_controller);
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        container->LoadGame(std::wstring(), false);
        container->ChangeScene(L"S_1_BARN_GOAT", nullptr, nullptr, nullptr);
        container->ShowHud(true, 0);
        for (int i = 0; i < 100 && container->IsTransitionRunning(); ++i)
            container->Update(20);
    }
    ~Chapter()
    {
        container.reset();
        SetController(nullptr);
    }

    CController m_controller;
    std::unique_ptr<CGameContainer> container;
};

// A user folder of its own for the profile list, one profile with its save file.
struct UserFolder {
    UserFolder()
    {
        std::string home = (fs::temp_directory_path() / "bench_container_XXXXXX").string();
        if (mkdtemp(home.data()))
            path = home;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        user = QVCommon::InitUserDataPath(L"Tessellaria", L"Bench");
    }
    ~UserFolder() { fs::remove_all(path); }
    fs::path path;
    std::wstring user;
};

void BM_AutosaveRatio(benchmark::State &state)
{
    static UserFolder folder;
    Chapter chapter;
    ProfilesManager profiles(nullptr, 1, 1);
    profiles.LoadProfiles();
    if (profiles.GetProfilesCount() == 0)
        profiles.AddProfile(L"Player");
    const std::wstring saveFile = profiles.GetSelectedSaveFile();
    const auto autosave = [&] {
        chapter.container->SaveGame(saveFile);
        profiles.SaveProfiles();
    };
    autosave();
    const std::vector<std::wstring> written = {saveFile, ProfilesManager::GetProfilesListPath(),
                                               ProfilesManager::GetCrc1Path(), ProfilesManager::GetCrc2Path()};
    std::vector<std::pair<std::string, std::string>> copies;
    for (const std::wstring &file : written) {
        const std::string path = QVCommon::WStringToString(file);
        copies.emplace_back(path + ".plain", ReadAll(path));
    }
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours(autosave);
        timing.baseline([&] {
            for (const auto &[path, bytes] : copies)
                platform::fs::writeFileAtomically(path, reinterpret_cast<const unsigned char *>(bytes.data()),
                                                  bytes.size());
        });
    }
    timing.report(state, bench::GoalOn::ThreadCpu, 1.5,
                  std::to_string(copies[0].second.size()) + " bytes of save file");
}
BENCHMARK(BM_AutosaveRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The sample chapter as the game plays it, on a window with the game's
// pictures: the game's factory (its HUD, inventory and message bar) and the
// game's minigame manager, on the street with the hexagon game open and in
// play and a caption in the message bar.
class GameChapter {
public:
    GameChapter()
        : m_controller(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                                          L"properties/invariant/game_info.xml"),
                       std::make_unique<Game::CGameStaffCreator>())
    {
        SetController(&m_controller);
        // The container asks the application for its minigame manager when
        // it is made: the game's application stands in for that moment (it
        // enters the program's folder; the game data is here).
        QVCommon::QvAppBaseDidor *window = QVCommon::GetAppBase();
        const fs::path gameFolder = fs::current_path();
        m_game = std::make_unique<Game::CGameApp>();
        fs::current_path(gameFolder);
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        QVCommon::SetAppBase(window);
        container->LoadGame(std::wstring(), false);
        container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
        container->ShowHud(true, 0);
        for (int i = 0; i < 100 && container->IsTransitionRunning(); ++i)
            container->Update(20);
        MinigameManagerBase &minigames = *container->GetMinigameManager();
        minigames.ShowMinigame(L"MG_2_HEX", std::wstring(), false);
        // Out of waiting for the crystal at once; the intro ends on the next update.
        if (auto *hex = dynamic_cast<Game::MinigameWithStates *>(minigames.FindMinigame(L"MG_2_HEX")))
            hex->SetState(1, 0);
        container->GetMessageBar()->ShowText(L"TXT_GOAL_1");
        for (int i = 0; i < 30; ++i)
            container->Update(20);
        main = container->GetTopScene();
        hex = minigames.HasActiveMinigame() ? minigames.ActiveMinigame : nullptr;
    }
    ~GameChapter()
    {
        container.reset();
        SetController(nullptr);
    }
    bool ready() const { return m_stage.ready() && main && hex && hex->IsOpen(); }

    void Frame()
    {
        container->Update(20);
        container->Draw(m_stage.graphics());
        glFinish();
    }
    // What the frame updates and draws, called directly.
    void Parts()
    {
        MinigameManagerBase &minigames = *container->GetMinigameManager();
        CHudBase *hud = container->GetHud();
        CInventoryBase *inventory = container->GetInventory();
        CHint *hint = container->GetHint();
        CAchievementManagerBase *achievements = container->GetAchievementManager();
        minigames.Update(20);
        hud->Update(20);
        inventory->Update(20);
        inventory->SetPanelOffset(hud->panelPos.y - hud->panelVisible.y);
        inventory->SetOpacity(hud->opacityF);
        hint->Update(20);
        container->GetSceneCursor()->Update(20);
        container->GetMessageBar()->Update(20);
        main->Update(20);
        container->GetGameTimer().Update(20);
        if (achievements)
            achievements->Update(20);

        QVCommon::Graphics *g = m_stage.graphics();
        if (!hex->CoversScene())
            main->Draw(g);
        minigames.Draw(g);
        hud->Draw(g);
        inventory->Draw(g);
        hud->DrawOverPanel(g);
        inventory->DrawOverlay(g);
        inventory->DrawCursorItems(g);
        container->GetSceneCursor()->Draw(g);
        hint->Draw(g);
        container->GetMessageBar()->Draw(g);
        if (achievements)
            achievements->Draw(g);
        glFinish();
    }

    std::unique_ptr<CGameContainer> container;
    CScene *main = nullptr;
    MinigameBase *hex = nullptr;

private:
    bench::SampleGLResources m_stage;
    std::unique_ptr<Game::CGameApp> m_game;
    CController m_controller;
};

void BM_FrameRatio(benchmark::State &state)
{
    GameChapter chapter;
    if (!chapter.ready())
        return state.SkipWithError("no OpenGL window, sample chapter or open hexagon game");
    chapter.Frame();
    chapter.Parts();
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] { chapter.Frame(); });
        timing.baseline([&] { chapter.Parts(); });
    }
    timing.report(state, bench::GoalOn::ThreadCpu, 1.1,
                  chapter.hex->CoversScene() ? "the hexagon game over the whole screen" : "the hexagon game's window over the street");
}
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
