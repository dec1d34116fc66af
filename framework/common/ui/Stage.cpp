/*
 * Runs a stack of named entries and keeps the widget tree, the focus and the listeners in step
 * with it. A push or pop either changes the stack at once or is stored in the pending members
 * while a fade runs, and the fade calls OnTransitionMiddle to carry it out. DoPush and DoPop do
 * the actual work for both routes. Listeners are called in the middle of these changes, so the
 * code works on copies of entries rather than on references into the stack.
 */
#include "framework/common/ui/Stage.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/TransitionFade.h"
#include "framework/common/ui/WidgetManager.h"

#include <algorithm>
#include <vector>

namespace QVCommon {

Stage::Stage()
{
    clip = false;
}

Stage::~Stage()
{
    // The fades hold a plain pointer to this stage, so they are taken away before the entries are
    // popped.
    EndTransitions();
    PopAll();
}

bool Stage::CanChange()
{
    QvAppBaseDidor *application = GetAppBase();
    // Without an application object changes are allowed.
    return !application || application->GetCloseRequestCount() == 0;
}

StageActor Stage::TakePendingActor()
{
    // The slot is emptied so that it keeps no pointer to a widget or listener that now belongs to
    // a stack entry.
    StageActor actor = m_pendingActor;
    m_pendingActor = StageActor();
    return actor;
}

void Stage::PushActor(const std::wstring &name, WidgetWrapper *widget, StageListener *listener, bool hideBelow,
                      int transition)
{
    if (!CanChange())
        return;
    // A widget that is itself a StageListener hears about its own entry when the caller names no
    // listener.
    if (!listener)
        listener = dynamic_cast<StageListener *>(widget);
    m_pendingActor = StageActor(name, widget, listener, hideBelow);
    if (transition != 0) {
        m_pendingChange = kPendingPush;
        StartTransition(transition);
    } else {
        DoPush(TakePendingActor());
    }
}

void Stage::DoPush(const StageActor &actor)
{
    if (!m_actors.empty()) {
        // A copy, since the listener may change the stack while it is being called.
        const StageActor covered = m_actors.back();
        if (covered.GetListener())
            covered.GetListener()->OnCovered(covered.GetName());
    }
    m_actors.push_back(actor);
    if (actor.GetListener())
        actor.GetListener()->OnPushed(actor.GetName());
    WidgetWrapper *widget = actor.GetWidget();
    if (!widget)
        return;
    // This runs before the new widget is added, so only the widgets of the entries below leave the
    // tree; their entries stay on the stack for DoPop to restore.
    if (actor.GetHideBelow())
        RemoveAllWidgets(false, false);
    AddWidget(widget);
    Focus(widget);
}

void Stage::PopActor(const std::wstring &name, int result, int transition)
{
    // The entry moves to the top without touching the widget tree, because its widget is about to
    // be removed anyway.
    if (!CanChange() || m_actors.empty() || !MoveToTop(name, false))
        return;
    PopTop(result, transition);
}

void Stage::PopActorByWidget(WidgetWrapper *widget, int result, int transition)
{
    if (!CanChange() || m_actors.empty() || !MoveWidgetToTop(widget, false))
        return;
    PopTop(result, transition);
}

void Stage::PopTop(int result, int transition)
{
    // OnTransitionMiddle has no arguments, so the result waits here until the fade has covered the
    // screen.
    m_pendingResult = result;
    if (transition != 0) {
        m_pendingChange = kPendingPop;
        StartTransition(transition);
    } else {
        DoPop(result);
        m_pendingResult = -1;
    }
}

void Stage::PopUntil(const std::wstring &name, int result, int transition)
{
    if (!CanChange() || m_actors.empty())
        return;
    m_pendingResult = result;
    m_popUntilName = name;
    if (transition != 0) {
        m_pendingChange = kPendingPopUntil;
        StartTransition(transition);
    } else {
        PopUntilNamed(m_popUntilName, result);
        m_pendingResult = -1;
    }
}

void Stage::PopUntilNamed(const std::wstring &name, int result)
{
    // The name may refer to m_popUntilName, which a listener called by DoPop could overwrite
    // through another PopUntil; the copy keeps the target fixed.
    const std::wstring target = name;
    while (!m_actors.empty() && m_actors.back().GetName() != target)
        DoPop(result);
}

void Stage::DoPop(int result)
{
    if (m_actors.empty())
        return;
    const StageActor popped = m_actors.back();
    if (popped.GetWidget())
        RemoveWidget(popped.GetWidget());
    m_actors.pop_back();
    // This must follow pop_back: while the entry is on the stack, HasActorWidget finds the widget
    // and it would not be released.
    ReleaseWidget(popped.GetWidget());
    if (popped.GetListener())
        popped.GetListener()->OnPopped(popped.GetName(), result);
    if (!m_actors.empty()) {
        const StageActor resumed = m_actors.back();
        if (resumed.GetListener())
            resumed.GetListener()->OnResumed(resumed.GetName(), result);
    }
    // The widgets the popped entry hid come back in their old stacking order.
    if (popped.GetHideBelow() && !m_actors.empty()) {
        std::vector<StageActor> above;
        // Entries are lifted off down to the nearest one that hides below, since widgets under
        // that one stay hidden. With A (hiding), B, C left after the pop, above holds C, B; A's
        // widget is added first, then B's and C's. If no entry hides, all are lifted and added
        // back.
        while (!m_actors.empty() && !m_actors.back().GetHideBelow()) {
            above.push_back(m_actors.back());
            m_actors.pop_back();
        }
        if (!m_actors.empty() && m_actors.back().GetWidget())
            AddWidget(m_actors.back().GetWidget());
        for (auto entry = above.rbegin(); entry != above.rend(); ++entry) {
            m_actors.push_back(*entry);
            if (entry->GetWidget())
                AddWidget(entry->GetWidget());
        }
    }
    if (!m_actors.empty() && m_actors.back().GetWidget())
        Focus(m_actors.back().GetWidget());
}

void Stage::ReleaseWidget(WidgetWrapper *widget)
{
    // Several entries may share a widget, so it is queued for deletion only when the last of them
    // has gone and it has neither parent nor manager.
    if (widget && widget->deleteOnRemove && !widget->GetParent() && !widget->GetManager() && !HasActorWidget(widget))
        QueueSafeDelete(widget);
}

void Stage::Focus(WidgetWrapper *widget)
{
    if (!m_manager)
        return;
    m_manager->SetFocus(widget);
    // The new top learns where the pointer is now: a control it lit before
    // it was covered stays lit only when the pointer is still on it.
    m_manager->RefreshHover();
}

std::wstring Stage::GetTopName()
{
    return m_actors.empty() ? std::wstring() : m_actors.back().GetName();
}

bool Stage::HasActor(const std::wstring &name)
{
    // Names need not be unique; the search for a widget by name below takes the topmost match.
    return std::any_of(m_actors.rbegin(), m_actors.rend(), [&](const StageActor &a) { return a.GetName() == name; });
}

bool Stage::HasActorWidget(const WidgetWrapper *widget) const
{
    return std::any_of(m_actors.begin(), m_actors.end(), [&](const StageActor &a) { return a.GetWidget() == widget; });
}

void Stage::ForgetListener(const StageListener *listener)
{
    for (StageActor &actor : m_actors)
        if (actor.GetListener() == listener)
            actor.SetListener(nullptr);
    // A push waiting behind a fade is not in m_actors yet, so its listener is cleared separately.
    if (m_pendingActor.GetListener() == listener)
        m_pendingActor.SetListener(nullptr);
}

WidgetWrapper *Stage::FindActorWidget(const std::wstring &name)
{
    auto entry = std::find_if(m_actors.rbegin(), m_actors.rend(), [&](const StageActor &a) { return a.GetName() == name; });
    return entry == m_actors.rend() ? nullptr : entry->GetWidget();
}

template <typename Match> bool Stage::MoveEntryToTop(Match match, TopMove how)
{
    if (m_actors.empty())
        return false;
    // An entry already on top counts as moved, and its widget is left alone even for ReAdd.
    if (match(m_actors.back()))
        return true;
    auto found = std::find_if(m_actors.rbegin(), m_actors.rend(), match);
    if (found == m_actors.rend())
        return false;
    const StageActor entry = *found;
    WidgetWrapper *widget = entry.GetWidget();
    // Taken out while its entry is still on the stack, so it is not deleted.
    if (how == TopMove::ReAdd && widget)
        RemoveWidget(widget);
    // A reverse iterator's base lies one element further on, hence the step: in A, B, C with B
    // found, std::next(found).base() points at B, and the stack becomes A, C, B.
    m_actors.erase(std::next(found).base());
    m_actors.push_back(entry);
    if (widget && how == TopMove::ReAdd)
        AddWidget(widget);
    else if (widget && how == TopMove::BringToFront)
        BringToFront(widget);
    return true;
}

bool Stage::MoveWidgetToTop(WidgetWrapper *widget, bool reAdd)
{
    return MoveEntryToTop([widget](const StageActor &a) { return a.GetWidget() == widget; },
                          reAdd ? TopMove::ReAdd : TopMove::Keep);
}

bool Stage::MoveToTop(const std::wstring &name, bool bringToFront)
{
    return MoveEntryToTop([&name](const StageActor &a) { return a.GetName() == name; },
                          bringToFront ? TopMove::BringToFront : TopMove::Keep);
}

void Stage::StartTransition(int type)
{
    // All four types give the same fade, which gets this stage as the listener to call back when
    // the screen is covered.
    const bool fade = type == 1 || type == 2 || type == 3 || type == -1;
    if (fade && m_manager)
        m_manager->AddWidget(CreateTransitionFade(this));
}

void Stage::OnTransitionMiddle()
{
    switch (m_pendingChange) {
    case kPendingPop:
        DoPop(m_pendingResult);
        break;
    case kPendingPopUntil:
        PopUntilNamed(m_popUntilName, m_pendingResult);
        break;
    case kPendingPush:
        // Done now: a later fade or PopAll must not push the emptied entry.
        m_pendingChange = kIdle;
        DoPush(TakePendingActor());
        break;
    default:
        break;
    }
}

void Stage::PopAll()
{
    // A push still waiting is completed first, so its listener gets OnPushed before OnPopped and
    // its widget goes through the same release.
    if (m_pendingChange == kPendingPush) {
        m_pendingChange = kIdle;
        DoPush(TakePendingActor());
    }
    // Emptying the tree first leaves the widgets without a parent, which ReleaseWidget requires
    // before it queues one.
    RemoveAllWidgets(false, false);
    while (!m_actors.empty()) {
        const StageActor top = m_actors.back();
        if (top.GetListener())
            top.GetListener()->OnPopped(top.GetName(), -2);
        m_actors.pop_back();
        ReleaseWidget(top.GetWidget());
    }
}

Color Stage::GetColor()
{
    return m_color;
}

void Stage::SetColor(const Color &fill)
{
    m_color = fill;
}

void Stage::Draw(Graphics *g)
{
    if (!m_children.empty())
        return;
    g->SetColor(m_color);
    g->FillRect(0, 0, width, height);
}

void Stage::OnRemovedFromManager()
{
    PopAll();
    EndTransitions();
}

void Stage::EndTransitions()
{
    if (!m_manager)
        return;
    // Removing a fade alters the manager's list of children, so the loop walks a copy.
    const std::vector<Widget *> topLevel(m_manager->GetChildren().begin(), m_manager->GetChildren().end());
    for (Widget *widget : topLevel) {
        auto *fade = dynamic_cast<TransitionFade *>(widget);
        if (fade && fade->listener == this)
            m_manager->RemoveWidget(fade);
    }
}

} // namespace QVCommon
