/*
 * Turns input commands into calls on the top scene and fixed 10 ms ticks, and writes what the
 * scripts do as timed lines. The constructor hooks the runner into the global service trace,
 * script trace and, if free, game cursor; Start then enters the scene, and Perform or Tick drives
 * it. Whatever the scripts do during these calls comes back through the listener methods, which
 * format a line and send it through Print, stamped with the time that Tick advances. The hooks are
 * global, so one runner at a time can listen.
 */
#include "tools/scenerun/SceneRunner.h"

#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CTransformTransition.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <cstdio>
#include <vector>

namespace scenerun {

using QVGame::CScene;

namespace {

std::wstring Quoted(const std::wstring &text)
{
    return L"\"" + text + L"\"";
}

} // namespace

// What "hold" puts on the cursor: only its name counts.
class SceneRunner::HeldItem : public QVGame::IHeldObject {
public:
    // The container gets a bare pointer to this object; the runner's m_held owns it and has to
    // keep it alive while it is held.
    explicit HeldItem(std::wstring name) : m_name(std::move(name)) {}
    void Draw(QVCommon::Graphics *, float) override {}
    std::wstring GetName() override { return m_name; }
    void Release(bool) override {}

private:
    std::wstring m_name;
};

SceneRunner::SceneRunner(Output output)
    : m_output(std::move(output)), m_container(std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1))
{
    // The lambda keeps a bare this, so the destructor has to clear the listener before the runner
    // goes away.
    QVGame::GetServiceTrace().SetListener([this](const std::wstring &line) { Print(L"call " + line); });
    QVGame::g_scriptTraceListener = this;
    if (!QVGame::GetGameCursor())
        QVGame::SetGameCursor(&m_pointer);
}

SceneRunner::~SceneRunner()
{
    // Takes the cursor out only if it is this runner's own; one installed by somebody else stays
    // in place.
    if (QVGame::GetGameCursor() == &m_pointer)
        QVGame::SetGameCursor(nullptr);
    QVGame::g_scriptTraceListener = nullptr;
    QVGame::GetServiceTrace().SetListener(nullptr);
    // Goes last, after the listeners are cleared, so that nothing the container does while it is
    // torn down reaches the trace. Resetting it here also destroys it while m_held and m_pointer
    // are still alive, since members declared after it would otherwise be destroyed first.
    m_container.reset();
}

void SceneRunner::Print(const std::wstring &text)
{
    // Sixteen bytes hold any int: ten digits with the brackets, the space and the final zero take
    // 14.
    char time[16];
    std::snprintf(time, sizeof time, "[%6d] ", m_time);
    m_output(time + QVCommon::WStringToString(text));
}

bool SceneRunner::Start(const std::wstring &sceneName)
{
    // The scene is there at once: its first clicks do not wait for an opening transition.
    // A close-up opens over its top scene, which comes first.
    const QVGame::CTransformTransition none(QVGame::CTransformParams(), QVGame::CTransformParams(), 0);
    CScene *scene = m_container->GetDatabase()->GetScene(sceneName);
    std::vector<CScene *> chain;
    // Climbs from the wanted scene through its parents until one is not a scene, putting each in
    // front. For a close-up C over scene S the chain becomes {S, C}, so S is entered first. An
    // unknown name gives a null scene and an empty chain, and nothing is entered.
    for (CScene *at = scene; at; at = dynamic_cast<CScene *>(at->GetParent()))
        chain.insert(chain.begin(), at);
    for (CScene *step : chain)
        m_container->ChangeScene(step->GetName(), &none, &none, nullptr);
    // Entering is judged by its outcome: the wanted scene itself must be on top, not just one of
    // its parents.
    if (scene && m_container->GetTopScene() == scene)
        return true;
    Print(L"scene " + sceneName + L" does not load");
    return false;
}

CScene *SceneRunner::GetTopScene() const
{
    return m_container->GetActiveScenes().GetFromTop(0);
}

void SceneRunner::Perform(const Command &command)
{
    // Cases that break go on to the single tick at the end; a wait returns, having run its own
    // ticks.
    switch (command.kind) {
    case Command::kClick:
    case Command::kRightClick: {
        // Press and release both arrive before the tick, so the scene does not update between
        // them. Use down and up to hold a button over several ticks.
        const int button = command.kind == Command::kClick ? 0 : 1;
        MouseDown(command.x, command.y, button);
        MouseUp(command.x, command.y, button);
        break;
    }
    case Command::kMove:
    case Command::kDrag:
        MouseMove(command.x, command.y);
        break;
    case Command::kDown:
        MouseDown(command.x, command.y, 0);
        break;
    case Command::kUp:
        MouseUp(command.x, command.y, 0);
        break;
    case Command::kKey:
    case Command::kKeyDown:
        KeyDown(command.value);
        break;
    case Command::kKeyUp: // a scene keeps no held keys
        break;
    case Command::kHold:
        if (command.item == QVGame::kNothingHeld) {
            // The container lets go of the item before the item is destroyed.
            m_container->SetHeldObject(nullptr);
            m_held.reset();
        } else {
            m_held = std::make_unique<HeldItem>(command.item);
            m_container->SetHeldObject(m_held.get());
        }
        break;
    case Command::kClose:
        m_container->OnDialogResult();
        m_container->CloseBookFlying();
        // At once, without the window's fade: the list's waits stay short.
        if (m_container->GetItemWindow())
            m_container->SetItemWindow(nullptr);
        break;
    case Command::kRun:
        // The cast gives null both when the path finds nothing and when it finds something other
        // than an action; either way a line says so and the tick still runs.
        if (auto *action = dynamic_cast<QVGame::CAction *>(
                m_container->GetDatabase()->FindEntryByPath(command.item, QVGame::kLookupAction)))
            action->Execute(L"", 0);
        else
            Print(L"no action " + command.item);
        break;
    case Command::kFire:
        if (CScene *scene = GetTopScene())
            scene->FireEvent(QVGame::ParseEventKind(command.event), command.item);
        break;
    case Command::kSkip:
        Print(L"no skip button in a scene");
        break;
    case Command::kWait:
        // Rounds up to whole ticks and runs at least one: 250 gives 25 ticks, 25 gives 3 and 0
        // gives 1. SceneRunApp counts its waits itself, one tick per update, and does not come
        // through here.
        for (int waited = 0; waited < command.value || waited == 0; waited += kTickMs)
            Tick();
        return;
    }
    Tick();
}

void SceneRunner::Tick()
{
    // The time moves first, so lines printed by the first tick's updates carry 10, while lines
    // printed by input ahead of that tick still carry 0.
    m_time += kTickMs;
    // Scenes may open and close while they update: walk a copy.
    const std::vector<CScene *> scenes = m_container->GetActiveScenes().GetScenes();
    for (CScene *scene : scenes) {
        if (scene)
            scene->Update(kTickMs);
    }
    m_container->GetSceneCursor()->Update(kTickMs);
}

void SceneRunner::Draw(QVCommon::Graphics *g)
{
    // Later scenes in the list paint over earlier ones, and the scene cursor comes last to lie on
    // top of them all.
    for (CScene *scene : m_container->GetActiveScenes().GetScenes()) {
        if (scene)
            scene->Draw(g);
    }
    m_container->GetSceneCursor()->Draw(g);
}

void SceneRunner::MouseMove(int x, int y)
{
    // The cursor moves before the scene hears of the input, so whatever reads the cursor during
    // the handler finds the new point. The button handlers keep the same order.
    PointAt(x, y);
    if (CScene *scene = GetTopScene())
        scene->MouseMove(x, y);
}

void SceneRunner::MouseDown(int x, int y, int button)
{
    PointAt(x, y);
    if (CScene *scene = GetTopScene())
        scene->MouseDown(x, y, button, 1);
}

void SceneRunner::MouseUp(int x, int y, int button)
{
    PointAt(x, y);
    if (CScene *scene = GetTopScene())
        scene->MouseUp(x, y, button, 1);
}

void SceneRunner::PointAt(int x, int y)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor()) {
        cursor->mouseX = x;
        cursor->mouseY = y;
    }
}

void SceneRunner::KeyDown(int key)
{
    if (CScene *scene = GetTopScene())
        scene->KeyDown(key);
}

void SceneRunner::EventFired(const QVGame::CEvent &event, const std::wstring &argument, int started)
{
    const auto *object = dynamic_cast<const QVGame::CNamedEntryBase *>(event.GetParent());
    const std::wstring objectPath = object ? object->GetPathText() : std::wstring();
    // Splits at the first dot only: "S_1.door" gives scene S_1 and name door. A path without a
    // dot, as for an event on the scene itself, is printed as both scene and name; a parent that
    // is not a named entry leaves both empty.
    const size_t dot = objectPath.find(L'.');
    const std::wstring scene = objectPath.substr(0, dot);
    const std::wstring name = dot == std::wstring::npos ? objectPath : objectPath.substr(dot + 1);
    Print(L"event " + scene + L" " + name + L" " + event.GetName() + L" " + Quoted(argument) + L" started " +
          std::to_wstring(started));
}

void SceneRunner::ActionStarted(const QVGame::CAction &action)
{
    Print(L"action+ " + action.GetPathText() + L" " + Quoted(action.argument));
}

void SceneRunner::ActionEnded(const QVGame::CAction &action)
{
    Print(L"action- " + action.GetPathText());
}

void SceneRunner::OperationStarted(const QVGame::COperation &operation)
{
    const auto *action = dynamic_cast<const QVGame::CAction *>(operation.GetParent());
    // An operation whose parent is not an action gets an empty path here, leaving two spaces after
    // "op".
    std::wstring line = L"op " + (action ? action->GetPathText() : std::wstring()) + L" " + operation.GetName() + L"(";
    const auto &arguments = operation.GetArguments();
    for (size_t i = 0; i < arguments.size(); ++i)
        line += (i ? L", " : L"") + arguments[i]->ValueText();
    line += L")";
    // A zero time is left out of the line; 500 adds " Time=500".
    if (operation.time != 0)
        line += L" Time=" + std::to_wstring(operation.time);
    Print(line);
}

} // namespace scenerun
