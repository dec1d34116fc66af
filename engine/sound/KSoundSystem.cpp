/*
 * Starts and ends the mixer and its primary buffer, and runs the thread that keeps streams
 * supplied. Sounds sit on the idle or the playing list; the thread wakes, takes the system lock
 * and walks the playing list, where each stream refills a half or moves itself to idle. Volume
 * changes and shutdown walk the lists under the same lock. Shutdown has to end the thread first,
 * then free the sounds, then release the mixer.
 */
#include "engine/sound/KSoundSystem.h"

#include "engine/core/log.h"
#include "engine/sound/KSound.h"
#include "engine/sound/sound_tables.h"

#include <chrono>

using SystemLock = std::lock_guard<std::recursive_mutex>;

// Built on first use; its destructor at program exit joins the thread.
KSoundSystem &soundSystem()
{
    static KSoundSystem system;
    return system;
}

// A sound has a single pair of links, so it must be off both lists before it is appended to one.
void KSoundList::append(KSound *sound)
{
    sound->m_next = nullptr;
    sound->m_prev = tail;
    if (tail)
        tail->m_next = sound;
    else
        head = sound;
    tail = sound;
    ++count;
}

// The sound must be on this very list: at either end its neighbours' absence rewrites this list's
// head or tail, and count drops without a check.
void KSoundList::remove(KSound *sound)
{
    if (sound->m_prev)
        sound->m_prev->m_next = sound->m_next;
    else
        head = sound->m_next;
    if (sound->m_next)
        sound->m_next->m_prev = sound->m_prev;
    else
        tail = sound->m_prev;
    sound->m_next = sound->m_prev = nullptr;
    --count;
}

void KSound::startSoundSystem()
{
    KSoundSystem &system = soundSystem();
    const auto output = system.pullOutput ? platform::AudioOutput::Pull : platform::AudioOutput::Device;
    int result = platform::AudioMixer::create(output, system.mixer);
    if (result != platform::kAudioOk) {
        logMessage("Sound: DirectSoundCreate returned 0x%X, ERROR", static_cast<unsigned>(result));
        return;
    }
    soundAttenuation(0); // builds both tables
    logMessage("Sound: DirectSound initialized");

    platform::AudioBufferDesc primaryDesc;
    primaryDesc.primary = true;
    // A failure from here on returns with the mixer in place, so isSoundSystemAvailable still
    // reports true.
    result = system.mixer->createBuffer(primaryDesc, system.primary);
    if (result != platform::kAudioOk) {
        logMessage("Sound: CreateSoundBuffer (primary) returned 0x%X, ERROR", static_cast<unsigned>(result));
        return;
    }
    result = system.primary->setFormat({2, 44100, 16});
    if (result != platform::kAudioOk) {
        logMessage("Sound: SetFormat (primary) returned 0x%X, ERROR", static_cast<unsigned>(result));
        return;
    }
    // Playing the primary buffer keeps the output device running.
    result = system.primary->play(true);
    if (result != platform::kAudioOk) {
        logMessage("Sound: play (primary) returned 0x%X, ERROR", static_cast<unsigned>(result));
        return;
    }
    logMessage("Sound: primary buffer started");
}

void KSound::releaseSoundSystem()
{
    KSoundSystem &system = soundSystem();
    // The primary buffer came from the mixer, so it goes first.
    if (system.primary) {
        system.primary.reset();
        logMessage("Sound: primary buffer released");
    }
    if (system.mixer) {
        system.mixer.reset();
        logMessage("Sound: DirectSound released");
    }
}

void KSound::shutdownSoundSystem()
{
    KSoundSystem &system = soundSystem();
    if (!system.initialised)
        return;
    system.stop = true;
    // The join comes before the lock is taken: the thread needs that lock to finish its pass, so
    // waiting while holding it would deadlock.
    system.thread.join();
    {
        SystemLock lock(system.lock);
        while (KSound *sound = system.playing.head) {
            system.playing.remove(sound);
            system.idle.append(sound);
            sound->m_inPlayingList = false;
        }
        // m_next is read after freeSound returns, so freeSound must leave the list links alone.
        for (KSound *sound = system.idle.head; sound; sound = sound->m_next)
            sound->freeSound();
    }
    releaseSoundSystem();
    system.initialised = false;
}

bool KSound::isSoundSystemAvailable()
{
    return soundSystem().mixer != nullptr;
}

void KSound::setPullOutput(bool pull)
{
    soundSystem().pullOutput = pull;
}

platform::AudioMixer *KSound::getMixer()
{
    return soundSystem().mixer.get();
}

void KSound::setSoundVolumes(int streamVolume, int sampleVolume)
{
    KSoundSystem &system = soundSystem();
    SystemLock lock(system.lock);
    // Stored before the walk, because streamAttenuation reads the stream percentage from the
    // system.
    system.streamVolume = streamVolume;
    system.sampleVolume = sampleVolume;
    for (KSoundList *list : {&system.idle, &system.playing})
        for (KSound *sound = list->head; sound; sound = sound->m_next)
            if (sound->m_loaded)
                sound->updateVolume();
}

void KSound::updateStreams()
{
    KSoundSystem &system = soundSystem();
    SystemLock lock(system.lock);
    // Moving a sound to the idle list sets its m_next to null, so following that link afterwards
    // would end the walk early.
    for (KSound *sound = system.playing.head; sound;) {
        KSound *next = sound->m_next; // a pass may move this sound to the idle list
        sound->updateStream();
        sound = next;
    }
}

void KSound::streamThreadLoop(void *, void *)
{
    KSoundSystem &system = soundSystem();
    while (!system.stop) {
        // Sleeps without the lock, so other threads can use the streams. A half has to play for
        // clearly longer than these 20 ms; a default half of 44100 Hz 16-bit stereo lasts about
        // 186 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        updateStreams();
    }
}
