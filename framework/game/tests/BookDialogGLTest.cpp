// The diary dialog on a real OpenGL window (headless): a spread of two pages
// over the book's picture, read back and written as test-shots/DiarySpread.png
// in the build folder; then the dialog's clicks, which hit-test that picture.
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/play/book/CBook.h"
#include "framework/game/tests/WindowShot.h"

#include <memory>
#include <vector>

using namespace QVGame;

namespace {

// Fills the opaque part of the book's picture and is also the colour expected wherever the book
// shows between the squares, so it has to differ from red, green, blue and black.
constexpr uint32_t kPaper = rgba(200, 170, 110);

// Keeps what the dialog reports.
struct ResultLog : IGameDialogListener {
    // Joins name, result and text with colons, so "Book:1:" is the dialog "Book" closing with
    // result 1 and an empty text.
    void OnDialogResult(const std::wstring &name, int result, const std::wstring &text) override
    {
        results.push_back(name + L":" + std::to_wstring(result) + L":" + text);
    }
    std::vector<std::wstring> results;
};

// The book's picture is 120 x 100 with a transparent border of 10, so on the
// 160 x 120 screen it lies at (20, 10) and answers clicks inside (30..130,
// 20..100). Pages sit at (30, 20) and (90, 20); each entry's square is 20 px
// at (10, 10) on its page.
class BookDialogGL : public GraphicsOnGL {
protected:
    // The order matters: the files are written before the manifest is parsed, and the resources
    // and the sprite manager are in place before the dialog is built.
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        folder = std::make_unique<DataFolder>();
        std::vector<uint32_t> back(120 * 100, kPaper);
        // Clears a frame 10 px wide and leaves x 10..109 and y 10..89 opaque. With the picture at
        // (20, 10) that is 30..129 by 20..99 on the screen.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                if (x < 10 || y < 10 || x >= 110 || y >= 90)
                    back[static_cast<size_t>(y) * 120 + x] = rgba(0, 0, 0, 0);
        folder->writePicture("gfx/back.png", 120, 100, back);
        folder->writeFilled("gfx/red.png", 20, 20, kRed);
        folder->writeFilled("gfx/green.png", 20, 20, kGreen);
        folder->writeFilled("gfx/blue.png", 20, 20, kBlue);
        folder->writeText("resources.xml", "<ResourceManifest><Resources id=\"book\">"
                                           "<Image id=\"IMAGE_BOOK_BACK\" path=\"gfx/back.png\"/>"
                                           "<Image id=\"IMAGE_RED\" path=\"gfx/red.png\"/>"
                                           "<Image id=\"IMAGE_GREEN\" path=\"gfx/green.png\"/>"
                                           "<Image id=\"IMAGE_BLUE\" path=\"gfx/blue.png\"/>"
                                           "</Resources></ResourceManifest>");
        // The second red item has Y="1" because an item at (0, 0) without a size counts as a
        // full-page picture and ignores its page. The green record has no offset of its own, so
        // its square starts at 90 + 10 = 100 across and 20 + 10 = 30 down.
        folder->writeText("properties/invariant/book.xml",
                          "<Book LeftPageX=\"30\" LeftPageY=\"20\" RightPageX=\"90\" RightPageY=\"20\"><G>"
                          "<Record Id=\"red\" X=\"10\" Y=\"10\"><Item Image=\"IMAGE_RED\" X=\"0\" Y=\"0\" "
                          "ScaleX=\"9\"/><Item Image=\"IMAGE_RED\" X=\"0\" Y=\"1\"/></Record>"
                          "<Record Id=\"green\"><Item Image=\"IMAGE_GREEN\" X=\"10\" Y=\"10\"/></Record>"
                          "<Record Id=\"blue\"><Item Image=\"IMAGE_BLUE\" X=\"10\" Y=\"10\"/></Record>"
                          "</G></Book>");
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
        dialog = std::make_unique<BookDialogBase>(&log);
        dialog->Resize(0, 0, kWidth, kHeight);
    }
    // Undoes SetUp from the end: the dialog goes while sprites and resources still exist, and each
    // global is cleared so that no later test finds a pointer to a destroyed object. The base
    // class closes down before the data folder is removed.
    void TearDown() override
    {
        dialog.reset();
        QVCommon::g_spriteManager = nullptr;
        sprites.reset();
        QVCommon::SetSpriteResources(nullptr);
        GraphicsOnGL::TearDown();
        folder.reset();
    }
    // One update of the whole fade time takes the dialog from appearing to shown. A failed ASSERT
    // leaves just this helper, and the calling test runs on.
    void Open()
    {
        dialog->OnAddedToManager();
        dialog->Update(CGameDialogBase::kDefaultFadeTime);
        ASSERT_TRUE(dialog->IsShown());
    }
    // A button's id doubles as its index in the dialog's button list, and nothing checks the
    // range.
    QVCommon::UIButton *Arrow(int id) const { return dialog->GetButtons()[static_cast<size_t>(id)]; }

    std::unique_ptr<DataFolder> folder;
    QVCommon::ResourceManager resources;
    std::unique_ptr<QVCommon::SpriteManager> sprites;
    // Declared before the dialog, which is given its address, so the log outlives it even without
    // TearDown.
    ResultLog log;
    std::unique_ptr<BookDialogBase> dialog;
};

// Two sections give two pages, which fit on one spread, so the last spread is also the first and
// starts at page 0.
TEST_F(BookDialogGL, DrawsTheLastSpreadOverTheBook)
{
    dialog->AddBookRecord(L"one", L"red");
    dialog->AddBookRecord(L"two", L"green");
    Open();
    ASSERT_EQ(dialog->GetBook()->GetCurrentPage(), 0);
    // Black shows where nothing is drawn: (5, 5) lies off the picture and (25, 15) under its
    // transparent border. The paper samples at (50, 30) and (99, 40) sit one pixel outside the red
    // and the green square, so a shift of one pixel up or left would show.
    clearTo(kBlack);
    dialog->Draw(screen.get());
    // The record's offset (10, 10) moves its second square to (40..60, 31..51);
    // its first, at (0, 0), is a full-page picture drawn at a fixed place off
    // this small screen whatever its scale.
    expectPixels({{50, 41, kRed},
                  {50, 30, kPaper},
                  {110, 40, kGreen},
                  {99, 40, kPaper},
                  {75, 80, kPaper},
                  {25, 15, kBlack},
                  {5, 5, kBlack}},
                 "spread", 3);
    SaveWindowShot("DiarySpread.png");
}

// Walks one dialog through an empty book, a filled one, turning back and closing; the steps build
// on each other and can't be reordered.
TEST_F(BookDialogGL, ClicksTurnOnTheBookAndCloseBesideIt)
{
    Open();
    EXPECT_EQ(Arrow(BookDialogBase::kPreviousPage)->state, QVCommon::UIButton::kHidden);
    EXPECT_EQ(Arrow(BookDialogBase::kNextPage)->state, QVCommon::UIButton::kHidden);
    dialog->MouseUp(120, 60, 1, 1);
    EXPECT_EQ(dialog->GetBook()->GetCurrentPage(), 0) << "nothing to turn to";
    EXPECT_TRUE(log.results.empty());

    // Five calls raise the unread count by three: the id that the book lacks and the second "blue"
    // don't count.
    for (const wchar_t *id : {L"red", L"green", L"blue", L"unknown", L"blue"})
        dialog->AddBookRecord(id, id);
    EXPECT_EQ(dialog->GetUnreadCount(), 3);
    // Taking the dialog away without a closing click leaves the unread count alone, which is still
    // 3 further down. Opening again is what moves the book to its last spread.
    dialog->OnRemovedFromManager();
    Open();
    EXPECT_EQ(dialog->GetBook()->GetCurrentPage(), 2) << "opens on the last spread";
    EXPECT_EQ(Arrow(BookDialogBase::kPreviousPage)->state, QVCommon::UIButton::kNormal);
    // Hidden by hand so that the next click has something to restore. That click finds no further
    // page, which shows that the arrows are refreshed even when nothing turns.
    Arrow(BookDialogBase::kPreviousPage)->SetState(QVCommon::UIButton::kHidden);
    dialog->MouseUp(120, 60, 1, 1);
    EXPECT_EQ(dialog->GetBook()->GetCurrentPage(), 2);
    EXPECT_EQ(Arrow(BookDialogBase::kPreviousPage)->state, QVCommon::UIButton::kNormal) << "arrows refreshed";
    // A click near the left edge goes back one spread, from page 2 to page 0, and the two arrows
    // swap their states.
    dialog->MouseUp(40, 60, 1, 1);
    EXPECT_EQ(dialog->GetBook()->GetCurrentPage(), 0);
    EXPECT_EQ(Arrow(BookDialogBase::kNextPage)->state, QVCommon::UIButton::kNormal);
    EXPECT_EQ(Arrow(BookDialogBase::kPreviousPage)->state, QVCommon::UIButton::kHidden);
    dialog->Update(20);
    // The text is the number of the spread, not of the page: page 0 with two pages to a spread
    // gives 0 / 2 + 1 = 1.
    EXPECT_EQ(dialog->GetPageText(), L"1");
    EXPECT_EQ(dialog->GetUnreadCount(), 3) << "until the diary closes";

    dialog->MouseUp(25, 15, 1, 1); // on the picture's transparent border: beside the book
    EXPECT_EQ(log.results, std::vector<std::wstring>{L"Book:1:"});
    // The result is reported and the unread count cleared as the fade-out begins, not when it
    // ends.
    EXPECT_EQ(dialog->GetState(), CGameDialogBase::kDisappearing);
    EXPECT_EQ(dialog->GetUnreadCount(), 0);
    dialog->MouseUp(5, 5, 1, 1);
    EXPECT_EQ(log.results.size(), 1u) << "a closing diary reports once";

    // Removed and opened again because a dialog that is disappearing takes no new close; this time
    // the button closes it, with the same result as a click beside the book.
    dialog->OnRemovedFromManager();
    Open();
    dialog->OnButtonPressed(BookDialogBase::kClose);
    EXPECT_EQ(log.results.back(), L"Book:1:");
    EXPECT_EQ(dialog->GetState(), CGameDialogBase::kDisappearing);
}

} // namespace
