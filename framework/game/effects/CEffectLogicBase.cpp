/*
 * Gives effects a shared clock, pausing, access to their arguments and a way to their state and
 * object. The delay counts down in every run state, while elapsed time grows only when running.
 * Argument reads fall back to empty text or 0, so effects can ask for an index without checking
 * the count.
 */
#include "framework/game/effects/CEffectLogicBase.h"

#include "framework/common/util/string_helpers.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

// ownerState is null when the parent is not an object state, so users have to test it.
CEffectLogicBase::CEffectLogicBase(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(name, parent, database), ownerState(dynamic_cast<CObjectState *>(parent))
{
}

CEffectLogicBase::~CEffectLogicBase() = default;

void CEffectLogicBase::Update(int ms)
{
    // The two clocks are independent: with a delay of 30, an update of 50 ms while running leaves
    // delay 0 and adds the full 50 to elapsed.
    if (delay > 0) {
        delay -= ms;
        if (delay < 0)
            delay = 0;
    }
    if (runState == kRunning)
        elapsed += ms;
}

void CEffectLogicBase::Pause()
{
    if (runState != kRunning)
        return;
    runState = kPaused;
    // Pausing drops what is left of the delay, so it does not continue after Resume.
    delay = 0;
}

void CEffectLogicBase::Resume()
{
    if (runState != kPaused)
        return;
    runState = kRunning;
    delay = 0;
}

void CEffectLogicBase::Restart()
{
    // The delay and the run state stay, so a paused effect remains paused.
    elapsed = 0;
}

bool CEffectLogicBase::IsOwnerStateCurrent() const
{
    if (!ownerState)
        return false;
    const CObject *object = dynamic_cast<const CObject *>(ownerState->GetParent());
    return object && object->GetCurrentState() == ownerState && ownerState->IsVisible();
}

std::wstring CEffectLogicBase::ArgumentText(int index) const
{
    if (index < 0 || index >= ArgumentCount() || !arguments[index])
        return std::wstring();
    // An argument stored as an integer gives empty text too, since AssignEffectArgument clears it.
    return arguments[index]->textValue;
}

int CEffectLogicBase::ArgumentInt(int index) const
{
    if (index < 0 || index >= ArgumentCount() || !arguments[index])
        return 0;
    return arguments[index]->intValue;
}

void AssignEffectArgument(CVariable &argument, const std::wstring &value)
{
    argument.textValue.clear();
    // "12" becomes the integer 12 with empty text; "abc" becomes text with the integer 0.
    if (QVCommon::StringToInt(value, argument.intValue)) {
        argument.type = CVariable::kTypeInt;
    } else {
        argument.type = CVariable::kTypeText;
        argument.intValue = 0;
        argument.textValue = value;
    }
}

CObject *FindParentObject(CEntryBase *entry)
{
    for (CEntryBase *at = entry; at; at = at->GetParent()) {
        // The search starts above the entry, so an entry that is itself an object does not find
        // itself.
        if (at == entry)
            continue;
        if (auto *object = dynamic_cast<CObject *>(at))
            return object;
    }
    return nullptr;
}

} // namespace QVGame
