/*
 * Counts an armed delay down and plays its event once: 250 with steps of 100 goes to 150, 50, 0
 * and plays in the third call.
 */
#include "framework/media/sound/CDelayedSound.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"

#include <algorithm>

namespace QVCommon {

CDelayedSound::CDelayedSound(const std::wstring &eventName, int delay, int screenX)
    : m_eventName(eventName), m_remaining(delay), m_screenX(screenX)
{
}

void CDelayedSound::Update(int elapsed)
{
    if (!m_armed)
        return;
    if (m_remaining > 0)
        m_remaining = std::max(0, m_remaining - elapsed);
    if (m_remaining == 0 && !m_played) {
        // Set even without a sound controller, so the event is then dropped, not kept for later.
        m_played = true;
        if (g_soundController)
            g_soundController->PlaySound(m_eventName, m_screenX);
    }
}

} // namespace QVCommon
