// The game's diary without a screen: records in the book (one per section),
// the unread count, the character catalog and the movie list, and their
// save keys, over the sample's book and catalog files and small fixtures.
#include "framework/common/xml/CDataContainer.h"
#include "game/play/book/BookDialog.h"
#include "game/play/book/CBookEwk3.h"
#include "game/tests/InGameFixture.h"

using Game::BookDialog;
using Game::BookDialogCatalog;
using Game::BookDialogMoviesContainer;
using QVCommon::CDataContainer;

namespace {

// The base fixture is built before the diary and torn down after it, so the data folder, the log
// and the global controller are in place for the diary's whole life.
class InGameDiary : public gametest::InGameFixture {
protected:
    InGameDiary() { diary.SetGameContainer(nullptr); }

    int Unread() { return diary.GetUnreadCount(); }
    // The entry is the live one, so each call reads the current counts. The catalog must hold a
    // "Mender", since the result is dereferenced at once.
    const Game::BookDialogCatalogItem &Mender() { return *diary.GetCatalog()->FindEntry(L"Mender"); }
    // Answers 0 both for a section that is empty and for one the book does not have.
    size_t RecordsIn(const std::wstring &section)
    {
        for (const auto &s : diary.GetBook()->GetSections()) {
            if (s->Name == section)
                return s->GetRecords().size();
        }
        return 0;
    }

    BookDialog diary{nullptr};
};

// Holds the odd cases on purpose: a stone before any character, a nameless character, two Anns, a
// Bob without stones or arrow, and two movies with one id. Three characters become entries: Ann,
// Bob and the second Ann.
const char kCatalogFixture[] = R"(<Catalog>
  <Stone ImageLocation="1,1"/>
  <Character Name="Ann" Image="IMG_A" ImageLocation="10,20" Arrow="ARROW" ArrowLocation="5,5" Side="right">
    <Stone ImageLocation="1,2"/><Stone ImageLocation="3,4"/><Stone ImageLocation="5,6"/>
  </Character>
  <Character Name=""><Stone ImageLocation="7,8"/></Character>
  <Character Name="Bob" Side="left"/>
  <Character Name="Ann"><Stone ImageLocation="9,9"/></Character>
  <Movie Id="intro" Image="IMG_M" Rect="0,0,0,0"><MovieItem Id="clip_1"/><MovieItem Id="clip_2"/></Movie>
  <Movie Id="intro" Rect="10,10,100,50"/>
  <Movie Id="outro" Rect="5,5,300,0"/>
</Catalog>)";

} // namespace

TEST_F(InGameDiary, EachSectionKeepsItsLatestRecordAndTheCatalogFollowsItsTitle)
{
    ASSERT_TRUE(dynamic_cast<Game::CBookEwk3 *>(diary.GetBook()));
    EXPECT_EQ(diary.GetBook()->GetPagesPerSpread(), 1);
    // The second record takes the place of the first, so the section holds one. The unread count
    // and the stones count additions instead, so both reach 2.
    diary.AddBookRecord(L"mender", L"rec_barn");
    diary.AddBookRecord(L"mender", L"rec_note");
    EXPECT_EQ(RecordsIn(L"mender"), 1u);
    EXPECT_EQ(Unread(), 2);
    EXPECT_EQ(Mender().GetRevealedStones(), 2);
    // The same id again counts again.
    diary.AddBookRecord(L"mender", L"rec_note");
    EXPECT_EQ(Unread(), 3);
    EXPECT_EQ(Mender().GetUnreadStones(), 3);
    EXPECT_TRUE(diary.GetCatalog()->IsUnread());
    // An id the book lacks empties the section and changes nothing else.
    diary.AddBookRecord(L"mender", L"rec_missing");
    EXPECT_EQ(RecordsIn(L"mender"), 0u);
    EXPECT_EQ(Unread(), 3);
    EXPECT_EQ(Mender().GetRevealedStones(), 3);
}

TEST_F(InGameDiary, ATitleWithoutEntryAndMovieRecordsTouchOnlyTheirCounts)
{
    // The diary's count rises to 1, but no catalog entry matches the section, so neither the
    // catalog's unread mark nor Mender's state moves.
    diary.AddBookRecord(L"guild", L"rec_guild");
    EXPECT_EQ(Unread(), 1);
    EXPECT_FALSE(diary.GetCatalog()->IsUnread());
    EXPECT_EQ(Mender().GetState(), 0);

    // An unknown movie id still raises the page's unread flag, but marks no movie as seen. Neither
    // movie record adds to the diary's count, which stays at the guild's 1.
    diary.AddBookRecord(BookDialog::kMoviesSection, L"VIDEO_UNKNOWN");
    EXPECT_TRUE(diary.GetMovies()->movieUnread);
    EXPECT_FALSE(diary.GetMovies()->FindMovie(L"VIDEO_0_INTRO")->seen);
    diary.AddBookRecord(BookDialog::kMoviesSection, L"VIDEO_0_INTRO");
    EXPECT_TRUE(diary.GetMovies()->FindMovie(L"VIDEO_0_INTRO")->seen);
    EXPECT_EQ(Unread(), 1);
}

TEST_F(InGameDiary, FirstCloseIsSavedAndAMissingKeyLoadsAsZero)
{
    CDataContainer fresh(L"Root");
    diary.Save(&fresh);
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(fresh.GetInt(L"FirstClose", -1), 1);
    EXPECT_NE(fresh.GetContainer(L"Book"), nullptr);
    EXPECT_NE(fresh.GetContainer(L"BookCatalog"), nullptr);
    EXPECT_NE(fresh.GetContainer(L"BookMovies"), nullptr);

    CDataContainer old(L"Root");
    // Loading an empty node is not the same as a fresh diary: the missing FirstClose reads as 0
    // and replaces the initial 1, which the next save shows.
    diary.Load(&old);
    CDataContainer again(L"Root");
    diary.Save(&again);
    EXPECT_EQ(again.GetInt(L"FirstClose", -1), 0);
}

TEST_F(InGameDiary, CatalogReadsCharactersAndStonesByNameOnly)
{
    BookDialogCatalog catalog(L"ChapterSE", nullptr, 0, 0);
    ASSERT_EQ(catalog.GetEntries().size(), 1u);
    EXPECT_EQ(catalog.GetEntries()[0]->GetStoneCount(), 3);
    // The chapter name is compared with its case: "ChapterCE" has Guild first, while "chapterce"
    // gets Mender, as ChapterSE does. Each temporary catalog lives until its comparison is done.
    EXPECT_EQ(BookDialogCatalog(L"ChapterCE", nullptr, 0, 0).GetEntries()[0]->GetName(), L"Guild");
    EXPECT_EQ(BookDialogCatalog(L"chapterce", nullptr, 0, 0).GetEntries()[0]->GetName(), L"Mender");

    const auto bytes = Bytes(kCatalogFixture);
    // Reading bytes replaces the entries already there, so the chapter's own entry is gone. The
    // last two numbers are an offset added to every place checked below: stone 1,2 lands at
    // 101,202 and the portrait's x of 10 at 110.
    catalog.ReadCatalogBytes(bytes.data(), bytes.size(), 100, 200);
    const auto &entries = catalog.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    // The stone after the nameless character belongs to Ann; the one before
    // any character to nobody.
    EXPECT_EQ(entries[0]->GetStoneCount(), 4);
    EXPECT_EQ(entries[0]->GetStones()[0].at.x, 101);
    EXPECT_EQ(entries[0]->GetStones()[0].at.y, 202);
    EXPECT_EQ(entries[0]->portrait.at.x, 110);
    EXPECT_EQ(entries[0]->GetSide(), 1);
    EXPECT_EQ(entries[1]->GetSide(), 0);
    EXPECT_EQ(catalog.FindEntry(L"Ann"), entries[0].get());
}

TEST_F(InGameDiary, AdvancingStopsAtTheStonesAndShowsOnlyARealArrow)
{
    const auto bytes = Bytes(kCatalogFixture);
    BookDialogCatalog catalog(L"", nullptr, 0, 0);
    catalog.ReadCatalogBytes(bytes.data(), bytes.size(), 0, 0);
    // Six rounds are more than Ann's 4 stones, so her revealed and unread counts must stop at 4.
    // Bob has none and stays at 0, though his state still becomes 1.
    for (int i = 0; i < 6; ++i) {
        catalog.AdvanceEntry(L"Ann");
        catalog.AdvanceEntry(L"Bob");
    }
    catalog.AdvanceEntry(L"Nobody");
    const auto &ann = *catalog.GetEntries()[0];
    EXPECT_EQ(ann.GetRevealedStones(), 4);
    EXPECT_EQ(ann.GetUnreadStones(), 4);
    EXPECT_EQ(ann.GetState(), 1);
    EXPECT_TRUE(ann.IsArrowShown());
    const auto &bob = *catalog.GetEntries()[1];
    EXPECT_EQ(bob.GetRevealedStones(), 0);
    EXPECT_FALSE(bob.IsArrowShown());
    // The second Ann never advances; both save into one node, the second last.
    EXPECT_EQ(catalog.GetEntries()[2]->GetRevealedStones(), 0);
    CDataContainer node(L"Root");
    catalog.Save(&node);
    const CDataContainer *saved = node.GetContainer(L"BookCatalog");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetInt(L"FairyStoneIndex", 0), -1);
    // The first Ann had 4 stones revealed, yet no count is left in the shared node: the second Ann
    // has 0, and a 0 leaves no key.
    EXPECT_FALSE(saved->GetContainer(L"Ann")->HasInt(L"Stones"));
    EXPECT_EQ(saved->GetContainer(L"Bob")->GetInt(L"ShowArrow", -1), 0);
    EXPECT_EQ(saved->GetContainer(L"Bob")->GetInt(L"State", -1), 1);
    EXPECT_EQ(node.GetInt(L"BookUnread", 0), 1);
}

TEST_F(InGameDiary, CatalogLoadCutsAbsurdValuesWithALogLine)
{
    BookDialogCatalog catalog(L"ChapterSE", nullptr, 0, 0);
    // Stones and unread are each held to 0..3, where 3 is Mender's stone count. The unread limit
    // does not depend on the revealed stones: -3 stones with a huge unread count give 0 and 3. A
    // state of 4 becomes 2 and its time is reset to 0.
    const struct {
        int state, stones, unread;
        int wantState, wantStones, wantUnread;
        bool logged;
    } cases[] = {
        {4, 2, 1, 2, 2, 1, false},
        {1, -3, 1000000000, 1, 0, 3, true},
        {2, 1000000000, -3, 2, 3, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stones);
        CDataContainer node(L"Root");
        CDataContainer *entry = node.AddContainer(L"BookCatalog")->AddContainer(L"Mender");
        entry->SetInt(L"State", c.state);
        entry->SetInt(L"StateTime", 70);
        entry->SetInt(L"StateFullTime", 90);
        entry->SetInt(L"Stones", c.stones);
        entry->SetInt(L"UnreadCount", c.unread);
        // A saved node that matches no entry must not disturb the load.
        node.GetContainer(L"BookCatalog")->AddContainer(L"Stranger")->SetInt(L"State", 1);
        catalog.Load(&node);
        const auto &mender = *catalog.FindEntry(L"Mender");
        EXPECT_EQ(mender.GetState(), c.wantState);
        EXPECT_EQ(mender.GetStateTime(), c.state > 2 ? 0 : 70);
        EXPECT_EQ(mender.GetRevealedStones(), c.wantStones);
        EXPECT_EQ(mender.GetUnreadStones(), c.wantUnread);
        EXPECT_TRUE(catalog.IsLoaded());
        const std::string line = "[BookCatalog] \"Stones\" of Mender is " + std::to_string(c.stones) +
                                 ", outside 0..3; " + std::to_string(c.wantStones) + " is taken";
        // Compares both ways, so a value within the limits must leave no such line. The line holds
        // the case's own number, so one logged by an earlier case cannot satisfy it.
        EXPECT_EQ(log.contains(line), c.logged) << line;
    }
}

TEST_F(InGameDiary, MovieListLocksSavesAndLoadsItsSeenFlags)
{
    BookDialogMoviesContainer main(L"ChapterSE", 0, 0, nullptr);
    CDataContainer untouched(L"Root");
    main.Load(&untouched);
    EXPECT_TRUE(main.IsLocked());
    EXPECT_FALSE(main.IsLoaded());
    CDataContainer mainSave(L"Root");
    main.Save(&mainSave);
    EXPECT_EQ(mainSave.GetInt(L"MovieLocked", -1), 1);
    // A locked page saves no state. The bonus chapter's page below starts unlocked and saves state
    // 2.
    EXPECT_FALSE(mainSave.HasInt(L"MoviesState"));

    BookDialogMoviesContainer bonus(L"ChapterCE", 0, 0, nullptr);
    CDataContainer bonusSave(L"Root");
    bonus.Save(&bonusSave);
    EXPECT_EQ(bonusSave.GetInt(L"MovieLocked", -1), 0);
    EXPECT_EQ(bonusSave.GetInt(L"MoviesState", -1), 2);

    // A seen flag of no movie is dropped at the next save; an unlocked page
    // at state 0 becomes available.
    CDataContainer saved(L"Root");
    saved.SetInt(L"MovieLocked", 0);
    saved.SetInt(L"MovieUnread", 1);
    // The value is 0 on purpose: the key's presence marks the movie as seen, not its number.
    saved.AddContainer(L"BookMovies")->SetInt(L"VIDEO_0_INTRO", 0);
    saved.GetContainer(L"BookMovies")->SetInt(L"VIDEO_GONE", 1);
    main.Load(&saved);
    EXPECT_TRUE(main.FindMovie(L"VIDEO_0_INTRO")->seen);
    EXPECT_EQ(main.GetPageState(), 2);
    EXPECT_TRUE(main.movieUnread);
    CDataContainer resaved(L"Root");
    main.Save(&resaved);
    EXPECT_EQ(resaved.GetContainer(L"BookMovies")->Ints().size(), 1u);
}

TEST_F(InGameDiary, MoviesFromBytesTakeTheScreenForAnEmptyRectAndTheFirstOfAnId)
{
    BookDialogMoviesContainer movies(L"", 0, 0, nullptr);
    const auto bytes = Bytes(kCatalogFixture);
    movies.ReadMoviesBytes(bytes.data(), bytes.size());
    const auto &list = movies.GetMovies();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetClips().size(), 2u);
    // The fixture's 0,0,0,0 becomes the screen's size. For "outro", 300 wide and 0 high, the one
    // zero side is enough for the height to become 800.
    EXPECT_EQ(list[0]->GetRect().width, 1366);
    EXPECT_EQ(list[1]->GetRect().width, 100);
    EXPECT_EQ(list[2]->GetRect().height, 800);
    movies.MarkSeen(L"intro");
    EXPECT_TRUE(list[0]->seen);
    EXPECT_FALSE(list[1]->seen);
}
