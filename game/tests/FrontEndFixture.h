#pragma once
// The front end's tests: the game's application on the game folder (see
// GameAppFixture.h) with a sound controller that reports an output device
// and records every sound played or stopped, helpers that step the widget
// tree, click a dialog's buttons and points, and a listener that records
// the answers it gets.
#include "game/tests/GameAppFixture.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/flow/ProfilesManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gametest {

class RecordingSounds : public QVCommon::CSoundControllerBase {
public:
    bool IsAudioAvailable() override { return true; }
    void PlaySound(const std::wstring &eventName, int screenX) override
    {
        events.push_back(L"play " + eventName + L" " + std::to_wstring(screenX));
    }
    void StopSound(const std::wstring &eventName) override { events.push_back(L"stop " + eventName); }

    // Every call since the last clear, "play <event> <x>" or "stop <event>".
    static inline std::vector<std::wstring> events;
};

// The test application with its drawing context at hand.
class DrawingApp : public TestGameApp {
public:
    QVCommon::Graphics *GetGraphics() const { return m_graphics; }
};

struct DialogAnswer {
    std::wstring name;
    int result = 0;
    std::wstring text;
    bool operator==(const DialogAnswer &) const = default;
};

class AnswerRecorder : public QVGame::IGameDialogListener {
public:
    void OnDialogResult(const std::wstring &name, int result, const std::wstring &text) override
    {
        answers.push_back({name, result, text});
    }
    std::vector<DialogAnswer> answers;
};

class FrontEndFixture : public GameAppFixture {
protected:
    FrontEndFixture()
    {
        RecordingSounds::events.clear();
        QVCommon::SetMediaFactory({nullptr, []() -> QVCommon::CSoundControllerBase * { return new RecordingSounds; }});
    }

    // The splash sequence goes; the controller opens the main menu.
    static void SkipLogo() { Stage().PopActor(L"Logo", 0, 0); }
    static QVGame::ProfilesManager &Profiles() { return *Controller().GetProfiles(); }
    // A profile, selected, with the narrator's voice already chosen unless told otherwise.
    static QVGame::ProfileInfo &AddProfile(const std::wstring &name, int voice = 1)
    {
        Profiles().AddProfile(name);
        QVGame::ProfileInfo &profile = *Profiles().GetSelectedProfile();
        if (voice != 0)
            profile.Extra[L"SEX"] = voice;
        return profile;
    }
    // Fixed ticks of 10 ms; the widgets step 20 ms on every second one.
    template <typename App> static void Step(App &app, int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 10)
            app.GetWidgetManager()->UpdateFrame();
    }
    template <typename App> static void UntilShown(App &app, QVGame::CGameDialogBase &dialog)
    {
        for (int tick = 0; tick < 100 && !dialog.IsShown(); ++tick)
            app.GetWidgetManager()->UpdateFrame();
    }
    template <typename Screen> static void ClickAt(Screen &screen, int x, int y)
    {
        screen.MouseMove(x, y);
        screen.MouseDown(x, y, 1, 1);
        screen.MouseUp(x, y, 1, 1);
    }
    template <typename Screen> static void Click(Screen &screen, const QVCommon::UIButton &button)
    {
        ClickAt(screen, button.x + button.width / 2, button.y + button.height / 2);
    }
    // The dialog on the stage under that name, or null.
    template <typename Dialog> static Dialog *OnStage(const std::wstring &name)
    {
        return dynamic_cast<Dialog *>(Stage().FindActorWidget(name));
    }

    AnswerRecorder recorder;
};

} // namespace gametest
