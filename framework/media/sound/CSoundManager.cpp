/*
 * Looks up and clears the sample and music maps. The destructor calls ReleaseAll, so both are
 * empty before the base destructor runs.
 */
#include "framework/media/sound/CSoundManager.h"

#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundInstanceDidor.h"

namespace QVCommon {

namespace {

// The pointer is borrowed from the map's entry, so callers must not use it after ReleaseAll.
template <typename Map> auto FindIn(const Map &map, const std::wstring &name)
{
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace

CSoundManager::~CSoundManager()
{
    ReleaseAll();
}

CSoundInstanceDidor *CSoundManager::FindSound(const std::wstring &name) const
{
    return FindIn(m_sounds, name);
}

CMusicInstanceDidor *CSoundManager::FindMusic(const std::wstring &name) const
{
    return FindIn(m_music, name);
}

void CSoundManager::ReleaseAll()
{
    m_sounds.clear();
    m_music.clear();
}

} // namespace QVCommon
