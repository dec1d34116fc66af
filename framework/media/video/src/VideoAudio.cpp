/*
 * Holds decoded sound as packets of interleaved floats until an output takes them. The format has
 * to be set first: it decides how many channels a packet interleaves, and before it is set
 * queueing does nothing and the length held is zero. Nothing here locks, so threads that share a
 * queue need a mutex around it, as VideoClip::deliverQueuedAudio has.
 */
#include "framework/media/video/src/VideoAudio.h"

#include <cstddef>

namespace QVCommon {

void VideoAudioPacketQueue::setFormat(int channels, int frequency)
{
    m_channels = channels;
    m_frequency = frequency;
}

void VideoAudioPacketQueue::queueAudioSamples(const float *const *channelData, int samples, float gain)
{
    if (samples <= 0 || m_channels <= 0)
        return;
    std::vector<float> packet;
    packet.reserve(static_cast<size_t>(samples) * static_cast<size_t>(m_channels));
    for (int s = 0; s < samples; ++s)
        for (int c = 0; c < m_channels; ++c)
            packet.push_back(gain < 1.0f ? channelData[c][s] * gain : channelData[c][s]);
    m_packets.push_back(std::move(packet));
}

void VideoAudioPacketQueue::deliverQueuedAudio(VideoAudioInterface &output)
{
    for (const auto &packet : m_packets)
        output.pushSamples(packet.data(), static_cast<int>(packet.size()));
    m_packets.clear();
}

float VideoAudioPacketQueue::getQueuedAudioSeconds() const
{
    if (m_channels <= 0 || m_frequency <= 0)
        return 0.0f;
    size_t floats = 0;
    for (const auto &packet : m_packets)
        floats += packet.size();
    // With 2 channels at 48000 per second, 9600 floats are 9600 / 96000 = 0.1 seconds.
    return static_cast<float>(floats) / static_cast<float>(m_channels * m_frequency);
}

void VideoAudioPacketQueue::dropLeadingSamples(long floats)
{
    if (floats < 0) {
        if (!m_packets.empty())
            m_packets.front().insert(m_packets.front().begin(), static_cast<size_t>(-floats), 0.0f);
        return;
    }
    // Dropping 5 from packets of 4 and 6 floats removes the first packet and one float of the
    // second.
    while (floats > 0 && !m_packets.empty()) {
        auto &front = m_packets.front();
        if (static_cast<size_t>(floats) >= front.size()) {
            floats -= static_cast<long>(front.size());
            m_packets.pop_front();
        } else {
            front.erase(front.begin(), front.begin() + floats);
            floats = 0;
        }
    }
}

} // namespace QVCommon
