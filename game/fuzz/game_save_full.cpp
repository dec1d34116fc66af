// Bytes as a profile's save file, loaded by the game widget in the chapter
// the tree names, as a developer checkpoint is loaded, with the game's
// application (its minigame manager) and factory (HUD, inventory, map,
// guide, diary, hint), made once for the whole run on the build's game
// folder. Each input gets ten updates
// without drawing and is saved again into the user folder. Whatever the
// bytes: no crash or hang, and a file that holds no tree is set aside rather
// than lost.
#include "engine/core/system.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/fuzz/fuzz_user_folder.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/scene/CGameDescription.h"
#include "game/app/CGameApp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kUpdates = 10;

// The application and the controller with the game's factory on the sample
// game; the sprites they load stay for the next inputs.
QVGame::CController &SampleGame()
{
    static QVGame::CController *controller = [] {
        fuzzfolder::UserFolder();
        setDataFolder(ADVENTURE_GAME_DIR);
        auto *application = new Game::CGameApp;
        application->SetScreenSize(Game::CGameApp::kLogicalWidth, Game::CGameApp::kLogicalHeight);
        QVCommon::g_spriteManager = new QVCommon::SpriteManager;
        auto *made = new QVGame::CController(std::make_unique<QVGame::CGameDescription>(),
                                             std::unique_ptr<QVGame::CGameStaffCreatorBase>(
                                                 application->CreateStaffCreator()));
        QVGame::SetController(made);
        return made;
    }();
    return *controller;
}

bool InputKept()
{
    if (fs::exists(fuzzfolder::UserFolder() / "profile_0.xml"))
        return true;
    const fs::path damaged = fuzzfolder::UserFolder() / "damaged";
    if (fs::exists(damaged))
        for (const auto &entry : fs::recursive_directory_iterator(damaged))
            if (entry.path().filename() == "profile_0.xml")
                return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SampleGame();
    fuzzfolder::Begin();
    fuzzfolder::Put("profile_0.xml", std::string(reinterpret_cast<const char *>(data), size));
    const std::wstring save = QVCommon::StringToWString((fuzzfolder::UserFolder() / "profile_0.xml").string());
    const std::wstring again = QVCommon::StringToWString((fuzzfolder::UserFolder() / "profile_1.xml").string());
    // A tree that names no chapter (or no tree) is played without one.
    const auto tree = QVCommon::CDataContainer::Load(save);
    const std::wstring chapter = tree ? tree->GetString(L"LastSelectedChapter") : std::wstring();
    {
        QVGame::GameWidget widget(chapter, save, false, -1);
        for (int step = 0; step < kUpdates; ++step)
            widget.GetContainer()->Update(20);
        widget.SaveGameAs(again);
    }
    if (!InputKept())
        abort();
    fuzzfolder::End();
    return 0;
}
