/*
 * Checks the diary's book from its XML description to its saved form. The description is a flat
 * list of records with their items and group; the book gathers records into named sections, shows
 * one page per section and turns them by spreads of one or two. Filters and added records rebuild
 * the pages, while turning marks records as read. Saving writes sections and records under
 * numbered keys, which keep their order when another book over the same description loads them.
 * Items and records are also tested alone for where they are placed.
 */
#include "framework/game/play/book/CBook.h"

#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/ordered_key.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// Measures the text up to its terminating zero, which isn't passed on as part of the file.
std::unique_ptr<CBookDescription> Parse(const char *text)
{
    return ReadBookDescription(reinterpret_cast<const unsigned char *>(text), std::strlen(text));
}

// Seven records without items, "r1".."r7", in group "G".
const char *const kPlainBook = R"(<Book LeftPageX="10" LeftPageY="20" RightPageX="500" RightPageY="20"><G>
  <Record Id="r1"/><Record Id="r2"/><Record Id="r3"/><Record Id="r4"/>
  <Record Id="r5"/><Record Id="r6"/><Record Id="r7"/></G></Book>)";

// A book with pages "p1".."pN", one record "rK" each.
std::unique_ptr<CBook> BookWithPages(int pages)
{
    // Takes at most 7 pages, as the plain book ends at "r7"; a higher number fails the expectation
    // inside the loop.
    auto book = std::make_unique<CBook>(Parse(kPlainBook));
    for (int i = 1; i <= pages; ++i)
        EXPECT_TRUE(book->AddRecord(L"p" + std::to_wstring(i), L"r" + std::to_wstring(i)));
    return book;
}

// Lists the marks by section and then by record. An index equals a page number just as long as
// every section before it has one record.
std::vector<bool> ReadMarks(const CBook &book)
{
    std::vector<bool> marks;
    for (const auto &section : book.GetSections())
        for (const auto &record : section->GetRecords())
            marks.push_back(record->IsRead());
    return marks;
}

} // namespace

TEST(BookDescription, GroupsRecordsAndItemsInFileOrder)
{
    // A record takes the name of the group opened last, even if that group is already closed:
    // "early" stands directly under Book but gets "Intro". With no group before it the name is
    // "root".
    auto description = Parse(R"(<Book LeftPageX="11" LeftPageY="12" RightPageX="13" RightPageY="14">
      <Intro><Item Text="lost" Font="F"/></Intro>
      <Record Id="early"/>
      <Mender><Record Id="a" X="5" Y="6"><Item Text="T" Font="F" Rotation="12.5" CR="9"/>
        <Item Image="IMG" ScaleX="2" Width="30"/></Record></Mender>
      <Guild><Record Id="a"/><Record Id="b"/></Guild>
    </Book>)");
    ASSERT_TRUE(description);
    EXPECT_EQ(description->LeftPageX, 11);
    EXPECT_EQ(description->RightPageY, 14);
    ASSERT_EQ(description->records.size(), 4u);
    EXPECT_EQ(description->records[0].Group, L"Intro");
    EXPECT_TRUE(description->records[0].Items.empty()) << "an item before the first record belongs to none";
    EXPECT_EQ(Parse(R"(<Book><Record Id="r"/><G/></Book>)")->records[0].Group, L"root");
    // Both records "a" stay in the list, but the lookup stops at the first, so the one in "Guild"
    // can't be reached by id.
    const CBookRecordDescription *a = description->FindRecord(L"a");
    ASSERT_EQ(a, &description->records[1]) << "the first of two equal ids";
    EXPECT_EQ(a->Group, L"Mender");
    EXPECT_EQ(a->X, 5);
    ASSERT_EQ(a->Items.size(), 2u);
    EXPECT_FLOAT_EQ(a->Items[0].Rotation, 12.5f);
    EXPECT_EQ(a->Items[0].CR, 9);
    EXPECT_EQ(a->Items[0].CA, 255);
    // Each scale has its own default of 1, so giving ScaleX alone stretches the picture in one
    // direction.
    EXPECT_DOUBLE_EQ(a->Items[1].ScaleX, 2.0);
    EXPECT_DOUBLE_EQ(a->Items[1].ScaleY, 1.0);
    EXPECT_EQ(description->records[3].Group, L"Guild");
    EXPECT_EQ(description->FindRecord(L"A"), nullptr) << "ids are case-sensitive";
}

TEST(BookDescription, DamagedOrMissingFilesFallBack)
{
    EXPECT_EQ(LoadBookDescription(L"/nonexistent/book.xml"), nullptr);
    // A broken tail keeps the records read before it.
    auto description = Parse(R"(<Book><G><Record Id="kept"/></G><Record Id="x" <<<)");
    ASSERT_TRUE(description);
    EXPECT_NE(description->FindRecord(L"kept"), nullptr);
    // The record is refused for want of a description, but its section is created all the same and
    // counts as a page. AddAllRecords has nothing to add.
    CBook withoutFile(nullptr);
    EXPECT_FALSE(withoutFile.AddRecord(L"s", L"kept"));
    withoutFile.AddAllRecords();
    EXPECT_EQ(withoutFile.GetPageCount(), 1) << "the named section still shows as an empty page";
}

TEST(BookPageItem, LabelOnlyWithTextAndFont)
{
    // The default label size of 391 x 516 applies when position and size are all 0. The row with X
    // = 1 already loses it and keeps 0 x 0. The rotated row is the one whose label is cached.
    struct {
        const wchar_t *text;
        const wchar_t *font;
        int x, y, width, height;
        float rotation;
        bool label;
        int labelWidth, labelHeight;
        bool cached;
    } const cases[] = {
        {L"T", L"", 0, 0, 10, 10, 0.0f, false, 0, 0, false},
        {L"", L"F", 0, 0, 10, 10, 0.0f, false, 0, 0, false},
        {L"T", L"F", 0, 0, 0, 0, 0.0f, true, 391, 516, false},
        {L"T", L"F", 1, 0, 0, 0, 0.0f, true, 0, 0, false},
        {L"T", L"F", 5, 5, 100, 40, 30.0f, true, 100, 40, true},
    };
    for (const auto &c : cases) {
        CBookItemDescription description;
        description.Text = c.text;
        description.Font = c.font;
        description.X = c.x;
        description.Y = c.y;
        description.Width = c.width;
        description.Height = c.height;
        description.Rotation = c.rotation;
        CBookPageItem item(description);
        ASSERT_EQ(item.GetLabel() != nullptr, c.label) << c.text << "/" << c.font;
        // Without a label the checks below would go through a null pointer.
        if (!c.label)
            continue;
        EXPECT_EQ(item.GetLabel()->width, c.labelWidth);
        EXPECT_EQ(item.GetLabel()->height, c.labelHeight);
        EXPECT_EQ(item.GetLabel()->cached, c.cached);
    }
}

// An item at (0, 0) without a size fills a page. Drawn on a page it goes to fixed places and the
// (300, 300) passed in has no effect; drawn centred it follows that point.
TEST(BookPageItem, FullPageItemTakesFixedPlacesOnAPage)
{
    CBookItemDescription description;
    description.Text = L"T";
    description.Font = L"F";
    description.ScaleX = 0.5;
    description.ScaleY = 3.0;
    CBookPageItem item(description);
    // Stands in for a loaded picture. Centred, its middle lies at 300 + 40 / 2 = 320 and 300 + 20
    // / 2 = 310.
    item.Width = 40;
    item.Height = 20;
    auto place = [](QVCommon::QvTransform transform) {
        float x = 0, y = 0;
        transform.GetMatrix().Apply(0.0f, 0.0f, x, y);
        return std::pair<float, float>(x, y);
    };
    EXPECT_EQ(place(item.ImageTransform(300, 300, false)), std::make_pair(393.0f, 355.0f));
    // Centred drawing ignores the fixed places and the picture's scale.
    QVCommon::QvTransform centred = item.ImageTransform(300, 300, true);
    EXPECT_FALSE(centred.HasRotationOrScale());
    EXPECT_EQ(place(centred), std::make_pair(320.0f, 310.0f));
    EXPECT_FLOAT_EQ(item.TextScale(), 0.5f);
    EXPECT_EQ(place(item.TextTransform(300, 300, true)), std::make_pair(300.0f + 391 / 2, 300.0f + 516 / 2));
    EXPECT_FLOAT_EQ(item.TextScale(), 0.5f) << "centred text keeps its own scale";
    // The halves are whole-number divisions: 391 / 2 = 195 and 516 / 2 = 258, so the middle of the
    // text lies at (850, 359).
    EXPECT_EQ(place(item.TextTransform(300, 300, false)), std::make_pair(655.0f + 391 / 2, 101.0f + 516 / 2));
    EXPECT_FLOAT_EQ(item.TextScale(), 2.5f);
    // The uncentred call above has written 2.5 into the item itself. A later centred call doesn't
    // bring the 0.5 back, so the order of these calls is part of the test.
    item.TextTransform(300, 300, true);
    EXPECT_DOUBLE_EQ(item.ScaleX, 2.5) << "the full-page scale stays";
}

// The origin is chosen so that the first item, not the whole record, is centred: (1366 - 101) / 2
// = 632 and (800 - 51) / 2 = 374, less the item's own offset, gives (622, 354). A record without
// items stays at (0, 0).
TEST(BookPageRecord, CentredWithItsFirstItemInTheMiddle)
{
    CBookRecordDescription description;
    EXPECT_EQ(CBookPageRecord(description).CenteredOrigin(1366, 800), QVCommon::Point(0, 0));
    CBookItemDescription first;
    first.X = 10;
    first.Y = 20;
    first.Width = 101;
    first.Height = 51;
    description.Items = {first, CBookItemDescription()};
    EXPECT_EQ(CBookPageRecord(description).CenteredOrigin(1366, 800), QVCommon::Point(632 - 10, 374 - 20));
}

// The last spread starts at a multiple of the spread size: 5 pages by two start at 4, 4 pages at
// 2. The number shown is that start divided by the spread size, plus 1, so 4 / 2 + 1 = 3.
TEST(Book, PageTurningAndSpreads)
{
    CBook empty(Parse(kPlainBook));
    empty.GoToLastPage();
    EXPECT_EQ(empty.GetPageCount(), 0);
    EXPECT_EQ(empty.GetCurrentPage(), 0);
    EXPECT_FALSE(empty.CanTurnBack());
    EXPECT_FALSE(empty.CanTurnForward());

    struct {
        int pages;
        int perSpread;
        int last;
        const wchar_t *number;
        bool back;
    } const cases[] = {
        {5, 2, 4, L"3", true}, {4, 2, 2, L"2", true}, {1, 2, 0, L"1", false},
        {5, 1, 4, L"5", true}, {2, 1, 1, L"2", true},
    };
    for (const auto &c : cases) {
        auto book = BookWithPages(c.pages);
        book->SetPagesPerSpread(c.perSpread);
        book->GoToLastPage();
        EXPECT_EQ(book->GetCurrentPage(), c.last) << c.pages << " pages, " << c.perSpread << " per spread";
        EXPECT_EQ(book->GetPageNumberText(), c.number);
        EXPECT_FALSE(book->CanTurnForward());
        EXPECT_EQ(book->CanTurnBack(), c.back);
    }

    // The spread size is held between 1 and 2, whatever is asked for.
    struct {
        int asked, kept;
    } const spreads[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {7, 2}};
    CBook book(nullptr);
    for (const auto &s : spreads) {
        book.SetPagesPerSpread(s.asked);
        EXPECT_EQ(book.GetPagesPerSpread(), s.kept) << s.asked;
    }
}

// With two pages to a spread the book moves 0, 2, 4. Turning marks the page it lands on and leaves
// its right neighbour unread, so page 3 stays false after the move to 2.
TEST(Book, TurningMarksOnlyTheNewLeftPageWithItsSound)
{
    auto book = BookWithPages(5);
    GetServiceTrace().Clear();
    book->NextPage();
    EXPECT_EQ(book->GetCurrentPage(), 2);
    EXPECT_EQ(ReadMarks(*book), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(global_diary_page_right, 512)"));
    book->NextPage();
    book->NextPage(); // nowhere to go: no sound, no change
    EXPECT_EQ(book->GetCurrentPage(), 4);
    // Three calls but two sounds: the count stays behind because the last call had nowhere to go.
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_diary_page_right"), 2);
    book->PrevPage();
    EXPECT_EQ(book->GetCurrentPage(), 2);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(global_diary_page_left, 512)"));
    // Page 4 is marked because NextPage landed on it earlier; going to the last page adds no mark
    // of its own.
    book->GoToLastPage();
    EXPECT_EQ(ReadMarks(*book), (std::vector<bool>{false, false, true, false, true})) << "opening marks nothing";
}

TEST(Book, SectionsRecordsAndFilters)
{
    CBook book(Parse(R"(<Book><A><Record Id="a1"/><Record Id="a2"/></A><B><Record Id="b1"/></B></Book>)"));
    EXPECT_TRUE(book.AddRecord(L"first", L"a1"));
    EXPECT_TRUE(book.AddRecord(L"first", L"b1")) << "a section takes any record";
    EXPECT_EQ(book.GetSectionGroup(L"first"), L"A") << "the group of its first record";
    // The same record may stand in several sections, but a second time in one section is refused.
    EXPECT_TRUE(book.AddRecord(L"second", L"b1"));
    book.NextPage();
    EXPECT_FALSE(book.AddRecord(L"second", L"b1"));
    EXPECT_EQ(book.GetCurrentPage(), 0) << "a refused record still rebuilds the pages";
    // A section is made before its record is looked up, so "third" exists, counts as the third
    // page and has an empty group.
    EXPECT_FALSE(book.AddRecord(L"third", L"unknown"));
    EXPECT_EQ(book.GetPageCount(), 3);
    EXPECT_EQ(book.GetSectionGroup(L"third"), L"");
    EXPECT_EQ(book.GetSectionGroup(L"none"), L"");

    // The filter compares the section's group, which its first record sets. "first" also holds
    // "b1" from group B but counts as A, so it drops out.
    book.SetFilter(L"B");
    ASSERT_EQ(book.GetPageCount(), 1);
    EXPECT_EQ(book.GetPages()[0]->Name, L"second");
    book.SetFilter(L"nothing");
    EXPECT_EQ(book.GetPageCount(), 0);
    book.ClearFilter();
    EXPECT_EQ(book.GetPageCount(), 3);

    CBook all(Parse(R"(<Book><A><Record Id="a1"/><Record Id="a2"/></A><B><Record Id="b1"/></B></Book>)"));
    // Every record gets a section of its own, named "cheat" followed by its id.
    all.AddAllRecords();
    ASSERT_EQ(all.GetPageCount(), 3);
    EXPECT_EQ(all.GetPages()[2]->Name, L"cheatb1");
}

TEST(Book, SaveAndLoadKeepOrderMarksAndCounters)
{
    auto book = BookWithPages(5);
    ASSERT_TRUE(book->AddRecord(L"p1", L"r6"));
    book->SetPagesPerSpread(1);
    book->NextPage(); // p2 read
    book->NextPage(); // p3 read
    book->PrevPage(); // p2 again
    // Two calls with false leave two unread records; adding records to the book doesn't raise this
    // count by itself.
    book->ResetUnread(false);
    book->ResetUnread(false);
    // All records are in group "G", so the filter hides nothing, but setting it rebuilds the pages
    // and returns to page 0.
    book->SetFilter(L"G");
    book->NextPage(); // p2 after the filter reset the current page
    ASSERT_EQ(book->GetCurrentPage(), 1);
    CDataContainer root(L"Root");
    book->Save(&root);
    const CDataContainer *saved = root.GetContainer(L"Book");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetInt(L"Current"), 1);
    EXPECT_EQ(saved->GetString(L"Filter"), L"G");
    // A key is the position in three digits, an underscore and the name, so "001_r6" is the second
    // record of "p1". Its empty value means unread, and the default "absent" tells that from a
    // missing entry.
    ASSERT_TRUE(saved->GetContainer(L"000_p1"));
    EXPECT_EQ(saved->GetContainer(L"000_p1")->GetString(L"001_r6", L"absent"), L"");

    CBook loaded(Parse(kPlainBook));
    loaded.Load(&root);
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.GetCurrentPage(), 0) << "the book opens at its last page anyway";
    EXPECT_EQ(loaded.GetUnreadCount(), 2);
    EXPECT_EQ(loaded.GetFilter(), L"G");
    EXPECT_EQ(ReadMarks(loaded), ReadMarks(*book));
    // Six marks for five pages, in the order r1, r6, r2, r3, r4, r5: the extra record of "p1"
    // moves the marks of p2 and p3 to places 2 and 3.
    EXPECT_EQ(ReadMarks(loaded), (std::vector<bool>{false, false, true, true, false, false}))
        << "each record keeps its own mark";
    ASSERT_EQ(loaded.GetSections().size(), 5u);
    EXPECT_EQ(loaded.GetSections()[0]->GetRecords()[1]->GetId(), L"r6");

    CDataContainer empty(L"Root");
    loaded.Load(&empty); // no "Book": nothing changes
    EXPECT_EQ(loaded.GetUnreadCount(), 2);
}

// Sections return by key, not in the order they were added: "001_x" comes before "1000_". The
// marks follow as r1 and r2 from the shared mark, r4 unread, and r3 read through its own "1".
TEST(Book, LoadsOlderAndOddSaves)
{
    CDataContainer root(L"Root");
    CDataContainer *book = root.AddContainer(L"Book");
    // An older save: one shared mark per section, empty entry values.
    CDataContainer *older = book->AddContainer(L"000_old");
    older->SetString(L"000_r1", L"");
    older->SetString(L"001_r2", L"");
    older->SetInt(L"IsReaden", 1);
    // Past 999 the counter grows a digit; empty names come back empty.
    book->AddContainer(L"1000_")->SetString(L"000_r3", L"1");
    book->AddContainer(L"001_x")->SetString(L"1234_r4", L"");
    book->SetInt(L"Unread", -4);

    CBook loaded(Parse(kPlainBook));
    loaded.Load(&root);
    ASSERT_EQ(loaded.GetSections().size(), 3u);
    EXPECT_EQ(loaded.GetSections()[0]->Name, L"old");
    EXPECT_EQ(loaded.GetSections()[1]->Name, L"x");
    EXPECT_EQ(loaded.GetSections()[1]->GetRecords()[0]->GetId(), L"r4");
    EXPECT_EQ(loaded.GetSections()[2]->Name, L"");
    EXPECT_EQ(ReadMarks(loaded), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(loaded.GetUnreadCount(), 0) << "a negative count reads as none";

    // Three or more digits and an underscore are cut off, and later underscores stay in the name.
    // Any other key loses its first four characters, so "12_ab" gives "b", and "abc", which is too
    // short for that, is kept whole.
    struct {
        const wchar_t *key, *name;
    } const keys[] = {{L"000_", L""},     {L"007_a_b", L"a_b"}, {L"12345_z", L"z"},
                      {L"12_ab", L"b"},  {L"abcdef", L"ef"},   {L"abc", L"abc"}};
    for (const auto &k : keys)
        EXPECT_EQ(OrderedKeyName(k.key), k.name) << k.key;
    // Three digits are a minimum width, so 1000 is written in full and still reads back.
    EXPECT_EQ(MakeOrderedKey(1000, L"n"), L"1000_n");
    EXPECT_EQ(OrderedKeyName(MakeOrderedKey(3, L"")), L"");
}
