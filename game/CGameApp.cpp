#include "game/CGameApp.h"

#include "framework/common/xml/CMacroTable.h"
#include "game/CGameStaffCreator.h"
#include "platform/termination_signals.h"

#include <memory>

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

CGameApp::~CGameApp()
{
    QVCommon::SetTextMacroTable(nullptr);
}

void CGameApp::InitMacros()
{
    QVGame::CGameAppBase::InitMacros();
    auto texts = std::make_unique<QVCommon::CMacroTable>(L"@");
    texts->SetMacro(L"SEX", L"MALE");
    QVCommon::SetTextMacroTable(std::move(texts));
}

void CGameApp::Update()
{
    QVGame::CGameAppBase::Update();
    if (platform::terminationRequested())
        Quit(true);
}

QVGame::CGameStaffCreatorBase *CGameApp::CreateStaffCreator()
{
    return new CGameStaffCreator;
}

} // namespace Game
