// The barn goat's plates: the two parts in either order, slides along the
// links only, the last plate sent back by a click beside the plates, input
// ignored while a plate moves, the box opening and the ruler, loads into the
// later states, the reset button that changes nothing here, and the pictures
// drawn at the opacity the game is given.
#include "game/minigames/mg1_plates/Minigame1Plates.h"
#include "game/minigames/mg1_plates/Minigame1PlatesBoard.h"
#include "game/minigames/mg1_plates/Minigame1PlatesItem.h"
#include "game/minigames/tests/MinigameFixture.h"

#include "engine/window/gl/KWindowGL.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "testsupport/PixelColours.h"

#include <GL/gl.h>

#include <cstdlib>
#include <deque>
#include <map>

using Game::Minigame1Plates;
using Game::Minigame1PlatesBoard;
using Game::Minigame1PlatesItem;

namespace {

constexpr const wchar_t *kPlatesId = L"MG_1_PLATES";
// A point inside the window that no plate covers.
constexpr int kBesideX = 730;
constexpr int kBesideY = 500;

class MinigamePlates : public minigametest::MinigameFixture {
protected:
    Minigame1PlatesItem *PlateOn(Minigame1Plates &plates, int place)
    {
        for (const auto &plate : plates.Board->Plates)
            if (plate->CurrentPlace == place)
                return plate.get();
        return nullptr;
    }
    void ClickPlace(Minigame1Plates &plates, int place)
    {
        const QVCommon::Point at = plates.Board->PlacePosition(place);
        plates.GameMouseUp(at.x, at.y, 0, 1);
    }
    // The screen cleared to magenta and, unless alpha is negative, the game
    // drawn over it at alpha; the picture as the window shows it.
    std::unique_ptr<uint32_t[]> DrawnPicture(Minigame1Plates &plates, int alpha, int &width, int &height)
    {
        auto *window = dynamic_cast<KWindowGL *>(app->GetWindow());
        if (!window)
            return nullptr;
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        std::unique_ptr<QVCommon::Graphics> screen(QVCommon::CreateGraphics(nullptr));
        if (alpha >= 0)
            plates.DrawGame(screen.get(), alpha);
        screen.reset();
        QVCommon::Graphics::EndCurrentTarget();
        return window->readPicture(width, height);
    }
    // Counts the pixels the game at alpha changes in the picture (bars the
    // window draws around it are no part of the game); also gives its size.
    int PixelsCovered(Minigame1Plates &plates, int alpha, int &pictureWidth, int &pictureHeight)
    {
        int width = 0, height = 0;
        const std::unique_ptr<uint32_t[]> bare = DrawnPicture(plates, -1, width, height);
        const std::unique_ptr<uint32_t[]> picture = DrawnPicture(plates, alpha, pictureWidth, pictureHeight);
        if (!bare || !picture || width != pictureWidth || height != pictureHeight)
            return -1;
        int covered = 0;
        for (int i = 0; i < pictureWidth * pictureHeight; ++i) {
            const uint32_t was = bare[static_cast<size_t>(i)], pixel = picture[static_cast<size_t>(i)];
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference += std::abs(channel(pixel, c) - channel(was, c));
            covered += difference > 48;
        }
        return covered;
    }
};

} // namespace

TEST_F(MinigamePlates, EitherPartOrderStartsPlayOnlyWithTheSecond)
{
    for (const bool part2First : {true, false}) {
        SCOPED_TRACE(part2First ? "part 2 first" : "part 1 first");
        auto &plates = Make<Minigame1Plates>(kPlatesId);
        const int firstPlate = part2First ? 0 : 4;
        const int firstGlint = part2First ? plates.MitesGlint : plates.AnvilGlint;
        const int otherGlint = part2First ? plates.AnvilGlint : plates.MitesGlint;
        plates.PlaceStartItem(part2First ? L"mg_part2" : L"mg_part1");
        EXPECT_EQ(plates.GameState, 0);
        EXPECT_FALSE(PlateOn(plates, firstPlate)->Missing);
        EXPECT_TRUE(PlateOn(plates, 4 - firstPlate)->Missing);
        EXPECT_FALSE(HasGlint(plates, firstGlint));
        EXPECT_TRUE(HasGlint(plates, otherGlint));
        plates.PlaceStartItem(part2First ? L"mg_part1" : L"mg_part2");
        EXPECT_EQ(plates.GameState, 1);
        EXPECT_TRUE(plates.GlintSystem->glints.empty());
        EXPECT_TRUE(Started(L"S_1_BARN_GOAT.mg_part1.show") && Started(L"S_1_BARN_GOAT.mg_part2.show"));
    }
}

TEST_F(MinigamePlates, PlatesSlideOnlyAlongALinkToTheFreePlace)
{
    auto &plates = Make<Minigame1Plates>(kPlatesId);
    plates.ApplyRequiredItems();
    ASSERT_EQ(plates.Board->FirstFreeSlot(), 6);
    // The anvil on place 4 has no link to the centre.
    ClickPlace(plates, 4);
    EXPECT_FALSE(plates.Board->AnyMoving());
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_1_mg_out"), 0);

    Minigame1PlatesItem *gear = PlateOn(plates, 1);
    ClickPlace(plates, 1);
    ASSERT_TRUE(gear->Moving);
    // While it moves, clicks and hover change nothing.
    Minigame1PlatesItem *hammer = PlateOn(plates, 2);
    const QVCommon::Point onHammer = plates.Board->PlacePosition(2);
    plates.GameMouseMove(onHammer.x, onHammer.y);
    plates.GameMouseUp(onHammer.x, onHammer.y, 0, 1);
    EXPECT_FALSE(hammer->Hover);
    EXPECT_FALSE(hammer->Moving);
    Step(plates, 500);
    EXPECT_EQ(gear->CurrentPlace, 6);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_1_mg_in"), 1);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_1_mg_right"), 0);

    // A click beside the plates sends the same plate back.
    plates.GameMouseUp(kBesideX, kBesideY, 0, 1);
    EXPECT_TRUE(gear->Moving);
    Step(plates, 500);
    EXPECT_EQ(gear->CurrentPlace, 1);
    EXPECT_EQ(plates.GameState, 1);
}

TEST_F(MinigamePlates, AllHomeFadesTheBoxOpenThenTheRulerGlintsAndIsTaken)
{
    auto &plates = Make<Minigame1Plates>(kPlatesId);
    plates.ApplyRequiredItems();
    plates.Board->PlaceAllHome();
    Step(plates, 10);
    EXPECT_EQ(plates.GameState, 2);
    EXPECT_EQ(plates.GameTimeFull, 300);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_1_mg_open"), 1);
    Step(plates, 300);
    EXPECT_EQ(plates.GameState, 3);
    EXPECT_FLOAT_EQ(plates.Sprites[Minigame1Plates::kCover]->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(plates.Sprites[Minigame1Plates::kOpen]->GetAlpha(), 1.0f);
    EXPECT_EQ(plates.GlintSystem->glints.size(), 1u);
    EXPECT_TRUE(Started(L"S_1_BARN_GOAT.mask_mg.open"));
    EXPECT_TRUE(plates.IsFinished());
    EXPECT_FALSE(plates.IsSolved());

    plates.GameMouseUp(kBesideX, kBesideY, 0, 1);
    EXPECT_EQ(plates.GameState, 3);
    float x = 0, y = 0;
    plates.Sprites[Minigame1Plates::kRuler]->GetPosition(&x, &y);
    plates.GameMouseUp(static_cast<int>(x) + 240, static_cast<int>(y) + 30, 0, 1);
    EXPECT_EQ(plates.GameState, 4);
    EXPECT_TRUE(plates.IsSolved());
    EXPECT_TRUE(Started(L"S_1_BARN_GOAT.ruler_zoom.take"));
}

TEST_F(MinigamePlates, LoadsReplayTheBoxOpeningOrShowItOpen)
{
    auto &opening = Make<Minigame1Plates>(kPlatesId);
    opening.ApplyRequiredItems();
    opening.Board->PlaceAllHome();
    Step(opening, 100);
    ASSERT_EQ(opening.GameState, 2);
    minigametest::SoundLog::played.clear();
    auto &loadedOpening = Reload(opening, kPlatesId);
    EXPECT_EQ(loadedOpening.GameState, 2);
    EXPECT_EQ(loadedOpening.GameTime, opening.GameTime);
    EXPECT_EQ(minigametest::SoundLog::Count(L"s_1_mg_open"), 1);
    Step(loadedOpening, 300);
    EXPECT_EQ(loadedOpening.GameState, 3);

    QVGame::GetServiceTrace().Clear();
    auto &loadedOpen = Reload(loadedOpening, kPlatesId);
    EXPECT_EQ(loadedOpen.GameState, 3);
    EXPECT_FLOAT_EQ(loadedOpen.Sprites[Minigame1Plates::kCover]->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(loadedOpen.Sprites[Minigame1Plates::kOpen]->GetAlpha(), 1.0f);
    EXPECT_TRUE(Started(L"S_1_BARN_GOAT.mask_mg.open"));
    EXPECT_EQ(loadedOpen.GlintSystem->glints.size(), 1u);
}

TEST_F(MinigamePlates, TheResetButtonChangesNothingButItsEvent)
{
    auto &plates = Make<Minigame1Plates>(kPlatesId);
    plates.ApplyRequiredItems();
    ClickPlace(plates, 1);
    Step(plates, 500);
    plates.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(PlateOn(plates, 6)->Id, 5);
    EXPECT_EQ(plates.Board->FirstFreeSlot(), 1);
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.PostEvent(107,"), 1);
}

// The link table solves the start arrangement: a search over the places'
// links finds the twelve slides the solve list plays.
TEST_F(MinigamePlates, TheLinksSolveTheStartArrangementInTwelveSlides)
{
    auto &plates = Make<Minigame1Plates>(kPlatesId);
    using Arrangement = std::vector<int>; // the plate id on each place, -1 free
    Arrangement start(Minigame1PlatesBoard::kPlaceCount, -1), goal(Minigame1PlatesBoard::kPlaceCount, -1);
    for (const auto &plate : plates.Board->Plates) {
        start[static_cast<size_t>(plate->CurrentPlace)] = plate->Id;
        goal[static_cast<size_t>(plate->HomePlace)] = plate->Id;
    }
    std::map<Arrangement, int> depth{{start, 0}};
    std::deque<Arrangement> queue{start};
    while (!queue.empty() && !depth.count(goal)) {
        const Arrangement at = queue.front();
        queue.pop_front();
        const int free = static_cast<int>(std::find(at.begin(), at.end(), -1) - at.begin());
        for (int place = 0; place < Minigame1PlatesBoard::kPlaceCount; ++place) {
            if (!Minigame1PlatesBoard::Linked(place, free))
                continue;
            Arrangement next = at;
            std::swap(next[static_cast<size_t>(place)], next[static_cast<size_t>(free)]);
            if (depth.emplace(next, depth[at] + 1).second)
                queue.push_back(next);
        }
    }
    ASSERT_TRUE(depth.count(goal));
    EXPECT_EQ(depth[goal], 12);
}

// The back, the cover and the ruler are drawn at the opacity the game is
// drawn with, not at next to nothing.
TEST_F(MinigamePlates, TheBoardsPicturesAreDrawnAtTheGamesOpacity)
{
    auto &plates = Make<Minigame1Plates>(kPlatesId);
    int width = 0, height = 0;
    const int covered = PixelsCovered(plates, 255, width, height);
    ASSERT_GT(width, 0);
    const float backShare = static_cast<float>(plates.WindowWidth * plates.WindowHeight) /
                            static_cast<float>(app->GetScreenWidth() * app->GetScreenHeight());
    EXPECT_GT(static_cast<float>(covered), 0.5f * backShare * static_cast<float>(width * height));
    EXPECT_EQ(PixelsCovered(plates, 0, width, height), 0);
}
