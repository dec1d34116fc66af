// The level editor opened the developer's way over a scene of a copy of the
// game folder, played through the application's injected input: picks,
// drags, nudges, undo and redo, and what Save, Close and Escape leave in the
// scene file and on the screen.
#include "engine/core/system.h"
#include "framework/common/util/string_helpers.h"
#include "framework/media/video/video_factory.h"
#include "framework/game/editor/CEditorDialog.h"
#include "framework/game/editor/CreateEditor.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CGameDescription.h"
#include "testsupport/clicklist/ClickReplay.h"
#include "tools/flowdemo/scene_start.h"
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace QVGame;
using flowdemo::testing::ScriptedDemo;
using flowdemo::testing::ShownDialog;
namespace fs = std::filesystem;

namespace {

// Null until there is a controller with a game container, so conditions polled from the first tick
// may call it.
CGameContainer *EditedGame()
{
    CController *controller = GetController();
    return controller ? controller->GetGameContainer() : nullptr;
}

// Null when no game runs, the path finds nothing or the entry is not a CObject. The callbacks look
// the state up anew each time instead of keeping a pointer between ticks.
CObjectState *EditedStateOf(const std::wstring &objectPath)
{
    CGameContainer *game = EditedGame();
    auto *object =
        game ? dynamic_cast<CObject *>(game->GetDatabase()->FindEntryByPath(objectPath, kLookupObject)) : nullptr;
    return object ? object->GetCurrentState() : nullptr;
}

// Click lists get whole pixels here: the cast drops the fraction, so 402.7 becomes 402.
std::string ScreenPoint(float x, float y)
{
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

// What a test does once the editor is open and its click list: the editor
// opens once `shows` holds, atOpen gives the list (made from what the scene
// shows then); eachTick
// looks on while it plays; atEnd looks at the game once the dialog is gone.
struct EditorScript {
    // Play calls atOpen and shows without checking them, so both must hold a function; eachTick
    // and atEnd may be left empty.
    std::function<std::string()> atOpen;
    std::function<void()> eachTick;
    std::function<void()> atEnd;
    // The default opens the editor as soon as the game can show it, and lets CrystalEdits give
    // only the first three members.
    std::function<bool()> shows = [] { return true; };
};

// Runs the demo on a scenes folder of its own, so that Save can write files which the tests then
// compare with the build's.
class EditorRun : public flowdemo::testing::FlowDemoTest {
protected:
    // The game folder with a scenes folder of its own: every other entry is
    // the build's, linked.
    EditorRun()
    {
        const fs::path game(ADVENTURE_GAME_DIR);
        // Only scenes is copied, because it is what the editor saves into. The other entries are
        // links, so a write through them would reach the build's folder.
        for (const auto &entry : fs::directory_iterator(game)) {
            const fs::path name = entry.path().filename();
            if (name == "scenes")
                fs::copy(entry.path(), m_copy.path() / name, fs::copy_options::recursive);
            else if (name != "adventure")
                fs::create_directory_symlink(entry.path(), m_copy.path() / name);
        }
        // The folder is set in the constructor so that the application Play makes later already
        // starts on the copy.
        setDataFolder(m_copy.str());
        // The movie editor picks states that show their clip.
        QVCommon::AddVideoToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    // Points the data folder back at the build's while the copy still exists: m_copy is destroyed
    // only after this body has run.
    ~EditorRun() override { setDataFolder(ADVENTURE_GAME_DIR); }

    // The file as the build has it, the baseline for what Copy reads after a run.
    std::string Original(const std::string &file) const
    {
        return testsupport::readFile(fs::path(ADVENTURE_GAME_DIR) / "scenes" / file);
    }
    std::string Copy(const std::string &file) const { return testsupport::readFile(m_copy.path() / "scenes" / file); }
    std::vector<fs::path> ScenesFolder() const
    {
        std::vector<fs::path> names;
        for (const auto &entry : fs::directory_iterator(m_copy.path() / "scenes"))
            names.push_back(entry.path().filename());
        return names;
    }

    // A developer ("builder") in the scene with the editor of the kind; the
    // list plays once the dialog is shown, and the run ends when the dialog
    // is gone.
    bool Play(const std::wstring &scene, int kind, const EditorScript &script)
    {
        // The steps are built before the demo that takes them, so they capture these pointers by
        // reference. Each is filled before a step uses it: running before Init, replay by the step
        // that finds the dialog shown.
        ScriptedDemo *running = nullptr;
        clicklist::ClickReplay *replay = nullptr;
        std::unique_ptr<clicklist::ClickReplay> owned;
        // Each step pairs a condition with the action to take once it holds: open the scene, open
        // the editor, make the click list, play it and quit.
        std::vector<ScriptedDemo::Step> steps = {
            {[] { return GetController() != nullptr; },
             [&] {
                 // The player is made before the scene opens, so OpenSceneAtStart finds one
                 // instead of making a first player itself.
                 GetController()->OnDialogResult(L"CreateProfile", 1, L"builder");
                 flowdemo::OpenSceneAtStart(scene);
             }},
            {[&] {
                 // The tutorial question would stay on top of the stage, and OpenEditor refuses
                 // unless "Game" is the top actor, so the question is answered while waiting.
                 if (QVGame::CGameDialogBase *ask = ShownDialog(L"TutorialAsk"))
                     running->ClickButton(*ask->GetButtons()[0]);
                 // The order matters: OpenEditor acts as well as tests, so it comes last and runs
                 // only when the fades and transitions are over and the scene is ready. Its
                 // success ends the step, which leaves the action empty.
                 return EditedGame() && !EditedGame()->IsTransitionRunning() && !flowdemo::testing::Fading() &&
                        script.shows() && flowdemo::OpenEditor(kind);
             },
             [] {}},
            {[&] { return ShownDialog(L"Editor") != nullptr; },
             [&] {
                 std::vector<clicklist::ClickListError> errors;
                 // atOpen is called only now, with the editor shown, so the points in the list
                 // come from where the objects stand at this moment.
                 owned = std::make_unique<clicklist::ClickReplay>(clicklist::ParseClickList(script.atOpen(), errors));
                 replay = owned.get();
                 EXPECT_TRUE(errors.empty());
             }},
            {[&] {
                 // The replay moves on before eachTick looks, so eachTick sees the effect of this
                 // tick's input. The step ends only when the list is played out and the editor is
                 // no longer on top; a dialog that stays open keeps the run from finishing.
                 const bool playing = replay->Step(*running, EditedGame());
                 if (script.eachTick)
                     script.eachTick();
                 return !playing && !flowdemo::testing::TopIs(L"Editor");
             },
             [&] {
                 if (script.atEnd)
                     script.atEnd();
                 running->Quit(true);
             }},
        };
        ScriptedDemo demo(std::move(steps));
        // Bounds a run in which some condition never comes true.
        demo.tickLimit = 4000;
        running = &demo;
        EXPECT_TRUE(demo.Init());
        demo.Run();
        return demo.Finished();
    }

    // Picks the crystal, drags it by (20, 10) in steps, three Right
    // releases, Control+Z, Control+Y, then `ending`.
    static EditorScript CrystalEdits(const std::string &ending, float &startX, float &startY,
                                     std::function<void()> atEnd, std::vector<int> *places = nullptr)
    {
        // startX and startY refer to the test's own variables, which must outlive the run. They
        // are filled here, before the first edit, and so hold the place the later checks count
        // from.
        return {[&startX, &startY, ending] {
                    CObjectState *crystal = EditedStateOf(L"S_2_STREET.hex_crystal");
                    float cx = 0, cy = 0, w = 0, h = 0;
                    crystal->GetScreenBounds(cx, cy, w, h, true);
                    startX = crystal->GetTransform().x;
                    startY = crystal->GetTransform().y;
                    // The first drag stays at the pressed point; the others lead through (7, 3)
                    // and (14, 7) to the release at (20, 10). Then come three releases of key 3
                    // (Right), and key 9 (Control) held around key 50 for undo and around key 49
                    // for redo.
                    return "wait 100\ndown " + ScreenPoint(cx, cy) + "\ndrag " + ScreenPoint(cx, cy) + "\ndrag " + ScreenPoint(cx + 7, cy + 3) + "\ndrag " +
                           ScreenPoint(cx + 14, cy + 7) + "\nup " + ScreenPoint(cx + 20, cy + 10) +
                           "\nkeyup 3\nkeyup 3\nkeyup 3\n"
                           "keydown 9\nkey 50\nkeyup 9\nkeydown 9\nkey 49\nkeyup 9\n" +
                           ending;
                },
                // Each new live x of the crystal, from where it started.
                [&startX, places] {
                    // Nothing is recorded once the editor has left the top, so the list holds only
                    // what happened during editing.
                    if (!places || !flowdemo::testing::TopIs(L"Editor"))
                        return;
                    const int x = static_cast<int>(EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().x - startX);
                    // Only a change from the last place is added, so waiting ticks add nothing,
                    // while a return to an earlier place, such as 23 back to 22, still counts.
                    if (places->empty() || places->back() != x)
                        places->push_back(x);
                },
                std::move(atEnd)};
    }

    testsupport::TempDir m_copy;
};

// The Save button of the dialog on the 1366 by 800 screen (x0 = 1).
const char kSaveClick[] = "wait 50\nclick 771 34\nwait 50\n";
// The Close button is on the same row as Save, 150 pixels further right.
const char kCloseClick[] = "wait 50\nclick 921 34\nwait 50\n";

} // namespace

// Follows a save through three stages: the live object, the text of the written file, and the
// object the scene loader makes from that file.
TEST_F(EditorRun, MaskEditsAndSaves)
{
    float startX = 0, startY = 0, liveX = 0, liveY = 0;
    std::vector<int> places;
    const bool finished = Play(L"S_2_STREET", kEditorMask, CrystalEdits(kSaveClick, startX, startY, [&] {
                                   liveX = EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().x;
                                   liveY = EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().y;
                               }, &places));
    // A run that stopped early may not have reached atEnd, and liveX and liveY would still be 0.
    ASSERT_TRUE(finished);
    // The drag, the three nudges, Control+Z taking the last one back and Control+Y redoing it.
    EXPECT_EQ(places, (std::vector<int>{0, 7, 14, 20, 21, 22, 23, 22, 23}));
    // The drag gives 20 and the nudges 3 more, with the last one undone and redone. The nudges are
    // horizontal, so y moves by the drag's 10 alone.
    EXPECT_EQ(liveX, startX + 23);
    EXPECT_EQ(liveY, startY + 10);
    // Only the crystal's start tag changed, to the live place.
    std::string expected = Original("s02_street.xml");
    const std::string before = "<normal Image=\"IMAGE_S02_HEX_CRYSTAL\" X=\"402\" Y=\"515\"";
    ASSERT_NE(expected.find(before), std::string::npos);
    // Only the text up to the closing quote of Y is replaced, so the rest of the tag must stay as
    // it was. From 402 and 515, the edits lead to 425 and 525.
    expected.replace(expected.find(before), before.size(),
                     "<normal Image=\"IMAGE_S02_HEX_CRYSTAL\" X=\"" + std::to_string(static_cast<int>(liveX)) +
                         "\" Y=\"" + std::to_string(static_cast<int>(liveY)) + "\"");
    // The whole file is compared, so a save that reordered or reformatted anything else would fail
    // too.
    EXPECT_EQ(Copy("s02_street.xml"), expected);
    for (const fs::path &name : ScenesFolder())
        EXPECT_EQ(name.extension(), ".xml") << name; // no temporary file left
    // The scene loader reads the saved file with the crystal there.
    const fs::path previous = fs::current_path();
    // The description's path below is relative, so the current folder has to be the copy while the
    // scene loads.
    fs::current_path(m_copy.path());
    {
        CController controller(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml", L""), nullptr);
        SetController(&controller);
        {
            // The inner block ends the container's life before the controller is unset and
            // destroyed.
            CGameContainer container(L"ChapterSE", 1);
            ASSERT_NE(container.GetDatabase()->LoadScene(L"S_2_STREET"), nullptr);
            auto *crystal = dynamic_cast<CObject *>(
                container.GetDatabase()->FindEntryByPath(L"S_2_STREET.hex_crystal", kLookupObject));
            ASSERT_NE(crystal, nullptr);
            CObjectState *normal = crystal->FindState(L"normal");
            ASSERT_NE(normal, nullptr);
            // Exact equality works because the edits end on whole pixels, which the integers in
            // the file keep without loss.
            EXPECT_EQ(normal->GetTransform().x, liveX);
            EXPECT_EQ(normal->GetTransform().y, liveY);
        }
        SetController(nullptr);
    }
    fs::current_path(previous);
}

// Plays the same edits as the saving test but leaves by Close: the crystal must be back at its
// start although it stood 23 pixels away, and the file must be untouched.
TEST_F(EditorRun, CloseRestoresAndWritesNothing)
{
    float startX = 0, startY = 0, liveX = 0, liveY = 0;
    ASSERT_TRUE(Play(L"S_2_STREET", kEditorMask, CrystalEdits(kCloseClick, startX, startY, [&] {
                         liveX = EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().x;
                         liveY = EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().y;
                     })));
    EXPECT_EQ(liveX, startX);
    EXPECT_EQ(liveY, startY);
    EXPECT_EQ(Copy("s02_street.xml"), Original("s02_street.xml"));
}

// Escape lies between the other two ways out: the moved crystal stays in the running game, but the
// file keeps its old text.
TEST_F(EditorRun, EscapeKeepsLiveChanges)
{
    float startX = 0, startY = 0, liveX = 0, liveY = 0;
    ASSERT_TRUE(Play(L"S_2_STREET", kEditorMask, CrystalEdits("wait 50\nkey 24\nwait 50\n", startX, startY, [&] {
                         liveX = EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().x;
                         liveY = EditedStateOf(L"S_2_STREET.hex_crystal")->GetTransform().y;
                     })));
    EXPECT_EQ(liveX, startX + 23);
    EXPECT_EQ(liveY, startY + 10);
    EXPECT_EQ(Copy("s02_street.xml"), Original("s02_street.xml"));
}

// Checks that the clip's state stands still and blinks while the movie editor is open, that it
// plays again at full alpha afterwards, and that the drag is saved.
TEST_F(EditorRun, MovieEditorPausesAndBlinks)
{
    std::vector<int> alphas;
    bool pausedWhileOpen = true;
    bool activeAfter = false;
    // Starts outside the alpha range, so the check for 255 cannot pass unless the closing callback
    // has run.
    int alphaAfter = -1;
    float startX = 0, startY = 0;
    EditorScript script{
        [&] {
            CObjectState *fountain = EditedStateOf(L"S_15_STREET.fountain");
            float cx = 0, cy = 0, w = 0, h = 0;
            fountain->GetScreenBounds(cx, cy, w, h, true);
            startX = fountain->GetTransform().x;
            startY = fountain->GetTransform().y;
            // The click picks the fountain, and the wait of 500 leaves time for the blinking to be
            // sampled. The drag then ends 12 right and 6 down, and Save closes the run.
            return "wait 100\nclick " + ScreenPoint(cx, cy) + "\nwait 500\ndown " + ScreenPoint(cx, cy) + "\ndrag " + ScreenPoint(cx, cy) +
                   "\ndrag " + ScreenPoint(cx + 5, cy + 2) + "\nup " + ScreenPoint(cx + 12, cy + 6) + "\nwait 300\n" + kSaveClick;
        },
        [&] {
            CObjectState *fountain = EditedStateOf(L"S_15_STREET.fountain");
            if (!flowdemo::testing::TopIs(L"Editor"))
                return;
            // One tick with the state active makes this false for the rest of the run.
            pausedWhileOpen = pausedWhileOpen && !fountain->IsActive();
            int r = 0, g = 0, b = 0, a = 0;
            fountain->GetColor(r, g, b, a);
            alphas.push_back(a);
        },
        [&] {
            CObjectState *fountain = EditedStateOf(L"S_15_STREET.fountain");
            activeAfter = fountain->IsActive();
            int r = 0, g = 0, b = 0;
            fountain->GetColor(r, g, b, alphaAfter);
        },
        // The clip gives the state its size with its first frame.
        [] {
            // Until the first frame arrives the width is 0 and the centre is no use as a click
            // point, so the editor is held back until the state has a size.
            float cx = 0, cy = 0, w = 0, h = 0;
            CObjectState *fountain = EditedStateOf(L"S_15_STREET.fountain");
            if (!fountain)
                return false;
            fountain->GetScreenBounds(cx, cy, w, h, true);
            return w > 0;
        }};
    ASSERT_TRUE(Play(L"S_15_STREET", kEditorMovie, script));
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_TRUE(activeAfter);
    EXPECT_EQ(alphaAfter, 255);
    // On an empty list min_element returns the end, which must not be read.
    ASSERT_FALSE(alphas.empty());
    // Alpha is sampled once a tick and may miss the extremes, so the blink only has to reach below
    // 40 and above 215.
    EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 40);
    EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 215);
    std::string expected = Original("s15_street.xml");
    const std::string before = "<running Movie=\"VIDEO_S15_FOUNTAIN\" X=\"900\" Y=\"330\"/>";
    ASSERT_NE(expected.find(before), std::string::npos);
    // The expected place is worked out from the start plus the drag, not read from the live
    // object: 900 and 330 become 912 and 336.
    expected.replace(expected.find(before), before.size(),
                     "<running Movie=\"VIDEO_S15_FOUNTAIN\" X=\"" + std::to_string(static_cast<int>(startX) + 12) +
                         "\" Y=\"" + std::to_string(static_cast<int>(startY) + 6) + "\"/>");
    EXPECT_EQ(Copy("s15_street.xml"), expected);
}
