// A click on the panel's strip belongs to the panel: with the goat's small
// close-up open over the barn, neither a quick click nor a slow press and
// release on the strip reaches the scene, so the close-up stays open.
#include "engine/window/KEvent.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "tools/flowdemo/FlowDemoApp.h"
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QVGame;

namespace {

// A point on the strip of either panel (the inventory's cells, the quest
// panel's cells), below the goat's close-up.
constexpr int kStripX = 683;
constexpr int kStripY = 725;

class StripDemo : public flowdemo::FlowDemoApp {
public:
    StripDemo() : FlowDemoApp(L"S_1_BARN") {}

    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(1366, 800);
    }
    void Update() override
    {
        FlowDemoApp::Update();
        if (++m_ticks > 2000) {
            Quit(true);
            return;
        }
        CController *controller = GetController();
        CGameContainer *container = controller ? controller->GetGameContainer() : nullptr;
        if (!container || container->IsTransitionRunning() || Wait())
            return;
        if (flowdemo::testing::TopIs(L"TutorialAsk")) {
            CController::CloseDialog(L"TutorialAsk");
            return;
        }
        if (!flowdemo::testing::TopIs(L"Game"))
            return;
        switch (m_step++) {
        case 0:
            container->ChangeScene(L"S_1_BARN_GOAT", nullptr, nullptr, nullptr);
            break;
        case 1:
            container->GetHud()->ShowPanelFor(60000);
            Pause(50);
            break;
        case 2:
            opened = container->GetTopSceneName();
            Mouse(K_EVENT_MOUSEMOVE);
            Mouse(K_EVENT_MOUSEDOWN);
            Mouse(K_EVENT_MOUSEUP);
            Pause(50);
            break;
        case 3:
            afterClick = container->GetTopSceneName();
            Mouse(K_EVENT_MOUSEDOWN);
            Pause(40);
            break;
        case 4:
            Mouse(K_EVENT_MOUSEUP);
            Pause(50);
            break;
        default:
            afterSlowClick = container->GetTopSceneName();
            Quit(true);
            break;
        }
    }

    std::wstring opened;
    std::wstring afterClick;
    std::wstring afterSlowClick;

private:
    void Mouse(int type)
    {
        QVCommon::InjectedEvent event;
        event.type = type;
        event.x = kStripX;
        event.y = kStripY;
        event.button = 1;
        InjectEvent(event);
    }
    void Pause(int ticks) { m_waitUntil = m_ticks + ticks; }
    bool Wait() const { return m_ticks < m_waitUntil; }

    int m_ticks = 0;
    int m_step = 0;
    int m_waitUntil = 0;
};

class FlowDemoStrip : public flowdemo::testing::FlowDemoTest {
protected:
    FlowDemoStrip() { platform::setOutputDeviceCounter([] { return 1; }); }
};

} // namespace

TEST_F(FlowDemoStrip, AClickOnTheStripLeavesTheSmallCloseUpOpen)
{
    StripDemo demo;
    ASSERT_TRUE(demo.Init());
    demo.Run();
    EXPECT_EQ(demo.opened, L"S_1_BARN_GOAT");
    EXPECT_EQ(demo.afterClick, L"S_1_BARN_GOAT");
    EXPECT_EQ(demo.afterSlowClick, L"S_1_BARN_GOAT");
}
