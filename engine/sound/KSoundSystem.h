#pragma once
// The process-wide state of the sound system, shared by the parts of KSound.
#include "engine/sound/KThreadRecord.h"

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioMixer.h"

#include <atomic>
#include <memory>
#include <mutex>

class KSound;

// A list of sounds linked through their own links: count, head and tail.
struct KSoundList {
    int count = 0;
    KSound *head = nullptr;
    KSound *tail = nullptr;

    void append(KSound *sound);
    void remove(KSound *sound);
};

struct KSoundSystem {
    // A program that never shut the sound system down still ends the thread.
    ~KSoundSystem()
    {
        stop = true;
        thread.join();
    }

    std::unique_ptr<platform::AudioMixer> mixer;
    std::unique_ptr<platform::AudioBuffer> primary;
    // Guards both lists and every stream operation that can race with the
    // streaming thread; re-entrant because a refill pass may stop a stream.
    std::recursive_mutex lock;
    KThreadRecord thread;
    std::atomic<bool> stop{false};
    bool initialised = false;
    bool pullOutput = false;
    int sampleVolume = 100;
    int streamVolume = 100;
    KSoundList idle;    // every sound that is not a playing stream
    KSoundList playing; // streams that play or are paused
};

KSoundSystem &soundSystem();
