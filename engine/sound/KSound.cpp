/*
 * Loads sounds into mixer voices and plays, pauses and resumes them. loadSampleFromMemory decodes
 * WAV or Ogg bytes to PCM and copies it into the voices, which playSample then starts in turn. The
 * encoded bytes stay in m_data after a successful load, so that reloadSample can rebuild the
 * voices when the mixer reports a lost buffer. A sound sits on either the idle or the playing list
 * of the sound system; the system lock guards these lists, because the streaming thread works
 * alongside the callers.
 */
#include "engine/sound/KSound.h"

#include "engine/core/log.h"
#include "engine/resource/KResource.h"
#include "engine/sound/KSoundSystem.h"
#include "engine/sound/sound_tables.h"
#include "engine/sound/wav_parser.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using SystemLock = std::lock_guard<std::recursive_mutex>;

KSound::KSound()
{
    KSoundSystem &system = soundSystem();
    // The first sound starts the sound system and the streaming thread. stop is cleared before the
    // thread starts, so its loop does not begin with an old value.
    if (!system.initialised) {
        startSoundSystem();
        system.stop = false;
        system.thread.function = &KSound::streamThreadLoop;
        system.thread.start();
        system.initialised = true;
    }
    m_decoder = std::make_unique<KOggDecoder>();
    std::fill(std::begin(m_savedPositions), std::end(m_savedPositions), -1);
    SystemLock lock(system.lock);
    // The sound joins the list last, when its decoder and saved positions are ready for whoever
    // walks it.
    system.idle.append(this);
}

KSound::~KSound()
{
    KSoundSystem &system = soundSystem();
    {
        SystemLock lock(system.lock);
        // m_inPlayingList tells which list holds the sound. It leaves that list before freeSound,
        // so nothing can reach it through the list while its voices go.
        if (m_inPlayingList) {
            system.playing.remove(this);
            m_inPlayingList = false;
        } else {
            system.idle.remove(this);
        }
    }
    freeSound();
}

int KSound::getSoundFileType(const char *path)
{
    // Only the part from the last dot counts, in any letter case: "step.OGG" is Ogg and
    // "step.wav.bak" has no type.
    const char *dot = path ? std::strrchr(path, '.') : nullptr;
    if (!dot)
        return kTypeNone;
    if (strcasecmp(dot, ".wav") == 0)
        return kTypeWav;
    if (strcasecmp(dot, ".ogg") == 0)
        return kTypeOgg;
    return kTypeNone;
}

platform::AudioBuffer *KSound::getVoiceBuffer(int voice) const
{
    return voice >= 0 && voice < kMaxVoices ? m_voices[voice].get() : nullptr;
}

bool KSound::createVoice(int voice, size_t bytes)
{
    releaseVoice(voice);
    platform::AudioBufferDesc desc;
    desc.format = {m_format.channels, static_cast<int>(m_format.samplesPerSecond), m_format.bitsPerSample};
    desc.bytes = static_cast<uint32_t>(bytes);
    // desc.bytes holds only 32 bits, so a larger size is turned into an error here instead of
    // making a buffer of the cut-off size.
    int result = bytes > UINT32_MAX ? platform::kAudioInvalidParam
                                    : soundSystem().mixer->createBuffer(desc, m_voices[voice]);
    if (result != platform::kAudioOk) {
        logMessage("Sound: CreateSoundBuffer (secondary) returned 0x%X, ERROR", static_cast<unsigned>(result));
        return false;
    }
    void *region = nullptr;
    uint32_t length = 0;
    result = m_voices[voice]->lock(0, 0, &region, &length, nullptr, nullptr, true);
    if (result != platform::kAudioOk) {
        logMessage("Sound: Lock (create secondary) returned 0x%X, ERROR", static_cast<unsigned>(result));
        m_voices[voice].reset();
        return false;
    }
    std::memset(region, 0, length);
    m_voices[voice]->unlock(region, length, nullptr, 0);
    return true;
}

void KSound::releaseVoice(int voice)
{
    if (m_voices[voice]) {
        m_voices[voice]->stop();
        m_voices[voice].reset();
    }
    m_duplicate[voice] = false;
}

void KSound::forgetData()
{
    m_data.release(); // the caller keeps ownership of bytes it handed over
    m_dataSize = 0;
}

bool KSound::decodeWav(std::vector<uint8_t> &pcm)
{
    if (parseWav(m_data.get(), m_dataSize, m_format, pcm))
        return true;
    logMessage("Sound: WAV data damaged or truncated, ERROR");
    return false;
}

bool KSound::openOgg()
{
    int result = m_decoder->open(m_data.get(), m_dataSize);
    if (result != 0) {
        logMessage("Sound: Ogg Vorbis data not readable (%d), ERROR", result);
        return false;
    }
    // createVoice reads m_format, so it must be set before any voice is made. 16 bits match what
    // KOggDecoder::read writes.
    m_format.setPcm(static_cast<uint16_t>(m_decoder->channels()), static_cast<uint32_t>(m_decoder->samplesPerSecond()),
                    16);
    return true;
}

bool KSound::decodeOgg(std::vector<uint8_t> &pcm)
{
    if (!openOgg())
        return false;
    std::vector<uint8_t> piece(static_cast<size_t>(m_halfSize));
    for (;;) {
        long got = m_decoder->read(piece.data(), m_halfSize);
        if (got == 0)
            break;
        // Any negative code fails the whole load, and the pieces decoded so far are not used.
        if (got < 0) {
            logMessage("Sound: Ogg Vorbis data damaged (%ld), ERROR", got);
            m_decoder->close();
            return false;
        }
        pcm.insert(pcm.end(), piece.begin(), piece.begin() + got);
    }
    m_decoder->close();
    return true;
}

// Takes ownership of data only on success; after false the caller still has to free it. The old
// sound is freed first, so data must not be a buffer that m_data still holds.
bool KSound::loadSampleFromMemory(unsigned char *data, size_t size, int type, int volume, bool loop, int voices)
{
    if (!isSoundSystemAvailable())
        return false;
    freeSound();
    m_data.reset(data);
    m_dataSize = size;
    m_fileType = type;
    m_requestedLoop = loop;
    m_requestedVoices = static_cast<int16_t>(voices);

    std::vector<uint8_t> pcm;
    bool decoded = type == kTypeWav ? decodeWav(pcm) : type == kTypeOgg ? decodeOgg(pcm) : false;
    if (!decoded) {
        forgetData();
        return false;
    }

    platform::AudioMixer &mixer = *soundSystem().mixer;
    // A count outside 0 to kMaxVoices is clamped. With 0 voices the load can still succeed, even
    // without samples, but playSample then has nothing to start.
    m_voiceCount = std::clamp(voices, 0, kMaxVoices);
    if (m_voiceCount > 0 && pcm.empty()) {
        logMessage("Sound: no samples in the sound data, ERROR");
        // forgetData must come before freeSound, which would otherwise delete bytes the caller
        // still owns.
        forgetData();
        freeSound();
        return false;
    }
    for (int v = 0; v < m_voiceCount; ++v) {
        // Later voices try to share voice 0's data. If the mixer cannot duplicate it, the voice
        // gets a buffer and a copy of its own.
        if (v > 0 && mixer.duplicateBuffer(*m_voices[0], m_voices[v]) == platform::kAudioOk) {
            m_duplicate[v] = true;
            continue;
        }
        if (!createVoice(v, pcm.size())) {
            forgetData();
            freeSound();
            return false;
        }
    }
    for (int v = 0; v < m_voiceCount; ++v) {
        // A duplicate plays voice 0's bytes, which are written once.
        if (!m_duplicate[v]) {
            void *region = nullptr;
            uint32_t length = 0;
            int result = m_voices[v]->lock(0, 0, &region, &length, nullptr, nullptr, true);
            if (result != platform::kAudioOk) {
                logMessage("Sound: Lock (sample) returned 0x%X, ERROR", static_cast<unsigned>(result));
                forgetData();
                freeSound();
                return false;
            }
            std::memcpy(region, pcm.data(), std::min<size_t>(length, pcm.size()));
            m_voices[v]->unlock(region, length, nullptr, 0);
        }
        m_voices[v]->setVolume(soundAttenuation(volume));
        m_voices[v]->setPan(soundPanValue(m_pan));
    }
    m_volume = volume;
    m_sampleLoop = loop;
    m_loaded = true;
    return true;
}

bool KSound::loadSample(const char *path, int volume, bool loop, int voices)
{
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!KResource::loadFile(path, data, size))
        return false;
    if (loadSampleFromMemory(data, size, getSoundFileType(path), volume, loop, voices))
        return true;
    delete[] data;
    return false;
}

int KSound::startVoice(int voice, uint32_t position)
{
    platform::AudioBuffer &buffer = *m_voices[voice];
    // The sound's volume is scaled by the system-wide percentage. Multiplying first keeps the
    // integer division from losing it: 80 at 50 gives 80 * 50 / 100 = 40, while 50 / 100 alone
    // would be 0.
    buffer.setVolume(soundAttenuation(m_volume * soundSystem().sampleVolume / 100));
    buffer.setPan(soundPanValue(m_pan));
    buffer.setCurrentPosition(position);
    return buffer.play(m_sampleLoop);
}

bool KSound::reloadSample()
{
    // Loading frees the sound's bytes first, so they are handed over, not kept.
    unsigned char *bytes = m_data.release();
    // The size and settings are passed by value, so they survive freeSound clearing m_dataSize
    // inside the load. After a failure the sound is unloaded and its bytes are gone.
    if (loadSampleFromMemory(bytes, m_dataSize, m_fileType, m_volume, m_requestedLoop, m_requestedVoices))
        return true;
    delete[] bytes;
    return false;
}

void KSound::playSample()
{
    // Without voices there is nothing to take round-robin.
    if (!m_loaded || m_paused || m_voiceCount <= 0)
        return;
    // The index may come from an earlier load with more voices, so it falls back to 0 when out of
    // range.
    const int v = m_nextVoice < m_voiceCount ? m_nextVoice : 0;
    if (m_voices[v]) {
        int result = startVoice(v, 0);
        if (result == platform::kAudioBufferLost) {
            logMessage("Sound: buffer lost, reloading sample before playing");
            // A reload empties and refills m_voices, so the voice is checked again before the one
            // retry.
            result = reloadSample() && m_voices[v] ? startVoice(v, 0) : platform::kAudioBufferLost;
        }
        if (result != platform::kAudioOk)
            logMessage("Sound: Play returned 0x%X for sample when playing, WARNING", static_cast<unsigned>(result));
    }
    // With 3 voices the order is 0, 1, 2, 0. A voice still sounding when its turn comes starts
    // over. The turn passes on even when the start failed.
    m_nextVoice = v + 1 >= m_voiceCount ? 0 : v + 1;
}

void KSound::stopSample()
{
    if (!m_loaded)
        return;
    for (auto &voice : m_voices)
        if (voice)
            voice->stop();
    // This ends a pause too: with the flag clear, setPaused(false) returns early and does not
    // bring the stopped voices back.
    m_paused = false;
}

bool KSound::isPlaying()
{
    // The streaming thread may stop a stream at any time.
    SystemLock lock(soundSystem().lock);
    if (!m_loaded || m_paused)
        return false;
    if (m_stream && m_inPlayingList)
        return true;
    for (const auto &voice : m_voices) {
        uint32_t status = 0;
        if (voice && voice->getStatus(&status) == platform::kAudioOk && (status & platform::kAudioStatusPlaying))
            return true;
    }
    return false;
}

void KSound::setPaused(bool paused)
{
    if (!m_loaded)
        return;
    if (paused == m_paused)
        return;
    if (!paused) {
        // m_paused is not cleared here. resumeSample does that only once the voices run again, so
        // a failed resume can be tried again while the sound is still loaded.
        m_stream ? resumeStream() : resumeSample();
        return;
    }
    if (m_stream) {
        SystemLock lock(soundSystem().lock);
        // A stream is marked as paused only if it is on the playing list; otherwise the call
        // changes nothing.
        if (m_inPlayingList && m_voices[0]) {
            uint32_t cursor = 0;
            m_voices[0]->getCurrentPosition(&cursor, nullptr);
            m_savedPositions[0] = static_cast<int32_t>(cursor);
            m_voices[0]->stop();
            m_paused = true;
        }
        return;
    }
    // Set even when no voice is sounding, so playSample starts nothing until the pause ends.
    m_paused = true;
    for (int v = 0; v < kMaxVoices; ++v) {
        uint32_t status = 0, cursor = 0;
        // -1 marks a voice that was not playing, which resumeSample skips; 0 is a real position.
        m_savedPositions[v] = -1;
        if (m_voices[v] && m_voices[v]->getStatus(&status) == platform::kAudioOk &&
            (status & platform::kAudioStatusPlaying)) {
            m_voices[v]->getCurrentPosition(&cursor, nullptr);
            m_savedPositions[v] = static_cast<int32_t>(cursor);
            m_voices[v]->stop();
        }
    }
}

void KSound::resumeSample()
{
    auto restart = [this] {
        for (int v = 0; v < kMaxVoices; ++v) {
            if (m_savedPositions[v] < 0)
                continue;
            if (!m_voices[v])
                return static_cast<int>(platform::kAudioBufferLost);
            int result = startVoice(v, static_cast<uint32_t>(m_savedPositions[v]));
            if (result != platform::kAudioOk)
                return result;
        }
        return static_cast<int>(platform::kAudioOk);
    };
    int result = restart();
    if (result == platform::kAudioBufferLost) {
        logMessage("Sound: buffer lost, reloading sample before resuming");
        // The saved positions outlive the reload, but the voices are new, so the second pass
        // restarts them all from voice 0 on.
        result = reloadSample() ? restart() : platform::kAudioBufferLost;
    }
    if (result != platform::kAudioOk) {
        logMessage("Sound: Play returned 0x%X for sample when resuming, WARNING", static_cast<unsigned>(result));
        return;
    }
    m_paused = false;
    std::fill(std::begin(m_savedPositions), std::end(m_savedPositions), -1);
}

void KSound::updateVolume()
{
    // This reaches voices that are already playing. startVoice works out the same sample volume
    // again at each start.
    const int attenuation = m_stream ? streamAttenuation()
                                     : soundAttenuation(m_volume * soundSystem().sampleVolume / 100);
    for (auto &voice : m_voices)
        if (voice)
            voice->setVolume(attenuation);
}

void KSound::freeSound()
{
    // The order matters: streaming stops before the decoder and voices go, and the decoder closes
    // before m_data is freed, because it reads straight from those bytes.
    if (m_stream) {
        stopStream();
        if (!isCallerFed())
            m_decoder->close();
    }
    m_stream = false;
    for (int v = 0; v < kMaxVoices; ++v)
        releaseVoice(v);
    m_decodeBuffer.reset();
    m_loaded = false;
    m_data.reset();
    m_dataSize = 0;
    m_endCallback = nullptr;
    m_fillCallback = nullptr;
    m_userData = nullptr;
}
