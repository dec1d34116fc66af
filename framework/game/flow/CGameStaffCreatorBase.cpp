#include "framework/game/flow/CGameStaffCreatorBase.h"

#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/flow/GetInventoryItemWindowBase.h"
#include "framework/game/logic/COperation.h"

namespace QVGame {

GetInventoryItemWindowBase *CGameStaffCreatorBase::CreateGetInventoryItemWindow(CGameContainer *container)
{
    return new GetInventoryItemWindowBase(container);
}

CVideoPlayerBase *CGameStaffCreatorBase::CreateVideoPlayer(const std::wstring &id, const std::wstring &file,
                                                            bool looped, const QVCommon::Rect &rect,
                                                            QVCommon::ISpriteVideoListener *listener)
{
    return new CVideoPlayerBase(id, file, looped, rect, listener);
}

CZoomBorderBase *CGameStaffCreatorBase::CreateZoomBorder(int width, int height)
{
    return new CZoomBorderBase(width, height);
}

CEntryBase *CGameStaffCreatorBase::CreateCustomEntry(const std::wstring &name, CEntryBase *parent,
                                                     CSceneDatabase *database, int kind, int value,
                                                     const std::wstring &typeName)
{
    (void)value;
    (void)typeName;
    if (kind == kEntryOperation)
        return new COperation(name, parent, database);
    return nullptr;
}

} // namespace QVGame
