/*
 * Copies a map of named texts to and from the save tree, writing only once the keeper is marked
 * changed.
 */
#include "framework/game/play/CProfilePatcherBase.h"

#include "framework/common/xml/CDataContainer.h"

namespace QVGame {

namespace {

const wchar_t kPatcherNode[] = L"ProfilePatcher";

} // namespace

void CProfilePatcherBase::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    // Cleared before the lookup, so a node without the patcher child leaves no old texts, while a
    // null node keeps them.
    m_values.clear();
    if (const QVCommon::CDataContainer *patcher = node->GetContainer(kPatcherNode)) {
        m_values = patcher->Strings();
        m_changed = true;
    }
}

void CProfilePatcherBase::Save(QVCommon::CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    node->AddContainer(kPatcherNode, true)->Strings() = m_values;
}

} // namespace QVGame
