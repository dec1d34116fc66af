/*
 * Drives a book page shown on its own through its life with hand-fed time steps, first on the bare
 * layer and then through the dialog around it. A record id is looked up in the book description
 * and becomes a page that fades in, waits, and after a close either flies off or fades where it
 * is. The layer holds one page at a time and drops it in the update that finishes it, which frees
 * the place for the next. Sounds are checked through a shared trace, so it is cleared right before
 * the step under test.
 */
#include "framework/game/play/book/CBookFlying.h"

#include "framework/common/tests/DataFolder.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/flow/ServiceTrace.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace QVGame;

namespace {

// The records have no items, so state, alpha and place are tested without pictures or fonts. The
// layer takes over the parsed description.
std::unique_ptr<CBookFlying> Layer()
{
    const char *text = R"(<Book><G><Record Id="empty"/><Record Id="other"/></G></Book>)";
    return std::make_unique<CBookFlying>(
        ReadBookDescription(reinterpret_cast<const unsigned char *>(text), std::strlen(text)));
}

// Gives the point where the page's own origin lands, so two calls tell whether the page has moved.
std::pair<float, float> Place(const CBookFlyingPage &page)
{
    float x = 0, y = 0;
    page.GetTransform().GetMatrix().Apply(0.0f, 0.0f, x, y);
    return {x, y};
}

} // namespace

// Fading in takes 300 and the flight 1500. Alpha is cut to a whole number, so half of either gives
// 255 / 2 = 127.
TEST(BookFlying, PageFadesInWaitsThenFliesAway)
{
    auto layer = Layer();
    ASSERT_TRUE(layer->ShowRecord(L"empty", true)) << "a record without items still shows";
    EXPECT_FALSE(layer->ShowRecord(L"other", true)) << "one page at a time";
    CBookFlyingPage *page = layer->GetLastPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetState(), CBookFlyingPage::kAppearing);
    layer->Update(150);
    EXPECT_EQ(page->GetAlpha(), 127);
    page->Close();
    EXPECT_EQ(page->GetState(), CBookFlyingPage::kAppearing) << "a click while it fades in does nothing";
    layer->Update(150);
    EXPECT_EQ(page->GetState(), CBookFlyingPage::kShown);
    EXPECT_EQ(page->GetAlpha(), 255);

    GetServiceTrace().Clear();
    page->Close();
    EXPECT_EQ(page->GetState(), CBookFlyingPage::kFlying);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(global_paper_close, 512)"));
    const std::pair<float, float> start = Place(*page);
    layer->Update(750);
    EXPECT_EQ(page->GetAlpha(), 127);
    const std::pair<float, float> halfway = Place(*page);
    EXPECT_FLOAT_EQ(halfway.first, (start.first + CBookFlyingPage::kEndX) / 2);
    // The flight makes one full turn while the scale falls from 1 to 0.1. Halfway the scale is
    // 0.55 and the angle 180 degrees, so the first matrix entry is 0.55 * cos 180 = -0.55 and the
    // second, a sine, is 0.
    EXPECT_FLOAT_EQ(halfway.second, (start.second + CBookFlyingPage::kEndY) / 2);
    // Half a turn and halfway down to a tenth of the size.
    QVCommon::QvTransform transform = page->GetTransform();
    const QVCommon::Matrix3 &matrix = transform.GetMatrix();
    EXPECT_NEAR(matrix.m[0], -0.55f, 1e-5f);
    EXPECT_NEAR(matrix.m[1], 0.0f, 1e-5f);
    // 750 + 749 = 1499 is one short of the end, so the page must still be there. The next step
    // drops it, and the pointer held in page must not be used after that.
    layer->Update(749);
    EXPECT_EQ(layer->GetPages().size(), 1u);
    layer->Update(1);
    EXPECT_TRUE(layer->GetPages().empty()) << "a finished page goes in the same update";
    EXPECT_TRUE(layer->ShowRecord(L"other", false));
}

TEST(BookFlying, WithoutFlightThePageFadesInPlaceSilently)
{
    auto layer = Layer();
    EXPECT_FALSE(layer->ShowRecord(L"missing", true));
    ASSERT_TRUE(layer->ShowRecord(L"empty", false));
    CBookFlyingPage *page = layer->GetLastPage();
    layer->Update(300);
    GetServiceTrace().Clear();
    const std::pair<float, float> shown = Place(*page);
    page->Close();
    EXPECT_EQ(page->GetState(), CBookFlyingPage::kFading);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_paper_close"), 0);
    // Fading out takes 300 as well: after 100 the alpha is 255 * 200 / 300 = 170, and the page
    // hasn't moved.
    layer->Update(100);
    EXPECT_EQ(page->GetAlpha(), 170);
    EXPECT_EQ(Place(*page), shown);
    layer->Update(200);
    EXPECT_TRUE(layer->GetPages().empty());

    // Without a description no id can be found, so the layer refuses the record instead of
    // failing.
    CBookFlying withoutFile(nullptr);
    EXPECT_FALSE(withoutFile.ShowRecord(L"empty", true));
}

// The dialog reads "book.xml" of the current folder.
TEST(BookFlying, DialogFollowsItsPageAndGoesWithIt)
{
    DataFolder folder;
    folder.writeText("properties/invariant/book.xml", "<Book><G><Record Id=\"page\"/></G></Book>");
    BookFlyingDialogBase dialog(nullptr);
    EXPECT_FALSE(dialog.ShowRecord(L"missing", true));
    ASSERT_TRUE(dialog.ShowRecord(L"page", true));
    // Cleared after ShowRecord, so the opening sound found below must come from adding the dialog
    // to the manager.
    GetServiceTrace().Clear();
    dialog.OnAddedToManager();
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(global_paper_open, 512)"));
    dialog.Update(150);
    EXPECT_FLOAT_EQ(dialog.GetVisibility(), 127.0f / 255.0f);
    // The backdrop's alpha is the page's visibility times 128, cut to a whole number: 127 / 255 *
    // 128 = 63.7 gives 63.
    EXPECT_EQ(dialog.GetShadeColor().a, static_cast<int>(127.0f / 255.0f * 128.0f)) << "the backdrop follows the page";
    dialog.MouseUp(10, 10, 1, 1);
    dialog.Update(150);
    ASSERT_EQ(dialog.GetLayer()->GetLastPage()->GetState(), CBookFlyingPage::kShown) << "the early click did nothing";
    EXPECT_TRUE(dialog.IsShown());
    dialog.MouseUp(10, 10, 1, 1);
    dialog.Update(750);
    EXPECT_FLOAT_EQ(dialog.GetVisibility(), 127.0f / 255.0f);
    dialog.Update(750);
    EXPECT_TRUE(dialog.IsHidden()) << "hidden in the update that ends the page";
    EXPECT_FLOAT_EQ(dialog.GetVisibility(), 0.0f);

    // Hidden by other means, a page still showing is dropped: the next one is taken.
    ASSERT_TRUE(dialog.ShowRecord(L"page", false));
    EXPECT_FALSE(dialog.GetFly());
    dialog.OnAddedToManager();
    dialog.Hide();
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_TRUE(dialog.ShowRecord(L"page", true));
}
