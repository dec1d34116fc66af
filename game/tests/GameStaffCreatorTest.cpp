// The game's factory: the dialogs by name, in the game's table and beyond
// it, the entry kinds and task types, the platform codes of the menu and
// the HUD, and the game's own play-screen parts.
#include "game/factory/CGameStaffCreator.h"
#include "game/tests/GameAppFixture.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/VideoPlayerDialogBase.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "framework/game/effects/CEffectBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/tasks/CTaskItemQuestMainObject.h"
#include "framework/game/play/tasks/CTaskItemQuestMod.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/play/tasks/CTaskQuestMod.h"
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
#include "game/flow/CursorImpl.h"
#include "game/logic/COperationCustom.h"
#include "game/menus/MainMenu.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CollectionsDialog.h"
#include "game/extras/ExtrasDialog.h"
#include "game/menus/MainMenuIos.h"
#include "game/play/BlackBarText.h"
#include "game/play/CZoomBorder.h"
#include "game/play/GetInventoryItemWindow.h"
#include "game/play/book/BookDialog.h"
#include "game/play/book/CBookEwk3.h"
#include "game/play/guide/GuideDialog.h"
#include "game/play/hud/HudIos.h"
#include "game/play/inventory/CInventoryEwk3.h"
#include "game/play/map/MapDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace QVGame;

// Checks which concrete class the game's factory returns for a dialog name, an entry kind with its
// type string, or the current platform code. Each test starts the application through the fixture,
// builds a factory on the stack, asks it for objects through base-class pointers and identifies
// them with dynamic_cast. The caller owns what the factory returns, so each result goes straight
// into a unique_ptr. The platform code is state shared by the whole process: one test changes it,
// so the fixture puts the desktop code back for the tests that follow.
class GameStaffCreator : public gametest::GameAppFixture {
protected:
    // Done in the destructor so that it also happens when a failed ASSERT leaves a test body early
    // and skips the reset at its end.
    ~GameStaffCreator() override { QVCommon::SetPlatformCode(QVCommon::kPlatformDesktop); }
};

using Check = std::function<bool(QVGame::CGameDialogBase *)>;

// Builds a table entry that accepts a dialog of class T or of a class derived from it. A null
// dialog is refused, since dynamic_cast of null gives null, so a name the factory does not know
// cannot pass as a match.
template <typename T> Check IsA()
{
    return [](QVGame::CGameDialogBase *dialog) { return dynamic_cast<T *>(dialog) != nullptr; };
}

} // namespace

TEST_F(GameStaffCreator, DialogsByName)
{
    auto app = Start();
    Game::CGameStaffCreator factory;
    // The opposite expectation: nothing at all may be made. A dialog of some unexpected class
    // fails here too.
    const Check none = [](CGameDialogBase *d) { return d == nullptr; };
    // Names must match exactly, case included: "Options" gives the options dialog while "options"
    // gives null, as does the empty name. VideoPlayer is checked only against its framework base
    // class.
    const struct {
        const wchar_t *name;
        Check made;
    } cases[] = {
        {L"Options", IsA<Game::OptionsDialog>()},
        {L"ProfilesMenu", IsA<Game::ProfilesDialog>()},
        {L"CreateProfile", IsA<Game::ProfileCreateDialog>()},
        {L"GameModeMenu", IsA<Game::GameModeDialog>()},
        {L"Survey", IsA<Game::SurveyDialog>()},
        {L"GameMenu", IsA<Game::GameMenu>()},
        {L"Extras", IsA<Game::ExtrasDialog>()},
        {L"Guide", IsA<Game::GuideDialog>()},
        {L"Credits", IsA<Game::CreditsDialog>()},
        {L"Collections", IsA<Game::CollectionsDialog>()},
        {L"MoreGames", IsA<Game::MoreGamesDialog>()},
        {L"Rating", IsA<Game::RatingDialog>()},
        {L"VideoPlayer", IsA<VideoPlayerDialogBase>()},
        {L"ChapterMenu", none},
        {L"", none},
        {L"options", none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.name));
        // Owned for one pass only, so each dialog is destroyed before the next is made and all are
        // gone before the application runs below.
        std::unique_ptr<CGameDialogBase> dialog(factory.CreateDialog(c.name, nullptr));
        EXPECT_TRUE(c.made(dialog.get()));
    }
    app->Run();
}

TEST_F(GameStaffCreator, EntryKindsAndTaskTypes)
{
    auto app = Start();
    Game::CGameStaffCreator factory;
    // Only the kind and the type string vary; the other arguments stay fixed, so a difference in
    // the result comes from those two. The temporary pointer lives to the end of the full
    // expression, which keeps get() valid inside the casts below.
    const auto make = [&](int kind, const wchar_t *type) {
        return std::unique_ptr<CEntryBase>(factory.CreateCustomEntry(L"S.o.e", nullptr, nullptr, kind, 0, type));
    };
    // The kind picks the family and the type string the member: "quest_mod" gives a CTaskQuestMod
    // for kind 8 but a CTaskItemQuestMod for kind 9.
    EXPECT_TRUE(dynamic_cast<CTaskQuestMainObject *>(make(8, L"questmain").get()));
    EXPECT_TRUE(dynamic_cast<CTaskQuestMod *>(make(8, L"quest_mod").get()));
    EXPECT_TRUE(dynamic_cast<CTaskItemQuestMainObject *>(make(9, L"questmain").get()));
    EXPECT_TRUE(dynamic_cast<CTaskItemQuestMod *>(make(9, L"quest_mod").get()));
    // Other type strings yield null for both kinds; "QuestMain" shows that the comparison is
    // case-sensitive.
    for (const wchar_t *type : {L"clue", L"quest", L"", L"QuestMain"}) {
        EXPECT_EQ(make(8, type), nullptr);
        EXPECT_EQ(make(9, type), nullptr);
    }
    // Kind 6 ignores the type string: even an empty or unknown one gives the game's operation.
    for (const wchar_t *type : {L"", L"questmain", L"anything"})
        EXPECT_TRUE(dynamic_cast<Game::COperationCustom *>(make(6, type).get()));
    // The type is one that kinds 8 and 9 accept, so the null here is due to the kind alone.
    for (int kind : {0, 2, 7, 10})
        EXPECT_EQ(make(kind, L"questmain"), nullptr);
    app->Run();
}

// An unset code becomes the desktop's; the desktop codes get the desktop
// menu, the touch codes the touch menu;
// only the touch platform's code (3001) gets the touch HUD.
TEST_F(GameStaffCreator, PlatformCodesOfMenuAndHud)
{
    auto app = Start();
    Game::CGameStaffCreator factory;
    const struct {
        int code;
        bool desktopMenu;
        bool touchHud;
    } cases[] = {
        {0, true, false},
        {QVCommon::kPlatformDesktop, true, false},
        {QVCommon::kPlatformDesktop2, true, false},
        {QVCommon::kPlatformIOS, false, true},
        {QVCommon::kPlatformAndroid, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // The code expected after each creation: 0 reads back as kPlatformDesktop, while the
        // others read back unchanged.
        const int stored = c.code == 0 ? QVCommon::kPlatformDesktop : c.code;
        QVCommon::SetPlatformCode(c.code);
        std::unique_ptr<MainMenuBase> menu(factory.CreateMainMenu());
        // Stops the test here, because a null menu would make both casts below fail and blur the
        // cause.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(dynamic_cast<Game::MainMenu *>(menu.get()) != nullptr, c.desktopMenu);
        // With the check above, exactly one of the two menu classes must match. Android gets the
        // touch menu although its HUD is not the touch one.
        EXPECT_EQ(dynamic_cast<Game::MainMenuIos *>(menu.get()) != nullptr, !c.desktopMenu);
        EXPECT_EQ(QVCommon::GetPlatformCode(), stored);
        // Set again because the code may have been replaced while the menu was made. In the row
        // for 0 this lets CreateHud meet the unset code itself, not the desktop code left by the
        // menu.
        QVCommon::SetPlatformCode(c.code);
        std::unique_ptr<CHudBase> hud(factory.CreateHud());
        // Holds for every code, the touch one included, so HudIos has to remain a kind of Hud.
        EXPECT_TRUE(dynamic_cast<Game::Hud *>(hud.get()));
        EXPECT_EQ(dynamic_cast<Game::HudIos *>(hud.get()) != nullptr, c.touchHud);
        EXPECT_EQ(QVCommon::GetPlatformCode(), stored);
    }
    // The application below runs under the desktop code again; the fixture's destructor would
    // restore it only after that run.
    QVCommon::SetPlatformCode(QVCommon::kPlatformDesktop);
    app->Run();
}

// The game's own parts of the play screen; the reserved slot stays empty.
TEST_F(GameStaffCreator, GameParts)
{
    // Declared first and so destroyed last, after the factory and the parts held in local
    // variables.
    auto app = Start();
    Game::CGameStaffCreator factory;
    std::unique_ptr<YesNoDialogBase> box(factory.CreateMessageBox(L"MessageBox", nullptr, 1));
    EXPECT_TRUE(dynamic_cast<Game::YesNoDialog *>(box.get()));
    std::unique_ptr<CursorImplBase> cursor(factory.CreateCursor(0));
    EXPECT_TRUE(dynamic_cast<Game::CursorImpl *>(cursor.get()));
    // In this and the similar checks below the part lives only for the one statement: the
    // temporary unique_ptr frees it once the cast has been tested, so the raw pointer must not be
    // kept.
    EXPECT_TRUE(dynamic_cast<Game::TutorialAskDialog *>(
        std::unique_ptr<CGameDialogBase>(factory.CreateTutorialAskDialog(nullptr)).get()));
    EXPECT_TRUE(dynamic_cast<Game::TutorialDialog *>(
        std::unique_ptr<TutorialDialogBase>(factory.CreateTutorialDialog(nullptr)).get()));
    // Wrapped like the others, so that an object returned by mistake is freed as well as reported.
    EXPECT_EQ(std::unique_ptr<CEffectBase>(factory.CreateReserved()), nullptr);
    EXPECT_TRUE(dynamic_cast<Game::CBookEwk3 *>(std::unique_ptr<CBook>(factory.CreateBook()).get()));
    EXPECT_TRUE(dynamic_cast<Game::BookDialog *>(std::unique_ptr<BookDialogBase>(factory.CreateBookDialog(nullptr)).get()));
    EXPECT_TRUE(dynamic_cast<Game::MapDialog *>(std::unique_ptr<MapDialogBase>(factory.CreateMapDialog(nullptr)).get()));
    EXPECT_TRUE(dynamic_cast<Game::CEffectHOTake *>(std::unique_ptr<CEffectBase>(factory.CreateHoTakeEffect()).get()));
    EXPECT_TRUE(
        dynamic_cast<Game::BlackBarText *>(std::unique_ptr<BlackBarTextBase>(factory.CreateBlackBarText()).get()));
    EXPECT_TRUE(dynamic_cast<Game::CZoomBorder *>(
        std::unique_ptr<CZoomBorderBase>(factory.CreateZoomBorder(400, 300)).get()));
    EXPECT_TRUE(dynamic_cast<Game::GetInventoryItemWindow *>(
        std::unique_ptr<GetInventoryItemWindowBase>(factory.CreateGetInventoryItemWindow(nullptr)).get()));
    EXPECT_TRUE(dynamic_cast<Game::CInventoryEwk3 *>(
        std::unique_ptr<CInventoryBase>(factory.CreateInventory(nullptr)).get()));
    EXPECT_TRUE(dynamic_cast<Game::CAchievementManager *>(
        std::unique_ptr<CAchievementManagerBase>(factory.CreateAchievementManager()).get()));
    // The game's cursor is the one the application made.
    EXPECT_TRUE(dynamic_cast<Game::CursorImpl *>(GetGameCursor()));
    // The message box and the cursor made above are still alive during this run; they go when the
    // test's scope ends.
    app->Run();
}
