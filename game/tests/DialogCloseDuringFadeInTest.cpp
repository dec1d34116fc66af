// Every dialog the game's factory makes, asked to close while it still fades
// in, leaves the stage within 600 ms, and the stage tells its listener once:
// a caller that carries on as if it had closed never leaves it behind.
#include "game/factory/CGameStaffCreator.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/CGameContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using QVGame::CGameDialogBase;

struct PopCounter : QVCommon::StageListener {
    void OnPopped(const std::wstring &, int) override { ++pops; }
    int pops = 0;
};

using DialogMaker = std::function<CGameDialogBase *(Game::CGameStaffCreator &, QVGame::IGameDialogListener *)>;

DialogMaker Named(const wchar_t *name)
{
    return [name](Game::CGameStaffCreator &factory, QVGame::IGameDialogListener *listener) {
        return factory.CreateDialog(name, listener);
    };
}

class DialogCloseDuringFadeIn : public gametest::FrontEndFixture {};

} // namespace

TEST_F(DialogCloseDuringFadeIn, EveryFactoryDialogLeavesTheStageOnce)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    auto container = std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1);
    Game::CGameStaffCreator factory;
    const struct {
        const char *dialog;
        DialogMaker make;
        int stateBeforeClose = CGameDialogBase::kAppearing;
    } dialogs[] = {
        {"Options", Named(L"Options")},
        {"ProfilesMenu", Named(L"ProfilesMenu")},
        {"CreateProfile", Named(L"CreateProfile")},
        {"GameModeMenu", Named(L"GameModeMenu")},
        {"Survey", Named(L"Survey")},
        // The pause menu has no fade: it is shown at once.
        {"GameMenu", Named(L"GameMenu"), CGameDialogBase::kShown},
        {"Extras", Named(L"Extras")},
        {"Guide", Named(L"Guide")},
        {"Credits", Named(L"Credits")},
        {"Collections", Named(L"Collections")},
        {"MoreGames", Named(L"MoreGames")},
        {"Rating", Named(L"Rating")},
        // With no clip to play the video player closes itself at its first step.
        {"VideoPlayer", Named(L"VideoPlayer"), CGameDialogBase::kDisappearing},
        {"MessageBox", [](Game::CGameStaffCreator &f, QVGame::IGameDialogListener *l) -> CGameDialogBase * {
             return f.CreateMessageBox(L"MessageBox", l, QVGame::YesNoDialogBase::kYesNo);
         }},
        {"Book", [](Game::CGameStaffCreator &f, QVGame::IGameDialogListener *l) -> CGameDialogBase * {
             return f.CreateBookDialog(l);
         }},
        {"Map", [](Game::CGameStaffCreator &f, QVGame::IGameDialogListener *l) -> CGameDialogBase * {
             return f.CreateMapDialog(l);
         }},
        {"Tutorial", [](Game::CGameStaffCreator &f, QVGame::IGameDialogListener *l) -> CGameDialogBase * {
             return f.CreateTutorialDialog(l);
         }},
        {"TutorialAsk", [](Game::CGameStaffCreator &f, QVGame::IGameDialogListener *l) -> CGameDialogBase * {
             return f.CreateTutorialAskDialog(l);
         }},
    };
    for (bool immediately : {false, true}) {
        for (const auto &entry : dialogs) {
            SCOPED_TRACE(testing::Message() << entry.dialog << (immediately ? " at once" : " with a fade"));
            CGameDialogBase *dialog = entry.make(factory, container.get());
            ASSERT_NE(dialog, nullptr);
            // The stage deletes a dialog made for one use once it has left.
            std::unique_ptr<CGameDialogBase> owned(dialog->deleteOnRemove ? nullptr : dialog);
            PopCounter listener;
            Stage().PushActor(L"Closing", dialog, &listener, false, 0);
            Step(*app, 20);
            EXPECT_EQ(dialog->GetState(), entry.stateBeforeClose);
            dialog->Close(immediately);
            Step(*app, 600);
            EXPECT_FALSE(Stage().HasActor(L"Closing"));
            EXPECT_EQ(listener.pops, 1);
            if (Stage().HasActor(L"Closing"))
                Stage().PopActor(L"Closing", 0, 0);
        }
    }
    container.reset();
    app->Run();
}
