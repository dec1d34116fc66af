#pragma once
// The engine's sound object. It holds either a sample (a whole ".wav" or
// ".ogg" file decoded into up to 16 voices that play round-robin, so that an
// effect can overlap itself) or a stream (Ogg Vorbis from memory, or PCM from
// a caller's callbacks, decoded into the two halves of one buffer that the
// streaming thread refills while the other half plays).
//
// The first KSound starts the sound system: the mixer with its output, the
// tables and the streaming thread; shutdownSoundSystem ends it. When the mixer
// cannot be created every operation does nothing and loads return false.
#include "engine/sound/KOggDecoder.h"
#include "engine/sound/KSoundBase.h"
#include "engine/sound/KWaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class AudioBuffer;
class AudioMixer;
} // namespace platform

struct KSoundList;

class KSound : public KSoundBase {
public:
    static constexpr int kMaxVoices = 16;
    static constexpr int32_t kDefaultHalfSize = 0x8000;
    static constexpr int kTypeNone = -1;
    static constexpr int kTypeWav = 0;
    static constexpr int kTypeOgg = 1;

    KSound();
    ~KSound() override;
    KSound(const KSound &) = delete;
    KSound &operator=(const KSound &) = delete;

    // 0 for a ".wav" ending, 1 for ".ogg" (any letter case), else -1.
    static int getSoundFileType(const char *path);

    // Whole files read through the resource layer; the type comes from the name.
    bool loadSample(const char *path, int volume, bool loop, int voices);
    bool loadStream(const char *path);

    // Takes ownership of data (an array from new[]) on success and keeps it for
    // reloading; on failure the caller still owns it. 0 voices: loaded, silent.
    bool loadSampleFromMemory(unsigned char *data, size_t size, int type, int volume, bool loop, int voices);
    // An Ogg Vorbis stream from memory; ownership of data as above.
    bool loadStreamFromMemory(unsigned char *data, size_t size);
    bool loadStreamFromCallback(int channels, int bitsPerSample, int samplesPerSecond, KSoundEndCallback endCallback,
                                KSoundFillCallback fillCallback, void *userData, int32_t halfSize) override;

    void playSample();
    void stopSample();
    bool isPlaying();
    void updateVolume();
    void freeSound();

    void playStream(bool loop) override;
    void stopStream() override;
    void setPaused(bool paused) override;

    // Volume 0..100 and pan -100..100, stored as given; updateVolume applies a
    // new volume to a loaded sound.
    void setVolume(int volume) { m_volume = volume; }
    int getVolume() const { return m_volume; }
    void setPan(int pan) { m_pan = pan; }
    int getPan() const { return m_pan; }

    bool isLoaded() const { return m_loaded; }
    bool isStream() const { return m_stream; }
    bool isPaused() const { return m_paused; }
    int getVoiceCount() const { return m_voiceCount; }
    const KWaveFormat &getFormat() const { return m_format; }
    // Seconds of the stream decoded since it started or last looped, and
    // whether it has looped.
    double getDecodedTime() const;
    bool hasWrapped() const;
    // A voice's mixer buffer, or null.
    platform::AudioBuffer *getVoiceBuffer(int voice) const;

    // Global percentages that scale every stream's and every sample's volume.
    static void setSoundVolumes(int streamVolume, int sampleVolume);
    static void shutdownSoundSystem();
    static void releaseSoundSystem();
    // False while the sound system runs without a mixer (no loads possible).
    static bool isSoundSystemAvailable();

    // With pull output the next start of the sound system opens no device: the
    // owner renders the mixer itself and may drive the stream refills with
    // updateStreams, which is one pass of the streaming thread.
    static void setPullOutput(bool pull);
    static platform::AudioMixer *getMixer();
    static void updateStreams();

private:
    friend struct KSoundList;

    static void startSoundSystem();
    static void streamThreadLoop(void *userData, void *argument);

    bool openOgg();
    bool decodeWav(std::vector<uint8_t> &pcm);
    bool decodeOgg(std::vector<uint8_t> &pcm);
    bool createVoice(int voice, size_t bytes);
    void releaseVoice(int voice);
    int startVoice(int voice, uint32_t position);
    bool reloadSample();
    void resumeSample();
    void forgetData();

    bool createStreamBuffer();
    bool isCallerFed() const { return m_fillCallback != nullptr; }
    long readStreamSource(uint8_t *out, int32_t bytes);
    void rewindStreamSource();
    bool refillHalf(int half);
    bool fillFirstHalves();
    void updateStream();
    int streamAttenuation() const;
    void resumeStream();

    KSound *m_next = nullptr;
    KSound *m_prev = nullptr;
    int32_t m_halfSize = kDefaultHalfSize;
    std::unique_ptr<KOggDecoder> m_decoder;
    KWaveFormat m_format;
    std::unique_ptr<platform::AudioBuffer> m_voices[kMaxVoices];
    bool m_duplicate[kMaxVoices] = {};
    int32_t m_savedPositions[kMaxVoices]; // -1: not paused
    bool m_loaded = false;
    bool m_paused = false;
    bool m_sampleLoop = false;
    int m_volume = 100;
    int m_pan = 0;
    int m_voiceCount = 0;
    int m_nextVoice = 0; // a stream: the half to refill next
    bool m_stream = false;
    bool m_inPlayingList = false;
    bool m_streamLoop = false;
    bool m_draining = false; // a one-shot stream's last data is playing
    bool m_requestedLoop = false;
    int16_t m_requestedVoices = 0;
    int m_fileType = kTypeNone;
    std::unique_ptr<unsigned char[]> m_data;
    size_t m_dataSize = 0;
    std::unique_ptr<uint8_t[]> m_decodeBuffer;
    bool m_wrapped = false;
    double m_decodedTime = 0.0;
    KSoundEndCallback m_endCallback = nullptr;
    KSoundFillCallback m_fillCallback = nullptr;
    void *m_userData = nullptr;
};
