// Bytes as a profile's save file (or a checkpoint), loaded by the game
// widget on a small chapter: a main scene (with a quest panel and a
// hidden-object list) with a small and a full-screen
// close-up and a second main scene. The game is updated without drawing,
// then saved again into the user folder. The minigames of the save (every
// id "MG_..." is a plain minigame here) are restored, run, shown again and
// saved. Whatever the bytes, no crash, and a file that holds no tree is set
// aside rather than lost.
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/fuzz/fuzz_user_folder.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/scene/CGameDescription.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const char kDescription[] = R"(<GameDescription>
  <Game GlobalScene="G"/>
  <StartScene Chapter="ChapterSE" Name="MAIN"/>
  <Scene Name="G" File="scenes/g.xml"/>
  <Scene Name="MAIN" File="scenes/main.xml"/>
  <Scene Name="MAIN_SMALL" Parent="MAIN"/>
  <Scene Name="MAIN_FULL" Parent="MAIN"/>
  <Scene Name="STREET" File="scenes/street.xml"/>
</GameDescription>)";

const char kGlobal[] = R"(<Scenes><G><Objects><flags><Variables><seen Type="Int" Value="0"/></Variables>
  <States><on Enabled="1"/></States></flags></Objects></G></Scenes>)";

const char kMain[] = R"(<Scenes><MAIN><Objects>
  <back><States><day X="0" Y="0" Width="1366" Height="800" Enabled="1" HitTest="Rect"/></States></back>
  <lamp><States><on X="100" Y="100" Width="50" Height="50" Enabled="1"/><off X="100" Y="100" Width="50" Height="50"/></States></lamp>
  </Objects>
  <MAIN_SMALL Border="button"><Objects><back><States><day Width="900" Height="560" Enabled="1" HitTest="Rect"/></States></back></Objects></MAIN_SMALL>
  <MAIN_FULL><Objects><back><States><day Width="1366" Height="800" Enabled="1" HitTest="Rect"/></States></back></Objects></MAIN_FULL>
  <Tasks><kit TaskType="quest"><TaskItems><lamp><lamp/></lamp><pair Countable="1"><lamp/><back/></pair></TaskItems></kit>
  <list><TaskItems><names><lamp also="back"/></names></TaskItems></list></Tasks>
  </MAIN></Scenes>)";

// The diary's records, so that a "Book" node of the save finds its entries.
const char kBook[] = R"(<Book><Mender><Record Id="rec_a"><Item Text="T" Font="F"/></Record>
  <Record Id="rec_b"/></Mender><Guild><Record Id="rec_c"/></Guild></Book>)";

const char kStreet[] = R"(<Scenes><STREET><Objects>
  <back><States><day Width="1366" Height="800" Enabled="1" HitTest="Rect"/></States></back>
  </Objects></STREET></Scenes>)";

void Write(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The chapter's data folder: current while an input runs, then removed
// (libFuzzer ends the process without exit handlers).
const fs::path &DataFolder()
{
    static const fs::path folder = fuzzfolder::NewScratchFolder("fuzz-game-save");
    return folder;
}

void WriteChapter()
{
    Write(DataFolder() / "properties/invariant/game_desc.xml", kDescription);
    Write(DataFolder() / "scenes/g.xml", kGlobal);
    Write(DataFolder() / "scenes/main.xml", kMain);
    Write(DataFolder() / "scenes/street.xml", kStreet);
    Write(DataFolder() / "properties/invariant/book.xml", kBook);
}

// Makes a plain minigame for every id that begins "MG_".
class FuzzMinigames : public QVGame::MinigameManagerBase {
public:
    QVGame::MinigameBase *CreateMinigame(const std::wstring &id) override
    {
        return id.rfind(L"MG_", 0) == 0 ? new QVGame::MinigameBase(this, std::wstring(), id) : nullptr;
    }
};

// The minigames the save holds (the framework's own manager keeps their
// nodes unread), restored on the play screen, run, shown again and saved.
void RunSavedMinigames(QVGame::CGameContainer &container)
{
    QVCommon::CDataContainer root(L"Root");
    QVCommon::CDataContainer::Copy(container.GetMinigameManager()->SaveNode.get(),
                                   root.AddContainer(L"Minigames", true));
    FuzzMinigames minigames;
    minigames.SetContainer(&container);
    minigames.Load(&root);
    for (int step = 0; step < 30; ++step)
        minigames.Update(20);
    for (const auto &[id, minigame] : minigames.Minigames)
        minigame->Update(20);
    if (minigames.ActiveMinigame)
        minigames.ShowMinigame(minigames.ActiveMinigame->Id, L"other", false);
    minigames.Update(20);
    minigames.Save(&root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fs::path previous = fs::current_path();
    WriteChapter();
    fs::current_path(DataFolder());
    fuzzfolder::Begin();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    fuzzfolder::Put("profile_0.xml", bytes);
    const std::wstring save = QVCommon::StringToWString((fuzzfolder::UserFolder() / "profile_0.xml").string());
    const std::wstring again = QVCommon::StringToWString((fuzzfolder::UserFolder() / "profile_1.xml").string());
    {
        QVGame::CController controller(
            std::make_unique<QVGame::CGameDescription>(L"properties/invariant/game_desc.xml", L""), nullptr);
        QVGame::SetController(&controller);
        {
            QVGame::GameWidget widget(std::wstring(), save, (size & 1) != 0, -1);
            QVGame::CGameContainer *container = widget.GetContainer();
            for (int step = 0; step < 60; ++step)
                container->Update(20);
            container->ChangeScene(L"MAIN_SMALL", nullptr, nullptr, nullptr);
            container->Update(20);
            RunSavedMinigames(*container);
            widget.SaveGameAs(again);
        }
        QVGame::SetController(nullptr);
    }
    // The input file is still there, or it went into the damaged folder.
    bool kept = fs::exists(fuzzfolder::UserFolder() / "profile_0.xml");
    if (fs::exists(fuzzfolder::UserFolder() / "damaged"))
        for (const auto &entry : fs::recursive_directory_iterator(fuzzfolder::UserFolder() / "damaged"))
            kept = kept || entry.path().filename() == "profile_0.xml";
    if (!kept)
        abort();
    fs::current_path(previous);
    fuzzfolder::End();
    fs::remove_all(DataFolder());
    return 0;
}
