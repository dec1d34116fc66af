/*
 * Loads an engine sound on demand and frees it after a long silence. The first successful Load
 * stores the path its search found, and later loads reopen that path. Update adds up the silent
 * time from a playing flag that is refreshed only now and then, so silence starts to count at the
 * refresh that notices it.
 */
#include "framework/common/media/CEngineSoundHolder.h"

#include "engine/sound/KSound.h"

#include <climits>

namespace QVCommon {

namespace {

constexpr int kIdleUnloadTime = 10000; // milliseconds

} // namespace

CEngineSoundHolder::CEngineSoundHolder() = default;
CEngineSoundHolder::~CEngineSoundHolder() = default;

bool CEngineSoundHolder::Load(const Reopen &reopen, const Search &search)
{
    if (m_sound)
        return true;
    m_sound = std::make_unique<KSound>();
    bool opened = false;
    if (!m_resolvedPath.empty()) {
        opened = reopen(*m_sound, m_resolvedPath);
    } else {
        // A failed search leaves the path empty, so the next Load searches again.
        m_resolvedPath = search(*m_sound);
        opened = !m_resolvedPath.empty();
    }
    m_loadFailed = !opened;
    if (!opened)
        m_sound.reset();
    return opened;
}

void CEngineSoundHolder::Unload()
{
    // The resolved path stays, which lets the next Load skip the search.
    m_sound.reset();
}

bool CEngineSoundHolder::RefreshPlaying()
{
    m_playing = m_sound && m_sound->isPlaying();
    return m_playing;
}

void CEngineSoundHolder::Update(int elapsed, int refreshPeriod, bool paused)
{
    if (++m_updateCount % refreshPeriod == 0)
        RefreshPlaying();
    // An instance may stay silent for the whole run: the sum stops at the
    // largest value instead of wrapping.
    if (m_playing || paused)
        m_idleTime = 0;
    else
        m_idleTime = elapsed > INT_MAX - m_idleTime ? INT_MAX : m_idleTime + elapsed;
    // Exactly 10000 ms still keeps the sound; the limit must be passed.
    if (m_sound && m_idleTime > kIdleUnloadTime)
        Unload();
}

} // namespace QVCommon
