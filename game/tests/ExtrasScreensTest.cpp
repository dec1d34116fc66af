// The collections, the owl window, the bonus close-up, the extras screen and
// the concept-art browser over the sample game in the game's application,
// with a user folder, home and launcher of the test's own.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/media/CMusicInstanceBase.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/extras/CSearchBonusItemDialog.h"
#include "game/extras/CollectionsDialog.h"
#include "game/extras/ConceptArtBrowser.h"
#include "game/extras/ExtrasDialog.h"
#include "game/extras/OwlDialog.h"
#include "game/play/screen_area.h"
#include "game/tests/GameAppFixture.h"
#include "platform/launcher.h"
#include "testsupport/TempDir.h"

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Game::OwlDialogItem;

// Fixture that keeps the extras screens away from the real user's files and programs. The order of
// its members matters: the environment is replaced before the application starts, the game
// container is made once the application exists, and the owl window borrows that container.
class ExtrasScreens : public gametest::GameAppFixture {
protected:
    // Members are initialised in the order they are declared, not in the order written here, so
    // the three environment entries must stay declared above app. Start() then already runs with
    // the home and config folders below m_home.
    explicit ExtrasScreens(const QVCommon::MediaFactory &media = gametest::SilentMedia())
        : GameAppFixture(media), m_homeEnv("HOME", (m_home / "home").string()), m_configEnv("XDG_CONFIG_HOME", (m_home / "config").string()),
          m_documentsEnv("XDG_DOCUMENTS_DIR", nullptr),
          app(Start()), container(std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1))
    {
        // Stands in for the desktop's opener: it notes the target and returns 0 as its result, so
        // no file manager appears. The lambda captures this, so the destructor has to take it out
        // again.
        platform::setLauncher([this](const std::string &target) {
            opened.push_back(target);
            return 0;
        });
    }
    // The order is deliberate. The launcher goes first because it points at this object, and the
    // stage is emptied before the owl window and container go, because it holds plain pointers to
    // widgets. The application runs last, when nothing made here is left on the stage.
    ~ExtrasScreens() override
    {
        platform::setLauncher(nullptr);
        Stage().PopAll();
        owl.reset();
        container.reset();
        app->Run();
    }
    // The sample's owls.xml in a window of the test's play screen.
    Game::OwlDialog &Owls()
    {
        // A second call destroys the window made by the first, so a reference kept from an earlier
        // call is dead and that window must already be off the stage.
        owl = std::make_unique<Game::OwlDialog>(container.get());
        owl->container = container.get();
        return *owl;
    }
    // Writes the value straight into the database entry. A failed ASSERT here leaves only this
    // helper, not the calling test, which then carries on with the variable unset.
    void SetVariable(const std::wstring &path, int value)
    {
        auto *variable = dynamic_cast<QVGame::CVariable *>(
            container->GetDatabase()->FindEntryByPath(path, QVGame::kLookupVariable));
        ASSERT_NE(variable, nullptr) << QVCommon::WStringToString(path);
        variable->intValue = value;
    }
    // Copies the characters alone, with no ending zero, so a loader given data() and size() must
    // keep to the size.
    static std::vector<unsigned char> Bytes(const std::string &text) { return {text.begin(), text.end()}; }
    // Names come in the stage's own order, so comparing the result checks the order of the screens
    // as well as their presence.
    std::vector<std::wstring> StageNames() const
    {
        std::vector<std::wstring> names;
        for (const QVCommon::StageActor &actor : QVGame::GetStage()->GetActors())
            names.push_back(actor.GetName());
        return names;
    }
    // Where saved tracks are expected: with no value for XDG_DOCUMENTS_DIR, the documents folder
    // is the one below the replaced HOME.
    fs::path Documents() const { return m_home / "home" / "Documents"; }

    // Declared first, so they are set before app is built and are destroyed after it.
    ScopedEnv m_homeEnv, m_configEnv, m_documentsEnv;
    std::unique_ptr<gametest::TestGameApp> app;
    std::unique_ptr<QVGame::CGameContainer> container;
    std::unique_ptr<Game::OwlDialog> owl;
    // Targets handed to the launcher, in order; an empty list means that nothing was opened.
    std::vector<std::string> opened;
};

// Covers both directions of the saved list. A message 15 with third argument 0 brings a figure
// number in its fourth, and the list keeps the numbers as they came: 3 then 0 is saved as "3,0",
// not sorted.
TEST_F(ExtrasScreens, CollectionsKeepFiguresInArrivalOrder)
{
    Game::CollectionsDialog collections(L"Collections", container.get());
    for (int number : {3, 0})
        collections.SendMessage(0, 15, 0, number, nullptr, nullptr);
    collections.SendMessage(0, 15, 1, 5, nullptr, nullptr); // other subtypes are not figures
    QVCommon::CDataContainer root(L"root");
    collections.Save(&root);
    EXPECT_EQ(root.GetContainer(L"Collections")->GetString(L"Figures"), L"3,0");

    // Here list is what the dialog remembers and shown is which figures are marked collected, in
    // the order of GetFigures(). "3,0,3" stays three entries but marks figures 0 and 3. In "9,x,2"
    // the x is dropped, while 9 stays in the list without a figure to mark.
    const struct {
        const char *what;
        const wchar_t *figures; // null: no string; the node is always there
        std::vector<int> list;
        std::vector<int> shown;
    } cases[] = {
        {"repeats kept, shown once", L"3,0,3", {3, 0, 3}, {0, 3}},
        {"numbers beyond the seven stored only", L"9,x,2", {9, 2}, {2}},
        {"missing string", nullptr, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QVCommon::CDataContainer saved(L"root");
        QVCommon::CDataContainer *node = saved.AddContainer(L"Collections");
        if (c.figures)
            node->SetString(L"Figures", c.figures);
        // Loading and saving need no game, so the dialog is built with a null container.
        Game::CollectionsDialog loaded(L"Collections", nullptr);
        loaded.Load(&saved);
        EXPECT_TRUE(loaded.IsLoaded());
        EXPECT_EQ(loaded.GetCollected(), c.list);
        std::vector<int> shown;
        for (const auto &figure : loaded.GetFigures())
            if (figure->collected)
                shown.push_back(figure->number);
        EXPECT_EQ(shown, c.shown);
        QVCommon::CDataContainer again(L"root");
        loaded.Save(&again);
        // The node is written in every case, but the string only when there is something to list,
        // so an empty collection loads back through the "missing string" case.
        EXPECT_EQ(again.GetContainer(L"Collections")->HasString(L"Figures"), !c.list.empty());
    }
    // With no Collections node at all, Load leaves the dialog as it was: figure 4, received
    // earlier, stays and the dialog does not count as loaded.
    QVCommon::CDataContainer empty(L"root");
    Game::CollectionsDialog untouched(L"Collections", nullptr);
    untouched.SendMessage(0, 15, 0, 4, nullptr, nullptr);
    untouched.Load(&empty);
    EXPECT_FALSE(untouched.IsLoaded());
    EXPECT_EQ(untouched.GetCollected(), std::vector<int>{4});
}

// A click on a collected figure opens nothing, and a click on a missing one makes the owl window
// on first need. Later clicks must bring back the same window, which is why the pointer is
// compared and not just the stage's contents.
TEST_F(ExtrasScreens, MissingFigureOpensTheOwlWindowOnceAndReusesIt)
{
    Game::CollectionsDialog collections(L"Collections", container.get());
    collections.SendMessage(0, 15, 0, 3, nullptr, nullptr);
    collections.MouseUp(227, 371, 0, 1); // figure 3, collected
    EXPECT_EQ(collections.GetOwlDialog(), nullptr);
    collections.MouseUp(375, 110, 0, 1); // figure 0, missing
    Game::OwlDialog *first = collections.GetOwlDialog();
    ASSERT_NE(first, nullptr);
    // The link back to the collections is what lets the owl window know where it was opened from.
    EXPECT_EQ(first->collections, &collections);
    EXPECT_TRUE(Stage().HasActor(Game::OwlDialog::kStageName));
    // The window leaves the stage but stays alive with the dialog, so the next click can push it
    // again.
    Stage().PopActor(Game::OwlDialog::kStageName, 0, 0);
    collections.MouseUp(375, 110, 0, 1);
    EXPECT_EQ(collections.GetOwlDialog(), first);
    // Taken off before collections goes out of scope, or the stage would keep a pointer to a
    // window whose owner is gone.
    Stage().PopActor(Game::OwlDialog::kStageName, 0, 0);

    // Without a game there is nothing for the owl window to show, so the same click must leave the
    // pointer null.
    Game::CollectionsDialog withoutGame(L"Collections", nullptr);
    withoutGame.MouseUp(375, 110, 0, 1);
    EXPECT_EQ(withoutGame.GetOwlDialog(), nullptr);
}

TEST_F(ExtrasScreens, OwlFileTakesOnlyItsTwoPathsAndShiftsLocations)
{
    Game::OwlDialog &owls = Owls();
    ASSERT_EQ(owls.GetItems().size(), 5u) << "the sample's three owls and two figures";
    // Four entries are traps: an Owl directly under Items, an Owl one level too deep, a
    // Collectible among the Owls, and places that are not two numbers. Only Items/Owls/Owl and
    // Items/Collectibles/Collectible may yield a slot.
    const std::vector<unsigned char> bytes = Bytes(R"(<Items>
  <Owl Id="9" SceneName="stray"/>
  <Owls><Owl Id="1" LockImageLocation="10,20" ToolTipImageLocation="5" SceneName="S_1_BARN"
             LocationName="STR_LOCATION_NAME_1"/>
    <Deeper><Owl Id="8"/></Deeper><Collectible Id="7"/></Owls>
  <Collectibles><Collectible Id="%2+1" ZoomName="S_1_BARN_RULER" CompleteImageLocation="1,2,3"/></Collectibles>
</Items>)");
    // Loading replaces the earlier slots instead of adding to them: five before, two after.
    owls.LoadItemsFromBytes(bytes.data(), bytes.size());
    ASSERT_EQ(owls.GetItems().size(), 2u);
    const Game::OwlSlotDescription &first = owls.GetItems()[0]->GetDescription();
    EXPECT_EQ(first.kind, OwlDialogItem::kOwl);
    EXPECT_EQ(first.id, 1);
    // Places in the file are relative to the window, so "10,20" ends up 10 right of and 20 below
    // its top-left corner.
    EXPECT_EQ(first.lock.x, owls.GetLeft() + 10);
    EXPECT_EQ(first.lock.y, owls.GetTop() + 20);
    EXPECT_EQ(first.tooltip.x, owls.GetLeft()) << "not two numbers: (0, 0)";
    EXPECT_EQ(first.locationText, L"The Barn");
    const Game::OwlSlotDescription &second = owls.GetItems()[1]->GetDescription();
    EXPECT_EQ(second.kind, OwlDialogItem::kCollectible);
    EXPECT_EQ(second.zoomName, L"S_1_BARN_RULER");
    // Three numbers are as wrong as one: "1,2,3" counts as (0, 0), which leaves the window's left
    // edge.
    EXPECT_EQ(second.complete.x, owls.GetLeft());

    // The text breaks off inside the second Owl. The first one was complete by then and must be
    // kept, so damage to the file costs only what follows it.
    const std::vector<unsigned char> broken = Bytes("<Items><Owls><Owl Id=\"1\"/><Owl Id=");
    owls.LoadItemsFromBytes(broken.data(), broken.size());
    EXPECT_EQ(owls.GetItems().size(), 1u) << "what came before the damage";
}

// A slot's state is 0 while locked, 1 once its scene was visited and 2 once its item is collected.
// It is worked out anew on each refresh, from the visits and the variables.
TEST_F(ExtrasScreens, OwlSlotsFollowVisitsAndVariablesAndNeverLockAgain)
{
    Game::OwlDialog &owls = Owls();
    container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    SetVariable(L"S_GLOBAL.owls.owl2", 1);
    SetVariable(L"S_GLOBAL.collectibles.figure1", 1);
    owls.RefreshStates();
    const auto states = [&] {
        std::vector<int> all;
        for (const auto &item : owls.GetItems())
            all.push_back(item->state);
        return all;
    };
    // owl 1 (barn visited), owl 2 (collected unseen), owl 3, figure 1 (barn, collected), figure 2.
    EXPECT_EQ(states(), (std::vector<int>{1, 2, 0, 2, 0}));
    SetVariable(L"S_GLOBAL.owls.owl2", 0);
    SetVariable(L"S_GLOBAL.collectibles.figure1", 0);
    // Clearing the variables shows the two ways back. Figure 1 falls from 2 to 1, because the barn
    // was visited. Owl 2 has no visited scene to fall back on and stays at 2, since a refresh does
    // not return a slot to 0.
    owls.RefreshStates();
    EXPECT_EQ(states(), (std::vector<int>{1, 2, 0, 1, 0}));
}

TEST_F(ExtrasScreens, OwlTooltipGrowsAndStaysInsideTheScreen)
{
    Game::OwlDialog &owls = Owls();
    container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    owls.RefreshStates();
    OwlDialogItem &barn = *owls.GetItems()[0];
    const Game::OwlSlotDescription &slot = barn.GetDescription();
    // Five pixels inside the slot's corner, enough to count as pointing at it.
    owls.MouseMove(slot.lock.x + 5, slot.lock.y + 5);
    EXPECT_TRUE(barn.tooltip);
    EXPECT_EQ(barn.tooltipTimer, OwlDialogItem::kTooltipGrowTime);
    int x0 = 0, y0 = 0, width = 0, height = 0;
    barn.TooltipPlace(x0, y0, width, height);
    EXPECT_EQ(width, 0);
    // The width grows evenly with time: 0 at the start, 240 after 250 and the full 480 after 500.
    owls.Update(250);
    barn.TooltipPlace(x0, y0, width, height);
    EXPECT_EQ(width, 240);
    owls.Update(250);
    barn.TooltipPlace(x0, y0, width, height);
    EXPECT_EQ(width, 480);
    EXPECT_GE(y0, 0);
    // Off the slot the tooltip goes; the next move may open another.
    owls.MouseMove(5, 5);
    EXPECT_FALSE(barn.tooltip);

    // This place lies beyond the right edge and above the top, so both limits are tried at once.
    const std::vector<unsigned char> edge = Bytes(R"(<Items><Owls><Owl Id="1" SceneName="S_1_BARN"
        ToolTipImage="IMAGE_UI_OWL_TOOLTIP" ToolTipImageLocation="2000,-300"/></Owls></Items>)");
    // The references barn and slot belong to the list that this load replaces, so neither may be
    // used from here on.
    owls.LoadItemsFromBytes(edge.data(), edge.size());
    owls.RefreshStates();
    OwlDialogItem &far = *owls.GetItems()[0];
    // Set by hand because only the placement matters here; a mouse move would have to find the
    // slot first.
    far.tooltip = true;
    const QVCommon::Rect visible = Game::VisibleArea();
    far.TooltipPlace(x0, y0, width, height);
    EXPECT_EQ(y0, 0);
    // At the right edge the limit is half of the 480 wide picture, so x0 stops 240 short of the
    // edge rather than a full width.
    EXPECT_EQ(x0, visible.x + visible.width - 240) << "the right edge keeps half the picture inside";
}

// The same click has two outcomes, depending on the scene in play. In the owl's own scene the
// window stays and no close-up opens; from another scene the window gives way to the close-up.
TEST_F(ExtrasScreens, OwlOfTheSceneInPlayIsFoundThereNotThroughTheCloseUp)
{
    Game::OwlDialog &owls = Owls();
    owls.hud = reinterpret_cast<Game::Hud *>(container->GetHud());
    container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    owls.Show();
    // Twenty updates of 20 let the window finish appearing before it is clicked.
    for (int t = 0; t < 400; t += 20)
        owls.Update(20);
    const Game::OwlSlotDescription &slot = owls.GetItems()[0]->GetDescription();
    owls.MouseUp(slot.lock.x + 5, slot.lock.y + 5, 0, 1);
    EXPECT_FALSE(Stage().HasActor(L"SearchBonusItem"));
    EXPECT_TRUE(Stage().HasActor(Game::OwlDialog::kStageName));

    // Only the scene changes; the slot and the click stay the same, so the different result comes
    // from the scene alone.
    container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    owls.MouseUp(slot.lock.x + 5, slot.lock.y + 5, 0, 1);
    EXPECT_FALSE(Stage().HasActor(Game::OwlDialog::kStageName));
    ASSERT_TRUE(Stage().HasActor(L"SearchBonusItem"));
    auto *closeUp = dynamic_cast<Game::CSearchBonusItemDialog *>(Stage().FindActorWidget(L"SearchBonusItem"));
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(closeUp->GetObjectPath(), L"S_1_BARN.owl_for_achiev");
    EXPECT_EQ(container->GetActiveScenes().GetMain()->GetName(), L"S_1_BARN") << "the close-up went there";
}

TEST_F(ExtrasScreens, CloseUpStripAndMaskClick)
{
    auto *closeUp = new Game::CSearchBonusItemDialog(container.get());
    std::unique_ptr<Game::CSearchBonusItemDialog> owned(closeUp);
    const QVCommon::Rect visible = Game::VisibleArea();
    // The strip begins below this row: the boundary itself still belongs to the picture, and one
    // pixel further down is the strip.
    const int boundary = visible.y + visible.height - Game::CSearchBonusItemDialog::kStripHeight;
    EXPECT_FALSE(closeUp->IsInBottomStrip(boundary));
    EXPECT_TRUE(closeUp->IsInBottomStrip(boundary + 1));

    container->ChangeScene(L"S_8_BOAT", nullptr, nullptr, nullptr);
    closeUp->SetBonusItem(L"S_8_BOAT", Game::CSearchBonusItemDialog::kOwl);
    QVGame::CObject *mask = container->FindObject(L"S_8_BOAT.mask_first_click");
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->GetCurrentStateName(), L"general");
    // While the mask is in its "general" state, a click on the picture is meant for the mask, and
    // HitTestBonusItem accepts it too. Once the mask is "done" the same point is no longer a mask
    // click.
    EXPECT_TRUE(closeUp->IsMaskClick(100, 100));
    EXPECT_FALSE(closeUp->IsMaskClick(100, boundary + 1)) << "the strip is the way back";
    EXPECT_TRUE(closeUp->HitTestBonusItem(100, 100));
    mask->ChangeState(L"done", 0);
    EXPECT_FALSE(closeUp->IsMaskClick(100, 100));

    // A figure is looked up as "collectible" in its zoom scene, where an owl is "owl_for_achiev"
    // in its own. This scene has no mask waiting, so the point that hit one before does not now.
    closeUp->SetBonusItem(L"S_1_BARN_RULER", Game::CSearchBonusItemDialog::kFigure);
    EXPECT_EQ(closeUp->GetObjectPath(), L"S_1_BARN_RULER.collectible");
    EXPECT_FALSE(closeUp->IsMaskClick(100, 100));
}

TEST_F(ExtrasScreens, FigureCloseUpOpensItsParentSceneFirst)
{
    // Starts in a scene that is neither the figure's nor its parent, so both expected scenes must
    // have been opened by the close-up.
    container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    auto *closeUp = new Game::CSearchBonusItemDialog(container.get());
    // The item is set before the push, because the scenes are expected to be open right after it,
    // with no update in between.
    closeUp->SetBonusItem(L"S_1_BARN_RULER", Game::CSearchBonusItemDialog::kFigure);
    Stage().PushActor(L"SearchBonusItem", closeUp, nullptr, false, 0);
    std::vector<std::wstring> scenes;
    for (const QVGame::CScene *scene : container->GetActiveScenes().GetScenes())
        scenes.push_back(scene->GetName());
    // The order counts: the barn is the main scene and the ruler's zoom lies above it.
    EXPECT_EQ(scenes, (std::vector<std::wstring>{L"S_1_BARN", L"S_1_BARN_RULER"}));
    EXPECT_FALSE(container->GetHud()->appear) << "the HUD fades out";
}

TEST_F(ExtrasScreens, CloseUpReturnsToTheExtrasStagesInOrder)
{
    // Stand-ins for the screens the stage holds while the extras run.
    std::vector<std::unique_ptr<QVGame::CGameDialogBase>> screens;
    const auto push = [&](const wchar_t *name) {
        screens.push_back(std::make_unique<QVGame::CGameDialogBase>(name, nullptr, false));
        Stage().PushActor(name, screens.back().get(), nullptr, false, 0);
    };
    // Opened from the extras, the game goes and the owl window takes its place on top. Opened
    // during play, the game moves from the top to the bottom: Achievement, Collections, Game
    // becomes Game, Achievement, Collections, OwlDialog.
    for (bool extrasOpen : {true, false}) {
        SCOPED_TRACE(extrasOpen);
        // Clears whatever the application's start put on the stage, so the names compared below
        // are just those pushed here.
        Stage().PopAll();
        if (extrasOpen)
            push(L"MainMenu");
        if (extrasOpen)
            push(L"Extras");
        push(L"Achievement");
        push(L"Collections");
        push(L"Game");
        Game::CollectionsDialog collections(L"Collections", container.get());
        Game::OwlDialog &owls = Owls();
        owls.collections = &collections;
        Game::CSearchBonusItemDialog closeUp(container.get());
        closeUp.SetBonusItem(L"S_1_BARN", Game::CSearchBonusItemDialog::kOwl);
        closeUp.SetReturn(std::wstring(), &owls);
        closeUp.ReturnToOwlDialog();
        const std::vector<std::wstring> expected =
            extrasOpen ? std::vector<std::wstring>{L"MainMenu", L"Extras", L"Achievement", L"Collections", L"OwlDialog"}
                       : std::vector<std::wstring>{L"Game", L"Achievement", L"Collections", L"OwlDialog"};
        EXPECT_EQ(StageNames(), expected);
        // The dialogs of this round are locals and the next round replaces the owl window, so the
        // stage has to let go of them first.
        Stage().PopAll();
    }
}

// Thirteen wallpapers are there at first, so stepping back from index 0 gives 12 and stepping on
// gives 0 again.
TEST_F(ExtrasScreens, WallpapersWrapOverTheirCountAndTheMessage)
{
    Game::ExtrasDialog extras(L"Extras", container.get());
    extras.SetPage(Game::ExtrasDialog::kWallpaperPage);
    extras.OnButtonPressed(Game::ExtrasDialog::kPreviousWallpaper);
    EXPECT_EQ(extras.GetWallpaperIndex(), 12);
    extras.OnButtonPressed(Game::ExtrasDialog::kNextWallpaper);
    EXPECT_EQ(extras.GetWallpaperIndex(), 0);
    ASSERT_NE(extras.GetWallpaper(), nullptr) << "extras/wp/1.jpg";
    EXPECT_EQ(extras.GetWallpaper()->GetWidth(), 1366);

    const std::wstring wp = L"WP", ca = L"CA";
    // Message 9 with "WP" raises the count from 13 to 15 and moves to the first new picture, index
    // 13. Two steps on go 14, then 0, which shows that wrapping follows the new count. With "CA"
    // it turns to the concept art instead.
    extras.SendMessage(0, 9, 0, 0, &wp, nullptr);
    EXPECT_EQ(extras.GetWallpaperCount(), 15);
    EXPECT_EQ(extras.GetWallpaperIndex(), 13);
    extras.OnButtonPressed(Game::ExtrasDialog::kNextWallpaper);
    extras.OnButtonPressed(Game::ExtrasDialog::kNextWallpaper);
    EXPECT_EQ(extras.GetWallpaperIndex(), 0);
    extras.SendMessage(0, 9, 0, 0, &ca, nullptr);
    EXPECT_EQ(extras.GetPage(), Game::ExtrasDialog::kConceptArtPage);
}

TEST_F(ExtrasScreens, ExtrasSaveKeysAndBadWallpaperCounts)
{
    // Counts of 0, -5 and 99 are refused in favour of the usual 13, while 15 is taken. The keys
    // are written back only when a count differs from its usual value, so a bad one is gone after
    // the next save.
    const struct {
        std::vector<std::pair<const wchar_t *, int>> keys;
        int wallpapers, conceptArt;
        bool savesWp;
    } cases[] = {
        {{}, 13, 14, false},
        {{{L"WP", 15}, {L"CA", 7}}, 15, 7, true},
        {{{L"WP", 0}}, 13, 14, false},
        {{{L"WP", -5}}, 13, 14, false},
        {{{L"WP", 99}}, 13, 14, false},
    };
    for (const auto &c : cases) {
        QVCommon::CDataContainer root(L"root");
        QVCommon::CDataContainer *node = root.AddContainer(L"Extras");
        for (const auto &[key, value] : c.keys)
            node->SetInt(key, value);
        Game::ExtrasDialog extras(L"Extras", container.get());
        extras.Load(&root);
        EXPECT_TRUE(extras.IsLoaded());
        EXPECT_EQ(extras.GetWallpaperCount(), c.wallpapers);
        EXPECT_EQ(extras.GetConceptArtCount(), c.conceptArt);
        // Browsing stays on real pictures.
        extras.OnButtonPressed(Game::ExtrasDialog::kPreviousWallpaper);
        // Stepping back from the first picture lands on the last, so a wrong count would show up
        // here as an index without a picture.
        EXPECT_EQ(extras.GetWallpaperIndex(), c.wallpapers - 1);
        QVCommon::CDataContainer again(L"root");
        extras.Save(&again);
        EXPECT_EQ(again.GetContainer(L"Extras")->HasInt(L"WP"), c.savesWp);
        EXPECT_EQ(again.GetContainer(L"Extras")->HasInt(L"CA"), c.conceptArt != 14);
    }
}

TEST_F(ExtrasScreens, TracksWrapAndADoubleClickPlays)
{
    Game::ExtrasDialog extras(L"Extras", container.get());
    extras.SetPage(Game::ExtrasDialog::kMusicPage);
    extras.OnButtonPressed(Game::ExtrasDialog::kNextTrack);
    EXPECT_EQ(extras.GetSelectedTrack(), 0) << "none selected: next is the first";
    // A second screen is needed because the first already has a track selected, and the step back
    // must start from none.
    Game::ExtrasDialog other(L"Extras", container.get());
    other.SetPage(Game::ExtrasDialog::kMusicPage);
    other.OnButtonPressed(Game::ExtrasDialog::kPreviousTrack);
    EXPECT_EQ(other.GetSelectedTrack(), 5) << "none selected: previous is the last";
    other.OnButtonPressed(Game::ExtrasDialog::kNextTrack);
    EXPECT_EQ(other.GetSelectedTrack(), 0);

    const auto &buttons = extras.GetButtons();
    // Playback is stopped and the play button hidden by hand, so that its return below can only
    // come from the click.
    extras.StopTracks();
    buttons[Game::ExtrasDialog::kPlay]->SetState(QVCommon::UIButton::kHidden);
    // Rows are 50 high from y 190, so 190 + 100 + 10 = 300 falls in the third row, track 2. The
    // last argument is the click count: 1 selects, 2 also plays.
    extras.MouseDown(600, 190 + 50 * 2 + 10, 0, 1);
    EXPECT_EQ(extras.GetSelectedTrack(), 2);
    EXPECT_EQ(buttons[Game::ExtrasDialog::kPlay]->state, QVCommon::UIButton::kNormal) << "a single click offers play";
    extras.MouseDown(600, 190 + 50 * 4 + 10, 0, 2);
    EXPECT_EQ(extras.GetSelectedTrack(), 4);
    EXPECT_EQ(buttons[Game::ExtrasDialog::kStop]->state, QVCommon::UIButton::kNormal) << "a double click plays";
    EXPECT_EQ(buttons[Game::ExtrasDialog::kPlay]->state, QVCommon::UIButton::kHidden);
    // Level with the first row but past the right end of the list; if the list reached this far,
    // track 0 would be selected.
    extras.MouseDown(941, 190 + 10, 0, 1);
    EXPECT_EQ(extras.GetSelectedTrack(), 4) << "right of the list";
}

TEST_F(ExtrasScreens, SavingATrackCopiesItsBytesOpensTheFolderOrSaysItFailed)
{
    Game::ExtrasDialog extras(L"Extras", container.get());
    extras.SetPage(Game::ExtrasDialog::kMusicPage);
    // With no track selected the folder is still made, but nothing is copied and the launcher is
    // not called.
    extras.OnButtonPressed(Game::ExtrasDialog::kSaveTrack);
    const fs::path music = Documents() / QVCommon::WStringToString(QVCommon::GetAppBase()->GetDataFolderName()) / "Music";
    EXPECT_TRUE(fs::is_directory(music)) << "made even with no track selected";
    EXPECT_TRUE(fs::is_empty(music));
    EXPECT_TRUE(opened.empty());

    extras.OnButtonPressed(Game::ExtrasDialog::kNextTrack); // track 1
    extras.OnButtonPressed(Game::ExtrasDialog::kSaveTrack);
    const fs::path copied = music / "track_1.mp3";
    ASSERT_TRUE(fs::exists(copied));
    const fs::path source = fs::path(ADVENTURE_GAME_DIR) / "extras" / "music" / "track_1.mp3";
    std::ifstream a(copied, std::ios::binary), b(source, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
    ASSERT_EQ(opened.size(), 1u);
    // Compares the folders themselves rather than their spelling, so another form of the same path
    // passes.
    EXPECT_TRUE(fs::equivalent(fs::path(opened[0]), music)) << opened[0];
    EXPECT_NE(Stage().GetTopName(), L"MessageBox");

    // The sample's track is a playable MP3: whole frames, each with its header.
    const std::string track = testsupport::readFile(copied);
    constexpr size_t kFrame = 417;
    // Together with the next check this means at least two frames, so the loop tests a header
    // beyond the one at the start.
    ASSERT_GT(track.size(), kFrame);
    EXPECT_EQ(track.size() % kFrame, 0u);
    for (size_t at = 0; at < track.size(); at += kFrame)
        ASSERT_EQ(track.compare(at, 2, "\xFF\xFB"), 0) << at;

    // A copy that cannot be written says so.
    fs::create_directory(music / "track_2.mp3");
    // The folder made under the name of track 2 blocks the copy whatever rights the user has. The
    // failure has to raise the message and must not open the music folder, so the launcher's count
    // stays at 1.
    extras.OnButtonPressed(Game::ExtrasDialog::kNextTrack);
    extras.OnButtonPressed(Game::ExtrasDialog::kSaveTrack);
    EXPECT_EQ(Stage().GetTopName(), L"MessageBox");
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ExtrasScreens, WallpaperIsWrittenAsAPaddedBottomUpBitmap)
{
    // A desktop name that is not known makes setting the wallpaper fail, which leads to the
    // message at the end and keeps a real desktop unchanged.
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "none-known");
    Game::ExtrasDialog extras(L"Extras", container.get());
    // The second argument is the answer to the question tagged "wp": 0 writes nothing, 1 saves the
    // current wallpaper, here the first, as 1.bmp.
    extras.OnDialogResult(L"MessageBox", 0, L"wp");
    EXPECT_TRUE(extras.GetSavedWallpaper().empty()) << "no answered";
    extras.OnDialogResult(L"MessageBox", 1, L"wp");
    const fs::path written = fs::path(QVCommon::WStringToString(extras.GetSavedWallpaper()));
    EXPECT_EQ(written.filename(), "1.bmp");
    EXPECT_EQ(written.parent_path().filename(), "Wallpapers");
    std::ifstream file(written, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // A bitmap starts with a 14 byte file header and a 40 byte info header. The reads below stay
    // within these 54 bytes, so this must hold first.
    ASSERT_GE(bytes.size(), 54u);
    // Bitmap fields are little-endian, so the value is built byte by byte and does not depend on
    // the machine. Going through uint8_t keeps bytes above 127 from being widened as negative
    // numbers.
    const auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    const uint32_t width = u32(18), height = u32(22);
    EXPECT_EQ(width, 1366u);
    EXPECT_EQ(static_cast<int32_t>(height), 768) << "positive: rows bottom-up";
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 24);
    // Rows are padded to a multiple of four bytes: 1366 x 3 = 4098 becomes 4100. The file is then
    // 54 + 4100 x 768 = 3148854 bytes, which must match both the size field and the real length.
    const uint32_t row = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(u32(2), 54 + row * height);
    EXPECT_EQ(bytes.size(), 54 + row * height);
    // This desktop cannot be set: the message comes at the next update.
    extras.Update(20);
    EXPECT_EQ(Stage().GetTopName(), L"MessageBox");
}

// The extras screen with the media layer's sound, the player's music at 40
// and the barn's ambience playing.
class ExtrasAudio : public ExtrasScreens {
protected:
    // The base has already started the application with the recording sound. The profile's volume
    // and the barn's ambience are set here, before a test makes its extras screen, so that screen
    // finds something to give back.
    ExtrasAudio() : ExtrasScreens(gametest::RecordingMedia())
    {
        QVGame::ProfilesManager &profiles = *Controller().GetProfiles();
        profiles.AddProfile(L"Ann");
        profiles.GetSelectedProfile()->Music = kPlayerMusic;
        Sound().PlayAmbient(L"s01_barn");
    }
    // The cast is to a reference, so another kind of controller throws at once instead of giving a
    // null pointer.
    static QVCommon::CSoundController &Sound()
    {
        return dynamic_cast<QVCommon::CSoundController &>(*QVCommon::g_soundController);
    }
    // Gives -1 when no volume was ever set, which cannot be mistaken for muted, 0.
    static int LastMusicVolume()
    {
        const std::vector<int> &volumes = gametest::RecordingSoundController::musicVolumes;
        return volumes.empty() ? -1 : volumes.back();
    }
    // A track that could not be made is null and counts as silent. The others are asked for their
    // state at the time of the call.
    static std::vector<bool> Playing(const Game::ExtrasDialog &extras)
    {
        std::vector<bool> playing;
        for (QVCommon::CMusicInstanceBase *track : extras.GetTracks())
            playing.push_back(track && track->RefreshPlaying());
        return playing;
    }
    // The whole list is compared with this one, so a second track left playing fails as surely as
    // the right one being silent. The index is not checked and must be below kTrackCount.
    static std::vector<bool> OnlyPlaying(size_t track)
    {
        std::vector<bool> playing(Game::ExtrasDialog::kTrackCount, false);
        playing[track] = true;
        return playing;
    }

    // Differs from 0, so a volume given back can be told from a muted one.
    static constexpr int kPlayerMusic = 40;
};

// Opening mutes the game music for the "extras" ambience; a track plays and
// stops with the music muted and given back; closing while a track plays
// stops it and gives back the player's volume and the ambience it found.
TEST_F(ExtrasAudio, MutesPlaysAndGivesBackThePlayersMusicAndAmbience)
{
    // Kept for the comparison after closing; if it were empty, that check would prove nothing.
    const std::wstring sceneAmbient = Sound().GetCurrentAmbient();
    ASSERT_FALSE(sceneAmbient.empty());
    Game::ExtrasDialog extras(L"Extras", container.get());
    ASSERT_EQ(extras.GetTracks().size(), static_cast<size_t>(Game::ExtrasDialog::kTrackCount));
    Stage().PushActor(L"Extras", &extras, nullptr, false, 0);
    EXPECT_EQ(LastMusicVolume(), 0);
    EXPECT_EQ(Sound().GetCurrentAmbient(), L"extras");

    extras.SetPage(Game::ExtrasDialog::kMusicPage);
    // Choosing the next track also starts it, without the play button.
    extras.OnButtonPressed(Game::ExtrasDialog::kNextTrack);
    EXPECT_EQ(Playing(extras), OnlyPlaying(0));
    EXPECT_EQ(LastMusicVolume(), 0);
    extras.OnButtonPressed(Game::ExtrasDialog::kStop);
    EXPECT_EQ(Playing(extras), std::vector<bool>(Game::ExtrasDialog::kTrackCount, false));
    EXPECT_EQ(LastMusicVolume(), kPlayerMusic);

    // From track 0 the step back wraps to the last, index 5, and mutes the game music again. The
    // screen is then closed with that track still playing, the case where both the track and the
    // volume need care.
    extras.OnButtonPressed(Game::ExtrasDialog::kPreviousTrack);
    EXPECT_EQ(Playing(extras), OnlyPlaying(5));
    EXPECT_EQ(LastMusicVolume(), 0);
    extras.OnButtonPressed(Game::ExtrasDialog::kClose);
    EXPECT_EQ(Playing(extras), std::vector<bool>(Game::ExtrasDialog::kTrackCount, false));
    EXPECT_EQ(LastMusicVolume(), kPlayerMusic);
    EXPECT_EQ(Sound().GetCurrentAmbient(), sceneAmbient);
    // Closing takes time, so the screen leaves the stage only during these updates.
    for (int t = 0; t < 300; t += 20)
        extras.Update(20);
    EXPECT_FALSE(Stage().HasActorWidget(&extras));
    // If the check above fails, the screen is taken off anyway: it is a local, and the fixture's
    // destructor would otherwise find a dead pointer on the stage.
    if (Stage().HasActorWidget(&extras))
        Stage().PopActorByWidget(&extras, 0, 0);
}

TEST_F(ExtrasScreens, LockedBonusChapterRattlesThenTellsWhy)
{
    Game::ExtrasDialog extras(L"Extras", container.get());
    ASSERT_TRUE(extras.IsLocked());
    // The point is worked out from the button itself, its centre, so the test does not depend on
    // where the layout puts it.
    const QVCommon::UIButton *bonus = extras.GetButtons()[Game::ExtrasDialog::kBonusChapter];
    const int x = bonus->x + bonus->GetWidth() / 2, y = bonus->y + bonus->GetHeight() / 2;
    extras.MouseDown(x, y, 0, 1);
    EXPECT_FALSE(extras.ChainsRattling());
    extras.MouseUp(x, y, 0, 1);
    EXPECT_TRUE(extras.ChainsRattling());
    // 38 updates of 20 make 760, and the chains must still be rattling with no message yet. The
    // next loop allows at most 200 more, so the rattle has to end by 960; its bound keeps a rattle
    // that never ends from hanging the test.
    for (int t = 0; t < 760; t += 20)
        extras.Update(20);
    EXPECT_TRUE(extras.ChainsRattling());
    EXPECT_NE(Stage().GetTopName(), L"MessageBox");
    for (int t = 0; t < 200 && extras.ChainsRattling(); t += 20)
        extras.Update(20);
    EXPECT_FALSE(extras.ChainsRattling());
    EXPECT_EQ(Stage().GetTopName(), L"MessageBox");
}

TEST_F(ExtrasScreens, ConceptArtPagesZoomsAndRests)
{
    Game::ConceptArtBrowser browser;
    browser.PreviousPage();
    EXPECT_EQ(browser.page, 0);
    EXPECT_EQ(browser.state, Game::kArtIdle) << "nothing before the first page";

    Game::ConceptArtBrowserItem &first = *browser.GetItems()[0];
    // A fixed screen point inside the first slot. It is not moved along when the pages shift,
    // which the later clicks rely on.
    const int cx = first.slotX + 85, cy = first.slotY + 75;
    browser.UpdateHover(cx, cy);
    EXPECT_TRUE(first.hovered);
    browser.OnClick(cx, cy);
    EXPECT_EQ(browser.state, Game::kArtZoomingIn);
    EXPECT_FALSE(first.hovered);
    // One update of 500 completes the zoom: the picture stands at (170, -2) in full size. Closing
    // takes as long and puts it back at the slot plus (14, 11), scaled to 0.2.
    browser.Update(500);
    EXPECT_EQ(browser.state, Game::kArtZoomed);
    float x = 0, y = 0, sx = 0, sy = 0;
    first.picture->GetPosition(&x, &y);
    first.picture->GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(x, 170.0f);
    EXPECT_FLOAT_EQ(y, -2.0f);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    browser.UpdateHover(cx, cy);
    EXPECT_FALSE(first.hovered) << "no hover while zoomed";

    browser.OnClick(5, 5); // anywhere
    EXPECT_EQ(browser.state, Game::kArtZoomingOut);
    browser.Update(500);
    EXPECT_EQ(browser.state, Game::kArtIdle);
    first.picture->GetPosition(&x, &y);
    first.picture->GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(x, static_cast<float>(first.slotX + 14));
    EXPECT_FLOAT_EQ(y, static_cast<float>(first.slotY + 11));
    EXPECT_FLOAT_EQ(sx, 0.2f);

    // Three steps are asked for but there are only three pages, 0 to 2, so the last one must
    // change nothing.
    for (int page = 1; page <= 3; ++page) {
        browser.NextPage();
        browser.Update(1000);
        EXPECT_EQ(browser.page, std::min(page, 2));
    }
    // Slots move with the pages, 800 to the left for each: two pages take 522 to -1078.
    EXPECT_EQ(first.slotX, 522 - 1600);
    browser.OnClick(cx, cy);
    ASSERT_NE(browser.GetOpened(), nullptr);
    // Pages hold six pictures, so the third one starts with number 1 + 2 x 6 = 13.
    EXPECT_EQ(browser.GetOpened()->number, 13) << "the third page's first slot lies there now";
    // Closes the picture and lets the zoom finish, so that the paging below starts from rest.
    browser.OnClick(cx, cy);
    browser.Update(500);
    browser.PreviousPage();
    EXPECT_EQ(browser.state, Game::kArtMoving);
    browser.UpdateHover(cx, cy);
    browser.OnClick(cx, cy);
    EXPECT_EQ(browser.state, Game::kArtMoving) << "no click while paging";
}

} // namespace
