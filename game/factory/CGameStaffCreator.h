#pragma once
// The game's screen factory: the one place where the framework gets the
// game's own screens, dialogs and play-screen parts. The slots it leaves to
// the framework (the flying book, the video player, the profile patcher and
// the reserved slot) keep the framework's answer.
#include "framework/game/flow/CGameStaffCreatorBase.h"

#include <string>

namespace Game {

class CGameStaffCreator : public QVGame::CGameStaffCreatorBase {
public:
    // Splash pictures stay this long each.
    static constexpr int kSplashImageTime = 1000;
    // On a first start the intro's skip button waits this long.
    static constexpr int kFirstStartSkipDelay = 5000;

    // Desktop codes (1001, 2001) get the desktop menu (a code of 0 is the
    // desktop's), the touch platforms theirs.
    QVGame::MainMenuBase *CreateMainMenu() override;
    // The splash files (desktop codes only), the opening text with its sound,
    // then the intro clip: on a first start (no profile yet) its skip button
    // waits 5 s and clicks on it do nothing; later a click ends it.
    QVGame::LogoWidget *CreateLogoWidget() override;
    // Twelve names are the game's; "VideoPlayer" and every other name go to
    // the framework, which makes nothing for most of them.
    QVGame::CGameDialogBase *CreateDialog(const std::wstring &name, QVGame::IGameDialogListener *listener) override;
    QVGame::YesNoDialogBase *CreateMessageBox(const std::wstring &name, QVGame::IGameDialogListener *listener,
                                              int buttons) override;
    // The touch platform's code (3001) gets the touch HUD, every other the desktop HUD.
    QVGame::CHudBase *CreateHud() override;
    QVGame::CZoomBorderBase *CreateZoomBorder(int width, int height) override;
    QVGame::BookDialogBase *CreateBookDialog(QVGame::IGameDialogListener *listener) override;
    QVGame::MapDialogBase *CreateMapDialog(QVGame::IGameDialogListener *listener) override;
    QVGame::TutorialDialogBase *CreateTutorialDialog(QVGame::IGameDialogListener *listener) override;
    QVGame::CursorImplBase *CreateCursor(int drivesApplicationCursor) override;
    QVGame::GetInventoryItemWindowBase *CreateGetInventoryItemWindow(QVGame::CGameContainer *container) override;
    QVGame::BlackBarTextBase *CreateBlackBarText() override;
    QVGame::CGameDialogBase *CreateTutorialAskDialog(QVGame::IGameDialogListener *listener) override;
    QVGame::CEffectBase *CreateHoTakeEffect() override;
    // Kinds 8 and 9 of the types "questmain" and "quest_mod" give the task
    // panels and their items, other types nothing; kind 6 the game's script
    // operation; every other kind nothing.
    QVGame::CEntryBase *CreateCustomEntry(const std::wstring &name, QVGame::CEntryBase *parent,
                                          QVGame::CSceneDatabase *database, int kind, int value,
                                          const std::wstring &typeName) override;
    QVGame::CInventoryBase *CreateInventory(QVGame::CGameContainer *container) override;
    QVGame::CBook *CreateBook() override;
    QVGame::CHint *CreateHint(QVGame::CGameContainer *container, int reloadTime) override;
    QVGame::CAchievementManagerBase *CreateAchievementManager() override;
    QVGame::CBenderPlayer *CreateBenderPlayer() override;
};

} // namespace Game
