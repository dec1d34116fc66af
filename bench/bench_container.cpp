// The play screen's container against the plain work it stands for, in the
// same run. It runs in the game folder (the sample chapter's scenes and
// pictures).
//
// BM_AutosaveRatio: one autosave as the game does it (the container saves
// the sample chapter with its barn and small close-up into the profile's
// file, then the profile list and both CRC files are written) against plain
// atomic writes of the same bytes. Goal: at most 1.5 on CPU time.
//
// BM_FrameRatio: one container frame (Update of 20 ms and Draw, the barn
// with its small close-up open, the HUD shown) against updating and drawing
// its scenes and parts directly: the two scenes, the HUD with its panel and
// the inventory strip (or the active task in the HUD's task modes), the
// hint, the scene cursor and the message bar, in the container's order. Goal: at most 1.1 on CPU time.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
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

// The sample chapter on a window with the game's pictures.
class DrawnChapter {
public:
    DrawnChapter()
    {
        m_chapter = std::make_unique<Chapter>();
        main = m_chapter->container->GetActiveScenes().GetFromTop(1);
        closeUp = m_chapter->container->GetTopScene();
    }
    bool ready() const { return m_stage.ready() && main && closeUp; }

    void Frame()
    {
        m_chapter->container->Update(20);
        m_chapter->container->Draw(m_stage.graphics());
        glFinish();
    }
    // What the frame updates and draws, called directly.
    void Parts()
    {
        CGameContainer &container = *m_chapter->container;
        CHudBase *hud = container.GetHud();
        CInventoryBase *inventory = container.GetInventory();
        CHint *hint = container.GetHint();
        // The HUD's task modes show the active task where the inventory strip is.
        CTaskBase *task = hud->mode >= 2 ? container.GetActiveTask() : nullptr;
        hud->Update(20);
        inventory->Update(20);
        inventory->SetPanelOffset(hud->panelPos.y - hud->panelVisible.y);
        inventory->SetOpacity(hud->opacityF);
        hint->Update(20);
        container.GetSceneCursor()->Update(20);
        container.GetMessageBar()->Update(20);
        main->Update(20);
        closeUp->Update(20);
        container.GetGameTimer().Update(20);

        QVCommon::Graphics *g = m_stage.graphics();
        main->Draw(g);
        closeUp->Draw(g);
        hud->Draw(g);
        if (task)
            task->Draw(g);
        else
            inventory->Draw(g);
        hud->DrawOverPanel(g);
        if (task)
            task->DrawOverlay(g);
        else
            inventory->DrawOverlay(g);
        inventory->DrawCursorItems(g);
        container.GetSceneCursor()->Draw(g);
        if (task)
            task->DrawCursorItems(g);
        hint->Draw(g);
        container.GetMessageBar()->Draw(g);
        glFinish();
    }

    CScene *main = nullptr;
    CScene *closeUp = nullptr;

private:
    bench::SampleGLResources m_stage;
    std::unique_ptr<Chapter> m_chapter;
};

void BM_FrameRatio(benchmark::State &state)
{
    DrawnChapter chapter;
    if (!chapter.ready())
        return state.SkipWithError("no OpenGL window or sample chapter");
    chapter.Frame();
    chapter.Parts();
    bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] { chapter.Frame(); });
        timing.baseline([&] { chapter.Parts(); });
    }
    timing.report(state, bench::GoalOn::ThreadCpu, 1.1);
}
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
