/*
 * Traces what the scene model reports and passes new variable texts on to the registered hint
 * targets.
 */
#include "framework/game/play/CHintCache.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

bool CCachedHintTarget::UpdateStringValue(const std::wstring &path, const std::wstring &text)
{
    (void)path;
    (void)text;
    // The base target takes no text, so the walk in OfferTextValue calls Refresh only for a
    // subclass that returns true here.
    return false;
}

void CCachedHintTarget::Refresh()
{
}

void CCachedHintTarget::OnValueChanged(CEntryBase *source, int kind, const std::wstring &name,
                                       const std::wstring &value)
{
    (void)source;
    GetServiceTrace().Record(L"HintTarget", L"OnValueChanged", {TraceArg(kind), name, value});
}

void CHintCache::OnGameEvent(CEntryBase *source, int kind, const std::wstring &name, int value)
{
    (void)source;
    GetServiceTrace().Record(L"HintCache", L"OnGameEvent", {TraceArg(kind), name, TraceArg(value)});
}

void CHintCache::OfferTextValue(CEntryBase *source, const std::wstring &path, const std::wstring &text)
{
    // The walk goes one level deep: children of children are not told.
    for (CCachedHintTarget *target : targets) {
        if (target->UpdateStringValue(path, text))
            target->Refresh();
        // Children are told of the text whether or not their parent took it, with kind 0.
        for (CCachedHintTarget *child : target->children)
            child->OnValueChanged(source, 0, path, text);
    }
}

} // namespace QVGame
