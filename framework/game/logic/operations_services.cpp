// The operation kinds that hand their work to the play screen, the dialog
// framework, the profiles, the minigames and the sound: tasks, inventory,
// messages, tutorial, item window, sounds, music, ambience, achievements,
// the end of the game, the book, the HUD and in-game dialogs.
#include "framework/common/fx/fx_math.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/media/sound/CSoundController.h"

namespace QVGame {

namespace {

// The waiting kinds keep their operation running a second past its Time while their window is open.
int WaitTime(int time, bool windowOpen)
{
    // The callers store the result in remaining on each call, so the wait is renewed while the
    // window is open and drops to 0 once it is closed: an open window gives 1500 for a Time of 500
    // and 1000 for a Time of 0.
    return windowOpen ? time + 1000 : 0;
}

// The game mode parameter that says whether tutorials are offered.
constexpr int kTutorialAvailableParam = 13;
// Achievement events the scripts post.
constexpr int kAchievementObjectFound = 102;
constexpr int kAchievementGameCompleted = 113;

} // namespace

void COperation::RunActivateTask(int, bool, bool finishing)
{
    if (!finishing)
        return;
    CTaskBase *task = ResolveTask(GetStringArg(0));
    if (!task)
        return;
    // Activation needs no container; the hint event that follows it does.
    task->Activate();
    if (CGameContainer *container = Container())
        container->GetHintCache()->OnGameEvent(task, 3, task->GetName(), 1);
}

void COperation::RunCompleteTaskObject(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    CObject *object = TargetObject(0);
    CTaskBase *task = container->GetActiveTask();
    // The active task has the say: if it does not accept the object, this method leaves the object
    // as it is and posts no achievement event.
    if (!object || !task || !task->OnObjectFound(object))
        return;
    // A "custom" completion keeps this method from hiding the object, but the object is still
    // disabled below.
    if (object->GetProperty(kPropertyTaskItemCompletion) != L"custom") {
        if (CObjectState *state = object->GetCurrentState())
            state->SetVisible(false);
    }
    object->SetEnabled(false);
    if (CAchievementManagerBase *achievements = container->GetAchievementManager())
        achievements->HandleEvent(kAchievementObjectFound, 0, object->GetName());
}

void COperation::RunRemoveTaskObject(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    // The item is named by its text here, not looked up as an object.
    if (CTaskBase *task = container->GetActiveTask())
        task->RemoveItem(GetStringArg(0));
}

void COperation::RunShowTextMessage(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container || !container->GetMessageBar())
        return;
    // The -1 stands for a third argument that was not given.
    container->GetMessageBar()->ShowText(GetStringArg(0), GetStringArg(1),
                                         m_arguments.size() > 2 ? GetIntArg(2) : -1);
}

void COperation::RunShowTutorialWindow(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    TutorialDialogBase *tutorial = container->GetTutorialDialog();
    // A tutorial is queued when the dialog exists, the game mode parameter is exactly 1 and
    // tutorialsOff is not set; otherwise the request is dropped.
    if (!tutorial || container->GetGameMode().GetParam(kTutorialAvailableParam) != 1 || tutorial->tutorialsOff)
        return;
    tutorial->QueueTutorial(GetStringArg(0), m_arguments.size() > 1 ? GetIntArg(1) : -1);
}

void COperation::RunForbidTutorial(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    // Unlike queuing, forbidding does not look at the game mode or at tutorialsOff.
    if (finishing && container && container->GetTutorialDialog())
        container->GetTutorialDialog()->ForbidTutorial(GetStringArg(0));
}

void COperation::RunShowGetObjectWindow(int, bool starting, bool)
{
    CGameContainer *container = Container();
    if (!container)
        return;
    // The window is opened once, at the start; the part after this block runs on each call and
    // keeps the operation waiting.
    if (starting) {
        // The sound plays even when argument 0 leads to no object.
        PlaySceneSound(L"global_item_pickup", QVCommon::g_soundCentreX);
        if (CObject *object = TargetObject(0)) {
            object->SetEnabled(false);
            if (CObjectState *state = object->GetCurrentState())
                state->SetVisible(false);
            // The previous item window is cleared before the creator runs. The creator must supply
            // a window, as SetItem and Show are called on it at once.
            container->SetItemWindow(nullptr);
            container->SetItemWindow(CurrentStaffCreator().CreateGetInventoryItemWindow(container));
            container->GetItemWindow()->SetItem(object, GetStringArg(1));
            container->GetItemWindow()->Show();
        }
    }
    // Fetched after the block above, which may have replaced the window. A window that is hidden,
    // disappearing or has secondFlag set counts as closed, and so does no window at all; remaining
    // then becomes 0.
    const GetInventoryItemWindowBase *window = container->GetItemWindow();
    remaining = WaitTime(time, window && window->state != GetInventoryItemWindowBase::kHidden &&
                                   window->state != GetInventoryItemWindowBase::kDisappearing && !window->secondFlag);
}

void COperation::RunAddInventoryItem(int, bool starting, bool)
{
    CGameContainer *container = Container();
    // The item is added at the start, not after the Time has run.
    if (!starting || !container)
        return;
    const std::wstring name = GetStringArg(0);
    CObject *object = TargetObject(1);
    // With a 1 here the item is added without the panel, using the object the container finds
    // under the target's path; when there is none, nothing is added. The way below passes the
    // object on even if it is null.
    if (GetIntArg(2) == 1) {
        if (CObject *found = object ? container->FindObject(object->GetPathText()) : nullptr)
            container->GetInventory()->AddItemWithoutPanel(name, found);
        return;
    }
    container->GetHud()->ShowPanelFor(2500);
    container->GetInventory()->AddItem(name, object, 0);
}

void COperation::RunRemoveInventoryItem(int, bool, bool finishing)
{
    if (CGameContainer *container = Container(); finishing && container)
        container->GetInventory()->RemoveItem(GetStringArg(0), std::wstring());
}

void COperation::RunClearInventory(int, bool, bool finishing)
{
    if (CGameContainer *container = Container(); finishing && container)
        container->GetInventory()->Clear();
}

void COperation::RunRunMinigame(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    const std::wstring id = GetStringArg(0);
    container->GetMinigameManager()->ShowMinigame(id, GetStringArg(1), false);
    // The hint event carries this operation and the minigame's id, and goes out after the minigame
    // was asked to show.
    container->GetHintCache()->OnGameEvent(this, 4, id, 1);
}

void COperation::RunPlaySoundSample(int, bool, bool finishing)
{
    if (!finishing)
        return;
    // The sound's x is chosen in three steps: the sound centre, then the screen bounds of the
    // owner's state if there is one, then argument 1 if given. Each step replaces the one before.
    float x = static_cast<float>(QVCommon::g_soundCentreX);
    CObject *owner = GetOwnerObject();
    if (CObjectState *state = owner ? owner->GetCurrentState() : nullptr) {
        float centerY = 0, extentX = 0, extentY = 0;
        state->GetScreenBounds(x, centerY, extentX, extentY, true);
    }
    if (m_arguments.size() > 1) {
        x = static_cast<float>(GetIntArg(1));
        // Argument 1 counts from the left edge of the scene: 200 in a scene that starts at 112 on
        // screen plays at 312. Without a parent scene it is taken as a screen x.
        if (CScene *scene = owner ? owner->GetParentScene() : nullptr) {
            int sceneX = 0, sceneY = 0, width = 0, height = 0;
            scene->GetScreenRect(sceneX, sceneY, width, height);
            x += static_cast<float>(sceneX);
        }
    }
    PlaySceneSound(GetStringArg(0), QVCommon::TruncateToInt(x));
}

void COperation::RunStopSoundSample(int, bool, bool finishing)
{
    if (finishing)
        StopSceneSound(GetStringArg(0));
}

void COperation::RunChangeAmbientStatus(int, bool, bool finishing)
{
    if (finishing)
        SetSceneAmbientState(GetStringArg(0), GetIntArg(1));
}

void COperation::RunPlayMusic(int, bool, bool finishing)
{
    if (finishing)
        PlaySceneMusic(GetStringArg(0));
}

void COperation::RunSuspendMusic(int, bool, bool finishing)
{
    if (finishing)
        SuspendSceneMusic(GetIntArg(0) == 1);
}

void COperation::RunPostAchievementEvent(int, bool, bool)
{
    // Posts on every call: once without a Time, on each tick of a Time.
    CGameContainer *container = Container();
    if (container && container->GetAchievementManager())
        container->GetAchievementManager()->HandleEvent(GetIntArg(0), GetIntArg(1), GetStringArg(2));
}

void COperation::RunCompleteGame(int, bool, bool finishing)
{
    CController *controller = GetController();
    if (!finishing || m_arguments.empty() || !controller)
        return;
    // Argument 0 chooses what is completed; numbers other than 2, 3 and 4 change nothing.
    switch (GetIntArg(0)) {
    case 2: {
        // The extras and the completed chapter are both set before the save at the end, so they
        // are in place when it runs. The achievement event needs a container; the profile changes
        // do not.
        controller->SetProfileExtras(1);
        CGameContainer *container = Container();
        if (container && container->GetAchievementManager())
            container->GetAchievementManager()->HandleEvent(kAchievementGameCompleted, 0, std::wstring());
        // The bit is ORed in so that chapters already completed stay marked.
        controller->SetProfileCompleted(controller->GetProfileCompleted() | CController::ChapterBit(L"ChapterSE"));
        controller->SaveProfileList();
        break;
    }
    case 3:
        controller->SetChapterCompleted(L"ChapterCE", true);
        break;
    case 4:
        controller->SetChapterCompleted(L"ChapterHE", true);
        break;
    default:
        break;
    }
}

void COperation::RunAddBookRecord(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (finishing && container && container->GetBookDialog())
        container->GetBookDialog()->AddBookRecord(GetStringArg(0), GetStringArg(1));
}

void COperation::RunShowHud(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    // The cursor is touched when argument 1 is given and otherwise stays as it is. The HUD follows
    // argument 0 in either case.
    if (m_arguments.size() > 1) {
        if (CursorImplBase *cursor = GetGameCursor())
            cursor->Show(GetIntArg(1) == 1);
    }
    container->ShowHud(GetIntArg(0) == 1, m_arguments.size() > 2 ? GetIntArg(2) : -1);
}

void COperation::RunShowDialog(int, bool starting, bool)
{
    CGameContainer *container = Container();
    if (!container)
        return;
    if (starting)
        container->ShowDialog(GetStringArg(0), std::wstring());
    // Without a 1 here the operation keeps its own remaining time and does not wait for the
    // dialog. The test comes after the opening, so a dialog opened in this same call already
    // counts.
    if (GetIntArg(1) == 1)
        remaining = WaitTime(time, container->IsDialogOpen());
}

void COperation::RunShowBookFlying(int, bool starting, bool)
{
    CGameContainer *container = Container();
    if (!container)
        return;
    // A missing argument 1 counts as 1. Waiting is asked for separately, in argument 2.
    if (starting)
        container->ShowBookFlying(GetStringArg(0), m_arguments.size() < 2 || GetIntArg(1) == 1);
    if (GetIntArg(2) == 1)
        remaining = WaitTime(time, container->IsBookFlyingOpen());
}

} // namespace QVGame
