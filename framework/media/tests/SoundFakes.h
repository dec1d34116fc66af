#pragma once
// Sound and music instances that record what the sound systems do to them
// instead of playing, a sound manager that hands them out, and a data folder
// for the tables. A test ends a file's playing with Finish().
#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/media/sound/CSoundManager.h"
#include "platform/audio/output_device_probe.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace soundfakes {

using QVCommon::CMusicInstanceDidor;
using QVCommon::CSoundInstanceDidor;

inline std::string Narrow(const std::wstring &text)
{
    return std::string(text.begin(), text.end());
}

// What was played and stopped, in order: "play <name>", "stop <name>".
using Journal = std::vector<std::string>;

class FakeSound : public CSoundInstanceDidor {
public:
    FakeSound(Journal &journal, int group, const std::wstring &name, const std::wstring &path, int volume,
              bool looped, int voices)
        : CSoundInstanceDidor(group, name, path, volume, looped, voices), m_journal(journal), m_volume(volume),
          m_voices(voices)
    {
    }

    void Play() override
    {
        m_journal.push_back("play " + Narrow(GetName()));
        ++plays;
        m_playing = true;
        m_paused = false;
    }
    void Stop() override
    {
        m_journal.push_back("stop " + Narrow(GetName()));
        m_playing = false;
    }
    void Pause() override { m_paused = m_playing; }
    void Resume() override { m_paused = false; }
    void Update(int) override {}
    void Unload() override { ++unloads; }
    void SetPan(int pan) override { m_pan = pan; }
    int GetPan() override { return m_pan; }
    void SetVolume(int volume) override { m_volume = volume; }
    int GetVolume() override { return m_volume; }
    bool IsPlaying() override { return m_playing; }
    bool IsPaused() override { return m_paused; }

    int GetVoices() const { return m_voices; }
    // The sample has played to its end.
    void Finish() { m_playing = false; }

    int plays = 0;
    int unloads = 0;

private:
    Journal &m_journal;
    int m_volume;
    int m_pan = 0;
    int m_voices;
    bool m_playing = false;
    bool m_paused = false;
};

class FakeMusic : public CMusicInstanceDidor {
public:
    FakeMusic(Journal &journal, int group, const std::wstring &name, int volume, bool looped)
        : CMusicInstanceDidor(group, name, volume, looped), m_journal(journal), m_volume(volume)
    {
    }

    void Play(float fadeStep) override
    {
        m_journal.push_back("play " + Narrow(GetName()));
        lastFade = fadeStep;
        m_playing = true;
        m_paused = false;
    }
    void Stop(float fadeStep) override
    {
        m_journal.push_back(fadeStep == 0.0f ? "stop " + Narrow(GetName()) : "fade " + Narrow(GetName()));
        lastFade = fadeStep;
        m_playing = false;
    }
    void Pause() override { m_paused = m_playing; }
    void Resume() override { m_paused = false; }
    void Update(int) override { ++updates; }
    void SetVolume(int volume) override { m_volume = volume; }
    int GetVolume() override { return m_volume; }
    void ApplyVolume(int volume) override { applied = volume; }
    bool IsPlaying() override { return m_playing; }
    bool RefreshPlaying() override { return m_playing; }
    bool IsPaused() override { return m_paused; }

    void Finish() { m_playing = false; }

    float lastFade = 0.0f;
    int applied = -1;
    int updates = 0;

private:
    Journal &m_journal;
    int m_volume;
    bool m_playing = false;
    bool m_paused = false;
};

class FakeSoundManager : public QVCommon::CSoundManager {
public:
    FakeSound *Sound(const std::wstring &name) const { return static_cast<FakeSound *>(FindSound(name)); }
    FakeMusic *Music(const std::wstring &name) const { return static_cast<FakeMusic *>(FindMusic(name)); }
    // The journal from here on.
    Journal TakeJournal() { return std::exchange(journal, {}); }

    Journal journal;

protected:
    std::unique_ptr<CSoundInstanceDidor> NewSound(int group, const std::wstring &name, const std::wstring &path,
                                                  int volume, bool looped, int voices) override
    {
        return std::make_unique<FakeSound>(journal, group, name, path, volume, looped, voices);
    }
    std::unique_ptr<CMusicInstanceDidor> NewMusic(int group, const std::wstring &name, int volume,
                                                  bool looped) override
    {
        return std::make_unique<FakeMusic>(journal, group, name, volume, looped);
    }
};

// A data folder made current for the test, a recording sound manager, and
// as many audio output devices as the test says (one by default).
class SoundTablesTest : public ::testing::Test {
protected:
    SoundTablesTest() { platform::setOutputDeviceCounter([this] { return devices; }); }
    ~SoundTablesTest() override { platform::setOutputDeviceCounter(nullptr); }

    void write(const std::string &path, const std::string &text) const { data.writeText(path, text); }
    // A file of the tests' own data folder, copied into the data folder.
    void copyFixture(const std::string &name, const std::string &path) const
    {
        write(path, testsupport::readFile(std::string(ADVENTURE_TESTS_DIR) + "/data/" + name));
    }

    DataFolder data;
    FakeSoundManager manager;
    int devices = 1;
};

} // namespace soundfakes
