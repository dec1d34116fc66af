// The least services the scene model calls: what they keep and record.
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

// Style names must match exactly: a capital letter or a leading blank is enough to turn a known
// name into an unknown one, which gives 0.
TEST(SceneServices, NamesOfStylesAndCursors)
{
    EXPECT_EQ(CZoomBorderBase::ParseBorderStyle(L""), 0);
    EXPECT_EQ(CZoomBorderBase::ParseBorderStyle(L"button"), 1);
    EXPECT_EQ(CZoomBorderBase::ParseBorderStyle(L"none"), 2);
    EXPECT_EQ(CZoomBorderBase::ParseBorderStyle(L"None"), 0);
    EXPECT_EQ(CZoomBorderBase::ParseBorderStyle(L"Button"), 0);
    EXPECT_EQ(CZoomBorderBase::ParseBorderStyle(L" none"), 0);
    EXPECT_EQ(CursorImplBase::ParseCursorKind(L"GoAway"), 5);
    EXPECT_EQ(CursorImplBase::ParseCursorKind(L"hand"), 0);
}

TEST(SceneServices, TheContainerSwitchesScenesAndNamesWhatIsHeld)
{
    SceneWorld world;
    CScene *street = world.TopScene(L"S_STREET");
    CScene *window = world.SubScene(street, L"Z_WINDOW");
    world.Object(street, L"floor");
    world.Enter(street);
    // The sub-scene is put on top of its parent, which stays in the stack below it. The current
    // scene name is still that of the top scene, not of the close-up.
    world.container->ChangeScene(L"Z_WINDOW", nullptr, nullptr, nullptr);
    EXPECT_EQ(world.container->GetActiveScenes().GetFromTop(0), window);
    EXPECT_EQ(world.container->GetActiveScenes().GetFromTop(1), street);
    EXPECT_EQ(world.container->GetCurrentSceneName(), L"S_STREET");
    EXPECT_TRUE(window->IsActive());
    world.container->ReturnToPreviousScene();
    EXPECT_EQ(world.container->GetActiveScenes().GetFromTop(0), street);
    EXPECT_FALSE(window->IsActive());
    // An unknown name gives null instead of a scene.
    EXPECT_EQ(world.container->ChangeScene(L"NOWHERE", nullptr, nullptr, nullptr), nullptr);

    // Records how it was let go: 0 not at all, 1 without animation, 2 with it.
    struct Held : IHeldObject {
        void Draw(QVCommon::Graphics *, float) override {}
        std::wstring GetName() override { return L"rope"; }
        void Release(bool animated) override { released = animated ? 2 : 1; }
        int released = 0;
    } rope;
    EXPECT_EQ(world.container->GetCursorItemName(), L"empty");
    world.container->SetHeldObject(&rope);
    EXPECT_EQ(world.container->GetCursorItemName(), L"rope");
    // Hands its flag on to Release and forgets the object. The rope is declared after the world
    // and so destroyed before it; by then the container must no longer point to it.
    world.container->ClearCursor(true);
    EXPECT_EQ(rope.released, 2);
    EXPECT_EQ(world.container->GetHeldObject(), nullptr);
    // A time of -1 results in an appear time of 1000.
    world.container->ShowHud(true, -1);
    EXPECT_TRUE(world.container->GetHud()->appear);
    EXPECT_EQ(world.container->GetHud()->appearTime, 1000);
}

TEST(SceneServices, TheControllerKeepsChapterBitsAndDebugFlags)
{
    SceneWorld world;
    CController &controller = world.controller;
    controller.SetChapterCompleted(L"ChapterCE", true);
    controller.SetChapterCompleted(L"ChapterHE", true);
    controller.SetChapterCompleted(L"ChapterCE", false);
    controller.SetChapterCompleted(L"ChapterXX", true);
    // ChapterCE was set and cleared again, and ChapterXX is unknown and sets no bit, so what
    // remains is the 4 of ChapterHE. The four calls leave four writes in all.
    EXPECT_EQ(controller.GetProfileCompleted(), 4);
    EXPECT_EQ(GetServiceTrace().Count(L"Profiles.WriteCrcFiles"), 4);
    EXPECT_FALSE(controller.HasDebugFlag(0x2));
    controller.SetDebugFlags(0x2);
    EXPECT_FALSE(controller.HasDebugFlag(0x2)); // developer mode is off
    // 0x3 is 0x2 together with 0x1, the developer mode bit, without which other flags read as off.
    controller.SetDebugFlags(0x3);
    EXPECT_TRUE(controller.HasDebugFlag(0x2));
    EXPECT_FALSE(controller.IsCollectorsEdition());
    EXPECT_FALSE(controller.IsStandardEdition());
}
