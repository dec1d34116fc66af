#include "game/CGameApp.h"

#include "platform/termination_signals.h"

namespace Game {

namespace {

// The title until the game description, whose edition code chooses the
// title's string id, is read at construction.
const wchar_t *const kTitle = L"Tessellaria Sample";
const wchar_t *const kCompanyFolder = L"Tessellaria";
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 800;

} // namespace

CGameApp::CGameApp()
{
    SetTitle(kTitle);
    SetGameFolderName(kTitle);
    m_companyFolder = kCompanyFolder;
    SetScreenSize(kScreenWidth, kScreenHeight);
    SetScreenDepth(32);
    // No sound manager exists yet: only the stored values change.
    SetSoundVolume(100);
    SetMusicVolume(100);
}

void CGameApp::Update()
{
    QVGame::CGameAppBase::Update();
    if (platform::terminationRequested())
        Quit(true);
}

} // namespace Game
