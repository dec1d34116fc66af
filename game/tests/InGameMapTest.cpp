// The game's world map on the sample's map files, in the game's application
// (its pictures are hit by their alpha): the file of each story stage with
// the markers' flags carried over, the save keys, the messages of the
// scripts, the check box and the pointer rules, and the markers' tooltip;
// on each desktop's geometry, the markers, tooltip and check box found in the
// pictures of the map and clicked where they are drawn.
#include "engine/window/gl/KWindowGL.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "game/play/BlackBarCaption.h"
#include "game/play/BlackBarText.h"
#include "game/play/map/CMapScene.h"
#include "game/play/map/MapDialog.h"
#include "game/play/map/map_names.h"
#include "game/play/screen_area.h"
#include "game/tests/GameAppFixture.h"
#include "platform/video/display.h"

#include <algorithm>
#include <climits>

using namespace QVGame;
using Game::CMapScene;
using Game::MapDialog;
using QVCommon::CDataContainer;

namespace {

// The container owns the map, and the tests reach it through a plain pointer. Scenes are entered
// through the container, which passes them on to the map, so file, markers and seen scenes change
// as they do in play.
class InGameMap : public gametest::GameAppFixture {
protected:
    void Open(const wchar_t *chapter = L"ChapterSE")
    {
        app = Start();
        container = std::make_unique<CGameContainer>(chapter, 1);
        // The cast gives null unless the container's map is the game's own MapDialog, so the
        // assertion also checks which class was made.
        map = dynamic_cast<MapDialog *>(container->GetMapDialog());
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override
    {
        // The container, and the map with it, goes while the application still exists. The map
        // pointer must not be used after this.
        container.reset();
        if (app)
            app->Run();
    }
    CScene *Enter(const std::wstring &scene) { return container->ChangeScene(scene, nullptr, nullptr, nullptr); }
    // Looks the marker up afresh on each call, so the answer also holds after a change of file or
    // a reload has rebuilt the markers.
    CMapScene &Marker(const std::wstring &scene)
    {
        CMapScene *marker = map->FindMarker(scene);
        EXPECT_NE(marker, nullptr) << QVCommon::WStringToString(scene);
        return *marker;
    }
    // Time passes in steps of 10 ms, so that delays and growth run through many small updates as
    // they would in frames. Give multiples of 10: 195 would pass 200.
    void Tick(int ms)
    {
        for (int t = 0; t < ms; t += 10)
            map->Update(10);
    }
    // A map point's place on the screen (the pictures of the map, read back,
    // check this transform on every geometry).
    QVCommon::Point Screen(const QVCommon::Point &at) { return map->MapToScreen(at); }
    // The keys the map's own bar (the game's caption bar) holds.
    std::vector<std::wstring> Captions()
    {
        // Any other kind of bar gives an empty list. The keys come in the order of the queue.
        std::vector<std::wstring> keys;
        if (auto *bar = dynamic_cast<Game::BlackBarText *>(map->GetCaptionBar())) {
            for (const auto &caption : bar->GetQueue())
                keys.push_back(caption->GetKey());
        }
        return keys;
    }

    std::unique_ptr<gametest::TestGameApp> app;
    std::unique_ptr<CGameContainer> container;
    MapDialog *map = nullptr;
};

// A reply object that keeps what it was told.
struct Reply : QVCommon::ISendMessageResult {
    // Joins sender, code and the two strings with slashes. A null string is written as "-", so it
    // can be told from an empty one, which leaves nothing between its slashes.
    void OnMessageResult(int sender, int code, int, const std::wstring *first, const std::wstring *second) override
    {
        answers.push_back(std::to_wstring(sender) + L"/" + std::to_wstring(code) + L"/" + (first ? *first : L"-") +
                          L"/" + (second ? *second : L"-"));
    }
    std::vector<std::wstring> answers;
};

} // namespace

TEST(MapNames, KeysAndNumbersComeOnlyFromCharactersTheIdHas)
{
    // A story id gives the part between its first and second underscore, or up to its end:
    // "S_14_X" gives 14. A bonus id keeps its prefix: "CE_3_LIFT" gives CE_3. The scene number is
    // -1 when no digits follow "S_", and for every bonus id here.
    const struct {
        const wchar_t *id;
        bool bonus;
        const wchar_t *key;
        int number;
    } cases[] = {
        {L"S_1_BARN", false, L"STR_LOCATION_NAME_1", 1},   {L"S_14_X", false, L"STR_LOCATION_NAME_14", 14},
        {L"S_8_BOAT", false, L"STR_LOCATION_NAME_8", 8},   {L"S_15", false, L"STR_LOCATION_NAME_15", 15},
        {L"CE_3_LIFT", true, L"STR_LOCATION_NAME_CE_3", -1}, {L"CE_", true, L"STR_LOCATION_NAME_CE_", -1},
        {L"S_", false, L"STR_LOCATION_NAME_", -1},          {L"", false, L"STR_LOCATION_NAME_", -1},
        {L"S_X_Y", false, L"STR_LOCATION_NAME_X", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.id));
        EXPECT_EQ(Game::LocationNameKey(c.id, c.bonus), c.key);
        EXPECT_EQ(Game::SceneNumber(c.id), c.number);
    }
}

TEST_F(InGameMap, TheStoryMovesThroughTheThreeFilesKeepingTheMarkersFlags)
{
    Open();
    Enter(L"S_1_BARN");
    EXPECT_EQ(map->GetMapFile(), L"map_demo.xml");
    // Entering a scene opens its own marker and no other.
    EXPECT_TRUE(Marker(L"S_1_BARN").opened);
    EXPECT_FALSE(Marker(L"S_2_STREET").opened);
    Enter(L"S_2_STREET");
    Enter(L"S_8_BOAT");
    EXPECT_EQ(map->GetMapFile(), L"map_se_1.xml");
    ASSERT_EQ(map->GetMarkers().size(), 6u);
    EXPECT_TRUE(Marker(L"S_8_BOAT").opened);
    Enter(L"S_15_STREET");
    EXPECT_EQ(map->GetMapFile(), L"map_se_2.xml");
    EXPECT_TRUE(map->IsSecondPart());
    // These scenes were entered on the first and second files, so the list of seen scenes has to
    // outlive both changes of file.
    EXPECT_TRUE(map->IsSeen(L"S_2_STREET"));
    EXPECT_TRUE(map->IsSeen(L"S_8_BOAT"));
    // Back in the first part's places the map stays on the third file; a
    // rebuild of the markers keeps their flags.
    Enter(L"S_1_BARN");
    EXPECT_EQ(map->GetMapFile(), L"map_se_2.xml");
    const std::wstring boulevard = L"S_16_BOULEVAR";
    // For this message 0 locks and 1 unlocks.
    map->SendMessage(8, 4, MapDialog::kSceneLock, 0, &boulevard, nullptr);
    map->Reload();
    EXPECT_TRUE(Marker(boulevard).locked);
    EXPECT_TRUE(Marker(L"S_15_STREET").opened);
    CDataContainer node(L"Root");
    map->Save(&node);
    // A marker's flags lie in a node named after its scene, while the two stage numbers lie beside
    // the Map node. The default of -1 tells a saved demo of 0 from a missing one.
    EXPECT_EQ(node.GetContainer(L"Map")->GetContainer(boulevard)->GetInt(L"Locked", 0), 1);
    EXPECT_EQ(node.GetInt(L"frozen", 0), 1);
    EXPECT_EQ(node.GetInt(L"demo", -1), 0);
}

TEST_F(InGameMap, AFarSceneGoesStraightToTheThirdFileAndTheBonusChapterHasItsOwn)
{
    Open();
    // The first scene of this game already belongs to the third file, which must be chosen without
    // passing through the second.
    Enter(L"S_16_BOULEVAR");
    EXPECT_EQ(map->GetMapFile(), L"map_se_2.xml");
    EXPECT_TRUE(Marker(L"S_16_BOULEVAR").opened);
    // The old container goes before the new one is made; the assignment alone would build the new
    // one while the old still lived. The map pointer is stale until it is fetched again.
    container.reset();
    container = std::make_unique<CGameContainer>(L"ChapterCE", 1);
    map = dynamic_cast<MapDialog *>(container->GetMapDialog());
    // Tells the map directly, without a change of scene in the container. A story scene told the
    // same way must not pull the bonus chapter off its own file.
    map->OnSceneEntered(L"CE_1_HALL");
    EXPECT_EQ(map->GetMapFile(), L"map_ce.xml");
    EXPECT_EQ(Marker(L"CE_1_HALL").GetNameKey(), L"STR_LOCATION_NAME_CE_1");
    map->OnSceneEntered(L"S_15_STREET");
    EXPECT_EQ(map->GetMapFile(), L"map_ce.xml");
}

TEST_F(InGameMap, SavedStagesChooseTheFileAndMarkersLoadTheirKeys)
{
    Open();
    // Here -1 means that the key is not written. A demo that is missing or 1 gives the first file,
    // whatever frozen says. With demo at 0, a frozen of 1 gives the third file and a missing one
    // the second.
    const struct {
        int demo, frozen;
        const wchar_t *file;
    } cases[] = {{0, 1, L"map_se_2.xml"}, {-1, 1, L"map_demo.xml"}, {-1, -1, L"map_demo.xml"}, {0, -1, L"map_se_1.xml"}, {1, 0, L"map_demo.xml"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.file));
        CDataContainer node(L"Root");
        if (c.demo >= 0)
            node.SetInt(L"demo", c.demo);
        if (c.frozen >= 0)
            node.SetInt(L"frozen", c.frozen);
        map->Load(&node);
        EXPECT_EQ(map->GetMapFile(), c.file);
    }
    CDataContainer node(L"Root");
    CDataContainer *markers = node.AddContainer(L"Map");
    // The street gets an explicit 0 and reads as closed. The barn's node has no Opened key, and
    // its marker is still expected to be open.
    markers->AddContainer(L"S_2_STREET")->SetInt(L"Opened", 0);
    markers->AddContainer(L"S_1_BARN")->SetInt(L"Locked", 1);
    markers->AddContainer(L"S_1_BARN")->SetInt(L"Owl", 1);
    markers->AddContainer(L"SeenScenes")->SetString(L"S_1_BARN", L"S_1_BARN");
    node.SetInt(L"Hint", 0);
    map->Load(&node);
    EXPECT_FALSE(Marker(L"S_2_STREET").opened);
    EXPECT_TRUE(Marker(L"S_1_BARN").opened);
    EXPECT_TRUE(Marker(L"S_1_BARN").locked);
    EXPECT_TRUE(Marker(L"S_1_BARN").owl);
    // A marker without a node keeps a fresh marker's flags.
    EXPECT_FALSE(Marker(L"S_6_SEWER").opened);
    EXPECT_TRUE(Marker(L"S_6_SEWER").owl);
    EXPECT_FALSE(map->AreHintsShown());
    EXPECT_EQ(map->GetSeenScenes(), std::vector<std::wstring>{L"S_1_BARN"});
}

TEST_F(InGameMap, MessagesLockReportAndAnswerOnlyAReplyObject)
{
    Open();
    Enter(L"S_1_BARN");
    const std::wstring barn = L"S_1_BARN", nowhere = L"S_99_NOWHERE";
    map->SendMessage(8, 4, MapDialog::kSceneLock, 0, &barn, nullptr);
    EXPECT_TRUE(Marker(barn).locked);
    map->SendMessage(8, 4, MapDialog::kSceneLock, 1, &barn, nullptr);
    EXPECT_FALSE(Marker(barn).locked);
    // A lock for a place that is not on the map must change no marker.
    map->SendMessage(8, 4, MapDialog::kSceneLock, 0, &nowhere, nullptr);
    for (const auto &marker : map->GetMarkers())
        EXPECT_FALSE(marker->locked);
    map->SendMessage(8, 4, MapDialog::kPressBlock, 1, nullptr, nullptr);
    EXPECT_TRUE(map->IsPressBlocked());
    // Without a reply object both questions have nobody to answer and must pass without effect.
    map->SendMessage(8, 4, MapDialog::kSeenScenes, 0, nullptr, nullptr);
    map->SendMessage(8, 4, MapDialog::kCurrentScene, 0, nullptr, nullptr);
    Reply reply;
    map->SendMessage(8, 4, MapDialog::kSeenScenes, 0, nullptr, &reply);
    map->SendMessage(8, 4, MapDialog::kCurrentScene, 0, nullptr, &reply);
    // The seen scenes come as the second string, after an empty first one. The current scene comes
    // as the first string, with a null second.
    EXPECT_EQ(reply.answers, (std::vector<std::wstring>{L"4/3//S_1_BARN", L"4/4/S_1_BARN/-"}));
}

TEST_F(InGameMap, TheCheckBoxTogglesAndGameModeThreeClearsIt)
{
    Open();
    Enter(L"S_1_BARN");
    // The map is not put on the stage here, so the test makes this call itself before using the
    // pointer.
    map->OnAddedToManager();
    const QVCommon::Rect box = map->GetCheckBoxRect();
    ASSERT_GT(box.width, 0);
    const bool before = map->AreHintsShown();
    map->MouseDown(box.x + 5, box.y + 5, 1, 1);
    map->MouseUp(box.x + 5, box.y + 5, 1, 1);
    EXPECT_NE(map->AreHintsShown(), before);
    // A release without a press toggles too: the box acts on the release alone.
    map->MouseUp(box.x + 5, box.y + 5, 1, 1);
    EXPECT_EQ(map->AreHintsShown(), before);
    container->SetGameMode(3);
    // Two plain toggles would bring back hints that were on. In mode 3 the result is off.
    map->MouseUp(box.x + 5, box.y + 5, 1, 1);
    map->MouseUp(box.x + 5, box.y + 5, 1, 1);
    EXPECT_FALSE(map->AreHintsShown());
}

TEST_F(InGameMap, MarkersShowTheirTooltipAfterTheDelayAndTravelFromIt)
{
    Open();
    Enter(L"S_1_BARN");
    Enter(L"S_2_STREET");
    map->OnAddedToManager();
    Tick(300);
    CMapScene &barn = Marker(L"S_1_BARN");
    EXPECT_FALSE(barn.IsCurrent());
    EXPECT_TRUE(Marker(L"S_2_STREET").IsCurrent());
    // Forgets the sounds made while entering the scenes, so that the counts below belong to the
    // pointer alone.
    GetServiceTrace().Clear();
    const QVCommon::Point at = Screen(barn.GetCentre());
    // The second move stays on the same marker, so the sound must be heard once, on entering it,
    // and not on each move.
    map->MouseMove(at.x, at.y);
    map->MouseMove(at.x + 1, at.y);
    EXPECT_TRUE(barn.hovered);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_map_loc_toggle"), 1);
    // The tooltip appears somewhere between 190 and 210 ms of hovering. It is shown before it is
    // fully grown, and 500 ms more are enough for the growing.
    Tick(190);
    EXPECT_FALSE(barn.IsTooltipShown());
    Tick(20);
    EXPECT_TRUE(barn.IsTooltipShown());
    EXPECT_FALSE(barn.IsTooltipGrown());
    Tick(500);
    EXPECT_TRUE(barn.IsTooltipGrown());
    // The grown picture, far from the highlight, is hit and travels.
    const QVCommon::Rect tooltip = barn.GetTooltipRect();
    EXPECT_TRUE(barn.HitTest(tooltip.x + 30, tooltip.y + 30));
    const int x = tooltip.x + 30, y = tooltip.y + 30;
    map->MouseMove(x, y);
    map->MouseDown(x, y, 1, 1);
    map->MouseUp(x, y, 1, 1);
    // A click on the tooltip travels just as one on the marker does.
    EXPECT_EQ(container->GetCurrentSceneName(), L"S_1_BARN");
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_map_loc_click"), 1);
}

TEST_F(InGameMap, ALockedPlaceShowsTheMessageAndADragClicksNothing)
{
    Open();
    Enter(L"S_1_BARN");
    Enter(L"S_2_STREET");
    map->OnAddedToManager();
    const std::wstring barn = L"S_1_BARN";
    const QVCommon::Point at = Screen(Marker(barn).GetCentre());
    // A release 4 pixels to the side of its press is a drag.
    map->MouseMove(at.x, at.y);
    map->MouseDown(at.x, at.y, 1, 1);
    map->MouseUp(at.x + 4, at.y, 1, 1);
    EXPECT_EQ(container->GetCurrentSceneName(), L"S_2_STREET");
    map->SendMessage(8, 4, MapDialog::kSceneLock, 0, &barn, nullptr);
    map->MouseMove(at.x, at.y);
    map->MouseDown(at.x, at.y, 1, 1);
    map->MouseUp(at.x, at.y, 1, 1);
    EXPECT_EQ(container->GetCurrentSceneName(), L"S_2_STREET");
    // Only the click on the locked place leaves a message; the drag before it left none.
    EXPECT_EQ(Captions(), std::vector<std::wstring>{L"MSG_MAP_REGION_SCENE_LOCKED"});
    // No tooltip grows on a locked place.
    Tick(800);
    EXPECT_FALSE(Marker(barn).IsTooltipShown());
}

TEST_F(InGameMap, AFreshGameShowsQuestionsAndOwlsAndTooltipsStayInside)
{
    Open();
    Enter(L"S_1_BARN");
    for (const auto &marker : map->GetMarkers()) {
        EXPECT_EQ(marker->opened, marker->GetSceneId() == L"S_1_BARN");
        EXPECT_TRUE(marker->owl);
    }
    // Opened by hand, without travelling there, so the barn stays the current scene and the box
    // can show its tooltip.
    CMapScene &box = Marker(L"S_5_TOWER_WINDOW_BOX");
    box.opened = true;
    const QVCommon::Point at = Screen(box.GetCentre());
    map->MouseMove(at.x, at.y);
    Tick(800);
    ASSERT_TRUE(box.IsTooltipGrown());
    const QVCommon::Rect tooltip = box.GetTooltipRect();
    // The marker lies so high that its tooltip is stopped at the screen's upper edge.
    EXPECT_EQ(tooltip.y, 0);
    EXPECT_LE(tooltip.x + tooltip.width, 1366);
}

namespace {

// The game's application whose next frame is read back.
class PictureGameApp : public gametest::TestGameApp {
public:
    // The screen as drawn now, in the logical screen's coordinates.
    std::vector<uint32_t> Picture()
    {
        // Asks for one reading, marks every widget so that the whole screen is drawn again, and
        // lets the frame go through. DrawOverlay fills the pixels on the way.
        m_wanted = true;
        if (QVCommon::WidgetManager *widgets = GetWidgetManager())
            widgets->MarkAllDirty();
        Draw(m_graphics);
        PresentFrame(m_presentTime, m_lag);
        // Moving the pixels out leaves the member empty, so a later frame that cannot be read
        // gives an empty picture and not the old one.
        return std::move(m_pixels);
    }
    void DrawOverlay() override
    {
        // Taking the wish and clearing it in one step makes each request read one frame; frames
        // nobody asked for are not read back.
        if (!std::exchange(m_wanted, false))
            return;
        auto *window = dynamic_cast<KWindowGL *>(m_window);
        int width = 0, height = 0;
        std::unique_ptr<uint32_t[]> pixels = window ? window->readPicture(width, height) : nullptr;
        if (pixels) {
            m_pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * static_cast<size_t>(height));
            // The width is kept because the pixels are one flat row, and a position in it becomes
            // column and row only by this number.
            m_width = width;
        }
    }
    int PictureWidth() const { return m_width; }

private:
    bool m_wanted = false;
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_presentTime = 0;
    double m_lag = 0.0;
};

struct MapDesktop {
    int width, height;
};

// The map on the stage, on the desktop each case names.
class InGameMapOnScreen : public gametest::GameAppFixture, public ::testing::WithParamInterface<MapDesktop> {
protected:
    void SetUp() override
    {
        // The desktop has to be set before the application starts, as the window and the scaling
        // of the screen are made from it.
        platform::overrideDesktop(GetParam().width, GetParam().height);
        app = Start<PictureGameApp>();
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        map = dynamic_cast<MapDialog *>(container->GetMapDialog());
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override
    {
        // The stage holds the map by pointer, so it is taken off before the container frees it. A
        // click that travelled may have closed it already, hence the question first.
        if (map && Stage().HasActor(L"Map"))
            Stage().PopActor(L"Map", 0, 0);
        container.reset();
        if (app)
            app->Run();
        // Comes last, so that the application ends on the desktop it started with and the next
        // test does not inherit this one.
        platform::overrideDesktop(0, 0);
    }
    void Tick(int ms)
    {
        for (int t = 0; t < ms; t += 10)
            map->Update(10);
    }
    // The bounds, in logical screen points, of the pixels that differ
    // between two pictures.
    QVCommon::Rect Changed(const std::vector<uint32_t> &before, const std::vector<uint32_t> &after)
    {
        int x = 0, y = 0, width = 0, height = 0;
        float scaleX = 1.0f, scaleY = 1.0f;
        app->GetGameRect(&x, &y, &width, &height, &scaleX, &scaleY);
        const int columns = app->PictureWidth();
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        // The shorter picture sets the end. If no picture could be read the loop does not run, so
        // a width of 0 is never divided by.
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
            if (before[i] == after[i])
                continue;
            const int px = static_cast<int>(i % static_cast<size_t>(columns));
            const int py = static_cast<int>(i / static_cast<size_t>(columns));
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        // No pixel differed, so the bounds still have their starting values. The empty rectangle
        // contains no point and has no width, which fails the checks that use it.
        if (left > right)
            return QVCommon::Rect();
        // Turns a window pixel into a logical point by undoing the scale. At a scale of 0.75 and
        // an offset of 0, column 300 becomes 400. The right and bottom pixels are inclusive, so
        // one is added first: if only column 300 changed, 301 gives 401 and the width is 1.
        const auto screenX = [&](int px) { return x + static_cast<int>(std::lround(static_cast<float>(px) / scaleX)); };
        const auto screenY = [&](int py) { return y + static_cast<int>(std::lround(static_cast<float>(py) / scaleY)); };
        return QVCommon::Rect(screenX(left), screenY(top), screenX(right + 1) - screenX(left),
                              screenY(bottom + 1) - screenY(top));
    }

    static bool Inside(const QVCommon::Rect &rect, const QVCommon::Point &point)
    {
        // The left and upper edges belong to the rectangle, the right and lower ones do not.
        return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
               point.y < rect.y + rect.height;
    }

    std::unique_ptr<PictureGameApp> app;
    std::unique_ptr<CGameContainer> container;
    MapDialog *map = nullptr;
};

} // namespace

// The barn's marker is found where it is drawn (the pixels that change when
// it is closed away) and clicked there, with and without a one-pixel drag
// between press and release: each click travels to the barn.
TEST_P(InGameMapOnScreen, AMarkerIsClickedWhereItIsDrawn)
{
    const std::wstring barnId = L"S_1_BARN";
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "one-pixel drag" : "still");
        // The barn is visited first, so that it is open, and then left for the street, so that it
        // is not the current place and a click on it has somewhere to travel.
        container->ChangeScene(barnId, nullptr, nullptr, nullptr);
        container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
        // Shown afresh: the travel before closed it.
        if (Stage().HasActor(L"Map"))
            Stage().PopActor(L"Map", 0, 0);
        Stage().PushActor(L"Map", map, nullptr, false, 0);
        Tick(300);
        CMapScene *barn = map->FindMarker(barnId);
        ASSERT_NE(barn, nullptr);
        ASSERT_TRUE(barn->IsActive());
        const std::vector<uint32_t> drawn = app->Picture();
        // Hiding the marker between two pictures makes its own pixels the difference. It is shown
        // again before the pointer is used, since a closed marker is not there to be hit.
        barn->closed = true;
        const std::vector<uint32_t> away = app->Picture();
        barn->closed = false;
        const QVCommon::Rect marker = Changed(drawn, away);
        ASSERT_GT(marker.width, 0);
        const int x = marker.x + marker.width / 2, y = marker.y + marker.height / 2;
        // The transform the map hands to others puts the centre there too.
        const QVCommon::Point centre = map->MapToScreen(barn->GetCentre());
        EXPECT_TRUE(Inside(marker, centre)) << centre.x << "," << centre.y;

        map->MouseMove(x, y);
        EXPECT_TRUE(barn->hovered);
        map->MouseDown(x, y, 1, 1);
        // The drag and the release name the same point, x + 1, as a real pointer would. In the
        // still round the release adds 0 and lands on the press.
        if (dragged)
            map->MouseDrag(x + 1, y);
        map->MouseUp(x + static_cast<int>(dragged), y, 1, 1);
        EXPECT_EQ(container->GetCurrentSceneName(), barnId);
    }
}

// The tooltip grows where the marker is drawn; the legend's check box is
// found and toggled where it is drawn.
TEST_P(InGameMapOnScreen, TheTooltipAndTheCheckBoxFollowTheDrawnMap)
{
    container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    Stage().PushActor(L"Map", map, nullptr, false, 0);
    Tick(300);
    CMapScene *barn = map->FindMarker(L"S_1_BARN");
    ASSERT_NE(barn, nullptr);
    const std::vector<uint32_t> drawn = app->Picture();
    barn->closed = true;
    // The second picture is taken inside this call, while the marker is still hidden, so the flag
    // may be set back only afterwards.
    const QVCommon::Rect marker = Changed(drawn, app->Picture());
    barn->closed = false;
    ASSERT_GT(marker.width, 0);
    const QVCommon::Point at(marker.x + marker.width / 2, marker.y + marker.height / 2);
    map->MouseMove(at.x, at.y);
    Tick(800);
    ASSERT_TRUE(barn->IsTooltipGrown());
    const QVCommon::Rect tooltip = barn->GetTooltipRect();
    // The limits come from the visible area and not from a fixed 1366, since the test runs on
    // desktops of different shapes.
    const QVCommon::Rect visible = Game::VisibleArea();
    EXPECT_GE(tooltip.x, visible.x);
    EXPECT_LE(tooltip.x + tooltip.width, visible.x + visible.width);
    // Centred on the marker as drawn unless the visible area pushes it aside.
    if (tooltip.x > visible.x && tooltip.x + tooltip.width < visible.x + visible.width)
        EXPECT_TRUE(Inside(marker, QVCommon::Point(tooltip.x + tooltip.width / 2, marker.y)));
    // The grown picture, away from the highlight, travels like the marker.
    const QVCommon::Point on(tooltip.x + 30, tooltip.y + 30);
    EXPECT_TRUE(barn->HitTest(on.x, on.y));

    // The legend rises under the pointer; on its check box the hover
    // picture lights up around the pointer, and a click toggles the hints.
    const bool hints = map->AreHintsShown();
    // Only the box's x is used here, because the legend is still down. The y is 20 points below
    // the collapsed legend's upper edge, which puts the pointer on it.
    map->MouseMove(map->GetCheckBoxRect().x + 10, static_cast<int>(map->GetLegendCollapsedY()) + 20);
    Tick(400);
    // The box moves with the legend, so its rectangle is read again below, once the legend has
    // fully risen.
    EXPECT_FLOAT_EQ(map->GetLegendY(), map->GetLegendExpandedY());
    // Taken with the pointer on the legend but not yet at the box's middle, so that the next
    // picture differs by the hover picture.
    const std::vector<uint32_t> off = app->Picture();
    const QVCommon::Rect box = map->GetCheckBoxRect();
    const QVCommon::Point check(box.x + box.width / 2, box.y + box.height / 2);
    map->MouseMove(check.x, check.y);
    const QVCommon::Rect lit = Changed(off, app->Picture());
    EXPECT_TRUE(Inside(lit, check)) << lit.x << "," << lit.y << " " << lit.width << "x" << lit.height;
    map->MouseDown(check.x, check.y, 1, 1);
    map->MouseUp(check.x, check.y, 1, 1);
    EXPECT_NE(map->AreHintsShown(), hints);
}

// The three desktops differ in shape, 4:3, about 16:9 and 16:10, so the logical screen is scaled
// differently on each. The size becomes the case's name, such as 1024x768; an "x" joins the
// numbers because test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Desktops, InGameMapOnScreen,
                         ::testing::Values(MapDesktop{1024, 768}, MapDesktop{1366, 768}, MapDesktop{1280, 800}),
                         [](const ::testing::TestParamInfo<MapDesktop> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
