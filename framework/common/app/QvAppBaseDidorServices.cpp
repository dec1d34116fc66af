// Cursor, message boxes, volumes and brightness of the application object.
// This is the first form: cursor ids and images are kept, the system cursor
// files and the software cursor's drawing come with the cursors, and
// screenshots with the texture layer.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/system.h"
#include "engine/core/window_input.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"

#include <algorithm>

namespace QVCommon {

namespace {

constexpr int kAllGroups = -1;

} // namespace

void QvAppBaseDidor::SetCursor(int id)
{
    if (id >= 0 && id < kCursorCount)
        m_cursorId = id;
}

void QvAppBaseDidor::SetCursorImage(int id, CImageBase *image)
{
    if (id >= 0 && id < kCursorCount)
        m_cursorImages[static_cast<size_t>(id)] = image;
}

void QvAppBaseDidor::SetSoftwareCursor(bool on)
{
    m_softwareCursor = on && !IsTouchPlatform();
    SetCursor(m_cursorId);
}

void QvAppBaseDidor::BeforeMessageBox()
{
    if (m_window)
        m_window->leaveFullScreen();
}

void QvAppBaseDidor::ShowMessageBox(const std::wstring &caption, const std::wstring &text)
{
    if (!m_window)
        return;
    BeforeMessageBox();
    showMessageBox(WStringToString(caption).c_str(), WStringToString(text).c_str());
    AfterMessageBox();
}

void QvAppBaseDidor::SaveScreenshot() {}

void QvAppBaseDidor::SetSoundVolume(int volume)
{
    m_soundVolume = volume;
    if (m_soundManager)
        m_soundManager->SetGlobalVolume(m_musicVolume, m_soundVolume);
}

void QvAppBaseDidor::SetMusicVolume(int volume)
{
    m_musicVolume = volume;
    if (m_soundManager)
        m_soundManager->SetGlobalVolume(m_musicVolume, m_soundVolume);
}

void QvAppBaseDidor::SetBrightness(int brightness)
{
    m_brightness = std::clamp(brightness, 0, 100);
}

void QvAppBaseDidor::SetAudioPaused(bool paused)
{
    m_audioPaused = paused;
    if (m_soundManager) {
        if (paused && !m_soundManager->IsPaused()) {
            m_soundManager->SetPaused(true);
            m_soundManager->PauseGroups(kAllGroups);
        } else if (!paused && m_soundManager->IsPaused()) {
            m_soundManager->SetPaused(false);
            m_soundManager->ResumeGroups(kAllGroups);
        }
    }
    EnableSound(paused);
}

void QvAppBaseDidor::SetMousePosition(int x, int y)
{
    setMousePosition(x, y);
}

// Copy-data messages between windows of different programs do not exist on
// this desktop; there is no receiver to send to.
void QvAppBaseDidor::SendCopyDataMessage(void *, int, const std::wstring &) {}

} // namespace QVCommon
