// The stream half of KSound: Ogg Vorbis or caller-fed PCM played from one
// buffer of two halves, each refilled while the other one plays.
#include "engine/core/log.h"
#include "engine/resource/KResource.h"
#include "engine/sound/KSound.h"
#include "engine/sound/KSoundSystem.h"
#include "engine/sound/sound_tables.h"

#include <algorithm>
#include <cstring>

using SystemLock = std::lock_guard<std::recursive_mutex>;

// The caller-owned array becomes the object's property only when loadStreamFromMemory returns
// true, so this method deletes it after a false return and must not touch it after a true one.
bool KSound::loadStream(const char *path)
{
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!KResource::loadFile(path, data, size))
        return false;
    if (loadStreamFromMemory(data, size))
        return true;
    delete[] data;
    return false;
}

bool KSound::loadStreamFromMemory(unsigned char *data, size_t size)
{
    if (!isSoundSystemAvailable())
        return false;
    freeSound();
    // The members are set first because openOgg takes no arguments and works from them. Both
    // failure paths call forgetData, which has to let go of the array without deleting it, since
    // the caller still owns it then.
    m_data.reset(data);
    m_dataSize = size;
    m_halfSize = kDefaultHalfSize;
    m_fileType = kTypeOgg;
    if (!openOgg()) {
        forgetData();
        return false;
    }
    if (!createStreamBuffer()) {
        m_decoder->close();
        forgetData();
        return false;
    }
    return true;
}

bool KSound::loadStreamFromCallback(int channels, int bitsPerSample, int samplesPerSecond,
                                    KSoundEndCallback endCallback, KSoundFillCallback fillCallback, void *userData,
                                    int32_t halfSize)
{
    if (!isSoundSystemAvailable())
        return false;
    freeSound();
    // The former sound is already given up at this point, even when the arguments are rejected. A
    // half size of zero or less would leave refillHalf nothing to fill.
    if (!fillCallback || halfSize <= 0)
        return false;
    m_endCallback = endCallback;
    m_fillCallback = fillCallback;
    m_userData = userData;
    m_halfSize = halfSize;
    m_fileType = kTypeOgg;
    // refillHalf divides by the byte rate computed here: 2 channels of 16 bits at 44100 Hz give a
    // block of 4 bytes and 176400 bytes per second.
    m_format.setPcm(static_cast<uint16_t>(channels), static_cast<uint32_t>(samplesPerSecond),
                    static_cast<uint16_t>(bitsPerSample));
    if (!createStreamBuffer()) {
        m_endCallback = nullptr;
        m_fillCallback = nullptr;
        m_userData = nullptr;
        return false;
    }
    return true;
}

// Voice 0 becomes one mixer buffer of two halves, 65536 bytes for the default half size. After a
// lost buffer playStream and resumeStream call this again, and the existing decode buffer is then
// reused.
bool KSound::createStreamBuffer()
{
    if (!m_decodeBuffer)
        m_decodeBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(m_halfSize));
    if (!createVoice(0, 2 * static_cast<size_t>(m_halfSize))) {
        m_decodeBuffer.reset();
        m_loaded = false;
        return false;
    }
    m_loaded = true;
    m_voiceCount = 1;
    m_stream = true;
    return true;
}

// The streaming thread advances both while a stream plays.
double KSound::getDecodedTime() const
{
    SystemLock lock(soundSystem().lock);
    return m_decodedTime;
}

bool KSound::hasWrapped() const
{
    SystemLock lock(soundSystem().lock);
    return m_wrapped;
}

// Multiplies before the integer division, so volume 50 with a stream volume of 80 gives 4000 / 100
// = 40, which the table turns into -1098.
int KSound::streamAttenuation() const
{
    return soundAttenuation(m_volume * soundSystem().streamVolume / 100);
}

long KSound::readStreamSource(uint8_t *out, int32_t bytes)
{
    return isCallerFed() ? m_fillCallback(m_userData, out, bytes) : m_decoder->read(out, bytes);
}

void KSound::rewindStreamSource()
{
    if (isCallerFed()) {
        if (m_endCallback)
            m_endCallback(m_userData);
    } else {
        m_decoder->rewind();
    }
}

// Gathers up to one half in m_decodeBuffer, because a source may return less than asked for, and
// only then locks the mixer buffer and copies. The result tells whether the source gave any data,
// not whether the copy succeeded.
bool KSound::refillHalf(int half)
{
    if (!m_decodeBuffer)
        return false;
    int32_t filled = 0;
    while (filled < m_halfSize) {
        long got = readStreamSource(m_decodeBuffer.get() + filled, m_halfSize - filled);
        // A looping stream rewinds and reads on within the same half, so the end joins the start
        // without a gap. The second read happens once per pass: if the source is still empty, the
        // checks below leave the loop instead of spinning.
        if (got <= 0 && m_streamLoop) {
            rewindStreamSource();
            got = readStreamSource(m_decodeBuffer.get() + filled, m_halfSize - filled);
            m_decodedTime = 0.0;
            m_wrapped = true;
        }
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += static_cast<int32_t>(got);
        // A full default half at 176400 bytes per second adds 32768 / 176400, about 0.186 seconds.
        // After a wrap the time counts from the loop start, as it was just set to 0.
        m_decodedTime += static_cast<double>(got) / m_format.averageBytesPerSecond;
    }

    void *region = nullptr;
    uint32_t length = 0;
    const uint32_t offset = static_cast<uint32_t>(half) * static_cast<uint32_t>(m_halfSize);
    int result = m_voices[0]->lock(offset, static_cast<uint32_t>(m_halfSize), &region, &length, nullptr, nullptr);
    if (result != platform::kAudioOk) {
        logMessage("Sound: Lock (stream) returned 0x%X, FAILED", static_cast<unsigned>(result));
    } else {
        auto *bytes = static_cast<uint8_t *>(region);
        // With 10000 bytes filled in a half of 32768, the remaining 22768 are zeroed; otherwise
        // the tail of an earlier pass would be heard again.
        const uint32_t copied = std::min(length, static_cast<uint32_t>(filled));
        std::memcpy(bytes, m_decodeBuffer.get(), copied);
        std::memset(bytes + copied, 0, length - copied);
        m_voices[0]->unlock(region, length, nullptr, 0);
    }
    return filled > 0;
}

bool KSound::fillFirstHalves()
{
    // Playback starts in half 0, so that is the first half to finish and to need new data.
    m_nextVoice = 0;
    m_wrapped = false;
    m_decodedTime = 0.0;
    m_draining = false;
    rewindStreamSource(); // a caller-fed stream's end callback rewinds the caller's source
    return refillHalf(0) && refillHalf(1);
}

void KSound::playStream(bool loop)
{
    if (!isSoundSystemAvailable() || m_paused)
        return;
    // Takes the sound off the playing list, so the streaming thread cannot refill the buffer while
    // both halves are filled below. It also clears the loop flag, which is set again only at the
    // end.
    stopStream();
    if (!m_loaded || m_voiceCount <= 0 || !m_voices[0])
        return;
    // A stream whose data ends inside the first half never starts: looping
    // only begins once the stream plays.
    if (!fillFirstHalves())
        return;

    m_voices[0]->setVolume(streamAttenuation());
    m_voices[0]->setCurrentPosition(0);
    // The mixer buffer loops even for a one-shot stream, since the cursor has to run from half 1
    // back into half 0. The stream ends through updateStream instead.
    int result = m_voices[0]->play(true);
    if (result == platform::kAudioBufferLost) {
        logMessage("Sound: buffer lost, re-creating for stream");
        if (createStreamBuffer()) {
            // The new buffer holds none of the decoded data, so the source is rewound and both
            // halves are filled again.
            fillFirstHalves();
            m_voices[0]->setVolume(streamAttenuation());
            result = m_voices[0]->play(true);
        }
    }
    if (result != platform::kAudioOk)
        logMessage("Sound: Play returned 0x%X for stream, WARNING", static_cast<unsigned>(result));

    KSoundSystem &system = soundSystem();
    // Once the lock is released the streaming thread may update this sound, so the list move and
    // both flags have to change together.
    SystemLock lock(system.lock);
    system.idle.remove(this);
    system.playing.append(this);
    m_inPlayingList = true;
    m_streamLoop = loop;
}

void KSound::updateStream()
{
    if (!m_voices[0] || m_paused)
        return;
    uint32_t cursor = 0;
    m_voices[0]->getCurrentPosition(&cursor, nullptr);
    const uint32_t half = static_cast<uint32_t>(m_halfSize);
    // A half may be refilled only after the cursor has left it. With halves of 32768 bytes and
    // half 0 next, a cursor at 40000 lets half 0 be refilled; half 1 then waits until the cursor
    // is below 32768 again.
    const bool leftHalf = m_nextVoice == 0 ? cursor >= half : cursor < half;
    if (!leftHalf)
        return;
    const int finished = m_nextVoice;
    m_nextVoice = 1 - finished;
    // A one-shot stream ends once the half that holds its last data has played,
    // not when the refill after it finds nothing, which would cut that half off.
    if (m_draining) {
        stopStream();
        return;
    }
    // If the data ends partway through half 1, that refill still returns true. The next refill, of
    // half 0, finds nothing and sets m_draining while half 1 plays; when the cursor leaves half 1,
    // the branch above stops the stream.
    if (!refillHalf(finished) && !m_streamLoop)
        m_draining = true;
}

void KSound::stopStream()
{
    if (!isSoundSystemAvailable())
        return;
    KSoundSystem &system = soundSystem();
    SystemLock lock(system.lock);
    // Only a sound on the playing list is moved, so stopping twice does not link it into the idle
    // list a second time.
    if (m_inPlayingList) {
        system.playing.remove(this);
        system.idle.append(this);
    }
    if (m_loaded && m_stream && m_voiceCount > 0 && m_voices[0]) {
        m_voices[0]->stop();
        // A caller-fed source is not rewound here; fillFirstHalves does that at the next start.
        if (!isCallerFed())
            m_decoder->rewind();
    }
    m_savedPositions[0] = -1;
    m_paused = false;
    m_inPlayingList = false;
    m_streamLoop = false;
    m_draining = false;
}

void KSound::resumeStream()
{
    SystemLock lock(soundSystem().lock);
    if (!m_inPlayingList || !m_voices[0])
        return;
    m_voices[0]->setVolume(streamAttenuation());
    m_voices[0]->setPan(soundPanValue(m_pan));
    // Going back to the saved position keeps the cursor in step with m_nextVoice, which a pause
    // leaves unchanged. A saved -1 becomes 0.
    m_voices[0]->setCurrentPosition(static_cast<uint32_t>(std::max(m_savedPositions[0], 0)));
    int result = m_voices[0]->play(true);
    if (result == platform::kAudioBufferLost) {
        logMessage("Sound: buffer lost, re-creating for stream");
        if (createStreamBuffer()) {
            m_voices[0]->setCurrentPosition(0);
            result = m_voices[0]->play(true);
        }
    }
    if (result != platform::kAudioOk) {
        logMessage("Sound: Play returned 0x%X for stream, WARNING", static_cast<unsigned>(result));
        // The stream stays marked as paused with its position kept, so updateStream goes on
        // skipping it and a later resume can try again.
        return;
    }
    m_paused = false;
    m_savedPositions[0] = -1;
}
