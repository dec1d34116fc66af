// Snapshots of the conditions of events, actions and operations for the hint
// system: the values each condition compares, read now.
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace QVGame {

namespace {

// Adds one snapshot per condition in list order and keeps what the caller's vector already holds,
// so several lists can be gathered into one.
void AppendSnapshots(const std::vector<CCondition *> &conditions,
                     std::vector<std::unique_ptr<CCachedCondition>> &snapshots)
{
    for (CCondition *condition : conditions)
        snapshots.push_back(condition->CreateCachedCondition());
}

} // namespace

std::unique_ptr<CCachedCondition> CCondition::CreateCachedCondition()
{
    // A logical condition compares nothing itself: its node carries the operator, and each child
    // is snapshotted by this same method, so the result has the shape of the condition tree.
    if (m_logical) {
        auto node = std::make_unique<CCachedCondition>(m_operator, kScopeLogical);
        for (CCondition *child : m_children)
            node->AddChild(child->CreateCachedCondition());
        return node;
    }
    const CVariable *first = m_scope == kScopeEntries ? VariableOf(1) : nullptr;
    // Numbers are compared for a panel count or when the first variable is an int; a text
    // variable, a missing one or another scope goes to the text form below.
    if (m_scope == kScopePanelCount || (first && first->type == CVariable::kTypeInt)) {
        int value1 = first ? first->intValue : 0;
        if (m_scope == kScopePanelCount) {
            // A condition without a database or container counts 0 items.
            CGameContainer *container = m_database ? m_database->GetGameContainer() : nullptr;
            value1 = container ? container->GetPanelItemCount(m_text1) : 0;
        }
        // Without a second variable the number is 0; the texts and constants are handed over as
        // well.
        const CVariable *second = VariableOf(2);
        return std::make_unique<CCachedCondition>(m_text1, m_text2, m_operator, m_scope, value1,
                                                  second ? second->intValue : 0, m_constant1, m_constant2);
    }
    return std::make_unique<CCachedCondition>(m_text1, m_text2, m_operator, m_scope, Text1(), Text2(), m_constant1,
                                              m_constant2);
}

void CEvent::CreateCachedConditions(std::vector<std::unique_ptr<CCachedCondition>> &snapshots)
{
    AppendSnapshots(m_conditions, snapshots);
}

void CAction::CreateCachedConditions(std::vector<std::unique_ptr<CCachedCondition>> &snapshots)
{
    AppendSnapshots(m_conditions, snapshots);
}

void COperation::CreateCachedConditions(std::vector<std::unique_ptr<CCachedCondition>> &snapshots)
{
    AppendSnapshots(m_conditions, snapshots);
}

} // namespace QVGame
