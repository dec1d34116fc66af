#pragma once
// A clip's decoded sound on its way to an audio output. No output factory is
// installed in the game, so clips decode no sound there; the contract holds
// for one that is added.
#include <deque>
#include <vector>

namespace QVCommon {

class VideoClip;

// Plays a clip's sound; owned and deleted by the clip.
class VideoAudioInterface {
public:
    virtual ~VideoAudioInterface() = default;
    // count interleaved floats, in -1..1.
    virtual void pushSamples(const float *samples, int count) = 0;
};

class VideoAudioInterfaceFactory {
public:
    virtual ~VideoAudioInterfaceFactory() = default;
    // A new output for the clip, or null for none.
    virtual VideoAudioInterface *makeAudioOutput(VideoClip *clip, int channels, int frequency) = 0;
};

// Decoded sound waiting for the clip's clock, as packets of interleaved floats.
class VideoAudioPacketQueue {
public:
    void setFormat(int channels, int frequency);
    int getChannels() const { return m_channels; }
    int getFrequency() const { return m_frequency; }

    // Interleaves samples per channel from one array per channel; a gain
    // below 1 scales them, a gain of 1 or more leaves them as they are.
    void queueAudioSamples(const float *const *channelData, int samples, float gain);
    // Hands every packet to the output in order and forgets them.
    void deliverQueuedAudio(VideoAudioInterface &output);
    // Seconds of sound held: floats / (channels x frequency).
    float getQueuedAudioSeconds() const;
    // Drops the first floats (whole packets first); with a negative count,
    // puts that many floats of silence in front instead.
    void dropLeadingSamples(long floats);
    void freeAllAudioPackets() { m_packets.clear(); }

private:
    int m_channels = 0;
    int m_frequency = 0;
    std::deque<std::vector<float>> m_packets;
};

} // namespace QVCommon
