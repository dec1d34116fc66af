#pragma once
// A thing in a scene that the player sees and acts on: a door, an item, a
// character, a close-up trigger. It shows one of its states at a time and can
// cross-fade to another; it owns the events, actions and variables scripts
// attach to it and may hold child objects drawn over it and tested for clicks
// before it. Mouse input becomes its events; it saves its current state and
// whatever changed.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"

#include <string>
#include <vector>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CAction;
class CEvent;
class CObjectState;
class CTaskBase;
class CVariable;
struct CTransformParams;

class CObject : public CNamedEntryBase,
                public QVCommon::CProgressKeeper,
                public QVCommon::IUpdateable,
                public QVCommon::IDrawable,
                public QVCommon::IMouseTarget {
public:
    CObject(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database);
    ~CObject() override;

    // Lookups by own name; FindObject searches the object and its children depth first.
    CObject *FindObject(const std::wstring &name);
    CObjectState *FindState(const std::wstring &name) const;
    CAction *FindAction(const std::wstring &name) const;
    CVariable *FindVariable(const std::wstring &name) const;
    CObjectState *GetStateAt(size_t index) const;
    std::wstring GetCurrentStateName() const;
    // Image names of the "inventory" (else the first), "cursor" and "flying" states.
    std::wstring GetInventoryImage() const;
    std::wstring GetCursorImage() const;
    std::wstring GetFlyingImage() const;
    // Screen position of the current state's origin.
    void GetPosition(float &x, float &y) const;

    // Makes the named state current, cross-fading over the time.
    void ChangeState(const std::wstring &name, int ms);
    void SetEnabled(bool enabled);
    // The number of actions started.
    int FireEvent(int kind, const std::wstring &argument);
    // After the children are read: display name, initial state and sync partner.
    void FinishLoad(const std::wstring &displayName, const std::wstring &initialState, const std::wstring &syncWith);
    void SortChildrenByLayer();
    void ActivateCurrentStates();
    void DeactivateStates();
    void UnloadMedia();

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // Draws the named state, or the current one for an empty name.
    void DrawState(QVCommon::Graphics *g, const CTransformParams &extra, bool extraOnly, bool noShift,
                   const std::wstring &stateName, int time);
    // The object under a screen point: children last to first, then itself
    // when it takes mouse or video events.
    CObject *GetObjectAt(int x, int y);
    // The editor's search: 1 any hit, 2 as GetObjectAt, 3 a hit on an image state, 4 on a video state.
    CObject *GetObjectAtEx(int x, int y, int mode);

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void MouseEnter();
    void MouseLeave();
    // After a click: sends back what the player holds unless a LeftMouse event would take it.
    void RefuseHeldItem(const std::wstring &held);
    // The empty-hand click sound, unless silenced by "DefaultClickSound" "empty".
    void PlayEmptyHandClick(const std::wstring &held);

    // What blocks: a visible movie that holds the input plays; a Modal action runs.
    enum BlockingFlags { kBlockingMovie = 1, kBlockingAction = 2 };
    bool IsBlocking(int flags) const;
    bool IsSkippableMoviePlaying() const;
    bool HasMouseEvents() const;
    // Whether a click would run an operation of that kind; nothing runs.
    bool RunClickOperation(int operationKind) const;
    bool CollectTaskHintTargets(std::vector<CObject *> &targets);
    // One of its actions (or a child's) runs, other than one that only restarts itself.
    bool HasRunningAction() const;

    bool IsChanged() override;
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    void AddChild(CObject *child) { m_children.push_back(child); }
    void AddState(CObjectState *state) { m_states.push_back(state); }
    void AddAction(CAction *action) { m_actions.push_back(action); }
    void AddEvent(CEvent *event) { m_events.push_back(event); }
    void AddVariable(CVariable *variable) { m_variables.push_back(variable); }

    const std::vector<CObject *> &GetChildren() const { return m_children; }
    const std::vector<CObjectState *> &GetStates() const { return m_states; }
    const std::vector<CAction *> &GetActions() const { return m_actions; }
    const std::vector<CEvent *> &GetEvents() const { return m_events; }
    const std::vector<CVariable *> &GetVariables() const { return m_variables; }
    CObjectState *GetCurrentState() const { return m_currentState; }
    CObjectState *GetPreviousState() const { return m_previousState; }
    const std::wstring &GetDisplayName() const { return m_displayName; }
    bool IsCrossFading() const { return m_crossFade != 0; }
    int GetRemainingTime() const { return m_remaining; }
    // Named "mask_return" in the scene file.
    bool IsMaskReturn() const { return GetName() == L"mask_return"; }
    // The sort key among siblings: the current state's layer, 0 without one.
    int GetLayer() const;

private:
    void EndCrossFade();
    // Each event of the kind runs with the argument; the number of actions started.
    int RunEvents(int kind, const std::wstring &argument);
    bool IsCurrentStateEnabled() const;
    bool HasEventOfKind(bool (*wanted)(int kind)) const;
    void NotifyEnabledToHints(bool enabled);

    std::vector<CObject *> m_children;
    std::vector<CObjectState *> m_states;
    std::vector<CAction *> m_actions;
    std::vector<CEvent *> m_events;
    std::vector<CVariable *> m_variables;
    CObjectState *m_currentState = nullptr;
    CObjectState *m_previousState = nullptr;
    std::wstring m_displayName;
    int m_crossFade = 0;
    int m_remaining = 0;
    int m_fullTime = 0;
    int m_downCount = 0;
};

// Stable sort by layer, then each object's children likewise.
void SortObjectsByLayer(std::vector<CObject *> &objects);

} // namespace QVGame
