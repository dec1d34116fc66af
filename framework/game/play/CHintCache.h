#pragma once
// The hint system's cache as the scene model reports to it: game events
// (variables, enabled states, tasks, minigames) and new texts of variables,
// which the cached targets take for their conditions. Events are recorded in
// the service trace.
#include <string>
#include <vector>

namespace QVGame {

class CEntryBase;

class CCachedHintTarget {
public:
    virtual ~CCachedHintTarget() = default;

    // Offers a variable's new text to the target's cached conditions; whether one took it.
    virtual bool UpdateStringValue(const std::wstring &path, const std::wstring &text);
    virtual void Refresh();
    virtual void OnValueChanged(CEntryBase *source, int kind, const std::wstring &name, const std::wstring &value);

    std::vector<CCachedHintTarget *> children;
};

class CHintCache {
public:
    virtual ~CHintCache() = default;

    virtual void OnGameEvent(CEntryBase *source, int kind, const std::wstring &name, int value);
    // The walk of a variable's new text through every target and its children.
    void OfferTextValue(CEntryBase *source, const std::wstring &path, const std::wstring &text);

    std::vector<CCachedHintTarget *> targets;
};

} // namespace QVGame
