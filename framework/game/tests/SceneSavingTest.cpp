/*
 * Checks what a saved game keeps and what a later session gets back from it. Each session builds
 * the same scenes in code, changes some objects and saves through its container; another then
 * loads the file into a container state and restores its scenes from that. Restoring works on
 * scenes that already exist, so a session has to be built before it is restored, and the file
 * loaded before any RestoreScene. The global scene is stored at the top of the tree and other
 * scenes under the root of their chapter, which is why only the former survives a change of
 * chapter.
 */
#include "SceneWorld.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/scene/CContainerState.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// One game session: the global scene S_GLOBAL with a flag and the scene S_1
// with a door and the close-up S_1_ZOOM with a lid, built in code over a game description naming S_GLOBAL global.
struct Session {
    // Needs game_desc.xml in the folder already; the fixture writes it before any test body runs.
    // The state added first to each object is its current one, so a new session has the flag off,
    // the door closed and the lid shut, and any other state must come from a restore.
    explicit Session(const testsupport::TempDir &dir)
        : world(std::make_unique<CGameDescription>((dir / "game_desc.xml").wstring(), L""))
    {
        global = world.TopScene(L"S_GLOBAL");
        flag = world.Object(global, L"flag");
        world.State(flag, L"off");
        world.State(flag, L"on");
        scene = world.TopScene(L"S_1");
        door = world.Object(scene, L"door");
        world.State(door, L"closed");
        world.State(door, L"open");
        zoom = world.SubScene(scene, L"S_1_ZOOM");
        lid = world.Object(zoom, L"lid");
        world.State(lid, L"shut");
        world.State(lid, L"open");
    }
    // What the database does once a scene's file has been read.
    void Restore(CContainerState &state)
    {
        // The close-up is not restored by a call of its own, as it comes back along with S_1.
        state.RestoreScene(global);
        state.RestoreScene(scene);
    }

    SceneWorld world;
    CScene *global = nullptr;
    CScene *scene = nullptr;
    CObject *flag = nullptr;
    CObject *door = nullptr;
    CScene *zoom = nullptr;
    CObject *lid = nullptr;
};

class SceneSavingTest : public ::testing::Test {
protected:
    SceneSavingTest()
    {
        platform::fs::dataPathResolver().addRoot(dir.str());
        testsupport::writeFile(dir / "game_desc.xml", "<Game GlobalScene=\"S_GLOBAL\"/>");
    }
    std::wstring SaveFile() const { return (dir / "profile_0.xml").wstring(); }
    // A game of ChapterSE with the flag raised and the door opened, saved.
    void SaveOpenedGame()
    {
        // The session ends with this function, so whatever a test finds later has come through the
        // file.
        Session played(dir);
        played.flag->ChangeState(L"on", 0);
        played.door->ChangeState(L"open", 0);
        ASSERT_TRUE(played.world.container->SaveGame(SaveFile()));
    }

    testsupport::TempDir dir;
};

TEST_F(SceneSavingTest, TheChapterComesFromTheFileOnlyWhenNoneIsSet)
{
    CDataContainer file(L"Root");
    file.SetString(L"LastSelectedChapter", L"ChapterCE");
    // AddContainer returns the new child, so the chain builds nested nodes: ChapterCE, Root,
    // Scenes, CE_1_HALL.
    file.AddContainer(L"ChapterCE")->AddContainer(L"Root")->AddContainer(L"Scenes")->AddContainer(L"CE_1_HALL");
    ASSERT_TRUE(file.Save(SaveFile()));

    // No chapter is set, so the one named in the file is taken, and with it the root stored under
    // that name.
    CContainerState none(L"");
    none.Load(SaveFile());
    EXPECT_EQ(none.GetChapter(), L"ChapterCE");
    ASSERT_NE(none.GetChapterRoot(), nullptr);
    EXPECT_NE(none.GetChapterRoot()->GetContainer(L"Scenes"), nullptr);

    // The chapter given here wins over the file's. The tree then names ChapterSE as the last
    // selected and has a root for it, which the file lacked, while the data of ChapterCE stays in
    // the tree.
    CContainerState chosen(L"ChapterSE");
    chosen.Load(SaveFile());
    EXPECT_EQ(chosen.GetChapter(), L"ChapterSE");
    EXPECT_EQ(chosen.GetTree()->GetString(L"LastSelectedChapter"), L"ChapterSE");
    EXPECT_EQ(chosen.GetChapterRoot(), chosen.GetTree()->GetContainer(L"ChapterSE")->GetContainer(L"Root"));
    EXPECT_NE(chosen.GetTree()->GetContainer(L"ChapterCE")->GetContainer(L"Root")->GetContainer(L"Scenes"), nullptr);

    // Without any chapter nothing is restored or saved.
    CContainerState empty(L"");
    EXPECT_EQ(empty.GetChapterRoot(), nullptr);
    Session session(dir);
    session.door->ChangeState(L"open", 0);
    empty.SaveScene(session.scene);
    EXPECT_EQ(empty.GetTree()->GetContainer(L"Scenes"), nullptr);
}

TEST_F(SceneSavingTest, TheGlobalSceneCarriesAcrossChaptersAndOtherScenesDoNot)
{
    SaveOpenedGame();
    auto saved = CDataContainer::Load(SaveFile());
    ASSERT_TRUE(saved);
    // The global scene lies in the Scenes node at the top; S_1 lies in the one below ChapterSE's
    // root.
    EXPECT_NE(saved->GetContainer(L"Scenes")->GetContainer(L"S_GLOBAL"), nullptr);
    EXPECT_NE(saved->GetContainer(L"ChapterSE")->GetContainer(L"Root")->GetContainer(L"Scenes")->GetContainer(L"S_1"),
              nullptr);

    // The same file is read under both chapters. The door is open only in the chapter that saved
    // it, while the flag is up in both.
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {{L"ChapterSE", L"open"}, {L"ChapterCE", L"closed"}};
    for (const auto &[chapter, door] : cases) {
        // A fresh session for each chapter, since restoring changes the objects and the second
        // case expects an untouched door.
        Session next(dir);
        CContainerState state(chapter);
        state.Load(SaveFile());
        next.Restore(state);
        EXPECT_EQ(next.flag->GetCurrentStateName(), L"on") << chapter;
        EXPECT_EQ(next.door->GetCurrentStateName(), door) << chapter;
    }
}

TEST_F(SceneSavingTest, ANewGameEmptiesOnlyItsChapter)
{
    SaveOpenedGame();
    Session next(dir);
    // Passing true starts a new game: the chapter's root is kept but emptied, while the global
    // scene's data stays.
    next.world.container->LoadGame(SaveFile(), true);
    CContainerState *state = next.world.container->GetContainerState();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->GetChapterRoot()->Children().empty());
    next.Restore(*state);
    EXPECT_EQ(next.flag->GetCurrentStateName(), L"on");
    EXPECT_EQ(next.door->GetCurrentStateName(), L"closed");

    ASSERT_TRUE(next.world.container->SaveGame(SaveFile()));
    auto saved = CDataContainer::Load(SaveFile());
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->GetContainer(L"Scenes")->GetContainer(L"S_GLOBAL"), nullptr);
    // Nothing in S_1 has changed since the new game began, so the save holds no node for it. The
    // old open door must not slip back in.
    EXPECT_EQ(saved->GetContainer(L"ChapterSE")->GetContainer(L"Root")->GetContainer(L"Scenes")->GetContainer(L"S_1"),
              nullptr);
}

TEST_F(SceneSavingTest, ASubSceneComesBackOnlyWithItsTopScene)
{
    {
        Session played(dir);
        played.lid->ChangeState(L"open", 0);
        ASSERT_TRUE(played.world.container->SaveGame(SaveFile()));
    }
    Session next(dir);
    CContainerState state(L"ChapterSE");
    state.Load(SaveFile());
    // Restoring the close-up on its own leaves the lid shut; its data is applied only when S_1,
    // the scene it belongs to, is restored.
    state.RestoreScene(next.zoom);
    EXPECT_EQ(next.lid->GetCurrentStateName(), L"shut");
    state.RestoreScene(next.scene);
    EXPECT_EQ(next.lid->GetCurrentStateName(), L"open");
}

// An action of the global scene started from elsewhere (the scene is
// loaded, never entered) and ended before the next save of the session does
// not come back to life at the next load.
TEST_F(SceneSavingTest, AnActionThatEndedBetweenTwoSavesStaysEnded)
{
    {
        Session played(dir);
        CAction *blink = played.world.WaitingAction(played.flag, L"blink");
        ASSERT_TRUE(blink->Execute(L"", 0));
        ASSERT_TRUE(played.world.container->SaveGame(SaveFile()));
        // The two updates carry the waiting action past its end, which the ASSERT below confirms
        // before the second save.
        blink->Update(1000);
        blink->Update(10);
        ASSERT_FALSE(blink->IsRunning());
        // Overwrites the first save, in which the action was still running. That earlier record
        // must not survive in the tree the session keeps between saves.
        ASSERT_TRUE(played.world.container->SaveGame(SaveFile()));
    }
    Session next(dir);
    // The new session needs an action of the same name on the same object; without it nothing
    // could be revived and the last check would prove nothing.
    CAction *blink = next.world.WaitingAction(next.flag, L"blink");
    CContainerState state(L"ChapterSE");
    ASSERT_TRUE(state.Load(SaveFile()));
    next.Restore(state);
    EXPECT_FALSE(blink->IsRunning());
}

// Reading a save file writes nothing: a file that holds no tree leaves the
// fresh tree in place and the file to the game container.
TEST_F(SceneSavingTest, AFileWithoutATreeIsNotReadAndNothingIsWritten)
{
    testsupport::writeFile(dir / "profile_0.xml", "<Root><broken");
    CContainerState state(L"ChapterSE");
    EXPECT_FALSE(state.Load(SaveFile()));
    // The root made for ChapterSE is still there after the failed load, so the state can be used
    // as if no file had been given.
    EXPECT_NE(state.GetChapterRoot(), nullptr);
    EXPECT_EQ(testsupport::readFile(dir / "profile_0.xml"), "<Root><broken");
    EXPECT_FALSE(std::filesystem::exists(dir / "profile_0.xml.damaged"));
}

TEST_F(SceneSavingTest, ASaveFileWithoutATreeIsKeptAsideAndTheGameStartsAfresh)
{
    // Two ways to hold no tree: markup that breaks off and a file with no bytes.
    for (const std::string bytes : {"<Root><broken", ""}) {
        testsupport::writeFile(dir / "profile_0.xml", bytes);
        // Made before the load so that the message about the file is caught.
        LogCapture log;
        Session next(dir);
        next.world.container->LoadGame(SaveFile(), false);
        EXPECT_TRUE(log.mentions("profile_0.xml")) << log.text();
        EXPECT_FALSE(std::filesystem::exists(dir / "profile_0.xml")) << "moved into the damaged folder";

        // The session has to remain playable: its next save succeeds at the same path and gives a
        // file that can be read again.
        next.door->ChangeState(L"open", 0);
        ASSERT_TRUE(next.world.container->SaveGame(SaveFile()));
        CContainerState *state = next.world.container->GetContainerState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetTree()->GetString(L"LastSelectedChapter"), L"ChapterSE");
        EXPECT_TRUE(CDataContainer::Load(SaveFile()));
        // Counts copies that match in name and content anywhere below the damaged folder. The
        // folder is shared by both rounds, so in the second round the copy from the first is there
        // too, but its bytes differ and it is not counted.
        int kept = 0;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(dir / "damaged"))
            kept += entry.path().filename() == "profile_0.xml" && testsupport::readFile(entry.path()) == bytes;
        EXPECT_GE(kept, 1);
    }
}

} // namespace
