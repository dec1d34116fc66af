#pragma once
// The one stage: a stack of named screens. A push or a pop may run behind a
// transition, in which case the change waits until the screen is fully
// covered. The top entry's widget has the focus; an entry pushed with hide
// below takes the widgets of the entries under it out of the tree until it
// is popped.
//
// A wrapper that deletes itself on removal is deleted once its entry has
// left the stack and its widget the tree, never while the stack still
// refers to it (hiding below and re-adding take widgets out for a while).
// Leaving the tree pops every entry and ends the stage's running fades.
#include "framework/common/ui/StageActor.h"
#include "framework/common/ui/WidgetWrapper.h"

#include <deque>
#include <string>

namespace QVCommon {

class Stage : public WidgetWrapper, public TransitionListener {
public:
    using Widget::GetColor;
    using Widget::SetColor;

    Stage();
    // Pops every entry.
    ~Stage() override;

    // Changes do nothing once the application has seen a window-close
    // request. transition 0 changes at once; 1, 2, 3 and -1 fade.
    virtual void PushActor(const std::wstring &name, WidgetWrapper *widget, StageListener *listener, bool hideBelow,
                           int transition);
    // Moves the named entry (or the one holding the widget) to the top and pops it.
    virtual void PopActor(const std::wstring &name, int result, int transition);
    virtual void PopActorByWidget(WidgetWrapper *widget, int result, int transition);
    // Pops until the named entry is on top; all of them when none has the name.
    virtual void PopUntil(const std::wstring &name, int result, int transition);
    virtual std::wstring GetTopName();
    virtual bool CanChange();
    virtual bool HasActor(const std::wstring &name);
    virtual WidgetWrapper *FindActorWidget(const std::wstring &name);
    // Moves the entry to the top without telling any listener; whether one
    // matched. reAdd takes the widget out of the tree and adds it again.
    virtual bool MoveWidgetToTop(WidgetWrapper *widget, bool reAdd);
    virtual bool MoveToTop(const std::wstring &name, bool bringToFront);
    virtual void DoPop(int result);
    virtual void DoPush(const StageActor &actor);
    virtual void StartTransition(int type);
    // Carries out a pending push, then pops everything with result -2.
    virtual void PopAll();
    virtual Color GetColor();
    virtual void SetColor(const Color &fill);

    // Without a child widget the stage fills the screen with its colour.
    void Draw(Graphics *g) override;
    void OnRemovedFromManager() override;
    void OnTransitionMiddle() override;

    bool HasActorWidget(const WidgetWrapper *widget) const;
    // No entry reports to the listener any more (it is going away while
    // entries it listens to are still on the stage).
    void ForgetListener(const StageListener *listener);
    const std::deque<StageActor> &GetActors() const { return m_actors; }

private:
    enum PendingChange { kPendingPop = 0, kPendingPopUntil = 1, kPendingPush = 2, kIdle = 3 };
    enum class TopMove { Keep, ReAdd, BringToFront };

    // Moves the topmost entry that matches to the top.
    template <typename Match> bool MoveEntryToTop(Match match, TopMove how);
    // The pop of PopActor and PopActorByWidget once the entry is on top.
    void PopTop(int result, int transition);
    void PopUntilNamed(const std::wstring &name, int result);
    // The pending push, taken out of the pending slot.
    StageActor TakePendingActor();
    // Takes the fades this stage started out of the tree (they delete
    // themselves), so that none reports to a stage that has gone.
    void EndTransitions();
    // Queues a popped entry's self-deleting widget once nothing refers to it.
    void ReleaseWidget(WidgetWrapper *widget);
    void Focus(WidgetWrapper *widget);

    Color m_color{0, 0, 0, 255};
    std::deque<StageActor> m_actors; // the back is the top
    StageActor m_pendingActor;
    int m_pendingChange = kIdle;
    int m_pendingResult = -1;
    std::wstring m_popUntilName;
};

} // namespace QVCommon
