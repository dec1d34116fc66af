/*
 * Makes the framework's default version of each replaceable screen, dialog and game part. Callers
 * reach a factory through CurrentStaffCreator or the controller, call one virtual method and get a
 * new object to own, so a derived factory changes the result without a change at the call site.
 * CreateDialog chooses by name and CreateCustomEntry by kind; the others build one fixed class or
 * return null to say that the framework has no such part. The factory keeps no state, so calls may
 * come in any order.
 */
#include "framework/game/flow/CGameStaffCreatorBase.h"

#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/dialogs/GameMenuBase.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/OptionsDialogBase.h"
#include "framework/game/dialogs/ProfilesDialogBase.h"
#include "framework/game/dialogs/VideoPlayerDialogBase.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/dialogs/ProfileCreateDialogBase.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/CProfilePatcherBase.h"
#include "framework/game/play/book/CBook.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/play/robot/CBenderPlayer.h"

namespace QVGame {

MainMenuBase *CGameStaffCreatorBase::CreateMainMenu()
{
    return new MainMenuBase;
}

LogoWidget *CGameStaffCreatorBase::CreateLogoWidget()
{
    return new LogoWidget(kDefaultImageShowTime);
}

// Compares the whole name, letter case included, so "options" gives null just as "Credits" does.
// Callers must expect null; the controller's Push logs such a screen and does not push it.
CGameDialogBase *CGameStaffCreatorBase::CreateDialog(const std::wstring &name, IGameDialogListener *listener)
{
    if (name == L"Options")
        return new OptionsDialogBase(name, listener);
    if (name == L"ProfilesMenu")
        return new ProfilesDialogBase(name, listener);
    if (name == L"CreateProfile")
        return new ProfileCreateDialogBase(name, listener);
    if (name == L"GameModeMenu")
        return new GameModeDialogBase(name, listener);
    if (name == L"GameMenu")
        return new GameMenuBase(listener);
    if (name == L"VideoPlayer")
        return new VideoPlayerDialogBase(listener);
    return nullptr;
}

// Message boxes have their own method because they need the button set, 0 for OK or 1 for yes and
// no. The name is passed on as given and not checked against a list.
YesNoDialogBase *CGameStaffCreatorBase::CreateMessageBox(const std::wstring &name, IGameDialogListener *listener,
                                                         int buttons)
{
    return new YesNoDialogBase(name, listener, buttons);
}

CHudBase *CGameStaffCreatorBase::CreateHud()
{
    return new CHudBase;
}

CZoomBorderBase *CGameStaffCreatorBase::CreateZoomBorder(int width, int height)
{
    return new CZoomBorderBase(width, height);
}

BookDialogBase *CGameStaffCreatorBase::CreateBookDialog(IGameDialogListener *listener)
{
    return new BookDialogBase(listener);
}

BookFlyingDialogBase *CGameStaffCreatorBase::CreateBookFlyingDialog(IGameDialogListener *listener)
{
    return new BookFlyingDialogBase(listener);
}

MapDialogBase *CGameStaffCreatorBase::CreateMapDialog(IGameDialogListener *listener)
{
    return new MapDialogBase(listener);
}

TutorialDialogBase *CGameStaffCreatorBase::CreateTutorialDialog(IGameDialogListener *listener)
{
    return new TutorialDialogBase(listener);
}

// Any non-zero value becomes true, so 1 and 2 make the same kind of cursor.
CursorImplBase *CGameStaffCreatorBase::CreateCursor(int drivesApplicationCursor)
{
    return new CursorImplBase(drivesApplicationCursor != 0);
}

GetInventoryItemWindowBase *CGameStaffCreatorBase::CreateGetInventoryItemWindow(CGameContainer *container)
{
    return new GetInventoryItemWindowBase(container);
}

BlackBarTextBase *CGameStaffCreatorBase::CreateBlackBarText()
{
    return new BlackBarTextBase;
}

// This is the player itself; the dialog that CreateDialog makes for "VideoPlayer" is a separate
// class.
CVideoPlayerBase *CGameStaffCreatorBase::CreateVideoPlayer(const std::wstring &id, const std::wstring &file,
                                                            bool looped, const QVCommon::Rect &rect,
                                                            QVCommon::ISpriteVideoListener *listener)
{
    return new CVideoPlayerBase(id, file, looped, rect, listener);
}

CGameDialogBase *CGameStaffCreatorBase::CreateTutorialAskDialog(IGameDialogListener *)
{
    return nullptr;
}

CEffectBase *CGameStaffCreatorBase::CreateHoTakeEffect()
{
    return nullptr;
}

CEffectBase *CGameStaffCreatorBase::CreateReserved()
{
    return nullptr;
}

// Only kind 6 gives an object: kEntryTask, 8, falls through to null, so a caller has to test the
// result before using it. The value and the type name are ignored here and matter only to an
// override.
CEntryBase *CGameStaffCreatorBase::CreateCustomEntry(const std::wstring &name, CEntryBase *parent,
                                                     CSceneDatabase *database, int kind, int, const std::wstring &)
{
    if (kind == kEntryOperation)
        return new COperation(name, parent, database);
    return nullptr;
}

CInventoryBase *CGameStaffCreatorBase::CreateInventory(CGameContainer *container)
{
    return new CInventory(container);
}

CBook *CGameStaffCreatorBase::CreateBook()
{
    return new CBook;
}

CHint *CGameStaffCreatorBase::CreateHint(CGameContainer *container, int reloadTime)
{
    return new CHint(container, reloadTime);
}

CProfilePatcherBase *CGameStaffCreatorBase::CreateProfilePatcher(CGameContainer *container)
{
    return new CProfilePatcherBase(container);
}

CAchievementManagerBase *CGameStaffCreatorBase::CreateAchievementManager()
{
    return new CAchievementManagerBase;
}

CBenderPlayer *CGameStaffCreatorBase::CreateBenderPlayer()
{
    return new CBenderPlayer;
}

// Looks the controller up on each call. A reference kept by a caller can dangle once the
// controller, which owns its factory, is deleted. The fallback is built on the first call and
// lasts until the program ends.
CGameStaffCreatorBase &CurrentStaffCreator()
{
    static CGameStaffCreatorBase framework;
    const CController *controller = GetController();
    return controller && controller->GetStaffCreator() ? *controller->GetStaffCreator() : framework;
}

} // namespace QVGame
