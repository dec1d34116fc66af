// The framework's own factory: its dialogs by exact name, its scene entries
// by kind, the hint system of the play screen, and the application's
// minigame manager.
#include "framework/game/dialogs/GameMenuBase.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/dialogs/OptionsDialogBase.h"
#include "framework/game/dialogs/ProfileCreateDialogBase.h"
#include "framework/game/dialogs/ProfilesDialogBase.h"
#include "framework/game/dialogs/VideoPlayerDialogBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/tests/FlowAppFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QVGame;

namespace {

class StaffCreatorTable : public flowtest::FlowFixture {};

// A cast of null gives null, so a dialog that was not made fails this check too, while a class
// derived from Made passes it.
template <class Made> bool Is(const CGameDialogBase *dialog)
{
    return dynamic_cast<const Made *>(dialog) != nullptr;
}

} // namespace

TEST_F(StaffCreatorTable, TheFrameworksFactoryMakesItsBasesByName)
{
    auto app = Start();
    CGameStaffCreatorBase creator;
    // Each row pairs a name with a check on the result. Survey and Credits have no dialog in this
    // factory, and options in lower case shows that the match is case-sensitive; these three rows
    // expect null.
    const struct {
        const wchar_t *name;
        std::function<bool(const CGameDialogBase *)> made;
    } dialogs[] = {
        {L"Options", Is<OptionsDialogBase>},
        {L"ProfilesMenu", Is<ProfilesDialogBase>},
        {L"CreateProfile", Is<ProfileCreateDialogBase>},
        {L"GameModeMenu", Is<GameModeDialogBase>},
        {L"GameMenu", Is<GameMenuBase>},
        {L"VideoPlayer", Is<VideoPlayerDialogBase>},
        {L"Survey", [](const CGameDialogBase *d) { return d == nullptr; }},
        {L"Credits", [](const CGameDialogBase *d) { return d == nullptr; }},
        {L"options", [](const CGameDialogBase *d) { return d == nullptr; }},
    };
    for (const auto &row : dialogs) {
        // The factory hands over a raw pointer, null for a name it does not know, and the
        // unique_ptr frees it after each row.
        std::unique_ptr<CGameDialogBase> dialog(creator.CreateDialog(row.name, nullptr));
        EXPECT_TRUE(row.made(dialog.get())) << QVCommon::WStringToString(row.name);
    }

    // Of these four kinds only the operation gets an entry from this factory.
    const struct {
        int kind;
        bool operation;
    } entries[] = {{CGameStaffCreatorBase::kEntryOperation, true},
                   {CGameStaffCreatorBase::kEntryEffect, false},
                   {CGameStaffCreatorBase::kEntryTask, false},
                   {CGameStaffCreatorBase::kEntryTaskItem, false}};
    for (const auto &row : entries) {
        std::unique_ptr<CEntryBase> entry(creator.CreateCustomEntry(L"S.o.op", nullptr, nullptr, row.kind, 0, L""));
        // A null entry and an entry of another class both fail the cast, so the second check is
        // needed to tell them apart: for the other kinds nothing at all may be made.
        EXPECT_EQ(dynamic_cast<COperation *>(entry.get()) != nullptr, row.operation) << row.kind;
        EXPECT_EQ(entry != nullptr, row.operation) << row.kind;
    }

    // The play screen's parts the framework has: a hint system with the
    // reload time given, the robot; and the application's minigame manager.
    CGameContainer container(L"ChapterSE", 1);
    // The container is declared first, so it outlives the hint that was made for it.
    std::unique_ptr<CHint> hint(creator.CreateHint(&container, 750));
    // Ends the test here on null, as the next check reads from the hint.
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetReloadTime(), 750);
    EXPECT_NE(std::unique_ptr<CBenderPlayer>(creator.CreateBenderPlayer()), nullptr);
    // The framework's factory has no dialog of its own to ask about the tutorial, so null is
    // expected.
    EXPECT_EQ(std::unique_ptr<CGameDialogBase>(creator.CreateTutorialAskDialog(nullptr)), nullptr);
    EXPECT_NE(std::unique_ptr<MinigameManagerBase>(app->CreateMinigameManager()), nullptr);
    app->Run();
}
