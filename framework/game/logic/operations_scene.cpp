// The operation kinds that act on scenes, objects, states, trajectories and
// the cursor.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/CTransformTransition.h"

#include <algorithm>
#include <cstdint>
#include <optional>


namespace QVGame {

namespace {

CObjectState *CurrentStateOf(const CObject *object)
{
    return object ? object->GetCurrentState() : nullptr;
}

// lo when the range is empty (hi below lo).
float ClampToRange(float value, float lo, float hi)
{
    // std::clamp is undefined when hi is below lo, so the order of these calls matters: with value
    // 50, lo 0 and hi -20, min gives -20 and max lifts it to 0.
    return std::max(lo, std::min(value, hi));
}

} // namespace

void COperation::RunChangeScene(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    float originX = 0, originY = 0;
    // Without an owner state the origin stays at 0, 0. Both transitions and the mode are built
    // from this point.
    if (CObjectState *state = CurrentStateOf(GetOwnerObject())) {
        float extentX = 0, extentY = 0;
        state->GetScreenBounds(originX, originY, extentX, extentY, true);
    }
    // Held here by value because ChangeScene gets pointers to them, so they must live until that
    // call returns. An empty name or an unknown trajectory leaves its slot empty, which is handed
    // on as null.
    std::optional<CTransformTransition> transitions[2];
    for (size_t i = 0; i < 2; ++i) {
        const std::wstring name = GetStringArg(i + 1);
        if (CTrajectory *trajectory = name.empty() ? nullptr : ResolveTrajectory(name))
            transitions[i].emplace(CTransformTransition::FromTrajectory(originX, originY, trajectory));
    }
    const std::wstring scene = GetStringArg(0);
    // "CloseZoom" is a command in place of a scene name; the trajectories resolved above play no
    // part in it.
    if (scene == L"CloseZoom") {
        container->ReturnToPreviousScene();
        return;
    }
    const CChangeSceneMode mode(1, QVCommon::TruncateToInt(originX), QVCommon::TruncateToInt(originY));
    // The slots are handed over crosswise: the trajectory of argument 2 comes first, that of
    // argument 1 second.
    container->ChangeScene(scene, transitions[1] ? &*transitions[1] : nullptr,
                           transitions[0] ? &*transitions[0] : nullptr, &mode);
}

void COperation::RunShowObject(int, bool, bool finishing)
{
    if (!finishing)
        return;
    if (CObjectState *state = CurrentStateOf(TargetObject(1)))
        state->SetVisible(GetIntArg(0) == 1);
}

void COperation::RunEnableObject(int, bool, bool finishing)
{
    if (!finishing)
        return;
    if (CObject *target = TargetObject(1))
        target->SetEnabled(GetIntArg(0) == 1);
}

void COperation::RunChangeObjectState(int, bool starting, bool)
{
    CObject *target = TargetObject(1);
    // Acts at the start of the operation, and ChangeState receives the operation's whole duration.
    if (!starting || !target)
        return;
    const std::wstring name = GetStringArg(0);
    const CObjectState *current = target->GetCurrentState();
    const bool was = current && current->IsEnabled();
    const CObjectState *next = target->FindState(name);
    CGameContainer *container = Container();
    // The hint system is told before the state changes, and just when the new state's own enabled
    // flag differs from the present one; no current state counts as disabled. An unknown state
    // name sends no event but still reaches ChangeState.
    if (next && next->GetOwnEnabled() != was && container)
        container->GetHintCache()->OnGameEvent(target, 1, target->GetPathText(), next->GetOwnEnabled() ? 1 : 0);
    target->ChangeState(name, duration);
}

void COperation::RunCaptureObjectToCursor(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    if (!finishing || !container)
        return;
    // Argument 0 picks where the item comes from: empty takes the target object, "taskpanel" an
    // item of the active task by name, and other text is handed to the inventory as the source.
    const std::wstring source = GetStringArg(0);
    std::wstring item;
    if (source == L"taskpanel") {
        item = GetStringArg(1);
    } else if (const CObject *target = TargetObject(1)) {
        item = target->GetPathText();
    }
    // Leaves before the cursor is cleared, so an operation without an item does not empty the
    // cursor.
    if (item.empty())
        return;
    // A left-out third argument means animated, the same as a 1.
    const bool animated = m_arguments.size() < 3 || GetIntArg(2) == 1;
    container->ClearCursor(animated);
    if (source.empty()) {
        const std::wstring state = GetStringArg(3);
        container->GetSceneCursor()->Capture(item, state.empty() ? L"cursor" : state, animated);
    } else if (source == L"taskpanel") {
        if (CTaskBase *task = container->GetActiveTask())
            task->TakeItemToCursor(item, animated);
    } else {
        container->GetInventory()->TakeToCursor(source, item, animated);
    }
}

void COperation::RunClearCursorObject(int, bool, bool finishing)
{
    if (!finishing)
        return;
    if (CGameContainer *container = Container())
        container->ClearCursor(m_arguments.empty() || GetIntArg(0) == 1);
}

void COperation::RunMoveObjectToPosition(int, bool, bool finishing)
{
    if (!finishing)
        return;
    if (CObjectState *state = CurrentStateOf(TargetObject(2)))
        state->SetPosition(static_cast<float>(GetIntArg(0)), static_cast<float>(GetIntArg(1)));
}

void COperation::RunMoveObjectByTrajectory(int elapsed, bool starting, bool)
{
    CTrajectory *trajectory = ResolveTrajectory(ExpandName(GetStringArg(0)));
    if (!trajectory)
        return;
    // Without a duration the operation lasts as long as its trajectory. This is set before the
    // target is looked up, so it holds even when there is no object to move.
    if (starting && duration == 0)
        duration = remaining = trajectory->GetDuration();
    CObjectState *state = CurrentStateOf(TargetObject(1));
    if (!state)
        return;
    // Time run so far: with duration 1000 and remaining 400 the trajectory is applied at 600.
    const int time = duration - remaining;
    trajectory->Apply(state, time, elapsed);
    if (trajectory->HasClip())
        trajectory->ApplyClipRect(state, time);
}

void COperation::RunChangeTrajectoryPoint(int, bool, bool finishing)
{
    if (!finishing || m_arguments.size() < 3)
        return;
    CTrajectory *trajectory = ResolveTrajectory(ExpandName(GetStringArg(0)));
    if (!trajectory)
        return;
    const int keyTime = GetIntArg(1);
    const std::wstring channel = GetStringArg(2);
    if (channel == L"Object") {
        CObject *target = TargetObject(3);
        if (!target)
            return;
        trajectory->SetPointFromObject(keyTime, target->GetCurrentState());
        trajectory->Rebuild();
        return;
    }
    if (m_arguments.size() < 4)
        return;
    const int value = GetIntArg(3);
    // Scale values arrive as whole thousandths, since arguments are read as ints: 1500 * 0.001
    // sets a scale of 1.5. The other channels take the number as it stands, and an unlisted
    // channel name changes nothing.
    static const struct {
        const wchar_t *name;
        int channel;
        double factor;
    } kChannels[] = {{L"X", kChannelX, 1.0},          {L"Y", kChannelY, 1.0},
                     {L"CA", kChannelAlpha, 1.0},     {L"Angle", kChannelAngle, 1.0},
                     {L"ScaleX", kChannelScaleX, 0.001}, {L"ScaleY", kChannelScaleY, 0.001}};
    for (const auto &known : kChannels) {
        if (channel == known.name) {
            trajectory->SetPoint(value * known.factor, known.channel, keyTime);
            trajectory->Rebuild();
            return;
        }
    }
}

void COperation::RunAdjustSceneSize(int, bool, bool finishing)
{
    CObject *owner = GetOwnerObject();
    CObjectState *state = CurrentStateOf(owner);
    // A state implies an owner, as CurrentStateOf gives null for a null object; that is why the
    // owner is used here without its own test.
    if (!finishing || m_arguments.size() != 1 || !state || !owner->GetParentScene())
        return;
    const QVCommon::Rect area = QVCommon::StringToRect(GetStringArg(0));
    int screenWidth = 0, screenHeight = 0;
    GetLogicalScreenSize(screenWidth, screenHeight);
    const float sceneWidth = static_cast<float>(screenWidth), sceneHeight = static_cast<float>(screenHeight);
    QVCommon::Rect view{0, 0, screenWidth, screenHeight};
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // The application's visible rectangle, if it has one, replaces the full screen.
    if (application && application->GetVisibleRect())
        view = *application->GetVisibleRect();
    // A rectangle without area cannot fill the view.
    if (area.width <= 0 || area.height <= 0 || int64_t{area.x} + area.width > screenWidth ||
        int64_t{area.y} + area.height > screenHeight)
        return;
    float scaleX = static_cast<float>(view.width) / area.width;
    float scaleY = static_cast<float>(view.height) / area.height;
    float x = 0, y = 0;
    // An area narrower than the view is centred, not enlarged. Take area x 300 and width 400, a
    // view of width 800 at 0 and a screen of 1024: the scale 2 becomes 1, and 200 + 300 - 400 =
    // 100 lies within 0 to 224, so x is -100.
    if (scaleX >= 1) {
        scaleX = 1;
        x = view.x - ClampToRange(area.width * 0.5f + area.x - view.width * 0.5f, 0, sceneWidth - view.width);
    } else {
        // Half the width left beside the view serves as the left margin where the shrunken area
        // starts: margin 112, scale 0.8 and area x 10 give x = 104.
        x = (sceneWidth - view.width) * 0.5f - scaleX * area.x;
    }
    if (scaleY >= 1) {
        scaleY = 1;
        y = view.y - ClampToRange(area.height * 0.5f + area.y - view.height * 0.5f, 0, sceneHeight - view.height);
    } else {
        y = -scaleY * area.y;
    }
    state->SetPosition(x, y);
    state->SetScale(scaleX, scaleY);
}

} // namespace QVGame
