// Who takes a mouse or key event on the play screen: the table of event,
// HUD mode, HUD hit code, HUD shown and running transition against the parts
// that receive it, with every part a recording stand-in; and the rules
// around it (the release guard after a press on the item strip, the busy
// gate of the cursor modifiers, keys while a minigame runs).
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/tests/PlayFakes.h"

#include <gtest/gtest.h>

using namespace QVGame;
using namespace playtest;

namespace {

enum class Input { Move, Down, Up, Drag };

struct Route {
    const char *name;
    Input input;
    int mode;
    int code;
    bool hudShown;
    bool minigame;
    Log expected;
};

void Send(CGameContainer &container, Input input)
{
    switch (input) {
    case Input::Move:
        container.MouseMove(500, 700);
        break;
    case Input::Down:
        container.MouseDown(500, 700, 0, 1);
        break;
    case Input::Up:
        container.MouseUp(500, 700, 0, 1);
        break;
    case Input::Drag:
        container.MouseDrag(500, 700);
        break;
    }
}

// A main scene with an active quest task, settled, the HUD in the given state.
struct RoutingWorld : PlayWorld {
    explicit RoutingWorld(int mode, int code, bool shown)
    {
        FakeScene *main = Scene(L"T_MAIN");
        auto *task = db()->GetAllocator()->Add(new FakeTask(log, L"T_MAIN.quest", main, db()));
        main->AddTask(task);
        // The task is active in every row, whatever the mode. That a press in mode 0 logs no
        // "task.down" therefore shows that the HUD mode, not the task's state, opens this route.
        task->Activate();
        container->ChangeScene(L"T_MAIN", nullptr, nullptr, nullptr);
        Settle();
        hud->fixedMode = mode;
        hud->mode = mode;
        hud->code = code;
        hud->appear = shown;
        log.clear();
    }
};

} // namespace

TEST(PlayRouting, EventsGoToTheFirstTakerByHudModeAndHitCode)
{
    // An entry in the log means a part was offered the event, not that it took it. A press with
    // mode 0 and code 0 passes the HUD and the inventory and goes on to the scene; with code 2 the
    // same press stops after the inventory. Mode 2 leaves the inventory out, and mode 3 puts the
    // task in its place. Drags have no HUD entry.
    const Route routes[] = {
        {"press beside the HUD reaches the scene", Input::Down, 0, 0, true, false,
         {"hud.down", "inventory.down", "scene.down"}},
        {"press on the strip ends at the inventory", Input::Down, 0, 2, true, false, {"hud.down", "inventory.down"}},
        {"press on a HUD button ends at the HUD", Input::Down, 1, 1, true, false, {"hud.down", "inventory.down"}},
        {"hidden HUD: a hit code still ends it", Input::Down, 0, 3, false, false, {}},
        {"hidden HUD: nothing hit reaches the scene", Input::Down, 0, 0, false, false, {"scene.down"}},
        {"passive list: the strip passes to the scene", Input::Down, 2, 2, true, false, {"hud.down", "scene.down"}},
        {"quest panel: the strip ends at the task", Input::Down, 3, 2, true, false, {"hud.down", "task.down"}},
        {"quest panel: beside it reaches the scene", Input::Down, 3, 0, true, false,
         {"hud.down", "task.down", "scene.down"}},
        {"a capturing minigame comes before the scene", Input::Down, 0, 0, false, true, {"minigame.down"}},
        {"move on the strip ends at the inventory", Input::Move, 0, 2, true, false, {"hud.move", "inventory.move"}},
        {"move on a decoration ends at the HUD", Input::Move, 0, 3, true, false, {"hud.move", "inventory.move"}},
        {"move on the passive list reaches the scene", Input::Move, 2, 2, true, false, {"hud.move", "scene.move"}},
        {"move in the quest panel ends at the task", Input::Move, 3, 2, true, false, {"hud.move", "task.move"}},
        {"release beside the HUD reaches the scene", Input::Up, 0, 0, false, false, {"scene.up"}},
        {"release on a button ends at the HUD", Input::Up, 0, 1, true, false, {"hud.up", "inventory.up"}},
        {"release on the passive list reaches the scene", Input::Up, 2, 2, true, false, {"hud.up", "scene.up"}},
        {"release in the quest panel ends at the task", Input::Up, 3, 1, true, false, {"hud.up", "task.up"}},
        {"a capturing minigame takes the release", Input::Up, 0, 0, false, true, {"minigame.up"}},
        {"drag on the strip ends at the inventory", Input::Drag, 0, 2, true, false, {"inventory.drag"}},
        {"drag beside the HUD reaches the scene", Input::Drag, 0, 0, true, false, {"inventory.drag", "scene.drag"}},
    };
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        // A new world for each row keeps state from leaking between them: a press on the strip,
        // for example, would otherwise make a following release row lose its event.
        RoutingWorld world(route.mode, route.code, route.hudShown);
        if (route.minigame)
            world.StartMinigame();
        // Cleared again because starting the minigame comes after the clear in the world's
        // constructor.
        world.log.clear();
        Send(*world.container, route.input);
        EXPECT_EQ(world.log, route.expected);
    }
}

TEST(PlayRouting, NothingReachesAnyPartDuringATransition)
{
    RoutingWorld world(0, 0, true);
    world.Scene(L"T_OTHER");
    world.container->ChangeScene(L"T_OTHER", nullptr, nullptr, nullptr);
    // There is no Settle() after the scene change, so the transition is still under way. Without
    // this check an empty log could be due to some other cause.
    ASSERT_TRUE(world.container->IsTransitionRunning());
    world.log.clear();
    for (Input input : {Input::Move, Input::Down, Input::Up, Input::Drag})
        Send(*world.container, input);
    world.container->KeyDown(4);
    world.container->KeyChar(L'a');
    EXPECT_TRUE(world.log.empty());
}

TEST(PlayRouting, TheInSceneDialogTakesEveryMouseEventFirst)
{
    // Mode 0 with code 2 would normally send a press to the HUD and the inventory, so a log of
    // dialog entries alone proves that the dialog comes before them.
    RoutingWorld world(0, 2, true);
    world.container->SetInSceneDialog(new FakeInSceneDialog(world.log));
    for (Input input : {Input::Move, Input::Down, Input::Up, Input::Drag})
        Send(*world.container, input);
    EXPECT_EQ(world.log, (Log{"dialog.move", "dialog.down", "dialog.up", "dialog.drag"}));
}

TEST(PlayRouting, AReleaseSoonAfterAPressOnTheStripIsDropped)
{
    RoutingWorld world(0, 2, true);
    world.container->MouseDown(500, 700, 0, 1);
    // The pointer leaves the strip before the release. With code 2 still set, the strip itself
    // would keep the release from the scene and hide the effect of the guard.
    world.hud->code = 0;
    world.container->Update(200);
    world.log.clear();
    world.container->MouseUp(500, 700, 0, 1);
    EXPECT_TRUE(world.log.empty());
    // Brings the time since the press from 200 to 260. The guard must still hold at the first
    // value and be over at the second, so its length has to stay between them.
    world.container->Update(60);
    // Update() logs the parts it runs, and those entries must not mix with the release.
    world.log.clear();
    world.container->MouseUp(500, 700, 0, 1);
    EXPECT_EQ(world.log, (Log{"hud.up", "inventory.up", "scene.up"}));
}

TEST(PlayRouting, KeysGoToALiveMinigameAloneElseToTheDialogAndTheScene)
{
    RoutingWorld world(0, 0, true);
    world.container->SetInSceneDialog(new FakeInSceneDialog(world.log));
    world.container->KeyDown(4);
    // Unlike a mouse event, a key does not stop at the dialog: both parts get it, the dialog
    // first.
    EXPECT_EQ(world.log, (Log{"dialog.key", "scene.key"}));
    world.StartMinigame();
    world.log.clear();
    world.container->KeyDown(4);
    // The dialog is still set here, so the minigame displaces both earlier receivers.
    EXPECT_EQ(world.log, (Log{"minigame.key"}));
}

TEST(PlayRouting, WithCursorModifiersABusyGameTakesOnlyThePrimaryButton)
{
    RoutingWorld world(0, 0, true);
    ASSERT_TRUE(world.container->HasCursorModifiers()) << "the sample game's \"Game\" settings turn them on";
    CursorImplBase cursor(false);
    SetGameCursor(&cursor);
    cursor.SetModifiers(CursorImplBase::kBusy);
    world.container->MouseDown(500, 300, 0, 1);
    EXPECT_TRUE(world.log.empty());
    // The busy modifier stays set and the press is repeated unchanged; this field is the one
    // difference, so it alone lets the event through.
    world.hud->primary = 1;
    world.container->MouseDown(500, 300, 0, 1);
    EXPECT_EQ(world.log, (Log{"hud.down", "inventory.down", "scene.down"}));
    // The cursor is a local object, so it is unset before the test returns; a pointer kept longer
    // would dangle. The checks after it is set are EXPECTs, which let a failing test still reach
    // this line.
    SetGameCursor(nullptr);
}
