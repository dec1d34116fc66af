// Saving and loading the play screen on the sample chapter: the scenes on
// screen come back with their close-up; a new game keeps the profile's part
// of the tree and starts the chapter afresh; a save file that holds no tree
// is set aside, never written over, and the chapter starts fresh; the hint
// targets come back as they were saved; values no game writes are mended.
#include "engine/tests/LogCapture.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>

using namespace QVGame;
using namespace playtest;

namespace {

std::wstring SavePath(const std::string &name)
{
    profiletest::UserFolder();
    return QVCommon::StringToWString((profiletest::UserFolder() / name).string());
}

// The sample barn with its small close-up open, saved.
std::wstring SaveBarnWithGoat(PlayWorld &world, const std::string &name)
{
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    world.container->ChangeScene(L"S_1_BARN_GOAT", nullptr, nullptr, nullptr);
    for (int i = 0; i < 30; ++i)
        world.container->Update(20);
    const std::wstring path = SavePath(name);
    EXPECT_TRUE(world.container->SaveGame(path));
    return path;
}

} // namespace

TEST(PlaySaving, TheScenesOnScreenComeBackWithTheirCloseUp)
{
    PlayWorld world;
    const std::wstring path = SaveBarnWithGoat(world, "active_scenes.xml");
    const QVCommon::CDataContainer *root = world.container->GetContainerState()->GetChapterRoot();
    EXPECT_EQ(root->GetString(L"ActiveScenes"), L"S_1_BARN;S_1_BARN_GOAT;");

    CGameContainer loaded(L"ChapterSE", 1);
    loaded.LoadGame(path, false);
    EXPECT_EQ(loaded.GetTopSceneName(), L"S_1_BARN_GOAT");
    EXPECT_EQ(loaded.GetCurrentSceneName(), L"S_1_BARN");
    EXPECT_EQ(loaded.GetVisitedScenes().count(L"S_1_BARN"), 1u);
}

TEST(PlaySaving, ASaveDuringATransitionKeepsTheNewScenes)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    world.container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    ASSERT_TRUE(world.container->IsTransitionRunning());
    ASSERT_TRUE(world.container->SaveGame(SavePath("transition.xml")));
    EXPECT_EQ(world.container->GetContainerState()->GetChapterRoot()->GetString(L"ActiveScenes"), L"S_2_STREET;");
}

TEST(PlaySaving, ANewGameKeepsTheProfilePartAndStartsTheChapterAfresh)
{
    PlayWorld world;
    for (int i = 0; i < 10; ++i)
        world.container->Update(20);
    const int played = world.container->GetGameTimer().GetTotal();
    ASSERT_GT(played, 0);
    world.container->GetGameMode().SetParam(CGameMode::kSkipCount, 7);
    const std::wstring path = SaveBarnWithGoat(world, "new_game.xml");

    CGameContainer fresh(L"ChapterSE", 1);
    fresh.LoadGame(path, true);
    EXPECT_GE(fresh.GetGameTimer().GetTotal(), played);
    EXPECT_EQ(fresh.GetGameMode().GetParam(CGameMode::kSkipCount), 7);
    EXPECT_EQ(fresh.GetTopSceneName(), L"S_1_BARN") << "the start scene, not the saved close-up";
    EXPECT_EQ(fresh.GetVisitedScenes().size(), 1u) << "only the start scene just entered";
    EXPECT_EQ(world.creator->achievements->EventsWithCode(111).size(), 1u);
}

TEST(PlaySaving, ASaveFileThatHoldsNoTreeIsSetAsideAndTheChapterStartsFresh)
{
    PlayWorld world;
    const std::wstring path = SavePath("profile_7.xml");
    profiletest::Write("profile_7.xml", "<Root><Container Name=\"cut off");
    LogCapture log;
    world.container->LoadGame(path, false);
    EXPECT_NE(log.text().find("holds no saved game"), std::string::npos) << log.text();
    EXPECT_FALSE(profiletest::Exists("profile_7.xml"));
    bool kept = false;
    for (const auto &folder : profiletest::SetAsideFolders("damaged"))
        kept = kept || std::filesystem::exists(folder / "profile_7.xml");
    EXPECT_TRUE(kept) << "the damaged file is kept in the damaged folder";
    EXPECT_EQ(world.container->GetTopSceneName(), L"S_1_BARN");
    EXPECT_TRUE(world.container->SaveGame(path));
    EXPECT_NE(QVCommon::CDataContainer::Load(path), nullptr);
}

TEST(PlaySaving, TheKeepersLandInTheirNodes)
{
    PlayWorld world;
    world.container->LoadGame(std::wstring(), false);
    SaveBarnWithGoat(world, "layout.xml");
    CContainerState *state = world.container->GetContainerState();
    const QVCommon::CDataContainer *profile = state->GetTree();
    const QVCommon::CDataContainer *chapter = state->GetChapterRoot();
    EXPECT_EQ(profile->GetString(L"LastSelectedChapter"), L"ChapterSE");
    EXPECT_NE(profile->GetContainer(L"Timer"), nullptr);
    EXPECT_NE(profile->GetContainer(L"GameMode"), nullptr);
    EXPECT_NE(profile->GetContainer(L"ProfilePatcher"), nullptr);
    EXPECT_NE(profile->GetContainer(L"VisitedScenes"), nullptr);
    EXPECT_NE(chapter->GetContainer(L"Scenes"), nullptr);
    EXPECT_NE(chapter->GetContainer(L"Minigames"), nullptr);
    // The barn asks the tutorial question when it is entered; the question survives the save.
    EXPECT_EQ(profile->GetString(L"ActiveDialog"), L"TutorialAsk");
}

// A player who answered Yes finds the tutorial where it was: the answer,
// the steps shown, the forbidden ones and those waiting for their scene.
TEST(PlaySaving, TheTutorialComesBackAsSaved)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    TutorialDialogBase *tutorial = world.container->GetTutorialDialog();
    tutorial->SetScope(1);
    tutorial->ShowTutorial(L"1_welcome");
    tutorial->ForbidTutorial(L"3_take_harpoon");
    tutorial->QueueTutorial(L"3_take_anchor", 0);   // waits for the street
    tutorial->QueueTutorial(L"15_item_plus", 300); // waits for the goat's box
    const std::wstring path = SavePath("tutorial.xml");
    ASSERT_TRUE(world.container->SaveGame(path));
    EXPECT_NE(world.container->GetContainerState()->GetTree()->GetContainer(L"Tutorial"), nullptr);

    CGameContainer loaded(L"ChapterSE", 1);
    loaded.LoadGame(path, false);
    const TutorialDialogBase *back = loaded.GetTutorialDialog();
    EXPECT_FALSE(back->tutorialsOff);
    EXPECT_EQ(back->scope, 1);
    EXPECT_TRUE(back->IsTutorialShown(L"1_welcome"));
    EXPECT_TRUE(back->IsTutorialForbidden(L"3_take_harpoon"));
    std::set<std::wstring> waiting;
    for (const TutorialRequest &request : back->GetQueue())
        waiting.insert(request.id);
    EXPECT_TRUE(waiting.count(L"3_take_anchor") && waiting.count(L"15_item_plus"));
}

namespace {

// "kind entry (argument) state", children indented, in cache order.
void DescribeTargets(const std::vector<std::unique_ptr<CCachedHintTarget>> &list, std::vector<std::wstring> &lines,
                     const std::wstring &indent = L"")
{
    for (const auto &target : list) {
        lines.push_back(indent + target->kindText + L" " + target->entryPath + L" (" + target->argument + L") " +
                        std::to_wstring(target->state));
        DescribeTargets(target->children, lines, indent + L"  ");
    }
}

std::vector<std::wstring> DescribeCache(CGameContainer &container)
{
    std::vector<std::wstring> lines;
    DescribeTargets(container.GetHintCache()->GetTargets(), lines);
    return lines;
}

} // namespace

// Restoring the scenes on screen enters them again; the notices of those
// entries were heard before the save, so the targets that wait for them
// (the hay close-up's way back to the barn, made while the barn was first
// entered) stay as they were saved.
TEST(PlaySaving, TheHintTargetsComeBackAsSaved)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    const std::wstring path = SavePath("hints.xml");
    ASSERT_TRUE(world.container->SaveGame(path));
    const std::vector<std::wstring> saved = DescribeCache(*world.container);
    ASSERT_NE(std::find(saved.begin(), saved.end(), L"  UNVISITED_SCENE S_1_BARN_HO.mask_return (S_1_BARN) 1"),
              saved.end());

    CGameContainer loaded(L"ChapterSE", 1);
    loaded.LoadGame(path, false);
    EXPECT_EQ(DescribeCache(loaded), saved);
}

// The panel shown when the game was saved is shown when it is loaded, though
// entering the saved scenes again asks it to hide.
TEST(PlaySaving, TheHudPanelComesBackAsSaved)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    world.Settle();
    world.hud->SetPanelState(CHudBase::kShowing);
    world.hud->SetPanelState(CHudBase::kShown);
    const std::wstring path = SavePath("hud.xml");
    ASSERT_TRUE(world.container->SaveGame(path));

    CGameContainer loaded(L"ChapterSE", 1);
    loaded.LoadGame(path, false);
    EXPECT_EQ(world.creator->hud->panelState, CHudBase::kShown);
}

// Values of the profile's part that no running game writes are mended on
// load and the next save holds the mended values: a play time at the int's
// end and a dialog to reopen that the game never leaves open (the
// developers' editor, a name at length) are held or forgotten, each logged;
// the tutorial's question still comes back.
TEST(PlaySaving, ProfileValuesNoGameWritesAreMendedAndNotWrittenBack)
{
    PlayWorld world;
    const std::wstring path = SaveBarnWithGoat(world, "mended.xml");
    const struct {
        const char *label;
        std::wstring dialog;
        int time;
        std::wstring dialogAfter;
        int timeAfter;
        std::string line;
    } cases[] = {
        {"the editor", L"Editor", INT_MAX, L"", kLongestPlayTimeMs,
         "[GameContainer::Load] !!! The save reopens \"Editor\", which the game never leaves open; it is forgotten."},
        {"a name at length", std::wstring(5000, L'E'), 1000, L"", 1000,
         "[GameContainer::Load] !!! The save reopens \"" + std::string(80, 'E') +
             "... (5000 characters)\", which the game never leaves open; it is forgotten."},
        {"the tutorial's question", L"TutorialAsk", kLongestPlayTimeMs, L"TutorialAsk", kLongestPlayTimeMs, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<QVCommon::CDataContainer> tree = QVCommon::CDataContainer::Load(path);
        ASSERT_NE(tree, nullptr);
        tree->SetString(L"ActiveDialog", c.dialog);
        tree->AddContainer(L"Timer", true)->SetInt(L"Time", c.time);
        const std::wstring hostile = SavePath("hostile.xml");
        ASSERT_TRUE(tree->Save(hostile));

        LogCapture log;
        CGameContainer loaded(L"ChapterSE", 1);
        loaded.LoadGame(hostile, false);
        EXPECT_EQ(loaded.GetActiveDialog(), c.dialogAfter);
        EXPECT_EQ(loaded.IsActiveDialogValid(), !c.dialogAfter.empty());
        // Loading runs the scenes a few ticks, which the timer counts.
        const int timeLoaded = loaded.GetGameTimer().GetTotal();
        EXPECT_GE(timeLoaded, c.timeAfter);
        EXPECT_LT(timeLoaded, c.timeAfter + 1000);
        if (!c.line.empty())
            EXPECT_TRUE(log.contains(c.line)) << log.text().substr(0, 2000);

        const std::wstring again = SavePath("mended_again.xml");
        ASSERT_TRUE(loaded.SaveGame(again));
        std::unique_ptr<QVCommon::CDataContainer> written = QVCommon::CDataContainer::Load(again);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->GetString(L"ActiveDialog"), c.dialogAfter);
        EXPECT_EQ(written->GetContainer(L"Timer")->GetInt(L"Time"), timeLoaded);
    }
}
