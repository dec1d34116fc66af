/*
 * Default idle handling for sprites: AddIdleTime lets unused data go past its limit, PurgeIfIdle
 * on request, and EnsureLoaded brings it back.
 */
#include "framework/common/sprites/ISprite.h"

namespace QVCommon {

bool ISprite::PurgeIfIdle(int ms)
{
    if (m_idleTime < ms)
        return false;
    Unload();
    return true;
}

void ISprite::AddIdleTime(int ms)
{
    m_idleTime += ms;
    if (IsLoaded() && m_idleTime > IdleLimit())
        Unload();
}

bool ISprite::EnsureLoaded()
{
    if (IsLoaded())
        return true;
    Load();
    return IsLoaded();
}

} // namespace QVCommon
