#include "framework/common/media/CMusicInstanceDidor.h"

#include "engine/core/log.h"
#include "engine/sound/KSound.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/instance_idle_time.h"
#include "framework/common/media/sound_file_search.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

namespace QVCommon {

namespace {

constexpr int kPlayingRefreshPeriod = 30; // updates

// Without an application object there is no window to lose the focus.
bool ApplicationHasFocus()
{
    QvAppBaseDidor *application = GetAppBase();
    return !application || application->HasFocus();
}

} // namespace

CMusicInstanceDidor::CMusicInstanceDidor(int group, const std::wstring &name, int volume, bool looped)
    : m_group(group), m_name(name), m_looped(looped), m_volume(volume)
{
}

CMusicInstanceDidor::~CMusicInstanceDidor()
{
    Unload();
}

bool CMusicInstanceDidor::OpenEngineStream()
{
    if (!m_resolvedPath.empty())
        return m_sound->loadStream(m_resolvedPath.c_str());

    const std::string path = WStringToString(m_name);
    m_resolvedPath = LoadFirstSoundCandidate({GetPlatformPathA(path), path}, {".ogg", ""},
                                             [&](const std::string &, unsigned char *bytes, size_t size) {
                                                 return m_sound->loadStreamFromMemory(bytes, size);
                                             });
    return !m_resolvedPath.empty();
}

bool CMusicInstanceDidor::Load()
{
    if (m_sound)
        return true;
    m_sound = std::make_unique<KSound>();
    if (!OpenEngineStream()) {
        m_sound.reset();
        m_loadFailed = true;
        logMessage("[CMusicInstanceDidor::Load] !!! Unable to load music '%ls'.", m_name.c_str());
        return false;
    }
    m_loadFailed = false;
    return true;
}

void CMusicInstanceDidor::Unload()
{
    if (!m_sound)
        return;
    m_sound->stopStream();
    m_sound->freeSound();
    m_sound.reset();
}

void CMusicInstanceDidor::RefreshPlaying()
{
    m_playing = m_sound && m_sound->isPlaying();
}

void CMusicInstanceDidor::Update(int elapsed)
{
    if (++m_updateCount % kPlayingRefreshPeriod == 0)
        RefreshPlaying();
    // Unlike a sound's, the idle time is not cleared while playing: Play does.
    if (!m_playing && !m_paused)
        m_idleTime = AddIdleTime(m_idleTime, elapsed);
    if (m_sound && m_idleTime > kIdleUnloadTime)
        Unload();
    StepFade();
}

void CMusicInstanceDidor::StepFade()
{
    if (m_fadeStep > 0.0f) {
        m_fadeLevel += m_fadeStep;
        if (FloatToInt(m_fadeLevel) > m_volume) {
            m_fadeStep = 0.0f;
            ApplyVolume(m_volume);
        } else {
            ApplyVolume(FloatToInt(m_fadeLevel));
        }
    } else if (m_fadeStep < 0.0f) {
        m_fadeLevel += m_fadeStep;
        if (m_fadeLevel < 0.0f) {
            m_fadeStep = 0.0f;
            if (m_sound)
                m_sound->stopStream();
        } else {
            ApplyVolume(FloatToInt(m_fadeLevel));
        }
    }
}

void CMusicInstanceDidor::ApplyVolume(int volume)
{
    if (!m_sound || (volume != 0 && !ApplicationHasFocus()))
        return;
    m_sound->setVolume(volume);
    if (m_sound->isLoaded())
        m_sound->updateVolume();
}

void CMusicInstanceDidor::Play(float fadeStep)
{
    // A file that failed is not searched for again on every play.
    if (!m_sound && (m_loadFailed || !Load()))
        return;
    m_fadeStep = fadeStep;
    m_idleTime = 0;
    // The volume goes to the engine before the stream starts, so that a
    // fade-in does not begin with a moment at the old volume.
    m_fadeLevel = fadeStep != 0.0f ? 0.0f : static_cast<float>(m_volume);
    ApplyVolume(fadeStep != 0.0f ? 0 : m_volume);
    m_sound->playStream(m_looped);
    m_stopped = false;
    m_playing = true;
}

void CMusicInstanceDidor::Stop(float fadeStep)
{
    if (!m_sound)
        return;
    m_fadeStep = fadeStep;
    m_stopped = true;
    if (fadeStep != 0.0f) {
        // The stream stops once the fade has fallen below 0.
        m_fadeLevel = static_cast<float>(m_volume);
        ApplyVolume(m_volume);
        return;
    }
    ApplyVolume(0);
    m_sound->stopStream();
    m_fadeLevel = 0.0f;
}

void CMusicInstanceDidor::Pause()
{
    if (m_paused)
        return;
    RefreshPlaying();
    if (!m_playing)
        return;
    m_paused = true;
    m_sound->setPaused(true);
}

void CMusicInstanceDidor::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (m_sound && !m_stopped)
        m_sound->setPaused(false);
}

bool CMusicInstanceDidor::IsPlaying()
{
    return m_sound && m_playing;
}

float CMusicInstanceDidor::GetPosition()
{
    return m_sound ? static_cast<float>(m_sound->getDecodedTime()) : 0.0f;
}

} // namespace QVCommon
