// The stage of named screens on the manager's fixed ticks: push and pop
// callbacks and focus, hiding below, the fade and its deferred change, the
// wrappers' 20 ms steps, and when self-deleting screens are deleted.
#include "framework/common/app/QvAppBaseDidor.h"

#include "framework/common/ui/Stage.h"
#include "framework/common/ui/TransitionFade.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace QVCommon;

namespace {

using CallLog = std::vector<std::string>;

std::string narrow(const std::wstring &text)
{
    return std::string(text.begin(), text.end());
}

// A screen that is its own stage listener and writes what happens to it.
class Screen : public WidgetWrapper, public StageListener {
public:
    using WidgetWrapper::Update;
    Screen(std::string screenName, CallLog &callLog) : name(std::move(screenName)), log(callLog) {}
    ~Screen() override { log.push_back(name + " deleted"); }

    void Update(int ms) override
    {
        if (logSteps)
            log.push_back(name + " step " + std::to_string(ms));
    }
    void OnPushed(const std::wstring &entry) override { log.push_back(narrow(entry) + " pushed"); }
    void OnPopped(const std::wstring &entry, int result) override
    {
        log.push_back(narrow(entry) + " popped " + std::to_string(result));
    }
    void OnResumed(const std::wstring &entry, int result) override
    {
        log.push_back(narrow(entry) + " resumed " + std::to_string(result));
    }
    void OnCovered(const std::wstring &entry) override { log.push_back(narrow(entry) + " covered"); }

    std::string name;
    CallLog &log;
    bool logSteps = false;
};

class StageApp : public QvAppBaseDidor {
public:
    StageApp()
    {
        SetScreenSize(800, 600);
        m_widgetManager = widgets = new WidgetManager(this);
        widgets->AddWidget(&stage);
    }
    ~StageApp() override
    {
        widgets->RemoveWidget(&stage);
        PerformSafeDeleteList();
    }
    void RequestClose() { ++m_closeRequestCount; }
    // Fixed ticks of 10 ms, each followed by the safe deletes of the pass.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            widgets->UpdateFrame();
            PerformSafeDeleteList();
        }
    }

    WidgetManager *widgets;
    Stage stage;
};

// Screens named A, B, C on the stage of an application of their own; those
// that delete themselves are made with new and left to the stage.
class StageScene {
public:
    Screen &screen(char name)
    {
        auto &slot = m_screens[name];
        if (!slot)
            slot = std::make_unique<Screen>(std::string(1, name), log);
        return *slot;
    }
    Screen &selfDeleting(char name)
    {
        auto *made = new Screen(std::string(1, name), log);
        made->deleteOnRemove = true;
        return *made;
    }
    void push(char name, bool hideBelow = false, int transition = 0)
    {
        app.stage.PushActor(std::wstring(1, name), &screen(name), nullptr, hideBelow, transition);
    }
    std::string children() const
    {
        std::string names;
        for (Widget *child : app.stage.GetChildren())
            names += static_cast<Screen *>(child)->name;
        return names;
    }
    std::string focus() const
    {
        auto *focused = dynamic_cast<Screen *>(app.widgets->focusWidget);
        return focused ? focused->name : "";
    }

    CallLog log;

private:
    std::map<char, std::unique_ptr<Screen>> m_screens;

public:
    StageApp app;
};

} // namespace

TEST(Stage, PushesAndPopsInOrder)
{
    const struct {
        const char *name;
        std::function<void(StageScene &)> steps;
        CallLog expected;
        const char *children;
        const char *focus;
    } cases[] = {
        {"push A then B", [](StageScene &s) { s.push('A'), s.push('B'); }, {"A pushed", "A covered", "B pushed"}, "AB",
         "B"},
        {"pop the top with 7", [](StageScene &s) { s.push('A'), s.push('B'), s.app.stage.PopActor(L"B", 7, 0); },
         {"A pushed", "A covered", "B pushed", "B popped 7", "A resumed 7"}, "A", "A"},
        {"pop a buried entry",
         [](StageScene &s) { s.push('A'), s.push('B'), s.push('C'), s.app.stage.PopActor(L"A", 5, 0); },
         {"A pushed", "A covered", "B pushed", "B covered", "C pushed", "A popped 5", "C resumed 5"}, "BC", "C"},
        {"pop by widget",
         [](StageScene &s) { s.push('A'), s.push('B'), s.app.stage.PopActorByWidget(&s.screen('A'), 1, 0); },
         {"A pushed", "A covered", "B pushed", "A popped 1", "B resumed 1"}, "B", "B"},
        {"pop a name not on the stack", [](StageScene &s) { s.push('A'), s.app.stage.PopActor(L"X", 1, 0); },
         {"A pushed"}, "A", "A"},
        {"hide below", [](StageScene &s) { s.push('A'), s.push('B'), s.push('C', true); },
         {"A pushed", "A covered", "B pushed", "B covered", "C pushed"}, "C", "C"},
        {"hidden widgets come back in their order",
         [](StageScene &s) { s.push('A'), s.push('B'), s.push('C', true), s.app.stage.PopActor(L"C", 0, 0); },
         {"A pushed", "A covered", "B pushed", "B covered", "C pushed", "C popped 0", "B resumed 0"}, "AB", "B"},
        {"pop until a missing name pops everything",
         [](StageScene &s) { s.push('A'), s.push('B'), s.app.stage.PopUntil(L"X", 3, 0); },
         {"A pushed", "A covered", "B pushed", "B popped 3", "A resumed 3", "A popped 3"}, "", ""},
        {"pop until a name",
         [](StageScene &s) { s.push('A'), s.push('B'), s.push('C'), s.app.stage.PopUntil(L"A", 3, 0); },
         {"A pushed", "A covered", "B pushed", "B covered", "C pushed", "C popped 3", "B resumed 3", "B popped 3",
          "A resumed 3"},
         "A", "A"},
        {"pop all gives -2 and resumes nobody", [](StageScene &s) { s.push('A'), s.push('B'), s.app.stage.PopAll(); },
         {"A pushed", "A covered", "B pushed", "B popped -2", "A popped -2"}, "", ""},
        {"move to the top, brought to the front, without callbacks",
         [](StageScene &s) { s.push('A'), s.push('B'), s.app.stage.MoveToTop(L"A", true); },
         {"A pushed", "A covered", "B pushed"}, "BA", "B"},
        {"a transition of unknown type pushes only at pop all",
         [](StageScene &s) { s.push('A', false, 7), s.app.Tick(200), s.app.stage.PopAll(); },
         {"A pushed", "A popped -2"}, "", ""},
        {"nothing changes after a close request",
         [](StageScene &s) { s.push('A'), s.app.RequestClose(), s.push('B'), s.app.stage.PopActor(L"A", 0, 0); },
         {"A pushed"}, "A", "A"},
    };
    for (const auto &c : cases) {
        StageScene scene;
        c.steps(scene);
        EXPECT_EQ(scene.log, c.expected) << c.name;
        EXPECT_EQ(scene.children(), c.children) << c.name;
        EXPECT_EQ(scene.focus(), c.focus) << c.name;
    }
}

// A push behind the fade happens when the screen is covered, 550 ms after
// the request; the fade is gone 600 ms later. A pop waits the same way.
TEST(Stage, TransitionsDeferTheChangeToTheirMiddle)
{
    StageScene scene;
    scene.push('A');
    scene.push('B', false, 1);
    const size_t fadeAndStage = 2;
    scene.app.Tick(54);
    EXPECT_EQ(scene.log, CallLog{"A pushed"});
    EXPECT_EQ(scene.app.widgets->GetChildren().size(), fadeAndStage);
    scene.app.Tick();
    EXPECT_EQ(scene.log, (CallLog{"A pushed", "A covered", "B pushed"}));
    EXPECT_EQ(scene.children(), "AB");
    auto *fade = dynamic_cast<TransitionFade *>(scene.app.widgets->GetChildren().back());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->state, TransitionFade::kRevealing);
    scene.app.Tick(59);
    EXPECT_EQ(scene.app.widgets->GetChildren().size(), fadeAndStage);
    scene.app.Tick();
    EXPECT_EQ(scene.app.widgets->GetChildren().size(), 1u) << "the fade left and was deleted";

    scene.log.clear();
    scene.app.stage.PopActor(L"B", 4, -1);
    scene.app.Tick(54);
    EXPECT_TRUE(scene.log.empty());
    scene.app.Tick();
    EXPECT_EQ(scene.log, (CallLog{"B popped 4", "A resumed 4"}));

    scene.app.widgets->RemoveWidget(&scene.app.stage);
    EXPECT_TRUE(scene.app.widgets->GetChildren().empty()) << "the running fade leaves with the stage";
    scene.app.widgets->AddWidget(&scene.app.stage);
}

// A push carried out at the middle of its fade is done: clearing the stage
// later pushes nothing more and covers nobody.
TEST(Stage, APushDoneByItsFadeIsNotDoneAgain)
{
    StageScene scene;
    scene.push('A');
    scene.push('B', false, 1);
    scene.app.Tick(120);
    scene.log.clear();
    scene.app.stage.PopAll();
    EXPECT_EQ(scene.log, (CallLog{"B popped -2", "A popped -2"}));
}

// Every wrapper is redrawn on every tick; it steps 20 ms on every second
// tick, and while the audio is paused only when it runs while paused.
TEST(Stage, WrappersStepEverySecondTickUnlessPaused)
{
    StageScene scene;
    scene.push('A');
    scene.push('B');
    scene.screen('A').logSteps = scene.screen('B').logSteps = true;
    scene.screen('B').runWhilePaused = true;
    scene.app.Tick(2);
    EXPECT_EQ(scene.log, (CallLog{"A pushed", "A covered", "B pushed", "A step 20", "B step 20"}));

    scene.log.clear();
    scene.app.SetAudioPaused(true);
    scene.app.stage.dirty = scene.screen('A').dirty = false;
    scene.app.Tick(4);
    EXPECT_EQ(scene.log, (CallLog{"B step 20", "B step 20"}));
    EXPECT_TRUE(scene.screen('A').dirty);
    EXPECT_TRUE(scene.app.stage.dirty);
    EXPECT_EQ(scene.screen('A').GetRect(), Rect(0, 0, 800, 600)) << "full screen on joining";
}

// Screens that delete themselves on removal are deleted once they have left
// the stack, not while an entry on top hides them or while they are re-added.
TEST(Stage, SelfDeletingScreensOutliveTheirEntries)
{
    StageScene scene;
    Screen &self = scene.selfDeleting('S');
    scene.app.stage.PushActor(L"S", &self, nullptr, false, 0);
    scene.push('B');
    EXPECT_TRUE(scene.app.stage.MoveWidgetToTop(&self, true));
    scene.app.Tick();
    scene.push('C', true);
    scene.app.Tick();
    scene.app.stage.PopActor(L"C", 0, 0);
    scene.app.Tick();
    EXPECT_EQ(scene.log, (CallLog{"S pushed", "S covered", "B pushed", "S covered", "C pushed", "C popped 0",
                                  "S resumed 0"}));
    EXPECT_EQ(scene.children(), "BS");

    scene.app.stage.PopActor(L"S", 2, 0);
    EXPECT_EQ(scene.log.back(), "B resumed 2");
    scene.app.Tick();
    EXPECT_EQ(scene.log.back(), "S deleted");

    // The last screens go with the stage when it leaves the tree.
    Screen &last = scene.selfDeleting('L');
    scene.app.stage.PushActor(L"L", &last, nullptr, false, 0);
    scene.app.widgets->RemoveWidget(&scene.app.stage);
    scene.app.Tick();
    EXPECT_EQ(scene.log.back(), "L deleted");
    scene.app.widgets->AddWidget(&scene.app.stage);
}
