#pragma once
// A listener that sees the script run: events that fire, actions that start
// and end, operations that start. The scene runner prints them; without a
// listener the script pays one pointer test per step.
#include <string>

namespace QVGame {

class CAction;
class CEvent;
class COperation;

class IScriptTraceListener {
public:
    virtual ~IScriptTraceListener() = default;
    // After the event's actions were started: how many did.
    virtual void EventFired(const CEvent &event, const std::wstring &argument, int started) = 0;
    virtual void ActionStarted(const CAction &action) = 0;
    virtual void ActionEnded(const CAction &action) = 0;
    virtual void OperationStarted(const COperation &operation) = 0;
};

inline IScriptTraceListener *g_scriptTraceListener = nullptr;

} // namespace QVGame
