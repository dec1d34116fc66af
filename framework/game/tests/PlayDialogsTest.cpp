// The play screen as a switchboard: message 12 (through the container and
// through the game widget), closing dialog stages, progress reports of
// tasks during a transition, the in-scene dialog that reports its end from
// its own update, and the tutorial question that survives a save.
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

using namespace QVGame;
using namespace playtest;

namespace {

// Events as "code value text", for comparing lists.
std::vector<std::string> Events(const RecordingAchievements *manager, int code)
{
    // Code, value and text are joined by single spaces, so an event with an empty text ends in a
    // space: code 130 with value 5 gives "130 5 ". Expected lists must keep that space.
    std::vector<std::string> events;
    for (const RecordingAchievements::Event &event : manager->EventsWithCode(code))
        events.push_back(std::to_string(event.code) + " " + std::to_string(event.value) + " " +
                         QVCommon::WStringToString(event.text));
    return events;
}
using Texts = std::vector<std::string>;

// An object of the scene whose event of that kind starts an action that keeps running.
CAction *Watch(PlayWorld &world, CScene *scene, int kind)
{
    // The chain built here runs from event to action to pause: an event of the given kind starts
    // the action and the pause keeps it going, so the caller can still see IsRunning() on the
    // returned action after the call that fired the event has come back.
    CEntryAllocator *allocator = world.db()->GetAllocator();
    CObject *object = allocator->NewObject(ResolveEntryName(scene, L"watcher", 1), scene);
    scene->AddObject(object);
    auto *state = allocator->New<CObjectState>(ResolveEntryName(object, L"on", 2), object);
    CObjectStateAttributes enabled;
    enabled.enabled = true;
    state->Init(enabled);
    object->AddState(state);
    object->FinishLoad(L"", L"", L"");
    auto *action = allocator->New<CAction>(ResolveEntryName(object, L"seen", 2), object);
    auto *pause = allocator->New<COperation>(L"Pause", action);
    pause->kind = kOperationPause;
    pause->time = pause->duration = 1000;
    action->AddOperation(pause);
    object->AddAction(action);
    auto *event = allocator->NewEvent(object->GetPathText() + L".event", object);
    event->kind = kind;
    // The event holds a name to look up in the database, not the CAction itself, so the name
    // resolved from the event has to lead to the same entry as the one resolved from the object
    // above.
    event->AddAction(
        std::make_unique<CLogicPointer>(ResolveEntryName(event, L"seen", 2), kLookupAction, world.db()));
    object->AddEvent(event);
    return action;
}

// Reports its end from inside its own update, then still writes to itself.
class CarelessDialog : public CInSceneDialogBase {
public:
    // The flag belongs to the test and is held by reference, because it has to be readable after
    // the dialog is destroyed.
    CarelessDialog(CGameContainer &container, bool &gone)
        : CInSceneDialogBase(L"Careless", &container), m_container(container), m_gone(gone)
    {
    }
    ~CarelessDialog() override { m_gone = true; }
    void Update(int) override
    {
        // The container hears of the end while this Update is still on the stack. If it deleted
        // the dialog right here, the increment below would write to freed memory, so the deletion
        // has to wait until Update returns.
        m_container.PostProgressEvent(CGameContainer::kSourceInSceneDialog, nullptr, std::wstring(), 0);
        ++m_updates;
    }
    void Draw(QVCommon::Graphics *) override {}
    void MouseMove(int, int) override {}
    void MouseDown(int, int, int, int) override {}
    void MouseUp(int, int, int, int) override {}
    void MouseDrag(int, int) override {}

private:
    CGameContainer &m_container;
    bool &m_gone;
    int m_updates = 0;
};

} // namespace

// With a third argument of 1, message 12 posts an event whose code is the fourth argument. "5"
// becomes value 5 with no text, "abc" stays text with value 0, and the call with 7 posts nothing,
// which is why two events are expected from three calls.
TEST(PlayDialogs, MessageTwelvePostsTheTextAsANumberWhenItIsOne)
{
    PlayWorld world;
    const std::wstring five = L"5";
    const std::wstring letters = L"abc";
    world.container->SendMessage(0, 12, 1, 130, &five, nullptr);
    world.container->SendMessage(0, 12, 1, 130, &letters, nullptr);
    world.container->SendMessage(0, 12, 7, 130, &five, nullptr);
    EXPECT_EQ(Events(world.creator->achievements, 130), (Texts{"130 5 ", "130 0 abc"}));
}

TEST(PlayDialogs, TheGameWidgetPassesOnMessageTwelveOnly)
{
    PlayWorld world;
    GameWidget widget(L"ChapterSE", std::wstring(), false, 1);
    const std::wstring seven = L"7";
    widget.SendMessage(0, 12, 1, 131, &seven, nullptr);
    widget.SendMessage(0, 2, 1, 132, &seven, nullptr);
    widget.SendMessage(0, 1, 1, 133, &seven, nullptr);
    EXPECT_EQ(Events(world.creator->achievements, 131), Texts{"131 7 "});
    EXPECT_TRUE(world.creator->achievements->EventsWithCode(132).empty());
    EXPECT_TRUE(world.creator->achievements->EventsWithCode(133).empty());
    EXPECT_EQ(widget.GetContainer()->GetTopSceneName(), L"S_1_BARN");
}

// A restart shows in the log as the minigame being hidden and shown again. Each stage is closed by
// two routes, OnPopped and message 12 with a third argument of 0, and each must restart once: four
// entries for Map, none for Tutorial.
TEST(PlayDialogs, ClosingADialogRestartsTheSceneExceptForTheTutorialAndTheConsole)
{
    const struct {
        const wchar_t *stage;
        bool restarts;
    } cases[] = {{L"Map", true}, {L"Book", true}, {L"Extras", true}, {L"Tutorial", false}, {L"Console", false}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(entry.stage));
        // A fresh world per stage starts with an empty log, and StartMinigame adds nothing to it,
        // so whole logs can be compared.
        PlayWorld world;
        world.StartMinigame();
        world.container->OnPopped(entry.stage, 0);
        const std::wstring text = entry.stage;
        world.container->SendMessage(0, 12, 0, 0, &text, nullptr);
        // Once through the stage's report, once through message 12.
        const Log twice = {"minigame.hide", "minigame.show", "minigame.hide", "minigame.show"};
        EXPECT_EQ(world.log, entry.restarts ? twice : Log());
    }
}

// The new scene handles the event at once, seen by its watcher's action running, while the old one
// keeps it in its queue. The argument is the task's short name: path "T_OLD.clean" gives "clean".
TEST(PlayDialogs, ATaskCompletedDuringATransitionFiresOnTheNewSceneAndWaitsOnTheOld)
{
    PlayWorld world;
    CScene *old = world.Scene(L"T_OLD");
    CScene *next = world.Scene(L"T_NEXT");
    CAction *seen = Watch(world, next, kEventTaskCompleted);
    auto *task = world.db()->GetAllocator()->Add(new CTaskQuest(L"T_OLD.clean", old, world.db()));
    world.container->ChangeScene(L"T_OLD", nullptr, nullptr, nullptr);
    // The first change must have settled, so that T_OLD is the scene being left when the second
    // one starts. No Settle follows the second change because the post has to fall inside the
    // transition.
    world.Settle();
    world.container->ChangeScene(L"T_NEXT", nullptr, nullptr, nullptr);
    ASSERT_TRUE(world.container->IsTransitionRunning());

    world.container->PostProgressEvent(CGameContainer::kSourceTask, task, std::wstring(), 2);
    EXPECT_TRUE(seen->IsRunning());
    ASSERT_EQ(old->GetQueuedEvents().size(), 1u);
    EXPECT_EQ(old->GetQueuedEvents()[0].kind, kEventTaskCompleted);
    EXPECT_EQ(old->GetQueuedEvents()[0].argument, L"clean");
    EXPECT_EQ(Events(world.creator->achievements, 103), Texts{"103 0 clean"});
}

TEST(PlayDialogs, AnInSceneDialogThatEndsInItsOwnUpdateGoesAfterTheUpdate)
{
    PlayWorld world;
    bool gone = false;
    world.container->SetInSceneDialog(new CarelessDialog(*world.container, gone));
    world.container->Update(20);
    EXPECT_EQ(world.container->GetInSceneDialog(), nullptr);
    EXPECT_TRUE(gone);
}

// With the tutorial parameter at 0, both the question and a queued tutorial are ignored; at 1 the
// question becomes the active dialog and goes into the save.
TEST(PlayDialogs, TheTutorialQuestionIsAskedOnlyWhereTutorialsAreOnAndReopensOnceAfterLoading)
{
    PlayWorld world;
    world.container->GetGameMode().SetParam(CGameMode::kTutorialAvailable, 0);
    world.container->ShowDialog(L"TutorialAsk", std::wstring());
    world.container->QueueTutorial(L"1_intro", 0);
    EXPECT_TRUE(world.container->GetActiveDialog().empty());
    EXPECT_TRUE(world.container->GetTutorialDialog()->GetQueue().empty());

    world.container->GetGameMode().SetParam(CGameMode::kTutorialAvailable, 1);
    world.container->ShowDialog(L"TutorialAsk", std::wstring());
    EXPECT_EQ(world.container->GetActiveDialog(), L"TutorialAsk");
    const std::wstring path =
        QVCommon::StringToWString((profiletest::UserFolder() / "tutorial_ask.xml").string());
    ASSERT_TRUE(world.container->SaveGame(path));

    CGameContainer loaded(L"ChapterSE", 1);
    loaded.LoadGame(path, false);
    EXPECT_TRUE(loaded.IsActiveDialogValid());
    // Cleared after loading, so that the count covers just the calls below. The refused ShowDialog
    // still leaves a trace entry, the first Activate reopens the question and the second does not:
    // 1 + 1 = 2.
    GetServiceTrace().Clear();
    loaded.ShowDialog(L"TutorialAsk", std::wstring());
    loaded.Activate();
    loaded.Activate();
    EXPECT_EQ(GetServiceTrace().Count(L"Container.ShowDialog(TutorialAsk"), 2) << "the refused one and one reopening";
    EXPECT_TRUE(loaded.IsActiveDialogValid());
    loaded.OnDialogResult(L"TutorialAsk", 1, std::wstring());
    EXPECT_FALSE(loaded.IsActiveDialogValid());
    EXPECT_TRUE(loaded.GetActiveDialog().empty());
}

// Popped without an answer (as the controller's CloseDialog does), the
// question counts as answered with the pop's result, so it no longer refuses
// the credits nor comes back after a load; clearing the stage keeps it.
TEST(PlayDialogs, TheTutorialQuestionPoppedWithoutAnAnswerTakesThePopsResult)
{
    PlayWorld world;
    world.container->GetGameMode().SetParam(CGameMode::kTutorialAvailable, 1);
    world.container->ShowDialog(L"TutorialAsk", std::wstring());
    // A pop with -2 leaves the question pending, whereas the 0 below counts as an answer: it ends
    // the active dialog and turns the tutorials off.
    world.container->OnPopped(L"TutorialAsk", -2);
    EXPECT_TRUE(world.container->IsActiveDialogValid());
    world.container->GetTutorialDialog()->SetScope(1);
    world.container->OnPopped(L"TutorialAsk", 0);
    EXPECT_FALSE(world.container->IsActiveDialogValid());
    EXPECT_TRUE(world.container->GetActiveDialog().empty());
    EXPECT_TRUE(world.container->GetTutorialDialog()->tutorialsOff);
}

// A result of -1 keeps mode 1, while 3 is taken as the id of the new mode; the hint's reload time
// follows the mode and becomes 60000.
TEST(PlayDialogs, AGameModeMenuResultSwitchesTheModeAndACancelDoesNot)
{
    PlayWorld world;
    world.container->OnDialogResult(L"GameModeMenu", -1, std::wstring());
    EXPECT_EQ(world.container->GetGameModeParam(CGameMode::kModeId), 1);
    world.container->OnDialogResult(L"GameModeMenu", 3, std::wstring());
    EXPECT_EQ(world.container->GetGameModeParam(CGameMode::kModeId), 3);
    EXPECT_EQ(world.container->GetHint()->GetReloadTime(), 60000);
}
