/*
 * Runs one sound as a small state machine: waiting, playing, stopped. Prepare draws the values and
 * gets the instance, Update counts the delay and then the pause down and calls Start when both are
 * over, and a repeating sound whose sample has ended goes back to waiting through Reschedule.
 * Loudness is kept in two parts, the sound's own and the set's, and ApplyEffectiveVolume joins
 * them for the instance.
 */
#include "framework/media/sound/CAmbientSound.h"

#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/media/sound/CAmbientSet.h"
#include "framework/media/sound/sound_numbers.h"

#include <algorithm>
#include <climits>

namespace QVCommon {

namespace {

constexpr float kStepSeconds = 0.1f;
const wchar_t kSoundFolder[] = L"sfx/ambient/sound/";

// Counts a time down by one step, never below 0.
void CountDown(float &seconds)
{
    // The clamp ends the count on exactly 0, which Update compares against: 0.25 s goes to 0.15,
    // 0.05 and then 0.
    if (seconds > 0.0f)
        seconds = std::max(0.0f, seconds - kStepSeconds);
}

} // namespace

CAmbientSound::CAmbientSound(const CAmbientSound &other)
    : owner(other.owner), defaultFile(other.defaultFile), volume(other.volume), pan(other.pan), pause(other.pause),
      loop(other.loop), state(other.state), fade(other.fade), delay(other.delay), files(other.files)
{
}

CAmbientSound::CAmbientSound(CAmbientSound &&other) noexcept
    : owner(other.owner), defaultFile(std::move(other.defaultFile)), volume(std::move(other.volume)),
      pan(std::move(other.pan)), pause(std::move(other.pause)), loop(std::move(other.loop)),
      state(std::move(other.state)), fade(std::move(other.fade)), delay(std::move(other.delay)),
      files(std::move(other.files)), m_instance(other.m_instance), m_playState(other.m_playState),
      m_volume(other.m_volume), m_pan(other.m_pan), m_pauseLeft(other.m_pauseLeft), m_loops(other.m_loops),
      m_stateFilter(other.m_stateFilter), m_setState(other.m_setState), m_delayLeft(other.m_delayLeft),
      m_currentFile(std::move(other.m_currentFile)), m_setVolume(other.m_setVolume),
      m_effectiveVolume(other.m_effectiveVolume)
{
    // If both objects kept the instance, the old one's destructor would unload the sample the new
    // one still uses.
    other.m_instance = nullptr;
}

CAmbientSound::~CAmbientSound()
{
    if (m_instance)
        m_instance->Unload();
}

void CAmbientSound::Prepare()
{
    if (m_instance || !owner)
        return;
    // A file name already chosen means the values were drawn before; after Reschedule only the
    // instance is missing.
    if (m_currentFile.empty()) {
        m_volume = volume.Draw(1.0f);
        m_pan = pan.Draw(0.0f);
        m_loops = loop.Draw(0.0f) != 0.0f;
        m_stateFilter = TruncateToRange(state.Draw(-1.0f), INT_MIN, INT_MAX);
        m_delayLeft = delay.Draw(0.0f);
        m_pauseLeft = 0.0f;
        m_setState = 1;
        m_currentFile = DrawAmbientFile(files, defaultFile);
    }
    const bool loopsItself = pause.Draw(0.0f) == 0.0f;
    const std::wstring path = kSoundFolder + m_currentFile;
    const int group = owner->GetName().find(L"0_menu") != std::wstring::npos ? 2 : 1;
    m_instance = owner->GetManager().GetSound(group, owner->GetName() + L"_" + path, path,
                                              InstanceVolume(m_effectiveVolume), loopsItself, 1);
}

void CAmbientSound::Reschedule()
{
    m_volume = volume.Draw(1.0f);
    m_pan = pan.Draw(0.0f);
    m_pauseLeft = pause.Draw(0.0f);
    if (!files.empty()) {
        m_currentFile = DrawAmbientFile(files, defaultFile);
        if (m_instance)
            m_instance->Unload();
        // Prepare returns at once while an instance is set, so it is cleared first; the file name
        // just drawn, unless empty, keeps Prepare from drawing the values over.
        m_instance = nullptr;
        Prepare();
    }
    // Prepare made any new instance with the old effective volume; the newly drawn one reaches it
    // here.
    ApplyEffectiveVolume();
}

void CAmbientSound::Update()
{
    if (m_playState == kStopped)
        return;
    CountDown(m_delayLeft);
    if (m_delayLeft > 0.0f)
        return;
    CountDown(m_pauseLeft);
    // A repeating sound waits anew once its sample has ended; one that plays
    // once stays playing until its set starts again.
    if (m_loops && m_playState == kPlaying && (!m_instance || !m_instance->IsPlaying())) {
        m_playState = kWaiting;
        if (m_instance)
            m_instance->Stop();
        Reschedule();
    }
    // Tested after the repeat check, so a pause drawn as 0 starts the sound again in the same
    // step.
    if (m_playState == kWaiting && m_pauseLeft == 0.0f)
        Start();
}

// A repeating sound kept silent by its state filter goes back to waiting at the next Update, and
// so tries again after each pause until the state fits.
void CAmbientSound::Start()
{
    m_playState = kPlaying;
    // Outside its set state the sound counts as playing without sounding.
    if (m_instance && (m_stateFilter == -1 || m_stateFilter == m_setState)) {
        m_instance->SetPan(InstancePan(m_pan));
        m_instance->Play();
    }
    ApplyEffectiveVolume();
}

// A sound still waiting keeps its remaining delay and pause; the others draw a new pause, and the
// delay is not drawn again.
void CAmbientSound::Restart()
{
    Prepare();
    if (m_playState == kPlaying) {
        m_playState = kWaiting;
        if (m_instance)
            m_instance->Stop();
        Reschedule();
    } else if (m_playState == kStopped) {
        m_playState = kWaiting;
        Reschedule();
    }
}

void CAmbientSound::Stop()
{
    m_playState = kStopped;
    if (m_instance)
        m_instance->Stop();
}

void CAmbientSound::SetSetState(int setState)
{
    m_setState = setState;
    if (m_stateFilter != -1 && m_stateFilter != setState && m_instance && m_instance->IsPlaying())
        m_instance->Stop();
}

void CAmbientSound::ApplySetVolume(float setVolume)
{
    m_setVolume = setVolume;
    ApplyEffectiveVolume();
}

void CAmbientSound::ApplyEffectiveVolume()
{
    // A sound volume of 0.5 at set volume 80 gives 40; 1.5 would give 120 and is cut to 100.
    m_effectiveVolume = std::clamp(m_volume * m_setVolume, 0.0f, 100.0f);
    if (m_instance)
        m_instance->SetVolume(InstanceVolume(m_effectiveVolume));
}

} // namespace QVCommon
