/*
 * Wraps a cursor from the current staff creator, set once to the walk-away kind, an angle and a
 * point, and passes updates and draws on to it. Without a cursor the item stays empty and both
 * calls do nothing.
 */
#include "framework/game/play/navigation/CSceneNavigationItem.h"

#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CursorImplBase.h"

namespace QVGame {

CSceneNavigationItem::CSceneNavigationItem(int direction, int x, int y)
{
    cursor.reset(CurrentStaffCreator().CreateCursor(0));
    if (!cursor)
        return;
    cursor->SetCursorKind(CursorImplBase::kGoAway);
    cursor->SetAngle(direction);
    cursor->mouseX = x;
    cursor->mouseY = y;
}

CSceneNavigationItem::~CSceneNavigationItem() = default;

void CSceneNavigationItem::Update(int ms)
{
    if (cursor)
        cursor->Update(ms);
}

void CSceneNavigationItem::Draw(QVCommon::Graphics *g, float alpha)
{
    if (cursor)
        cursor->Draw(g, alpha);
}

} // namespace QVGame
