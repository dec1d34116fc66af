// The item-received window: its fades, clicks only once shown, the object
// leaving the scene, the fitted picture, and its end reported as its last act.
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/tests/PlayFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

class ItemWindowTest : public PlayFixture {
protected:
    ItemWindowTest()
    {
        gem = world->Object(world->TopScene(L"S_ROOM"), L"gem");
        world->State(gem, L"idle", SceneWorld::Enabled(40, 40));
        world->State(gem, L"open", SceneWorld::Enabled(300, 150));
    }
    CObject *gem = nullptr;
};

TEST_F(ItemWindowTest, ItFadesInTakesTheObjectAndClosesAtAClickOnceShown)
{
    GetInventoryItemWindowBase window(nullptr);
    // "GetItemWnd": the icon (50, 50, 100 x 100) moved by the back at (400, 200).
    EXPECT_EQ(window.GetIconRect(), QVCommon::Rect(450, 250, 100, 100));
    window.SetItem(gem, L"");
    window.Show();
    EXPECT_EQ(window.state, CInSceneDialogBase::kAppearing);
    EXPECT_FALSE(gem->GetCurrentState()->IsVisible());
    window.Update(250);
    EXPECT_EQ(window.alpha, 127);
    window.MouseUp(10, 10, 0, 1);
    EXPECT_EQ(window.state, CInSceneDialogBase::kAppearing);
    window.Update(250);
    EXPECT_EQ(window.state, CInSceneDialogBase::kShown);
    EXPECT_EQ(window.alpha, 255);
    window.Show();
    EXPECT_EQ(window.state, CInSceneDialogBase::kShown);
    window.MouseUp(10, 10, 0, 1);
    EXPECT_EQ(window.state, CInSceneDialogBase::kDisappearing);
    window.Update(100);
    EXPECT_EQ(window.alpha, 204);
    window.Update(400);
    // Without a container nobody hears the end.
    EXPECT_EQ(window.state, CInSceneDialogBase::kHidden);
}

TEST_F(ItemWindowTest, TheNamedStateIsShownAndFittedIntoTheIcon)
{
    GetInventoryItemWindowBase window(nullptr);
    window.SetItem(gem, L"open");
    window.SetItem(nullptr, L"idle");
    EXPECT_EQ(window.GetObject(), gem);
    EXPECT_EQ(window.ShownState(), gem->FindState(L"idle"));
    window.SetItem(nullptr, L"none");
    EXPECT_EQ(window.ShownState(), nullptr);
    window.SetItem(nullptr, L"");
    EXPECT_EQ(window.ShownState(), gem->GetCurrentState());

    struct Case {
        int w, h;
        float scale;
    };
    for (const Case &c : {Case{40, 40, 1.0f}, Case{300, 150, 1.0f / 3.0f}, Case{100, 400, 0.25f}, Case{0, 10, 1.0f}})
        EXPECT_FLOAT_EQ(window.FitScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST_F(ItemWindowTest, TheContainerDeletesTheWindowDuringItsLastReport)
{
    CGameContainer *container = world->container.get();
    container->SetItemWindow(new GetInventoryItemWindowBase(container));
    GetInventoryItemWindowBase *window = container->GetItemWindow();
    window->SetItem(gem, L"");
    window->Show();
    window->Update(500);
    window->OnButtonPressed(0);
    EXPECT_EQ(window->state, CInSceneDialogBase::kDisappearing);
    GetServiceTrace().Clear();
    // The update that ends the fade is the window's last act (the sanitizer
    // would see any touch after the container freed it).
    window->Update(500);
    EXPECT_EQ(container->GetItemWindow(), nullptr);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Container.PostProgressEvent(2, GetInventoryItem, 0)"));
}

} // namespace
