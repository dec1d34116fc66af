#pragma once
// The engine's sound interface: the operations a subclass may replace.
#include "engine/core/KObjectListable.h"

#include <cstdint>

// A caller-fed stream: the end callback rewinds the caller's source, the fill
// callback writes up to bytes of PCM and returns how many (0 at the end).
using KSoundEndCallback = void (*)(void *userData);
using KSoundFillCallback = int32_t (*)(void *userData, void *buffer, int32_t bytes);

class KSoundBase : public KObjectListable {
public:
    KSoundBase();

    virtual void playStream(bool loop) = 0;
    virtual void stopStream() = 0;
    virtual bool loadStreamFromCallback(int channels, int bitsPerSample, int samplesPerSecond,
                                        KSoundEndCallback endCallback, KSoundFillCallback fillCallback,
                                        void *userData, int32_t halfSize) = 0;
    virtual void setPaused(bool paused) = 0;

    // Every live sound object, in creation order.
    static KObjectList &classList();
};
