#include "framework/game/flow/GetInventoryItemWindowBase.h"

#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CObject.h"

namespace QVGame {

void GetInventoryItemWindowBase::SetItem(CObject *object, const std::wstring &text)
{
    GetServiceTrace().Record(L"ItemWindow", L"SetItem", {object ? object->GetPathText() : L"", text});
    m_object = object;
    m_text = text;
    state = kShown;
}

} // namespace QVGame
