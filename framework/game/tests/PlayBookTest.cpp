// The diary in the play screen on the sample chapter: entries added by the
// scripts are counted for the HUD until the diary closes and come back from
// the save with their read marks; a flying page opens only for a record the
// diary file knows, one at a time; the tutorial waits while the diary is open.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/book/CBook.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

using namespace QVGame;
using namespace playtest;

TEST(PlayBook, EntriesAreCountedOnTheHudAndKeptInTheSave)
{
    PlayWorld world;
    BookDialogBase *dialog = world.container->GetBookDialog();
    for (const wchar_t *id : {L"rec_barn", L"rec_note", L"rec_missing", L"rec_barn"})
        dialog->AddBookRecord(L"Mender", id);
    dialog->AddBookRecord(L"Guild", L"rec_guild");
    world.container->Update(20);
    EXPECT_EQ(world.hud->diaryCount, 3);
    EXPECT_EQ(dialog->GetTimeText(), world.container->GetGameTimer().GetTimeText());
    CBook *book = dialog->GetBook();
    book->SetPagesPerSpread(1);
    book->NextPage(); // the guild's page is read

    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    profiletest::UserFolder();
    const std::wstring path = QVCommon::StringToWString((profiletest::UserFolder() / "diary.xml").string());
    ASSERT_TRUE(world.container->SaveGame(path));

    CGameContainer loaded(L"ChapterSE", 1);
    loaded.LoadGame(path, false);
    const CBook *again = loaded.GetBookDialog()->GetBook();
    ASSERT_EQ(again->GetSections().size(), 2u);
    const auto &mender = again->GetSections()[0]->GetRecords();
    ASSERT_EQ(mender.size(), 2u);
    EXPECT_EQ(mender[1]->GetId(), L"rec_note");
    EXPECT_FALSE(mender[0]->IsRead());
    EXPECT_TRUE(again->GetSections()[1]->GetRecords()[0]->IsRead());
    EXPECT_EQ(loaded.GetBookDialog()->GetUnreadCount(), 3);

    dialog->CloseBook();
    world.container->Update(20);
    EXPECT_EQ(world.hud->diaryCount, 0);
}

TEST(PlayBook, AFlyingPageOpensOnlyForAKnownRecordOneAtATime)
{
    PlayWorld world;
    world.container->ShowBookFlying(L"rec_missing", true);
    EXPECT_FALSE(world.container->IsBookFlyingOpen());
    world.container->ShowBookFlying(L"rec_note", true);
    EXPECT_TRUE(world.container->IsBookFlyingOpen());
    BookFlyingDialogBase *flying = world.container->GetBookFlyingDialog();
    EXPECT_FALSE(flying->ShowRecord(L"rec_barn", true));
    world.container->CloseBookFlying();
    EXPECT_FALSE(world.container->IsBookFlyingOpen());
    EXPECT_TRUE(flying->ShowRecord(L"rec_barn", true)) << "the page left behind was dropped";
}

TEST(PlayBook, TheTutorialWaitsWhileTheDiaryIsOpen)
{
    PlayWorld world;
    BookDialogBase *dialog = world.container->GetBookDialog();
    TutorialDialogBase *tutorial = world.container->GetTutorialDialog();
    dialog->OnAddedToManager();
    EXPECT_TRUE(tutorial->bookOpen);
    dialog->OnButtonPressed(BookDialogBase::kClose);
    EXPECT_FALSE(tutorial->bookOpen);
}
