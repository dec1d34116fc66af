// The game's world map on the sample's map files, in the game's application
// (its pictures are hit by their alpha): the file of each story stage with
// the markers' flags carried over, the save keys, the messages of the
// scripts, the check box and the pointer rules, and the markers' tooltip.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "game/play/BlackBarCaption.h"
#include "game/play/BlackBarText.h"
#include "game/play/map/CMapScene.h"
#include "game/play/map/MapDialog.h"
#include "game/play/map/map_names.h"
#include "game/tests/GameAppFixture.h"

using namespace QVGame;
using Game::CMapScene;
using Game::MapDialog;
using QVCommon::CDataContainer;

namespace {

class InGameMap : public gametest::GameAppFixture {
protected:
    void Open(const wchar_t *chapter = L"ChapterSE")
    {
        app = Start();
        container = std::make_unique<CGameContainer>(chapter, 1);
        map = dynamic_cast<MapDialog *>(container->GetMapDialog());
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override
    {
        container.reset();
        if (app)
            app->Run();
    }
    CScene *Enter(const std::wstring &scene) { return container->ChangeScene(scene, nullptr, nullptr, nullptr); }
    CMapScene &Marker(const std::wstring &scene)
    {
        CMapScene *marker = map->FindMarker(scene);
        EXPECT_NE(marker, nullptr) << QVCommon::WStringToString(scene);
        return *marker;
    }
    void Tick(int ms)
    {
        for (int t = 0; t < ms; t += 10)
            map->Update(10);
    }
    // A map point's place on the screen.
    QVCommon::Point Screen(const QVCommon::Point &at) { return QVCommon::Point(map->MapToScreenX(at.x), at.y); }
    // The keys the map's own bar (the game's caption bar) holds.
    std::vector<std::wstring> Captions()
    {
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
    EXPECT_TRUE(map->IsSeen(L"S_2_STREET"));
    EXPECT_TRUE(map->IsSeen(L"S_8_BOAT"));
    // Back in the first part's places the map stays on the third file; a
    // rebuild of the markers keeps their flags.
    Enter(L"S_1_BARN");
    EXPECT_EQ(map->GetMapFile(), L"map_se_2.xml");
    const std::wstring boulevard = L"S_16_BOULEVAR";
    map->SendMessage(8, 4, MapDialog::kSceneLock, 0, &boulevard, nullptr);
    map->Reload();
    EXPECT_TRUE(Marker(boulevard).locked);
    EXPECT_TRUE(Marker(L"S_15_STREET").opened);
    CDataContainer node(L"Root");
    map->Save(&node);
    EXPECT_EQ(node.GetContainer(L"Map")->GetContainer(boulevard)->GetInt(L"Locked", 0), 1);
    EXPECT_EQ(node.GetInt(L"frozen", 0), 1);
    EXPECT_EQ(node.GetInt(L"demo", -1), 0);
}

TEST_F(InGameMap, AFarSceneGoesStraightToTheThirdFileAndTheBonusChapterHasItsOwn)
{
    Open();
    Enter(L"S_16_BOULEVAR");
    EXPECT_EQ(map->GetMapFile(), L"map_se_2.xml");
    EXPECT_TRUE(Marker(L"S_16_BOULEVAR").opened);
    container.reset();
    container = std::make_unique<CGameContainer>(L"ChapterCE", 1);
    map = dynamic_cast<MapDialog *>(container->GetMapDialog());
    map->OnSceneEntered(L"CE_1_HALL");
    EXPECT_EQ(map->GetMapFile(), L"map_ce.xml");
    EXPECT_EQ(Marker(L"CE_1_HALL").GetNameKey(), L"STR_LOCATION_NAME_CE_1");
    map->OnSceneEntered(L"S_15_STREET");
    EXPECT_EQ(map->GetMapFile(), L"map_ce.xml");
}

TEST_F(InGameMap, SavedStagesChooseTheFileAndMarkersLoadTheirKeys)
{
    Open();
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
    map->SendMessage(8, 4, MapDialog::kSceneLock, 0, &nowhere, nullptr);
    for (const auto &marker : map->GetMarkers())
        EXPECT_FALSE(marker->locked);
    map->SendMessage(8, 4, MapDialog::kPressBlock, 1, nullptr, nullptr);
    EXPECT_TRUE(map->IsPressBlocked());
    map->SendMessage(8, 4, MapDialog::kSeenScenes, 0, nullptr, nullptr);
    map->SendMessage(8, 4, MapDialog::kCurrentScene, 0, nullptr, nullptr);
    Reply reply;
    map->SendMessage(8, 4, MapDialog::kSeenScenes, 0, nullptr, &reply);
    map->SendMessage(8, 4, MapDialog::kCurrentScene, 0, nullptr, &reply);
    EXPECT_EQ(reply.answers, (std::vector<std::wstring>{L"4/3//S_1_BARN", L"4/4/S_1_BARN/-"}));
}

TEST_F(InGameMap, TheCheckBoxTogglesAndGameModeThreeClearsIt)
{
    Open();
    Enter(L"S_1_BARN");
    map->OnAddedToManager();
    const QVCommon::Rect box = map->GetCheckBoxRect();
    ASSERT_GT(box.width, 0);
    const bool before = map->AreHintsShown();
    map->MouseDown(box.x + 5, box.y + 5, 1, 1);
    map->MouseUp(box.x + 5, box.y + 5, 1, 1);
    EXPECT_NE(map->AreHintsShown(), before);
    map->MouseUp(box.x + 5, box.y + 5, 1, 1);
    EXPECT_EQ(map->AreHintsShown(), before);
    container->SetGameMode(3);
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
    GetServiceTrace().Clear();
    const QVCommon::Point at = Screen(barn.GetCentre());
    map->MouseMove(at.x, at.y);
    map->MouseMove(at.x + 1, at.y);
    EXPECT_TRUE(barn.hovered);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_map_loc_toggle"), 1);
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
    const QVCommon::Point on = Screen(QVCommon::Point(tooltip.x + 30, tooltip.y + 30));
    const int x = on.x, y = on.y;
    map->MouseMove(x, y);
    map->MouseDown(x, y, 1, 1);
    map->MouseUp(x, y, 1, 1);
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
    CMapScene &box = Marker(L"S_5_TOWER_WINDOW_BOX");
    box.opened = true;
    const QVCommon::Point at = Screen(box.GetCentre());
    map->MouseMove(at.x, at.y);
    Tick(800);
    ASSERT_TRUE(box.IsTooltipGrown());
    const QVCommon::Rect tooltip = box.GetTooltipRect();
    EXPECT_EQ(tooltip.y, 0);
    EXPECT_LE(tooltip.x + tooltip.width, 1366);
}
