// The library's shelf on the game folder's pictures: the tables as
// transcribed, the two books that come from the panel, a swap's sounds and
// lights, the end that waits for the last swap to arrive, the skip and what
// a saved game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg24_books/Minigame24Books.h"
#include "game/minigames/mg24_books/books_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <algorithm>
#include <numeric>

using Game::Minigame24Books;
using Game::ShelfBook;
using Game::ShelfSlot;
using minigametest::SoundLog;

namespace {

// The same id names the minigame to create and the saved node that a test fills or reads back.
constexpr const wchar_t *kShelfId = L"MG_24_BOOKS";
// Local to the window: every book covers this height.
constexpr int kBookY = 200;
// Added to a slot's x, this puts the pointer inside a book standing there rather than on its edge.
constexpr int kBookMiddle = 38;
// The window's left edge on the screen. Most sounds are logged at screen x, so a local 80 is
// expected as 373 + 80 = 453.
constexpr int kWindowX = 373;

using Arrangement = std::vector<int>;

// The book ids slot by slot after the swaps, from the start.
Arrangement AfterSwaps(const std::vector<std::pair<int, int>> &swaps)
{
    // The index is the slot and the value is the id of the book in it. The table lists the books
    // in their starting order, so row n stands in slot n.
    Arrangement ids;
    for (const Game::ShelfBookRow &row : Game::kShelfBookTable)
        ids.push_back(row.id);
    // The pairs are slots, not book ids, and they apply in turn, so a later pair moves whatever
    // the earlier ones left there. With 0-3, 3-5, 3-1 and 3-4 the books of rows 0 to 5 end up as
    // rows 3, 5, 2, 4, 1, 0.
    for (const auto &[a, b] : swaps)
        std::swap(ids[static_cast<size_t>(a)], ids[static_cast<size_t>(b)]);
    return ids;
}

// The solved shelf in the same slot-by-slot form as AfterSwaps, so the two can be compared
// directly.
Arrangement Wanted()
{
    Arrangement ids;
    for (const Game::ShelfSlotRow &row : Game::kShelfSlotTable)
        ids.push_back(row.wantedId);
    return ids;
}

// Puts a shelf into play, clicks it by slot and reads the result from the sound log. A logged line
// is the sound's name, a space and its x: SoundLog::Count goes by the name alone, while IndexOf
// needs the whole line.
class BooksGame : public minigametest::MinigameFixture {
protected:
    // Brings the books in and waits 300 ms, which is long enough for play to begin and for slot
    // 2's light to fade in fully. The logs are emptied last, so a test counts just the sounds and
    // triggers it causes itself.
    minigametest::Open<Minigame24Books> &Playing()
    {
        auto &shelf = Make<Minigame24Books>(kShelfId);
        shelf.PlaceStartItem(Minigame24Books::kBookItem);
        Step(shelf, 300);
        EXPECT_EQ(shelf.GameState, Minigame24Books::kPlaying);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return shelf;
    }
    static ShelfSlot &Slot(Minigame24Books &shelf, int index) { return *shelf.slots[static_cast<size_t>(index)]; }
    static ShelfBook &Book(Minigame24Books &shelf, int index) { return *shelf.books[static_cast<size_t>(index)]; }
    // Clicks whichever book stands in the slot now, not the book that began there. The coordinates
    // are local to the window, and the button's release alone makes the click.
    static void ClickSlot(Minigame24Books &shelf, int slot)
    {
        shelf.GameMouseUp(Slot(shelf, slot).x + kBookMiddle, kBookY, 0, 1);
    }
    // The first click selects and the second starts the swap. The shelf then refuses clicks for
    // 1100 ms, so a caller must step past that before the next swap.
    static void Swap(Minigame24Books &shelf, int a, int b)
    {
        ClickSlot(shelf, a);
        ClickSlot(shelf, b);
    }
    // An empty slot gives -1, which is no book's id, so such a shelf cannot compare equal to an
    // arrangement from AfterSwaps.
    static Arrangement Standing(Minigame24Books &shelf)
    {
        Arrangement ids;
        for (auto &slot : shelf.slots)
            ids.push_back(slot->book ? slot->book->id : -1);
        return ids;
    }
    // The lights' "on" sounds.
    static int Lights()
    {
        return SoundLog::Count(L"s_24_books_green_on_1") + SoundLog::Count(L"s_24_books_green_on_2");
    }
    // The place of the first matching line, or -1 if it was not played. A result of at least 0
    // proves the sound, and comparing two results proves their order.
    static long IndexOf(const std::wstring &line)
    {
        const auto found = std::find(SoundLog::played.begin(), SoundLog::played.end(), line);
        return found == SoundLog::played.end() ? -1 : found - SoundLog::played.begin();
    }
};

} // namespace

TEST_F(BooksGame, TheTablesPutOnlyBookTwoRightAndTheListsSwapsSolveTheShelf)
{
    Arrangement ids = AfterSwaps({}), wanted = Wanted();
    Arrangement sorted(Game::kShelfSlots);
    std::iota(sorted.begin(), sorted.end(), 0);
    // Both lists must hold each id from 0 to 5 exactly once. With a repeated or absent id no
    // series of swaps could turn one list into the other.
    EXPECT_TRUE(std::is_permutation(ids.begin(), ids.end(), sorted.begin()));
    EXPECT_TRUE(std::is_permutation(wanted.begin(), wanted.end(), sorted.begin()));
    for (int slot = 0; slot < Game::kShelfSlots; ++slot) {
        // Comparing two truth values checks both directions: slot 2 must match, and the other five
        // must not.
        EXPECT_EQ(ids[static_cast<size_t>(slot)] == wanted[static_cast<size_t>(slot)], slot == 2) << slot;
        // The light is chosen by the wanted id: none for 0, G_0 .. G_8 for 1 .. 5.
        const Game::ShelfSlotRow &row = Game::kShelfSlotTable[slot];
        // The picture's number is twice the id less one, so wanted id 3 must have the light G_4.
        if (row.wantedId == 0)
            EXPECT_EQ(row.light, nullptr);
        else
            EXPECT_EQ(std::wstring(row.light), L"IMAGE_24_LIBRARY_BOOKS_G_" + std::to_wstring(2 * (row.wantedId - 1)));
    }
    std::vector<std::wstring> solution;
    // Looks up the book that belongs in each slot and cuts the common prefix from its picture's
    // name, which leaves the solved shelf as a readable list.
    for (const int want : wanted)
        for (const Game::ShelfBookRow &row : Game::kShelfBookTable)
            if (row.id == want)
                solution.push_back(std::wstring(row.image).substr(std::wstring(L"IMAGE_24_LIBRARY_BOOKS_").size()));
    EXPECT_EQ(solution, (std::vector<std::wstring>{L"BOOK_4", L"BOOK_3", L"BOOK_2", L"BOOK_6", L"BOOK_5", L"BOOK_1"}));
    // The solve list's four swaps.
    EXPECT_EQ(AfterSwaps({{0, 3}, {3, 5}, {3, 1}, {3, 4}}), wanted);
}

TEST_F(BooksGame, EverySpriteHasItsPictureAndTheWindowIsTheBacksSize)
{
    auto &shelf = Make<Minigame24Books>(kShelfId);
    std::vector<QVCommon::CFxSprite *> sprites(shelf.Sprites.begin(), shelf.Sprites.end());
    // The glow and the highlight are separate sprites of each book, so they are gathered along
    // with the book's own picture.
    for (auto &book : shelf.books)
        sprites.insert(sprites.end(), {book->sprite.get(), book->glow, book->highlight});
    for (auto &slot : shelf.slots)
        if (slot->light)
            sprites.push_back(slot->light.get());
    // Five lights for six slots, because the slot that wants book 0 has none. Code that walks the
    // slots must test the light before using it.
    EXPECT_EQ(std::count_if(shelf.slots.begin(), shelf.slots.end(), [](auto &slot) { return !!slot->light; }), 5);
    ExpectPicturesReady(sprites, Minigame24Books::kBack);
    EXPECT_TRUE(shelf.Windowed && shelf.LocalCoordinates);
    EXPECT_EQ(std::make_pair(shelf.WindowX, shelf.WindowY), std::make_pair(kWindowX, 60));
    EXPECT_EQ(std::make_pair(shelf.WindowWidth, shelf.WindowHeight), std::make_pair(620, 440));
    // One glint at the window's middle, on the screen.
    ASSERT_EQ(shelf.GlintSystem->glints.size(), 1u);
    // The reset button went with the constructor.
    EXPECT_TRUE(shelf.SideButtons.size() < 2 || shelf.SideButtons[1] == nullptr);
}

TEST_F(BooksGame, WhileWaitingTwoBooksAreMissingAndOnlyBothBooksStartPlay)
{
    struct Row {
        const wchar_t *held;
        int books;
        Minigame24Books::WaitingReply reply;
    };
    // The held item decides first, and the number of books matters just for library_book. One book
    // gets the same answer as none, and any other item is refused even with both books there.
    for (const Row &row : {Row{L"library_book", 2, Minigame24Books::kStartPlay},
                           Row{L"library_book", 1, Minigame24Books::kAskForBothBooks},
                           Row{L"library_book", 0, Minigame24Books::kAskForBothBooks},
                           Row{L"empty", 2, Minigame24Books::kAskForBooks},
                           Row{L"weight", 2, Minigame24Books::kRefuseItem}})
        EXPECT_EQ(Minigame24Books::ReplyWhileWaiting(row.held, row.books), row.reply)
            << QVCommon::WStringToString(row.held) << " " << row.books;

    auto &shelf = Make<Minigame24Books>(kShelfId);
    // Books 1 and 4 are the two that come from the panel, so they stay hidden until play starts.
    for (int book = 0; book < Game::kShelfSlots; ++book)
        EXPECT_EQ(Book(shelf, book).visible, book != 1 && book != 4) << book;
    // A hidden book cannot be hit, although its slot already has its place on the shelf.
    EXPECT_EQ(shelf.FindBookAt(Slot(shelf, 1).x + kBookMiddle, kBookY), nullptr);
    EXPECT_EQ(shelf.FindBookAt(Slot(shelf, 0).x + kBookMiddle, kBookY), &Book(shelf, 0));
    // Without a panel there is nothing to point at.
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    EXPECT_FALSE(shelf.GetHintTarget(&x, &y, &width, &height, &item));
    // An empty hand's sound plays at the window's own x.
    shelf.GameMouseUp(100, kBookY, 0, 1);
    EXPECT_EQ(SoundLog::played, (std::vector<std::wstring>{L"global_item_off 100"}));
    EXPECT_EQ(shelf.GameState, Minigame24Books::kWaiting);
    // Outside the window nothing answers.
    shelf.GameMouseUp(-5, kBookY, 0, 1);
    EXPECT_EQ(SoundLog::played.size(), 1u);

    // Stands in for handing over both books. The state changes at the next update, hence the
    // single 10 ms step.
    shelf.ApplyRequiredItems();
    Step(shelf, 10);
    EXPECT_EQ(shelf.GameState, Minigame24Books::kPlaying);
    EXPECT_TRUE(Book(shelf, 1).visible && Book(shelf, 4).visible);
    EXPECT_TRUE(shelf.GlintSystem->glints.empty());
    EXPECT_GE(IndexOf(L"s_24_books_start " + std::to_wstring(kWindowX + 683)), 0);
    // Book 2 stands right from the start: its light comes on.
    EXPECT_GE(IndexOf(L"s_24_books_green_on_1 " + std::to_wstring(kWindowX + 275)), 0);
    // Counted by name alone, so this also rules out a light at any other slot.
    EXPECT_EQ(SoundLog::Count(L"s_24_books_green_on_1"), 1);
    Step(shelf, 300);
    EXPECT_FLOAT_EQ(Slot(shelf, 2).light->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Book(shelf, 2).glow->GetAlpha(), 1.0f);
}

TEST_F(BooksGame, ClicksSelectAndUnselectABook)
{
    auto &shelf = Playing();
    ClickSlot(shelf, 0);
    ASSERT_EQ(shelf.selected, &Book(shelf, 0));
    // The whole log is compared, so the click must give the select sound and nothing else.
    EXPECT_EQ(SoundLog::played, (std::vector<std::wstring>{L"s_24_books_select " + std::to_wstring(kWindowX + 80)}));
    ClickSlot(shelf, 0);
    EXPECT_EQ(shelf.selected, nullptr);
    EXPECT_FALSE(Book(shelf, 0).selected);
    EXPECT_EQ(SoundLog::Count(L"s_24_books_unselect"), 1);
    // Moving the pointer marks a book as hovered and gives the toggle sound. Without this move the
    // later check that hovering was cleared would prove nothing.
    shelf.GameMouseMove(Slot(shelf, 0).x + kBookMiddle, kBookY);
    EXPECT_TRUE(Book(shelf, 0).hovered);
    EXPECT_EQ(SoundLog::Count(L"s_24_books_toggle"), 1);
    // Selects the book again so that the click above the books has something to unselect, which
    // makes the second unselect sound.
    ClickSlot(shelf, 0);
    // The shelf's wood above the books is no book.
    shelf.GameMouseUp(Slot(shelf, 0).x + kBookMiddle, 10, 0, 1);
    EXPECT_EQ(shelf.selected, nullptr);
    EXPECT_FALSE(Book(shelf, 0).hovered);
    EXPECT_EQ(SoundLog::Count(L"s_24_books_unselect"), 2);
    EXPECT_EQ(shelf.GameState, Minigame24Books::kPlaying);
}

// Book 3 (id 2) belongs in slot 0, where book 0 stands. Whichever is
// clicked first plays "_1" and lights its new slot with "_1"; the second
// plays and lights with "_2".
TEST_F(BooksGame, ASwapsSoundsAndLightsFollowWhichBookWasClickedFirst)
{
    struct Row {
        int first;
        int second;
        const wchar_t *light;
    };
    // Both orders end in the same arrangement, and just slot 0 becomes right. The sound of its
    // light depends on whether book 3 was clicked first or second.
    for (const Row &row : {Row{3, 0, L"s_24_books_green_on_1"}, Row{0, 3, L"s_24_books_green_on_2"}}) {
        SCOPED_TRACE(row.first);
        auto &shelf = Playing();
        Swap(shelf, row.first, row.second);
        const std::wstring firstX = std::to_wstring(kWindowX + Slot(shelf, row.first).x);
        const std::wstring secondX = std::to_wstring(kWindowX + Slot(shelf, row.second).x);
        const long unselect = IndexOf(L"s_24_books_unselect " + firstX);
        const long swap1 = IndexOf(L"s_24_books_swap_1 " + firstX);
        const long swap2 = IndexOf(L"s_24_books_swap_2 " + secondX);
        EXPECT_GE(unselect, 0);
        EXPECT_GT(swap1, unselect);
        EXPECT_GT(swap2, swap1);
        EXPECT_EQ(shelf.GameState, Minigame24Books::kSwapping);
        EXPECT_TRUE(shelf.IsBusy());
        // Clicks wait for the swap's 1100 ms.
        Step(shelf, 500);
        ClickSlot(shelf, 2);
        EXPECT_EQ(shelf.selected, nullptr);
        // Now 990 ms into the swap: the books have not arrived, so no light may have sounded yet.
        Step(shelf, 490);
        EXPECT_EQ(Lights(), 0);
        Step(shelf, 10);
        // At 1000 ms the books count as standing in their new slots, and the lights are judged in
        // the same update.
        EXPECT_EQ(Standing(shelf), AfterSwaps({{0, 3}}));
        EXPECT_EQ(SoundLog::played.back(), std::wstring(row.light) + L" " + std::to_wstring(kWindowX + 103));
        EXPECT_EQ(Lights(), 1);
        // The flag of the second book's slot is spent.
        EXPECT_FALSE(Slot(shelf, 0).secondSound || Slot(shelf, 3).secondSound);
        // The last 100 ms of the swap still refuse clicks, even though the books have arrived. The
        // same click works at 1100 ms.
        ClickSlot(shelf, 2);
        EXPECT_EQ(shelf.selected, nullptr);
        Step(shelf, 100);
        ClickSlot(shelf, 2);
        EXPECT_EQ(shelf.selected, &Book(shelf, 2));
    }
}

TEST_F(BooksGame, ALightStillFadingTakesItsNewTargetWithoutASound)
{
    auto &shelf = Playing();
    ShelfSlot &slot = Slot(shelf, 2);
    ASSERT_FLOAT_EQ(slot.light->GetAlpha(), 1.0f);
    // Off from fully on: a sound.
    slot.book = &Book(shelf, 0);
    // The book was put into the slot directly, without a swap, so that the light can be turned
    // round in the middle of its fade.
    slot.UpdateLight();
    EXPECT_EQ(SoundLog::Count(L"s_24_books_green_off_1"), 1);
    Step(shelf, 100);
    // On again halfway: none.
    slot.book = &Book(shelf, 2);
    // The fade out is still running after 100 ms. The light turns back towards fully on, and the
    // sound is left out because the change did not begin from rest.
    slot.UpdateLight();
    EXPECT_EQ(Lights(), 0);
    Step(shelf, 300);
    EXPECT_FLOAT_EQ(slot.light->GetAlpha(), 1.0f);
}

TEST_F(BooksGame, TheShelfIsSolvedWhenTheLastSwapArrivesAndClosesAsTheFlashEnds)
{
    auto &shelf = Playing();
    // Set by hand so that the change to kClosing at the end can be seen.
    shelf.State = QVGame::MinigameBase::kOpen;
    // Each pair brings one book home, to slots 0, 5 and 1 in turn. The last swap, 3-4, then brings
    // two home at once.
    for (const auto &[a, b] : {std::make_pair(0, 3), std::make_pair(3, 5), std::make_pair(3, 1)}) {
        Swap(shelf, a, b);
        Step(shelf, 1100);
    }
    Swap(shelf, 3, 4);
    Step(shelf, 990);
    EXPECT_FALSE(shelf.IsShelfSolved());
    Step(shelf, 10);
    // Every book is home, but the swap's state holds the end back.
    EXPECT_TRUE(shelf.IsShelfSolved());
    Step(shelf, 90);
    EXPECT_EQ(shelf.GameState, Minigame24Books::kSwapping);
    Step(shelf, 10);
    EXPECT_EQ(shelf.GameState, Minigame24Books::kFlashing);
    EXPECT_TRUE(shelf.IsFinished());
    EXPECT_EQ(SoundLog::Count(L"s_24_books_end"), 1);
    // Five slots become right over the four swaps, but the one that wants book 0 has no light,
    // which leaves four sounds. Slot 2 was lit before the log was emptied.
    EXPECT_EQ(Lights(), 4);
    EXPECT_EQ(SoundLog::Count(L"s_24_books_green_off_1") + SoundLog::Count(L"s_24_books_green_off_2"), 0);
    // The flash lasts 1500 ms: nothing has ended at 1490, and the next 10 ms solve the game, start
    // the exit and begin the closing together.
    Step(shelf, 1490);
    EXPECT_EQ(shelf.GameState, Minigame24Books::kFlashing);
    EXPECT_FALSE(Started(L"S_24_LIBRARY.mask_books.exit"));
    Step(shelf, 10);
    EXPECT_EQ(shelf.GameState, Minigame24Books::kDone);
    EXPECT_TRUE(shelf.IsSolved());
    EXPECT_TRUE(Started(L"S_24_LIBRARY.mask_books.exit"));
    EXPECT_EQ(shelf.State, QVGame::MinigameBase::kClosing);
}

TEST_F(BooksGame, ASkipInPlaySendsEveryBookHomeAndTheFlashFollowsTheirMove)
{
    auto &waiting = Make<Minigame24Books>(kShelfId);
    // A skip does nothing while the shelf waits for its books, nor, further down, in the middle of
    // a swap. The Skipped flag stays false in both cases.
    waiting.Skip();
    EXPECT_FALSE(waiting.Skipped);
    auto &shelf = Playing();
    Swap(shelf, 0, 3);
    shelf.Skip();
    EXPECT_FALSE(shelf.Skipped);
    Step(shelf, 1100);
    ClickSlot(shelf, 1);
    ASSERT_EQ(shelf.selected, &Book(shelf, 1));
    SoundLog::played.clear();
    shelf.Skip();
    EXPECT_TRUE(shelf.Skipped);
    EXPECT_EQ(shelf.selected, nullptr);
    EXPECT_FALSE(Book(shelf, 1).selected);
    // Books already right move too.
    for (auto &book : shelf.books)
        EXPECT_TRUE(book->moving);
    // One sound for each of the six books, including those that already stand in their own slots.
    EXPECT_EQ(SoundLog::Count(L"s_24_books_swap_1"), 6);
    Step(shelf, 990);
    // Unlike a swap, the skip's move leaves the state at kPlaying, and the flash begins as the
    // books arrive at 1000 ms, without the further 100 ms.
    EXPECT_EQ(shelf.GameState, Minigame24Books::kPlaying);
    Step(shelf, 10);
    EXPECT_EQ(Standing(shelf), Wanted());
    EXPECT_EQ(shelf.GameState, Minigame24Books::kFlashing);
}

TEST_F(BooksGame, ASavedShelfComesBackByReplayingTheWayIntoItsState)
{
    struct Row {
        int saved;
        bool itemsIn;
        int state;
        int time;
        const wchar_t *sound;
        bool exit;
        bool logged;
    };
    // Means that no state is written at all. It has to differ from -1, which is itself a row here:
    // a bad value that is saved, logged and replaced by kWaiting.
    constexpr int kNoState = -100;
    const Row rows[] = {
        {0, false, Minigame24Books::kWaiting, 0, nullptr, false, false},
        {kNoState, true, Minigame24Books::kWaiting, 0, nullptr, false, false},
        {1, true, Minigame24Books::kPlaying, 0, L"s_24_books_green_on_1", false, false},
        {2, true, Minigame24Books::kSwapping, 0, nullptr, false, false},
        {3, true, Minigame24Books::kFlashing, Minigame24Books::kFlashMs, L"s_24_books_end", false, false},
        {4, true, Minigame24Books::kDone, 0, nullptr, true, false},
        {9, true, Minigame24Books::kWaiting, 0, nullptr, false, true},
        {-1, true, Minigame24Books::kWaiting, 0, nullptr, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved);
        Make<Minigame24Books>(kShelfId);
        QVCommon::CDataContainer node(kShelfId);
        if (row.saved != kNoState)
            node.SetInt(L"GameState", row.saved);
        // Every row saves negative times. They must not come back: the full time loads as 0, and
        // the state's own time is 0 or, for the flash, its whole length.
        node.SetInt(L"GameTime", -5);
        node.SetInt(L"GameTimeFull", -3);
        if (row.itemsIn)
            node.SetInt(L"ItemsIn", 1);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame24Books>(node, kShelfId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_EQ(loaded.GameTime, row.time);
        EXPECT_EQ(loaded.GameTimeFull, 0);
        EXPECT_EQ(log.text().find("saved game state") != std::string::npos, row.logged);
        if (row.sound)
            EXPECT_EQ(SoundLog::Count(row.sound), 1);
        EXPECT_EQ(Started(L"S_24_LIBRARY.mask_books.exit"), row.exit);
        // The two panel books show if they were handed over or if the state is past waiting.
        EXPECT_EQ(Book(loaded, 1).visible, row.itemsIn || row.state > 0);
        EXPECT_EQ(loaded.GlintSystem->glints.empty(), row.state > 0);
        // No arrangement is in the node, so each state comes back with the books in their starting
        // slots.
        EXPECT_EQ(Standing(loaded), AfterSwaps({}));
        Step(loaded, 10);
        // Books brought while waiting start play at the next update.
        if (row.state == Minigame24Books::kWaiting)
            EXPECT_EQ(loaded.GameState, row.itemsIn ? Minigame24Books::kPlaying : Minigame24Books::kWaiting);
    }
}

TEST_F(BooksGame, ASaveKeepsTheStateAndTheBooksButNotTheirArrangement)
{
    auto &shelf = Playing();
    Swap(shelf, 0, 3);
    Step(shelf, 1100);
    QVCommon::CDataContainer node(kShelfId);
    shelf.Save(&node);
    EXPECT_EQ(node.GetInt(L"ItemsIn", 0), 1);
    EXPECT_EQ(node.GetInt(L"GameState", 0), Minigame24Books::kPlaying);
    auto &loaded = LoadInto<Minigame24Books>(node, kShelfId);
    EXPECT_EQ(loaded.GameState, Minigame24Books::kPlaying);
    // The swap made before saving is lost: the player comes back to play, but with the first
    // arrangement.
    EXPECT_EQ(Standing(loaded), AfterSwaps({}));
    QVCommon::CDataContainer fresh(kShelfId);
    Make<Minigame24Books>(kShelfId).Save(&fresh);
    // Asking with a default of -1 shows that the key is absent, not merely 0, when no books were
    // brought.
    EXPECT_EQ(fresh.GetInt(L"ItemsIn", -1), -1);
}
