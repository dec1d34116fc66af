#pragma once
// The scene runner's engine: a play screen of the least form with its scene
// database, one scene entered on it, input handed to the top scene and
// fixed 10 ms ticks; objects carried on the pointer follow the input's
// point. Everything the script does comes out as trace lines:
// events fired, actions started and ended, operations started, and every
// call a stand-in service received, each behind the time of its tick.
//
//   [    10] event S_1 door LeftMouse "empty" started 1
//   [    10] action+ S_1.door.open "empty"
//   [    10] op S_1.door.open ChangeObjectState(open) Time=500
//   [    10] call Inventory.AddItem(key, S_1.key, 0)
//   [   520] action- S_1.door.open
//
// A controller with the game description must exist while it runs.
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/logic/ScriptTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "testsupport/clicklist/ClickList.h"

#include <functional>
#include <memory>
#include <string>

namespace QVCommon {
class Graphics;
}

namespace QVGame {
class CScene;
}

namespace scenerun {

using clicklist::Command;

class SceneRunner : public QVGame::IScriptTraceListener {
public:
    static constexpr int kTickMs = 10;
    using Output = std::function<void(const std::string &line)>;

    explicit SceneRunner(Output output);
    ~SceneRunner() override;
    SceneRunner(const SceneRunner &) = delete;
    SceneRunner &operator=(const SceneRunner &) = delete;

    // Loads the scene and enters it on the play screen; false (with a line
    // saying so) when it does not load.
    bool Start(const std::wstring &sceneName);
    // Input, then one tick (a wait: its ticks).
    void Perform(const Command &command);
    void Tick();
    // Every active scene from the main one up.
    void Draw(QVCommon::Graphics *g);

    // Input for the top scene, as the window hands it on.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int button);
    void MouseUp(int x, int y, int button);
    void KeyDown(int key);

    QVGame::CGameContainer &GetContainer() { return *m_container; }
    QVGame::CScene *GetTopScene() const;
    int GetTime() const { return m_time; }

    void EventFired(const QVGame::CEvent &event, const std::wstring &argument, int started) override;
    void ActionStarted(const QVGame::CAction &action) override;
    void ActionEnded(const QVGame::CAction &action) override;
    void OperationStarted(const QVGame::COperation &operation) override;

private:
    class HeldItem;

    void Print(const std::wstring &text);
    // The game cursor follows the input's point.
    void PointAt(int x, int y);

    Output m_output;
    std::unique_ptr<QVGame::CGameContainer> m_container;
    std::unique_ptr<HeldItem> m_held;
    // The game cursor whose point carried scene objects follow, when no other is installed.
    QVGame::CursorImplBase m_pointer{false};
    int m_time = 0;
};

} // namespace scenerun
