// The carousel of other games on a play screen without a display: the path
// of the ring, the front turns, the arrows, clicks on side cards and on the
// front card, drags that snap and drags short enough to be clicks, the idle
// turn, the hover picture, the addresses it opens and its save node.
#include "game/dialogs/more_games/MoreGamesDialog.h"
#include "game/tests/HudFixture.h"

#include "framework/common/xml/CDataContainer.h"
#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Game::CarouselPath;
using Game::CarouselPlacement;
using Game::MoreGamesDialog;
using Game::MoreGamesDialogItem;

TEST(CarouselPathTest, PlacesCardsOnTheTurntable)
{
    const CarouselPath path;
    const struct {
        float angle;
        CarouselPlacement placement;
    } cases[] = {
        {0, {507, 175, 0, 1}},    {36, {292, 175, 15, 1}},   {72, {109, 175, 25, 1}},
        {324, {712, 175, -15, 1}}, {288, {884, 175, -25, 1}}, {360, {507, 175, 0, 1}},
        {-36, {712, 175, -15, 1}}, {396, {292, 175, 15, 1}},  {180, {507, 175, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        const CarouselPlacement at = path.Evaluate(c.angle);
        EXPECT_EQ(at.x, c.placement.x);
        EXPECT_EQ(at.y, c.placement.y);
        EXPECT_NEAR(at.rotation, c.placement.rotation, 1e-4);
        EXPECT_NEAR(at.alpha, c.placement.alpha, 1e-4);
    }
    // A huge or broken angle still lands on the ring.
    EXPECT_GE(CarouselPath::Fold(1.0e9f), 0.0f);
    EXPECT_LT(CarouselPath::Fold(-1.0e9f), 360.0f);
    EXPECT_EQ(CarouselPath::Fold(NAN), 0.0f);
}

TEST(CarouselPathTest, TheFrontTurnTakesTheNearWayAndTiesGoTowardZero)
{
    CarouselPath path;
    MoreGamesDialogItem card(&path, 0, L"", L"", L"", L"");
    const struct {
        float angle, turn;
    } cases[] = {{180, -180}, {-540, 180}, {324, 36}, {36, -36}, {-36, 36}, {200, 160}, {720.5f, -0.5f}};
    for (const auto &c : cases) {
        card.SetAngle(c.angle);
        EXPECT_FLOAT_EQ(card.GetFrontTurn(), c.turn) << c.angle;
    }
}

class Carousel : public HudFixture {
protected:
    void StartCarousel()
    {
        Start();
        for (const char *row : {"JUNO_FLINT", "VARN_1", "VARN_2", "EWK_1", "VARN_3"}) {
            Picture(std::string("IMAGE_MOREGAMES_") + row, 352, 400);
            Picture(std::string("IMAGE_MOREGAMES_") + row + "_A", 352, 400);
        }
        Picture("IMAGE_MOREGAMES_BTN_LEFT_N", 82, 82);
        Picture("IMAGE_MOREGAMES_BTN_RIGHT_N", 82, 82);
        Picture("IMAGE_MOREGAMES_BTN_PLAY_NOW_N", 264, 72);
        Picture("IMAGE_MOREGAMES_BTN_CLOSE_N", 64, 64);
        folder.writeText("strings2.xml", "<Strings><STR_MOREGAMES_JUNO_FLINT_URL Data=\"https://example.invalid/a\"/>"
                                         "<STR_MOREGAMES_VARN_1_URL Data=\"https://example.invalid/b\"/>"
                                         "<STR_MOREGAMES_VARN_1 Data=\"Game B\"/></Strings>");
        texts = std::make_unique<QVCommon::CTextLibrary>(std::vector<std::wstring>{L"strings2.xml"}, L"en");
        QVCommon::g_textLibrary = texts.get();
        platform::setLauncher([this](const std::string &target) {
            opened.push_back(target);
            return 0;
        });
        carousel = std::make_unique<MoreGamesDialog>(L"MoreGames", nullptr);
        carousel->OnAddedToManager();
        Run(300);
    }
    ~Carousel() override { platform::setLauncher(nullptr); }

    void Run(int ms)
    {
        for (int t = 0; t < ms; t += 20)
            carousel->Update(20);
    }
    MoreGamesDialogItem &Front() { return *carousel->GetFrontItem(); }
    // A press and release at (x, y) that many ms apart.
    void Press(int x, int y, int heldMs)
    {
        carousel->MouseDown(x, y, 1, 1);
        Run(heldMs);
        carousel->MouseUp(x, y, 1, 1);
    }

    std::unique_ptr<MoreGamesDialog> carousel;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(Carousel, ClicksTurnSideCardsToTheFrontAndPlayTheFrontOne)
{
    StartCarousel();
    MoreGamesDialogItem *first = &Front();
    EXPECT_EQ(first, carousel->GetCards().front().get());
    EXPECT_EQ(carousel->GetButtons()[MoreGamesDialog::kPlayNow]->state, QVCommon::UIButton::kNormal);

    // The card right of the front one: one fast step of 450 ms.
    Press(712 + 300, 300, 20); // right of the front card's rectangle
    MoreGamesDialogItem *right = first->next;
    EXPECT_EQ(right->turnDuration, 450);
    Run(460);
    EXPECT_EQ(&Front(), right);
    EXPECT_FLOAT_EQ(right->GetFrontTurn(), 0.0f);

    // The second card to the left: two steps, 900 ms.
    Press(109 + 100, 300, 20); // left of the first left card's
    EXPECT_EQ(right->turnDuration, 900);
    Run(920);
    EXPECT_EQ(&Front(), right->previous->previous);

    // The front card at rest opens its address; a card without a web address opens nothing.
    Press(507 + 100, 300, 20);
    Run(20);
    EXPECT_TRUE(opened.empty()); // row 4's address key has no text here: the key is no address
    carousel->TurnToFront(carousel->GetCards().front()->next, true);
    Run(2000);
    EXPECT_EQ(Front().row, 1);
    EXPECT_EQ(carousel->GetFrontCaption(), L"Game B");
    Press(507 + 100, 300, 20);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/b"});
}

// The front card's bottom row is the play button's top row: one click
// there opens the address once, as the button and the card each do alone.
TEST_F(Carousel, OneClickOpensTheFrontGameOnce)
{
    StartCarousel();
    carousel->TurnToFront(carousel->GetCards().front()->next, true);
    Run(2000);
    const QVCommon::UIButton &play = *carousel->GetButtons()[MoreGamesDialog::kPlayNow];
    const int cardBottom = Front().placement.y + Front().GetImageHeight();
    ASSERT_EQ(play.y, cardBottom);
    const struct {
        int y;
        const char *place;
    } clicks[] = {{cardBottom - 10, "card"}, {cardBottom, "card and button"}, {cardBottom + 10, "button"}};
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.place);
        opened.clear();
        Press(play.x + 20, click.y, 20);
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/b"});
    }
}

TEST_F(Carousel, RowsOutsideTheCardBandAndArrowsHitNoCard)
{
    StartCarousel();
    EXPECT_EQ(carousel->GetItemAt(600, 192), nullptr);
    EXPECT_EQ(carousel->GetItemAt(600, 651), nullptr);
    EXPECT_NE(carousel->GetItemAt(600, 193), nullptr);
    EXPECT_NE(carousel->GetItemAt(600, 650 - 75), nullptr);
    EXPECT_EQ(carousel->GetItemAt(600, 681), nullptr);
    // Hovering shows the card's "_A" picture, and only on that card.
    carousel->MouseMove(600, 300);
    int hovered = 0;
    for (const auto &card : carousel->GetCards())
        hovered += card->hovered ? 1 : 0;
    EXPECT_EQ(hovered, 1);
    EXPECT_TRUE(Front().hovered);
}

// The left arrow brings the right-hand card to the front, the right arrow
// the left-hand one, each in one fast step of 450 ms; a drag from an arrow
// turns nothing.
TEST_F(Carousel, ArrowsBringTheNeighboursToTheFront)
{
    StartCarousel();
    const struct {
        int button;
        int x;
        bool rightHandCard;
    } cases[] = {{MoreGamesDialog::kLeft, 236, true}, {MoreGamesDialog::kRight, 1048, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        const QVCommon::UIButton &arrow = *carousel->GetButtons()[static_cast<size_t>(c.button)];
        ASSERT_EQ(arrow.x, c.x);
        ASSERT_EQ(arrow.y, 681);
        MoreGamesDialogItem *front = &Front();
        MoreGamesDialogItem *coming = c.rightHandCard ? front->next : front->previous;
        const int x = arrow.x + arrow.width / 2, y = arrow.y + arrow.height / 2;
        carousel->MouseMove(x, y);
        carousel->MouseDown(x, y, 1, 1);
        carousel->MouseDrag(x - 100, y);
        EXPECT_FLOAT_EQ(front->GetFrontTurn(), 0.0f) << "no drag from an arrow";
        carousel->MouseDrag(x, y);
        carousel->MouseUp(x, y, 1, 1);
        EXPECT_EQ(front->turnDuration, 450);
        Run(460);
        EXPECT_EQ(&Front(), coming);
        EXPECT_FLOAT_EQ(coming->GetFrontTurn(), 0.0f);
    }
}

TEST_F(Carousel, ALongDragTurnsAndSnapsAShortOneIsAClick)
{
    StartCarousel();
    const float before = Front().angle;
    carousel->MouseDown(600, 300, 1, 1);
    Run(300);
    carousel->MouseDrag(500, 300);
    // 100 pixels to the left: every card 12.7 degrees on.
    EXPECT_NEAR(carousel->GetCards().front()->angle, before + 12.7f, 1e-4);
    EXPECT_EQ(carousel->GetButtons()[MoreGamesDialog::kPlayNow]->state, QVCommon::UIButton::kHidden);
    carousel->MouseUp(500, 300, 1, 1);
    MoreGamesDialogItem &snapping = Front();
    // The snap back by 12.7 degrees at 0.045 degrees per ms.
    EXPECT_EQ(snapping.turnDuration, static_cast<int>(std::fabs(snapping.GetFrontTurn()) / 0.045));
    Run(400);
    EXPECT_FLOAT_EQ(snapping.GetFrontTurn(), 0.0f);

    // A drag released within 250 ms is a click: the ring stays where it was left.
    carousel->MouseDown(600, 300, 1, 1);
    Run(100);
    carousel->MouseDrag(550, 300);
    carousel->MouseUp(550, 300, 1, 1);
    const float left = Front().angle;
    Run(1000);
    EXPECT_FLOAT_EQ(Front().angle, left);
    EXPECT_NE(std::fmod(std::fabs(left), 36.0f), 0.0f);
}

TEST_F(Carousel, LeftAloneItTurnsTheLeftCardInEvery5Seconds)
{
    StartCarousel();
    MoreGamesDialogItem *first = &Front();
    Run(5000 - 300);
    EXPECT_EQ(&Front(), first);
    Run(40 + 460);
    EXPECT_EQ(&Front(), first->previous);
    // While dragging no idle turn starts; the release sets the timer back.
    carousel->MouseDown(600, 300, 1, 1);
    Run(6000);
    EXPECT_EQ(&Front(), first->previous);
    carousel->MouseUp(600, 300, 1, 1);
    EXPECT_EQ(carousel->GetIdleTimer(), 0);
}

TEST_F(Carousel, SavesAnEmptyNodeWhosePresenceMarksItLoaded)
{
    StartCarousel();
    QVCommon::CDataContainer root(L"root");
    carousel->Save(&root);
    ASSERT_NE(root.GetContainer(L"MoreGames"), nullptr);
    EXPECT_TRUE(root.GetContainer(L"MoreGames")->Ints().empty());
    MoreGamesDialog fresh(L"MoreGames", nullptr);
    QVCommon::CDataContainer empty(L"root");
    fresh.Load(&empty);
    EXPECT_FALSE(fresh.IsLoaded());
    fresh.Load(&root);
    EXPECT_TRUE(fresh.IsLoaded());
}
