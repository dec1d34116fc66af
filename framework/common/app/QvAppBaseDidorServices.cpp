// The smaller services of the application object: the mouse cursor (system
// cursors from the cursor files, or the software cursor that the frame
// presentation draws), message boxes, screenshots, volumes, brightness and
// pausing all audio.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/system.h"
#include "engine/core/window_input.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/cursor_files.h"
#include "framework/common/app/screenshot_files.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "platform/video/gl_window.h"

#include <algorithm>

namespace QVCommon {

namespace {

constexpr int kAllGroups = -1;
constexpr int kPngFormat = 3;

// The window keeps the system cursor hidden over its client area while the
// flag is set, and shows it again while the game is in the background.
void hideSystemCursor()
{
    setSystemCursorHidden(true);
    platform::showSystemCursor(false);
}

void showSystemCursor()
{
    setSystemCursorHidden(false);
    platform::showSystemCursor(true);
}

} // namespace

void QvAppBaseDidor::SetCursor(int id)
{
    if (id >= 0 && id < kCursorCount)
        m_cursorId = id;
    if (m_cursorImages[static_cast<size_t>(m_cursorId)] && m_softwareCursor) {
        hideSystemCursor(); // PresentFrame draws the image
    } else {
        showSystemCursor();
        if (m_cursorId != kNoCursor)
            ShowCursorFile(m_cursorId);
    }
    if (m_softwareCursor && id == kNoCursor)
        hideSystemCursor();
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

// "_screenshots/image<n>.png" in the user data folder, n one above the highest
// there; the window writes the file beside its name and renames it into place.
void QvAppBaseDidor::SaveScreenshot()
{
    std::string folder = WStringToString(GetUserDataPath()) + "_screenshots";
    int next = NextScreenshotNumber(folder);
    CreateDirectoryChainA(folder);
    std::string path = folder + "/image" + std::to_string(next) + ".png";
    if (m_window)
        m_window->saveBackBuffer(path.c_str(), kPngFormat, 0, 0);
}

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
        if (paused && !m_soundManager->IsAllPaused()) {
            m_soundManager->SetAllPaused(true);
            m_soundManager->PauseGroups(kAllGroups);
        } else if (!paused && m_soundManager->IsAllPaused()) {
            m_soundManager->SetAllPaused(false);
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
