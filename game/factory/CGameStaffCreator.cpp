/*
 * Supplies the framework with this game's own classes for menus, dialogs, HUD, cursor, book, hints
 * and the rest. The framework asks through the base class interface and gets a new object, which
 * the creator does not keep, so the caller takes it over. Main menu, logo sequence and HUD depend
 * on the platform code, and dialogs asked for by name come from a table, with the base class as
 * fallback.
 */
#include "game/factory/CGameStaffCreator.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/tasks/quest_panel_entries.h"
#include "game/CBenderPlayerEwk3.h"
#include "game/dialogs/CreditsDialog.h"
#include "game/dialogs/GameMenu.h"
#include "game/dialogs/GameModeDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/ProfileCreateDialog.h"
#include "game/dialogs/ProfilesDialog.h"
#include "game/dialogs/RatingDialog.h"
#include "game/dialogs/SurveyDialog.h"
#include "game/dialogs/TutorialAskDialog.h"
#include "game/dialogs/TutorialDialog.h"
#include "game/dialogs/YesNoDialog.h"
#include "game/dialogs/more_games/MoreGamesDialog.h"
#include "game/effects/CEffectHOTake.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CollectionsDialog.h"
#include "game/extras/ExtrasDialog.h"
#include "game/factory/logo_sequence.h"
#include "game/flow/CursorAskGlare.h"
#include "game/flow/CursorImpl.h"
#include "game/logic/COperationCustom.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuIos.h"
#include "game/play/BlackBarText.h"
#include "game/play/CZoomBorder.h"
#include "game/play/GetInventoryItemWindow.h"
#include "game/play/hud/Hud.h"
#include "game/play/hud/HudIos.h"
#include "game/play/book/BookDialog.h"
#include "game/play/book/CBookEwk3.h"
#include "game/play/guide/GuideDialog.h"
#include "game/play/hints/CHintEwk3.h"
#include "game/play/inventory/CInventoryEwk3.h"
#include "game/play/map/MapDialog.h"

namespace Game {

namespace {

using DialogMaker = QVGame::CGameDialogBase *(*)(const std::wstring &name, QVGame::IGameDialogListener *listener);

// Gives the dialog constructors one common function type, so that the table can hold them as plain
// pointers. It fits only dialogs whose constructor takes a name and a listener.
template <typename Dialog> QVGame::CGameDialogBase *Make(const std::wstring &name, QVGame::IGameDialogListener *listener)
{
    return new Dialog(name, listener);
}

// The dialogs the game makes itself, in the order the names are compared.
struct GameDialog {
    const wchar_t *name;
    DialogMaker make;
};

// A new dialog needs just a row here, and its name must be unique, because CreateDialog takes the
// first match. Names not listed go to the base class.
const GameDialog kGameDialogs[] = {
    {L"Options", Make<OptionsDialog>},
    {L"ProfilesMenu", Make<ProfilesDialog>},
    {L"CreateProfile", Make<ProfileCreateDialog>},
    {L"GameModeMenu", Make<GameModeDialog>},
    {L"Survey", Make<SurveyDialog>},
    {L"GameMenu", [](const std::wstring &, QVGame::IGameDialogListener *listener) -> QVGame::CGameDialogBase * {
         // GameMenu takes no name, so Make does not fit and a lambda without captures stands in;
         // it converts to the same pointer type.
         return new GameMenu(listener);
     }},
    {L"Extras", Make<ExtrasDialog>},
    {L"Guide", Make<GuideDialog>},
    {L"Credits", Make<CreditsDialog>},
    {L"Collections", Make<CollectionsDialog>},
    {L"MoreGames", Make<MoreGamesDialog>},
    {L"Rating", Make<RatingDialog>},
};

bool IsDesktopCode(int code)
{
    return code == QVCommon::kPlatformDesktop || code == QVCommon::kPlatformDesktop2;
}

bool IsFirstStart()
{
    QVGame::CController *controller = QVGame::GetController();
    QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    // With no controller or no profiles manager the start counts as a first one, the same as with
    // an empty profile list.
    return !profiles || profiles->GetProfilesCount() == 0;
}

} // namespace

QVGame::MainMenuBase *CGameStaffCreator::CreateMainMenu()
{
    // Reading the code makes an unset one the desktop's.
    if (IsDesktopCode(QVCommon::GetPlatformCode()))
        return new MainMenu;
    // Any code that is not one of the two desktop codes gets this menu, not just the iOS one.
    return new MainMenuIos;
}

QVGame::LogoWidget *CGameStaffCreator::CreateLogoWidget()
{
    // Profiles are counted when the logos are created, so a profile made later does not change a
    // sequence already built.
    return MakeLogoSequence(IsDesktopCode(QVCommon::GetPlatformCode()), IsFirstStart());
}

QVGame::CGameDialogBase *CGameStaffCreator::CreateDialog(const std::wstring &name,
                                                         QVGame::IGameDialogListener *listener)
{
    // The comparison is exact, including upper and lower case: "Options" is found here, while
    // "options" goes on to the base class.
    for (const GameDialog &dialog : kGameDialogs)
        if (name == dialog.name)
            return dialog.make(name, listener);
    return CGameStaffCreatorBase::CreateDialog(name, listener);
}

QVGame::YesNoDialogBase *CGameStaffCreator::CreateMessageBox(const std::wstring &name,
                                                             QVGame::IGameDialogListener *listener, int buttons)
{
    return new YesNoDialog(name, listener, buttons);
}

QVGame::CHudBase *CGameStaffCreator::CreateHud()
{
    // Tests for iOS alone, unlike CreateMainMenu, which tests for the desktop. A code that is
    // neither would get the iOS menu together with the standard HUD, so a new platform has to be
    // considered in both places.
    if (QVCommon::GetPlatformCode() == QVCommon::kPlatformIOS)
        return new HudIos;
    return new Hud;
}

QVGame::CZoomBorderBase *CGameStaffCreator::CreateZoomBorder(int width, int height)
{
    return new CZoomBorder(width, height);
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
    return new TutorialDialog(listener);
}

QVGame::CursorImplBase *CGameStaffCreator::CreateCursor(int drivesApplicationCursor)
{
    auto *cursor = new CursorImpl(drivesApplicationCursor);
    // The cursor takes ownership of the glare through the unique_ptr, so it needs no separate
    // deletion.
    cursor->SetAskGlare(std::make_unique<CursorAskGlare>());
    return cursor;
}

QVGame::GetInventoryItemWindowBase *CGameStaffCreator::CreateGetInventoryItemWindow(QVGame::CGameContainer *container)
{
    return new GetInventoryItemWindow(container);
}

QVGame::BlackBarTextBase *CGameStaffCreator::CreateBlackBarText()
{
    return new BlackBarText;
}

QVGame::CGameDialogBase *CGameStaffCreator::CreateTutorialAskDialog(QVGame::IGameDialogListener *listener)
{
    // This dialog is not in the name table; its name is fixed here, and callers reach it through
    // this method.
    return new TutorialAskDialog(L"TutorialAsk", listener);
}

QVGame::CEffectBase *CGameStaffCreator::CreateHoTakeEffect()
{
    return new CEffectHOTake;
}

QVGame::CEntryBase *CGameStaffCreator::CreateCustomEntry(const std::wstring &name, QVGame::CEntryBase *parent,
                                                         QVGame::CSceneDatabase *database, int kind, int,
                                                         const std::wstring &typeName)
{
    // Both quest panel kinds share one maker, which gets the kind and the type name to tell them
    // apart.
    if (kind == kEntryTask || kind == kEntryTaskItem)
        return QVGame::CreateQuestPanelEntry(name, parent, database, kind, typeName);
    // Of the other kinds only operations have a class here. Null tells the caller that no custom
    // entry was made, so it has to be checked before use. The type name plays no part in making an
    // operation.
    if (kind != kEntryOperation)
        return nullptr;
    return new COperationCustom(name, parent, database);
}

QVGame::CInventoryBase *CGameStaffCreator::CreateInventory(QVGame::CGameContainer *container)
{
    return new CInventoryEwk3(container);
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
    return new CAchievementManager;
}

QVGame::CBenderPlayer *CGameStaffCreator::CreateBenderPlayer()
{
    return new CBenderPlayerEwk3;
}

} // namespace Game
