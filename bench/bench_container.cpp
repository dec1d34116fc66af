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
//
// BM_BonusChapterFrameRatio: the same frame in the bonus chapter: its HUD
// without the owl button, the hall's ammunition cell and a caption, over the
// penthouse with its final battle aiming (curtains, staff, the looping
// monster clip), against the same parts directly. Goal: at most 1.1 on CPU
// time.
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
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "game/app/CGameApp.h"
#include "game/factory/CGameStaffCreator.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/play/inventory/CInventoryCellEwk3.h"
#include "platform/fs/AtomicFile.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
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

// What a frame of a chapter shows: the scene with the minigame open in it
// and a caption in the message bar. `prepare` fills the play screen before
// the minigame opens, `intoPlay` lets the minigame into play as it opens,
// `inPlay` tells that it is where the frame measures it, and `keep` holds it
// there before every frame.
struct ChapterFrame {
    const wchar_t *chapter;
    const wchar_t *scene;
    const wchar_t *minigame;
    const wchar_t *caption;
    std::function<void(CGameContainer &)> prepare;
    std::function<void(MinigameBase &)> intoPlay;
    std::function<bool(MinigameBase &)> inPlay;
    std::function<void(MinigameBase &)> keep;
};

// A chapter as the game plays it, on a window with the game's pictures: the
// game's factory (its HUD, inventory and message bar) and the game's
// minigame manager, with the frame's scene, minigame and caption.
class GameChapter {
public:
    explicit GameChapter(ChapterFrame frame)
        : m_frame(std::move(frame)),
          m_controller(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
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
        container = std::make_unique<CGameContainer>(m_frame.chapter, 1);
        QVCommon::SetAppBase(window);
        container->LoadGame(std::wstring(), false);
        container->ChangeScene(m_frame.scene, nullptr, nullptr, nullptr);
        container->ShowHud(true, 0);
        for (int i = 0; i < 100 && container->IsTransitionRunning(); ++i)
            container->Update(20);
        if (m_frame.prepare)
            m_frame.prepare(*container);
        MinigameManagerBase &minigames = *container->GetMinigameManager();
        minigames.ShowMinigame(m_frame.minigame, std::wstring(), false);
        if (MinigameBase *opened = minigames.FindMinigame(m_frame.minigame); opened && m_frame.intoPlay)
            m_frame.intoPlay(*opened);
        container->GetMessageBar()->ShowText(m_frame.caption);
        for (int i = 0; i < 30; ++i)
            container->Update(20);
        main = container->GetTopScene();
        minigame = minigames.HasActiveMinigame() ? minigames.ActiveMinigame : nullptr;
    }
    ~GameChapter()
    {
        container.reset();
        SetController(nullptr);
    }
    bool ready() const
    {
        return m_stage.ready() && main && minigame && minigame->IsOpen() &&
               (!m_frame.inPlay || m_frame.inPlay(*minigame));
    }

    void Frame()
    {
        Keep();
        container->Update(20);
        container->Draw(m_stage.graphics());
        glFinish();
    }
    // What the frame updates and draws, called directly.
    void Parts()
    {
        Keep();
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
        if (!minigame->CoversScene())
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
    MinigameBase *minigame = nullptr;

private:
    void Keep()
    {
        if (m_frame.keep && minigame)
            m_frame.keep(*minigame);
    }

    ChapterFrame m_frame;
    bench::SampleGLResources m_stage;
    std::unique_ptr<Game::CGameApp> m_game;
    CController m_controller;
};

// cpu_ratio = the container's frame / its parts updated and drawn directly.
void CompareChapterFrames(benchmark::State &state, GameChapter &chapter, double goal, const std::string &note)
{
    if (!chapter.ready())
        return state.SkipWithError("no OpenGL window, chapter data or minigame in play");
    chapter.Frame();
    chapter.Parts();
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] { chapter.Frame(); });
        timing.baseline([&] { chapter.Parts(); });
    }
    timing.report(state, bench::GoalOn::ThreadCpu, goal, note);
}

void BM_FrameRatio(benchmark::State &state)
{
    GameChapter chapter({L"ChapterSE", L"S_2_STREET", L"MG_2_HEX", L"TXT_GOAL_1", {},
                         // Out of waiting for the crystal at once; the intro ends on the next update.
                         [](MinigameBase &hex) {
                             if (auto *waiting = dynamic_cast<Game::MinigameWithStates *>(&hex))
                                 waiting->SetState(1, 0);
                         },
                         {}, {}});
    CompareChapterFrames(state, chapter, 1.1,
                         chapter.minigame && chapter.minigame->CoversScene()
                             ? "the hexagon game over the whole screen"
                             : "the hexagon game's window over the street");
}
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The hall's shield and sword, stacked in their one cell.
void FillAmmunitionCell(CGameContainer &container)
{
    for (const wchar_t *part : {L"CE_1_HALL.shield_inv", L"CE_1_HALL.sword_inv"})
        if (CObject *source = container.FindObject(part))
            container.GetInventory()->AddItemWithoutPanel(Game::CInventoryCellEwk3::kHallAmmunition, source);
}

// The bonus chapter's HUD (no owl button) with the ammunition cell and a
// caption, over the penthouse with its battle aiming on the first ring; its
// aiming time never runs out.
void BM_BonusChapterFrameRatio(benchmark::State &state)
{
    using Game::MinigameCE8Final;
    GameChapter chapter({L"ChapterCE", L"CE_8_PENTHOUSE", L"MG_CE_8_FINAL", L"TXT_GOAL_1", FillAmmunitionCell, {},
                         [](MinigameBase &battle) {
                             return static_cast<MinigameCE8Final &>(battle).GameState == MinigameCE8Final::kAiming;
                         },
                         [](MinigameBase &battle) {
                             static_cast<MinigameCE8Final &>(battle).aimLeft = MinigameCE8Final::kAimMs;
                         }});
    CInventoryBase *inventory = chapter.container ? chapter.container->GetInventory() : nullptr;
    if (!inventory || inventory->GetItemCount(Game::CInventoryCellEwk3::kHallAmmunition) != 2)
        return state.SkipWithError("the ammunition cell does not hold the shield and the sword");
    CompareChapterFrames(state, chapter, 1.1,
                         "the battle aiming (curtains, staff, monster clip), the ammunition cell, a caption");
}
BENCHMARK(BM_BonusChapterFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
