/*
 * Owns the items carried on the pointer and drives them: Capture adds one, Update moves them on
 * and drops the landed ones, Draw paints them in the order they were added. Each item runs its own
 * flight and saves itself into a child node named by its object path.
 */
#include "framework/game/play/CSceneCursor.h"

#include "framework/common/xml/CDataContainer.h"

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

const wchar_t kSceneCursorNode[] = L"SceneCursor";

} // namespace

void CSceneCursor::Capture(const std::wstring &objectPath, const std::wstring &stateName, bool animated)
{
    auto item = std::make_unique<CSceneCursorItem>(m_container, objectPath);
    // Attach has to come first: it resets the item to kInScene, the one flight state that accepts
    // kPickUp.
    item->Attach(stateName);
    // The 100 only means "animated"; PickUp works out the duration itself.
    item->ChangeState(CSceneCursorItem::kPickUp, animated ? 100 : 0);
    m_items.push_back(std::move(item));
}

void CSceneCursor::Update(int ms)
{
    for (const auto &item : m_items)
        item->Update(ms);
    // Runs backwards so that erasing an item does not shift those still to be checked.
    for (size_t i = m_items.size(); i-- > 0;) {
        if (m_items[i]->GetFlightState() == CSceneCursorItem::kInScene)
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CSceneCursor::Draw(QVCommon::Graphics *g)
{
    for (const auto &item : m_items)
        item->Draw(g);
}

void CSceneCursor::Save(CDataContainer *node)
{
    if (!node)
        return;
    CDataContainer *own = node->AddContainer(kSceneCursorNode, true);
    for (const auto &item : m_items)
        item->Save(own->AddContainer(item->GetObjectPath()));
}

void CSceneCursor::Load(CDataContainer *node)
{
    const CDataContainer *own = node ? node->GetContainer(kSceneCursorNode) : nullptr;
    if (!own)
        return;
    for (const auto &[path, child] : own->Children()) {
        auto item = std::make_unique<CSceneCursorItem>(m_container, path);
        item->Load(child.get());
        m_items.push_back(std::move(item));
    }
    m_changed = true;
}

} // namespace QVGame
