// Scene changes on the sample chapter and on scenes built in code: a new
// game enters the start scene behind a one-second transition; a small
// close-up grows from its open point into its place and a click beside it
// closes it; a full-screen close-up fades in; returning through nested
// close-ups stops after ten removals; the autosave comes about a second
// after every third main-scene switch.
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;
using namespace playtest;

namespace {

// Updates in 20 ms steps; whether a transition still runs afterwards.
bool RunsAfter(CGameContainer &container, int steps)
{
    for (int i = 0; i < steps; ++i)
        container.Update(20);
    return container.IsTransitionRunning();
}

// Where the device draws the origin under each transform pushed over the
// screen's own (which the drawing context composes; it drops any other).
class TransformRecordingGraphics : public RecordingGraphics {
public:
    TransformRecordingGraphics() { RecordingGraphics::PushTransform(&screen); }
    void PushTransform(QVCommon::QvTransform *transform) override
    {
        RecordingGraphics::PushTransform(transform);
        auto *top = dynamic_cast<QVCommon::QvTransformDidor *>(GetTransform());
        if (!top || top == &screen)
            return;
        // The device's translation runs the other way, in y-up terms.
        const float *m = top->GetEngineMatrix().m;
        origins.emplace_back(m[12], -m[13]);
    }
    QVCommon::QvTransformDidor screen;
    std::vector<std::pair<float, float>> origins;
};

} // namespace

TEST(PlaySceneChange, ANewGameEntersTheStartSceneBehindASecondLongTransition)
{
    PlayWorld world;
    world.container->LoadGame(std::wstring(), false);
    ASSERT_NE(world.container->GetTopScene(), nullptr);
    EXPECT_EQ(world.container->GetTopSceneName(), L"S_1_BARN");
    EXPECT_EQ(world.container->GetCurrentSceneName(), L"S_1_BARN");
    EXPECT_EQ(world.container->GetVisitedScenes().count(L"S_1_BARN"), 1u);
    EXPECT_TRUE(RunsAfter(*world.container, 49));
    EXPECT_FALSE(RunsAfter(*world.container, 1));
    EXPECT_EQ(world.creator->achievements->EventsWithCode(110).size(), 1u) << "a start without a save file";
}

// The sample barn's close-ups in their sizes (pictures are not measured
// without a window): the small one 900 by 560 with a border, the full-screen one.
struct Barn : PlayWorld {
    Barn()
    {
        main = Scene(L"T_BARN");
        goat = Scene(L"T_BARN_GOAT", main, 900, 560);
        goat->borderStyle = 1;
        hay = Scene(L"T_BARN_HO", main, 1366, 800);
        container->ChangeScene(L"T_BARN", nullptr, nullptr, nullptr);
        Settle();
    }
    CScene *main;
    CScene *goat;
    CScene *hay;
};

TEST(PlaySceneChange, ASmallCloseUpGrowsIntoPlaceAndAClickBesideItClosesIt)
{
    Barn world;
    const CChangeSceneMode clicked(1, 100, 360);
    EXPECT_EQ(world.container->ChangeScene(L"T_BARN_GOAT", nullptr, nullptr, &clicked), world.goat);
    EXPECT_EQ(world.container->GetTopScene(), world.goat);
    EXPECT_FALSE(world.goat->IsFullScreen());
    EXPECT_TRUE(RunsAfter(*world.container, 1));
    EXPECT_LT(world.goat->GetTransform().scaleX, 0.1f) << "it grows from the point clicked";
    EXPECT_LT(world.goat->GetTransform().x, 110.0f);
    EXPECT_TRUE(RunsAfter(*world.container, 16));
    EXPECT_FALSE(RunsAfter(*world.container, 1));
    // 900 by 560 on 1366 by 800: centred, lifted by 60 px.
    EXPECT_EQ(world.goat->GetTransform().x, 233.0f);
    EXPECT_EQ(world.goat->GetTransform().y, 60.0f);
    EXPECT_EQ(world.goat->GetTransform().scaleX, 1.0f);
    // The barn below grew to 1.1 about the point clicked.
    EXPECT_FLOAT_EQ(world.main->GetTransform().scaleX, 1.1f);

    world.container->MouseDown(5, 5, 0, 1);
    world.container->MouseUp(5, 5, 0, 1);
    EXPECT_EQ(world.container->GetTopScene(), world.main);
    EXPECT_TRUE(world.container->IsTransitionRunning());
    EXPECT_FALSE(RunsAfter(*world.container, 18));
    EXPECT_FLOAT_EQ(world.main->GetTransform().scaleX, 1.0f);
}

// A close-up with a border is drawn straight to the screen, its objects
// where they are clicked: the back's origin lands on the close-up's place.
TEST(PlaySceneChange, ADirectlyDrawnCloseUpShowsItsObjectsWhereTheyAreHit)
{
    Barn world;
    world.container->ChangeScene(L"T_BARN_GOAT", nullptr, nullptr, nullptr);
    world.Settle();
    TransformRecordingGraphics graphics;
    world.goat->DrawDirect(&graphics);
    ASSERT_FALSE(graphics.origins.empty());
    float hitX = 0.0f, hitY = 0.0f;
    world.goat->FindObject(L"back")->GetCurrentState()->GetScreenPosition(hitX, hitY);
    EXPECT_FLOAT_EQ(hitX, 233.0f);
    EXPECT_FLOAT_EQ(hitY, 60.0f);
    EXPECT_FLOAT_EQ(graphics.origins.front().first, hitX);
    EXPECT_FLOAT_EQ(graphics.origins.front().second, hitY);
}

TEST(PlaySceneChange, AFullScreenCloseUpFadesInOverASecondAndReturnsOnItsWayOut)
{
    Barn world;
    EXPECT_EQ(world.container->ChangeScene(L"T_BARN_HO", nullptr, nullptr, nullptr), world.hay);
    EXPECT_TRUE(world.hay->IsFullScreen());
    EXPECT_TRUE(RunsAfter(*world.container, 49));
    EXPECT_FALSE(RunsAfter(*world.container, 1));
    EXPECT_EQ(world.hay->GetTransform().a, 255);
    EXPECT_TRUE(world.container->ReturnToPreviousScene());
    EXPECT_EQ(world.container->GetTopScene(), world.main);
    EXPECT_FALSE(world.container->ReturnToPreviousScene()) << "nothing below the main scene";
}

TEST(PlaySceneChange, ReturningThroughNestedCloseUpsStopsAfterTenRemovals)
{
    PlayWorld world;
    CScene *main = world.Scene(L"T_MAIN");
    std::vector<CScene *> closeUps;
    CScene *parent = main;
    for (int i = 1; i <= 12; ++i) {
        parent = world.Scene(L"T_CLOSE_" + std::to_wstring(i), parent, 600, 400);
        closeUps.push_back(parent);
    }
    world.container->ChangeScene(L"T_MAIN", nullptr, nullptr, nullptr);
    for (CScene *closeUp : closeUps)
        world.container->ChangeScene(closeUp->GetName(), nullptr, nullptr, nullptr);
    ASSERT_EQ(world.container->GetTopScene(), closeUps.back());

    world.container->ChangeScene(L"T_MAIN", nullptr, nullptr, nullptr);
    EXPECT_EQ(world.container->GetTopScene(), closeUps[1]) << "twelve levels, ten removals";
    world.container->ChangeScene(L"T_MAIN", nullptr, nullptr, nullptr);
    EXPECT_EQ(world.container->GetTopScene(), main);
}

TEST(PlaySceneChange, ACloseUpTallerThanTheScreenLessTheLiftSitsThirtyPixelsDown)
{
    PlayWorld world;
    CScene *main = world.Scene(L"T_MAIN");
    CScene *tall = world.Scene(L"T_TALL", main, 1000, 700);
    world.container->ChangeScene(L"T_MAIN", nullptr, nullptr, nullptr);
    world.container->ChangeScene(L"T_TALL", nullptr, nullptr, nullptr);
    world.Settle();
    EXPECT_EQ(tall->GetTransform().x, 183.0f);
    EXPECT_EQ(tall->GetTransform().y, 30.0f);
}

TEST(PlaySceneChange, ChangingToTheSceneOnTopDoesNothing)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    const int switches = world.container->GetMainSwitchCount();
    EXPECT_NE(world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr), nullptr);
    EXPECT_FALSE(world.container->IsTransitionRunning());
    EXPECT_EQ(world.container->GetMainSwitchCount(), switches);
    EXPECT_EQ(world.container->ChangeScene(L"S_NO_SUCH_SCENE", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(world.container->GetTopSceneName(), L"S_1_BARN");
}

TEST(PlaySceneChange, EveryThirdMainSwitchSavesAboutASecondLater)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    EXPECT_FALSE(world.container->IsAutosavePending());
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    ASSERT_TRUE(world.container->IsAutosavePending()) << "pending after the third switch";
    RunsAfter(*world.container, 50);
    EXPECT_TRUE(world.container->IsAutosavePending()) << "1000 ms is not yet more than 1000 ms";
    RunsAfter(*world.container, 1);
    EXPECT_FALSE(world.container->IsAutosavePending());
    EXPECT_EQ(world.container->GetMainSwitchCount(), 0);
}

// The global scene is loaded for every chapter but is no place to go: a
// script that asks for it leaves the player where they are.
TEST(PlaySceneChange, TheGlobalSceneIsNoPlace)
{
    PlayWorld world;
    world.container->LoadGame(std::wstring(), false);
    ASSERT_NE(world.container->GetDatabase()->GetScene(L"S_GLOBAL"), nullptr);
    EXPECT_EQ(world.container->ChangeScene(L"S_GLOBAL", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(world.container->GetTopSceneName(), L"S_1_BARN");
}

// A movie that holds the input keeps its close-up open even where the game's
// modal objects count only actions (ModalObjects 2).
TEST(PlaySceneChange, AModalMovieKeepsItsCloseUpOpenWhateverCountsAsModal)
{
    DataFolder folder;
    folder.writeText("game_desc.xml", "<Description/>");
    folder.writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 -->\n<Info><Game ModalObjects=\"2\"/></Info>");
    SceneWorld world(std::make_unique<CGameDescription>(L"game_desc.xml", L"game_info.xml"));
    CScene *room = world.TopScene(L"T_ROOM");
    world.State(world.Object(room, L"back"), L"day", SceneWorld::Enabled(1366, 800));
    CScene *zoom = world.SubScene(room, L"T_ROOM_TV");
    world.State(world.Object(zoom, L"back"), L"day", SceneWorld::Enabled(1366, 800));
    CObjectStateAttributes film = SceneWorld::Enabled(200, 100);
    film.movie = L"VIDEO_NEWS";
    film.movieModal = true;
    world.State(world.Object(zoom, L"screen"), L"playing", film);
    world.Enter(room);
    world.Enter(zoom);
    ASSERT_EQ(world.container->GetTopScene(), zoom);
    EXPECT_FALSE(zoom->IsBlocked());
    EXPECT_TRUE(zoom->IsModalMoviePlaying());
    EXPECT_FALSE(world.container->CanLeaveScene());
}
