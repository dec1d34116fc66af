#include "framework/game/logic/COperation.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/scene/CObject.h"

namespace QVGame {

COperation::COperation(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database)
{
}

COperation::~COperation() = default;

void COperation::ExecuteCustomCode(int elapsed, bool starting, bool finishing)
{
    (void)elapsed;
    (void)starting;
    (void)finishing;
}

void COperation::Perform(int elapsed, bool starting, bool finishing)
{
    if (handler)
        (this->*handler)(elapsed, starting, finishing);
}

void COperation::SelectHandler(int operationKind)
{
    (void)operationKind;
    handler = nullptr;
}

void COperation::Start()
{
    state = kRunning;
    remaining = duration;
    m_changed = true;
}

void COperation::Skip()
{
    if (state == kPending || state == kRunning) {
        state = kDone;
        remaining = 0;
        m_changed = false;
    }
}

void COperation::ResetToPending()
{
    state = kPending;
    remaining = 0;
    m_changed = false;
}

void COperation::Update(int ms)
{
    if (remaining > 0)
        remaining = remaining - ms < 0 ? 0 : remaining - ms;
    if (state != kRunning)
        return;
    Perform(ms, ms == 0, remaining == 0);
    if (remaining == 0 && (state == kPending || state == kRunning)) {
        m_changed = false;
        state = kDone;
    }
}

bool COperation::CheckConditions(const std::wstring &argument)
{
    return AllConditionsHold(m_conditions, argument);
}

int COperation::GetIntArg(size_t index) const
{
    return index < m_arguments.size() ? m_arguments[index]->intValue : 0;
}

std::wstring COperation::GetStringArg(size_t index) const
{
    return index < m_arguments.size() ? m_arguments[index]->textValue : std::wstring();
}

CAction *COperation::GetAction() const
{
    return dynamic_cast<CAction *>(m_parent);
}

CObject *COperation::GetOwnerObject() const
{
    const CAction *action = GetAction();
    return action ? dynamic_cast<CObject *>(action->GetParent()) : nullptr;
}

void COperation::Save(QVCommon::CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    if (remaining != 0)
        node->SetInt(L"OpTime", remaining);
    if (duration != time)
        node->SetInt(L"OpLen", duration);
}

void COperation::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    state = kRunning;
    remaining = node->GetInt(L"OpTime", 0);
    duration = node->GetInt(L"OpLen", time);
    m_changed = true;
}

} // namespace QVGame
