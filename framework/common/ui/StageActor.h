#pragma once
// An entry of the stage's stack: a name such as "MainMenu", "Game" or
// "Options", the wrapper widget that shows it and the listener told when it
// is pushed, covered, resumed and popped. Entries are plain values, copied
// into and out of the stack; the stage owns neither the widget nor the
// listener, and either may be null.
#include <string>

namespace QVCommon {

class WidgetWrapper;

class StageListener {
public:
    virtual ~StageListener() = default;
    virtual void OnPushed(const std::wstring &) {}
    // result is the pop's, -2 when the whole stack is cleared.
    virtual void OnPopped(const std::wstring &, int) {}
    // On top again after a pop, with that pop's result.
    virtual void OnResumed(const std::wstring &, int) {}
    // About to be covered by a push.
    virtual void OnCovered(const std::wstring &) {}
};

class TransitionListener {
public:
    // The transition has fully covered the screen.
    virtual void OnTransitionMiddle() {}

protected:
    ~TransitionListener() = default;
};

class StageActor {
public:
    StageActor() = default;
    StageActor(std::wstring name, WidgetWrapper *widget, StageListener *listener, bool hideBelow)
        : m_name(std::move(name)), m_widget(widget), m_listener(listener), m_hideBelow(hideBelow)
    {
    }

    const std::wstring &GetName() const { return m_name; }
    void SetName(const std::wstring &name) { m_name = name; }
    WidgetWrapper *GetWidget() const { return m_widget; }
    void SetWidget(WidgetWrapper *widget) { m_widget = widget; }
    StageListener *GetListener() const { return m_listener; }
    void SetListener(StageListener *listener) { m_listener = listener; }
    bool GetHideBelow() const { return m_hideBelow; }
    void SetHideBelow(bool hideBelow) { m_hideBelow = hideBelow; }

private:
    std::wstring m_name;
    WidgetWrapper *m_widget = nullptr;
    StageListener *m_listener = nullptr;
    bool m_hideBelow = false;
};

} // namespace QVCommon
