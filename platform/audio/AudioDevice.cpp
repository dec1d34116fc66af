/*
 * Opens an SDL output device and feeds it from a source function. open stores the source before
 * SDL may call back, and the object then has to outlive the device, which its destructor closes.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

namespace platform {

bool AudioDevice::startAudioDriver()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void AudioDevice::stopAudioDriver()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::open(const AudioFormat &format, Source source, std::unique_ptr<AudioDevice> &device)
{
    std::unique_ptr<AudioDevice> opened(new AudioDevice());
    opened->m_format = format;
    opened->m_format.bitsPerSample = 16;
    opened->m_source = std::move(source);

    SDL_AudioSpec wanted{};
    wanted.freq = format.samplesPerSecond;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::callback;
    // SDL keeps this raw pointer. Moving the unique_ptr to the caller later leaves the object's
    // address unchanged.
    wanted.userdata = opened.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    opened->m_id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (opened->m_id == 0)
        return kAudioNoDevice;
    // SDL opens devices paused, so pulling begins here.
    SDL_PauseAudioDevice(opened->m_id, 0);
    device = std::move(opened);
    return kAudioOk;
}

AudioDevice::~AudioDevice()
{
    if (m_id != 0)
        SDL_CloseAudioDevice(m_id);
}

bool AudioDevice::isDisconnected() const
{
    return SDL_GetAudioDeviceStatus(m_id) == SDL_AUDIO_STOPPED;
}

void AudioDevice::callback(void *user, uint8_t *stream, int length)
{
    auto *self = static_cast<AudioDevice *>(user);
    // Length is in bytes, the source counts frames: 4096 bytes of stereo make 1024.
    self->m_source(reinterpret_cast<int16_t *>(stream), length / (2 * self->m_format.channels));
}

} // namespace platform
