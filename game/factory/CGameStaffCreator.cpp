#include "game/factory/CGameStaffCreator.h"

#include "engine/core/log.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/tasks/quest_panel_entries.h"
#include "game/CBenderPlayerEwk3.h"
#include "game/CEffectHOTake.h"
#include "game/dialogs/YesNoDialog.h"
#include "game/logic/COperationCustom.h"
#include "game/play/book/BookDialog.h"
#include "game/play/book/CBookEwk3.h"
#include "game/play/guide/GuideDialog.h"
#include "game/play/hints/CHintEwk3.h"
#include "game/play/map/MapDialog.h"
#include "game/factory/logo_sequence.h"
#include "game/flow/CursorImpl.h"
#include "testsupport/flowdemo/DemoScreens.h"
#include "testsupport/flowdemo/demo_dialogs.h"

namespace Game {

namespace {

// The dialogs the game makes itself, in the order the names are compared:
// the front-end menus are the demo's until the game's own exist, the others
// come with later screens.
struct GameDialog {
    const wchar_t *name;
    bool demo;
};

const GameDialog kGameDialogs[] = {
    {L"Options", true},      {L"ProfilesMenu", true}, {L"CreateProfile", true}, {L"GameModeMenu", true},
    {L"Survey", false},      {L"GameMenu", true},     {L"Extras", false},       {L"Guide", false},
    {L"Credits", false},     {L"Collections", false}, {L"MoreGames", false},    {L"Rating", false},
};

bool IsDesktopCode(int code)
{
    return code == QVCommon::kPlatformDesktop || code == QVCommon::kPlatformDesktop2;
}

bool IsFirstStart()
{
    QVGame::CController *controller = QVGame::GetController();
    QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    return !profiles || profiles->GetProfilesCount() == 0;
}

} // namespace

void CGameStaffCreator::NoteStandIn(const std::string &slot)
{
    if (m_standInsNoted.insert(slot).second)
        logMessage("[GameStaffCreator] %s: no game screen yet, the framework's stands in", slot.c_str());
}

QVGame::MainMenuBase *CGameStaffCreator::CreateMainMenu()
{
    // Reading the code makes an unset one the desktop's.
    if (IsDesktopCode(QVCommon::GetPlatformCode()))
        return new flowdemo::DemoMainMenu;
    NoteStandIn("CreateMainMenu (touch platform)");
    return CGameStaffCreatorBase::CreateMainMenu();
}

QVGame::LogoWidget *CGameStaffCreator::CreateLogoWidget()
{
    return MakeLogoSequence(IsDesktopCode(QVCommon::GetPlatformCode()), IsFirstStart());
}

QVGame::CGameDialogBase *CGameStaffCreator::CreateDialog(const std::wstring &name,
                                                         QVGame::IGameDialogListener *listener)
{
    for (const GameDialog &dialog : kGameDialogs) {
        if (name != dialog.name)
            continue;
        if (dialog.demo)
            return flowdemo::MakeDemoDialog(name, listener);
        if (name == L"Guide")
            return new GuideDialog(name, listener);
        NoteStandIn("CreateDialog \"" + QVCommon::WStringToString(name) + "\"");
        break;
    }
    return CGameStaffCreatorBase::CreateDialog(name, listener);
}

QVGame::YesNoDialogBase *CGameStaffCreator::CreateMessageBox(const std::wstring &name,
                                                             QVGame::IGameDialogListener *listener, int buttons)
{
    return new YesNoDialog(name, listener, buttons);
}

QVGame::CHudBase *CGameStaffCreator::CreateHud()
{
    NoteStandIn(QVCommon::GetPlatformCode() == QVCommon::kPlatformIOS ? "CreateHud (touch platform)" : "CreateHud");
    return CGameStaffCreatorBase::CreateHud();
}

QVGame::CZoomBorderBase *CGameStaffCreator::CreateZoomBorder(int width, int height)
{
    NoteStandIn("CreateZoomBorder");
    return CGameStaffCreatorBase::CreateZoomBorder(width, height);
}

QVGame::BookDialogBase *CGameStaffCreator::CreateBookDialog(QVGame::IGameDialogListener *listener)
{
    return new BookDialog(listener);
}

QVGame::MapDialogBase *CGameStaffCreator::CreateMapDialog(QVGame::IGameDialogListener *listener)
{
    return new MapDialog(listener);
}

QVGame::TutorialDialogBase *CGameStaffCreator::CreateTutorialDialog(QVGame::IGameDialogListener *listener)
{
    NoteStandIn("CreateTutorialDialog");
    return CGameStaffCreatorBase::CreateTutorialDialog(listener);
}

QVGame::CursorImplBase *CGameStaffCreator::CreateCursor(int drivesApplicationCursor)
{
    return new CursorImpl(drivesApplicationCursor);
}

QVGame::GetInventoryItemWindowBase *CGameStaffCreator::CreateGetInventoryItemWindow(QVGame::CGameContainer *container)
{
    NoteStandIn("CreateGetInventoryItemWindow");
    return CGameStaffCreatorBase::CreateGetInventoryItemWindow(container);
}

QVGame::BlackBarTextBase *CGameStaffCreator::CreateBlackBarText()
{
    NoteStandIn("CreateBlackBarText");
    return CGameStaffCreatorBase::CreateBlackBarText();
}

QVGame::CGameDialogBase *CGameStaffCreator::CreateTutorialAskDialog(QVGame::IGameDialogListener *listener)
{
    NoteStandIn("CreateTutorialAskDialog");
    return CGameStaffCreatorBase::CreateTutorialAskDialog(listener);
}

QVGame::CEffectBase *CGameStaffCreator::CreateHoTakeEffect()
{
    return new CEffectHOTake;
}

QVGame::CEntryBase *CGameStaffCreator::CreateCustomEntry(const std::wstring &name, QVGame::CEntryBase *parent,
                                                         QVGame::CSceneDatabase *database, int kind, int,
                                                         const std::wstring &typeName)
{
    if (kind == kEntryTask || kind == kEntryTaskItem)
        return QVGame::CreateQuestPanelEntry(name, parent, database, kind, typeName);
    if (kind != kEntryOperation)
        return nullptr;
    return new COperationCustom(name, parent, database);
}

QVGame::CInventoryBase *CGameStaffCreator::CreateInventory(QVGame::CGameContainer *container)
{
    NoteStandIn("CreateInventory");
    return CGameStaffCreatorBase::CreateInventory(container);
}

QVGame::CBook *CGameStaffCreator::CreateBook()
{
    return new CBookEwk3;
}

QVGame::CHint *CGameStaffCreator::CreateHint(QVGame::CGameContainer *container, int reloadTime)
{
    return new CHintEwk3(container, reloadTime);
}

QVGame::CAchievementManagerBase *CGameStaffCreator::CreateAchievementManager()
{
    NoteStandIn("CreateAchievementManager");
    return CGameStaffCreatorBase::CreateAchievementManager();
}

QVGame::CBenderPlayer *CGameStaffCreator::CreateBenderPlayer()
{
    return new CBenderPlayerEwk3;
}

} // namespace Game
