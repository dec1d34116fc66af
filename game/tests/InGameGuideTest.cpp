// The strategy guide: the sample's contents, chapters and pages with their
// pictures (in the game's application, which loads them), the page text's
// width by the picture columns, the zoom of a picture, the buttons' wraps,
// the saved page, and a guide file that is missing or odd.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/play/guide/GuideDialog.h"
#include "game/tests/GameAppFixture.h"

#include <algorithm>
#include <climits>

using Game::GuideDialog;
using QVCommon::CDataContainer;

namespace {

// Covers repeated headings, empty list items, picture positions outside 0..5 and a picture name
// that climbs out of its folder. It makes two chapters with four pages, of which the first three
// belong to "First".
const char kGuideFixture[] = R"(<guide>
  <toc><h2>Heading</h2><li>First</li><li></li><h2>Later heading</h2></toc>
  <chapter>
    <h2>First</h2>
    <page><li>plain   words</li><li/></page>
    <page><img position="2" src="g01.jpg"/><img position="4" src="g02.jpg"/></page>
    <page><img position="7" src="g01.jpg"/><img position="0" src="g03.jpg"/><img position="-1" src="g04.jpg"/></page>
    <h2>Second</h2>
    <page><img position="5" src="../../properties/invariant/strings.xml"/></page>
  </chapter>
</guide>)";

std::vector<unsigned char> GuideBytes()
{
    // The array's size counts the terminating zero, which is left off so that the reader gets the
    // text alone.
    return {kGuideFixture, kGuideFixture + sizeof kGuideFixture - 1};
}

void Press(GuideDialog &guide, int id)
{
    guide.OnButtonPressed(id);
}

class InGameGuide : public gametest::GameAppFixture {
protected:
    // The guide goes first, while the application its pictures were loaded in still exists. The
    // application is run only if Open got as far as making one.
    void TearDown() override
    {
        guide.reset();
        if (app)
            app->Run();
    }
    void Open()
    {
        // The application has to be there before the guide, which shows its first page with
        // pictures as soon as it is built.
        app = Start();
        guide = std::make_unique<GuideDialog>(L"Guide", nullptr);
    }

    std::unique_ptr<gametest::TestGameApp> app;
    std::unique_ptr<GuideDialog> guide;
};

} // namespace

TEST(GuideFile, AMissingGuideLeavesThePlaceholdersAndBothArrowsGoToTheContents)
{
    DataFolder empty;
    LogFile log;
    GuideDialog guide(L"Guide", nullptr);
    EXPECT_TRUE(guide.GetContentsEntries().empty());
    EXPECT_EQ(guide.GetPageCount(), 0);
    EXPECT_EQ(guide.GetChapterTitle(), L"%Chapter Name%");
    EXPECT_EQ(guide.GetPageText(), L"%Str1\n%Str2\n%Str3");
    // The counter is the page index plus one over the page count, so index 0 of an empty guide
    // reads 1/0.
    EXPECT_EQ(guide.GetCounterText(), L"1/0");
    // With no pages, going on from index 0 passes the end at once and wraps to the contents. The
    // page is then set back to 0, so that the other arrow starts from the same place.
    Press(guide, GuideDialog::kNext);
    EXPECT_EQ(guide.GetCurrentPage(), GuideDialog::kContentsPage);
    guide.SetCurrentPage(0);
    Press(guide, GuideDialog::kPrevious);
    EXPECT_EQ(guide.GetCurrentPage(), GuideDialog::kContentsPage);
    EXPECT_TRUE(log.contains("[Guide] cannot read guide/guide_en.xml; the guide is empty"));
    CDataContainer saved(L"Root");
    saved.AddContainer(L"Guide")->SetInt(L"Page", -7);
    guide.Load(&saved);
    EXPECT_EQ(guide.GetCurrentPage(), GuideDialog::kContentsPage);
    EXPECT_TRUE(log.contains("[Guide] saved page -7 is below the contents page; the contents are shown"));
}

TEST(GuideFile, OnlyATwoLetterLowerCaseCodeNamesTheFile)
{
    LogFile log;
    EXPECT_EQ(Game::GuideFileFor(L"de"), L"guide/guide_de.xml");
    // Each code breaks the rule in its own way. "/e" has the right length, so checking the length
    // alone would let it into the file name.
    for (const wchar_t *code : {L"", L"EN", L"../x", L"eng", L"/e"})
        EXPECT_EQ(Game::GuideFileFor(code), L"guide/guide_en.xml");
    EXPECT_TRUE(log.contains("[Guide] language code \"../x\" is not two lower-case letters; the English guide is read"));
}

TEST(GuideFile, ElementsAreReadByNameWithTheirNextNodeAsText)
{
    DataFolder empty;
    GuideDialog guide(L"Guide", nullptr);
    const auto bytes = GuideBytes();
    guide.LoadGuideBytes(bytes.data(), bytes.size());
    // The second h2 of the contents replaces the first. The empty li has no text of its own, so
    // the name of the node that follows it, "li", is taken as its text.
    EXPECT_EQ(guide.GetContentsHeading(), L"Later heading");
    EXPECT_EQ(guide.GetContentsEntries(), (std::vector<std::wstring>{L"First", L"li"}));
    ASSERT_EQ(guide.GetPageCount(), 4);
    // Runs of spaces shrink to one, and each item gets a leading star and a line end.
    EXPECT_EQ(guide.GetPages()[0].text, L"* plain words\n* li\n");
    // Positions outside 0..5 land in 0; a later picture replaces an earlier one.
    EXPECT_EQ(guide.GetPages()[2].pictures[0], L"g04.jpg");
    ASSERT_EQ(guide.GetChapters().size(), 2u);
    EXPECT_EQ(guide.GetChapters()[1].title, L"Second");
    EXPECT_EQ(guide.GetChapters()[1].firstPage, 0);
    EXPECT_EQ(guide.GetPages()[3].title, L"Second");
    // Where two entry areas overlap the later one is taken.
    EXPECT_EQ(guide.HitTestContents(400, 150 + 55 + 1), 1);
    EXPECT_EQ(guide.HitTestContents(400, 150 + 55 - 1), 0);
    EXPECT_EQ(guide.HitTestContents(369, 160), -1);
    const QVCommon::Rect right = guide.GetPictureRect(0), left = guide.GetPictureRect(1);
    EXPECT_GT(right.x, left.x);
    // Positions run from 0 to 5; one beyond them gives an empty rectangle.
    EXPECT_EQ(guide.GetPictureRect(6).width, 0);
}

TEST_F(InGameGuide, TheSampleGuideOpensChaptersAndWrapsAroundTheContents)
{
    Open();
    EXPECT_EQ(guide->GetContentsEntries().size(), 3u);
    EXPECT_EQ(guide->GetPageCount(), 4);
    EXPECT_EQ(guide->GetChapterTitle(), L"The Barn and the Street");
    EXPECT_NE(guide->GetPicture(0), nullptr);
    // The text gives way to the picture columns: 630 on this page, 715 on the next, and 880 on a
    // page without pictures.
    EXPECT_EQ(guide->GetPageTextWidth(), 630);
    Press(*guide, GuideDialog::kNext);
    EXPECT_EQ(guide->GetPageTextWidth(), 715);
    // The last page's second picture exists only among the demo's pictures.
    guide->SetCurrentPage(3);
    // Setting the page is followed by ShowPage wherever the pictures or the text width are read
    // next. The buttons need no such call.
    guide->ShowPage();
    EXPECT_NE(guide->GetPicture(5), nullptr);
    // The contents page sits between the last page and the first: Next on page 3 leads to it, and
    // Previous leads from it back to page 3.
    Press(*guide, GuideDialog::kNext);
    EXPECT_EQ(guide->GetCurrentPage(), GuideDialog::kContentsPage);
    EXPECT_EQ(guide->GetPicture(4), nullptr);
    Press(*guide, GuideDialog::kPrevious);
    EXPECT_EQ(guide->GetCurrentPage(), 3);
    guide->GoToContentsEntry(2);
    EXPECT_EQ(guide->GetCurrentPage(), 2);
    EXPECT_EQ(guide->GetChapterTitle(), L"The Tower");
    // A page without pictures takes the full width; a picture name that
    // climbs out of the data folder is not read.
    const auto bytes = GuideBytes();
    guide->LoadGuideBytes(bytes.data(), bytes.size());
    guide->SetCurrentPage(0);
    guide->ShowPage();
    EXPECT_EQ(guide->GetPageTextWidth(), 880);
    guide->SetCurrentPage(3);
    guide->ShowPage();
    EXPECT_EQ(guide->GetPicture(5), nullptr);
}

TEST_F(InGameGuide, AContentsClickOnAPictureOfTheOpenedPageZoomsItAndAClickShrinksIt)
{
    Open();
    Press(*guide, GuideDialog::kContents);
    // Entry 1 ("The Tower") overlaps the picture at position 1 of its first page.
    const QVCommon::Rect picture = guide->GetPictureRect(1);
    // Picks a point that lies both in entry 1's area and in the picture's. The assertions below
    // stop the test if the two areas no longer overlap there, since the click would then prove
    // nothing.
    const int x = std::max(picture.x, 370), y = std::max(picture.y, 150 + 55) + 5;
    ASSERT_LE(x, 854);
    ASSERT_LE(y, std::min(picture.y + picture.height, 150 + 55 + 58));
    guide->MouseMove(x, y);
    EXPECT_EQ(guide->GetHoveredEntry(), 1);
    // One release does two things: it opens the entry's page and then hits the picture lying under
    // the same point of that page, which starts to grow.
    guide->MouseUp(x, y, 1, 1);
    EXPECT_EQ(guide->GetCurrentPage(), 2);
    EXPECT_EQ(guide->GetZoomState(), GuideDialog::kZoomEnlarging);
    EXPECT_EQ(guide->GetZoomedPosition(), 1);
    // 25 updates of 20 ms make 500 ms, enough for the whole enlarging. The picture then rests at
    // the middle of the 1366 by 800 screen: 683, 400.
    for (int t = 0; t < 500; t += 20)
        guide->Update(20);
    EXPECT_EQ(guide->GetZoomState(), GuideDialog::kZoomEnlarged);
    float zx = 0.0f, zy = 0.0f;
    guide->GetZoomedPicture()->GetPosition(&zx, &zy);
    EXPECT_EQ(static_cast<int>(zx), 683);
    EXPECT_EQ(static_cast<int>(zy), 400);
    // This click is far from the screen's middle. Once enlarged, the picture shrinks on it and is
    // let go when the shrinking ends.
    guide->MouseUp(10, 10, 1, 1);
    EXPECT_EQ(guide->GetZoomState(), GuideDialog::kZoomShrinking);
    for (int t = 0; t < 500; t += 20)
        guide->Update(20);
    EXPECT_EQ(guide->GetZoomState(), GuideDialog::kZoomNone);
    EXPECT_EQ(guide->GetZoomedPicture(), nullptr);
}

TEST_F(InGameGuide, TheSavedPageIsRestoredWithinItsLimits)
{
    Open();
    Press(*guide, GuideDialog::kNext);
    CDataContainer node(L"Root");
    guide->Save(&node);
    EXPECT_EQ(node.GetContainer(L"Guide")->GetInt(L"Page", 0), 1);
    // A page beyond the guide is held to its last page, so that neither the
    // counter nor Next counts past the int's end.
    const struct {
        int page, current;
        const wchar_t *counter;
        const char *line;
    } cases[] = {
        {2, 2, L"3/4", nullptr},
        {4, 3, L"4/4", "[Guide] saved page 4 is beyond the guide's 4 pages; the last page is shown"},
        {INT_MAX, 3, L"4/4", "[Guide] saved page 2147483647 is beyond the guide's 4 pages; the last page is shown"},
        {-7, -1, L"0/4", "[Guide] saved page -7 is below the contents page; the contents are shown"},
        {0, 0, L"1/4", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        CDataContainer saved(L"Root");
        saved.AddContainer(L"Guide")->SetInt(L"Page", c.page);
        guide->Load(&saved);
        EXPECT_EQ(guide->GetCurrentPage(), c.current);
        EXPECT_EQ(guide->GetCounterText(), c.counter);
        if (c.line) {
            const std::vector<std::string> lines = app->LogLines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << ::testing::PrintToString(lines);
        }
        // Next from any restored page must stay within -1..3; from page 3 it wraps to the
        // contents.
        Press(*guide, GuideDialog::kNext);
        EXPECT_GE(guide->GetCurrentPage(), GuideDialog::kContentsPage);
        EXPECT_LT(guide->GetCurrentPage(), guide->GetPageCount());
    }
    guide->SetCurrentPage(0);
    CDataContainer firstPage(L"Root");
    guide->Save(&firstPage);
    // Page 0 writes no key, so a node without Page is what a save made on the first page looks
    // like.
    EXPECT_FALSE(firstPage.GetContainer(L"Guide")->HasInt(L"Page"));
}
