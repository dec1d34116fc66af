#pragma once
// The one factory through which the framework makes every screen, dialog and
// per-game part whose class the game may replace. The framework's version
// builds the framework's bases; the game derives its own factory, overrides
// what it replaces and falls back to these for the rest. Every operation
// returns a new object owned by the caller, or null where the framework has
// no such part.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {
class ISpriteVideoListener;
class WidgetWrapper;
} // namespace QVCommon

namespace QVGame {

class BlackBarTextBase;
class BookDialogBase;
class BookFlyingDialogBase;
class CBenderPlayer;
class CBook;
class CEffectBase;
class CHint;
class CAchievementManagerBase;
class CEntryBase;
class CGameContainer;
class CGameDialogBase;
class CHudBase;
class CInventoryBase;
class CProfilePatcherBase;
class CSceneDatabase;
class CVideoPlayerBase;
class CZoomBorderBase;
class CursorImplBase;
class GetInventoryItemWindowBase;
class IGameDialogListener;
class LogoWidget;
class MapDialogBase;
class MainMenuBase;
class TutorialDialogBase;
class YesNoDialogBase;

class CGameStaffCreatorBase {
public:
    // Entry kinds asked of CreateCustomEntry.
    enum EntryKind { kEntryEffect = 2, kEntryOperation = 6, kEntryTask = 8, kEntryTaskItem = 9 };
    // Buttons of a message box.
    enum MessageBoxButtons { kButtonsOk = 0, kButtonsYesNo = 1 };
    // How long each picture of the framework's splash sequence stays.
    static constexpr int kDefaultImageShowTime = 5000;

    virtual ~CGameStaffCreatorBase() = default;

    virtual MainMenuBase *CreateMainMenu();
    // The splash sequence: the framework's is empty (5000 ms a picture), and
    // the controller opens the main menu at once for an empty one.
    virtual LogoWidget *CreateLogoWidget();
    // "Options", "ProfilesMenu", "CreateProfile", "GameModeMenu", "GameMenu"
    // and "VideoPlayer" are the framework's bases; every other name (among
    // them "Credits", "Survey" and "Rating", which only a game makes) gives null.
    virtual CGameDialogBase *CreateDialog(const std::wstring &name, IGameDialogListener *listener);
    virtual YesNoDialogBase *CreateMessageBox(const std::wstring &name, IGameDialogListener *listener, int buttons);
    virtual CHudBase *CreateHud();
    virtual CZoomBorderBase *CreateZoomBorder(int width, int height);
    virtual BookDialogBase *CreateBookDialog(IGameDialogListener *listener);
    virtual BookFlyingDialogBase *CreateBookFlyingDialog(IGameDialogListener *listener);
    virtual MapDialogBase *CreateMapDialog(IGameDialogListener *listener);
    virtual TutorialDialogBase *CreateTutorialDialog(IGameDialogListener *listener);
    // The application base passes 1: the cursor drives the application cursor.
    virtual CursorImplBase *CreateCursor(int drivesApplicationCursor);
    virtual GetInventoryItemWindowBase *CreateGetInventoryItemWindow(CGameContainer *container);
    virtual BlackBarTextBase *CreateBlackBarText();
    virtual CVideoPlayerBase *CreateVideoPlayer(const std::wstring &id, const std::wstring &file, bool looped,
                                                const QVCommon::Rect &rect, QVCommon::ISpriteVideoListener *listener);
    // None in the framework: the game container asks the tutorial question
    // only when a game makes one.
    virtual CGameDialogBase *CreateTutorialAskDialog(IGameDialogListener *listener);
    // The found-object effect and a reserved slot: none in the framework.
    virtual CEffectBase *CreateHoTakeEffect();
    virtual CEffectBase *CreateReserved();
    // A scene entry of a kind the game may provide: the base makes a plain
    // operation for kind 6 and nothing for the other kinds.
    virtual CEntryBase *CreateCustomEntry(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database,
                                          int kind, int value, const std::wstring &typeName);
    virtual CInventoryBase *CreateInventory(CGameContainer *container);
    virtual CBook *CreateBook();
    virtual CHint *CreateHint(CGameContainer *container, int reloadTime);
    virtual CProfilePatcherBase *CreateProfilePatcher(CGameContainer *container);
    virtual CAchievementManagerBase *CreateAchievementManager();
    virtual CBenderPlayer *CreateBenderPlayer();
};

// The running controller's factory; without a controller (or a factory) the
// framework's own, so that a part is always made.
CGameStaffCreatorBase &CurrentStaffCreator();

} // namespace QVGame
