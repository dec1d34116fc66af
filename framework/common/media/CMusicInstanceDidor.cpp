/*
 * Plays one music file as an engine stream and runs its fades. Play and Stop set the fade step and
 * starting level, and each Update then moves the level by one step and hands it to ApplyVolume.
 * The engine sound can be freed by any Update after a long silence, so methods fetch it anew and
 * check for null unless an earlier step has ensured it exists.
 */
#include "framework/common/media/CMusicInstanceDidor.h"

#include "engine/core/log.h"
#include "engine/sound/KSound.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/sound_file_search.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

namespace QVCommon {

namespace {

constexpr int kMusicRefreshPeriod = 30; // updates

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

bool CMusicInstanceDidor::Load()
{
    // The first load streams from the bytes the search read; after an Unload the stream is opened
    // from the remembered path instead.
    const bool loaded = m_engine.Load(
        [](KSound &sound, const std::string &file) { return sound.loadStream(file.c_str()); },
        [&](KSound &sound) {
            const std::string path = WStringToString(m_name);
            return LoadFirstSoundCandidate({GetPlatformPathA(path), path}, {".ogg", ""},
                                           [&](const std::string &, unsigned char *bytes, size_t size) {
                                               return sound.loadStreamFromMemory(bytes, size);
                                           });
        });
    if (!loaded)
        logMessage("[CMusicInstanceDidor::Load] !!! Unable to load music '%ls'.", m_name.c_str());
    return loaded;
}

void CMusicInstanceDidor::Update(int elapsed)
{
    // This may free the engine sound, which StepFade allows for. The fade moves one step per call
    // whatever elapsed is, and also while paused.
    m_engine.Update(elapsed, kMusicRefreshPeriod, m_paused);
    StepFade();
}

void CMusicInstanceDidor::StepFade()
{
    if (m_fadeStep > 0.0f) {
        m_fadeLevel += m_fadeStep;
        // With volume 50 and step 20 the level goes 20, 40, 60; 60 is over the target, so the fade
        // ends at exactly 50.
        if (FloatToInt(m_fadeLevel) > m_volume) {
            m_fadeStep = 0.0f;
            ApplyVolume(m_volume);
        } else {
            ApplyVolume(FloatToInt(m_fadeLevel));
        }
    } else if (m_fadeStep < 0.0f) {
        m_fadeLevel += m_fadeStep;
        // From 50 with step -20 the level goes 30, 10, -10, and the stream stops at -10. A level
        // of exactly 0 lasts one more update.
        if (m_fadeLevel < 0.0f) {
            m_fadeStep = 0.0f;
            if (KSound *sound = GetEngineSound())
                sound->stopStream();
        } else {
            ApplyVolume(FloatToInt(m_fadeLevel));
        }
    }
}

void CMusicInstanceDidor::ApplyVolume(int volume)
{
    KSound *sound = GetEngineSound();
    // Volume 0 passes even without the focus, so a stream can still be silenced in the background.
    if (!sound || (volume != 0 && !ApplicationHasFocus()))
        return;
    sound->setVolume(volume);
    if (sound->isLoaded())
        sound->updateVolume();
}

// After a failed load this does nothing until a direct call of Load succeeds and clears the
// failure mark.
void CMusicInstanceDidor::Play(float fadeStep)
{
    // A file that failed is not searched for again on every play.
    if (!IsLoaded() && (HasLoadFailed() || !Load()))
        return;
    m_fadeStep = fadeStep;
    // Silence from before this play must not count towards unloading the stream.
    m_engine.ResetIdleTime();
    // The volume goes to the engine before the stream starts, so that a
    // fade-in does not begin with a moment at the old volume.
    m_fadeLevel = fadeStep != 0.0f ? 0.0f : static_cast<float>(m_volume);
    ApplyVolume(fadeStep != 0.0f ? 0 : m_volume);
    GetEngineSound()->playStream(m_looped);
    m_stopped = false;
    // Set by hand because the next regular refresh may be up to 30 updates away, and until then
    // the stream would count as silent.
    m_engine.SetPlaying();
}

void CMusicInstanceDidor::Stop(float fadeStep)
{
    KSound *sound = GetEngineSound();
    if (!sound)
        return;
    // The step must be negative to fade out: StepFade goes by its sign, and a positive one would
    // leave the stream playing at m_volume.
    m_fadeStep = fadeStep;
    // Set even while a fade-out is still running; Resume reads it.
    m_stopped = true;
    if (fadeStep != 0.0f) {
        // The stream stops once the fade has fallen below 0.
        m_fadeLevel = static_cast<float>(m_volume);
        ApplyVolume(m_volume);
        return;
    }
    ApplyVolume(0);
    sound->stopStream();
    m_fadeLevel = 0.0f;
}

void CMusicInstanceDidor::Pause()
{
    // Asks the engine now, since the stored flag may be some updates old. False also covers a
    // missing engine sound, so the pointer used below is not null.
    if (m_paused || !m_engine.RefreshPlaying())
        return;
    m_paused = true;
    GetEngineSound()->setPaused(true);
}

void CMusicInstanceDidor::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    KSound *sound = GetEngineSound();
    // A stream stopped during the pause is not started again, and one unloaded meanwhile is not
    // reloaded.
    if (sound && !m_stopped)
        sound->setPaused(false);
}

float CMusicInstanceDidor::GetPosition()
{
    KSound *sound = GetEngineSound();
    return sound ? static_cast<float>(sound->getDecodedTime()) : 0.0f;
}

} // namespace QVCommon
