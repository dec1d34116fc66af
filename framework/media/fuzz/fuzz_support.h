#pragma once
// What the sound table targets share: the input written to a file in a
// scratch folder (the tables are read by path), and a sound manager whose
// instances do nothing, so that running the read tables never opens a file
// or an output.
#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/media/sound/CSoundManager.h"
#include "platform/fs/PathResolver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace soundfuzz {

struct InertSound : QVCommon::CSoundInstanceDidor {
    using CSoundInstanceDidor::CSoundInstanceDidor;
    void Play() override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void Update(int) override {}
    void Unload() override {}
};

struct InertMusic : QVCommon::CMusicInstanceDidor {
    using CMusicInstanceDidor::CMusicInstanceDidor;
    void Play(float) override {}
    void Stop(float) override {}
    void Pause() override {}
    void Resume() override {}
    void Update(int) override {}
    void ApplyVolume(int) override {}
};

struct InertSoundManager : QVCommon::CSoundManager {
protected:
    std::unique_ptr<QVCommon::CSoundInstanceDidor> NewSound(int group, const std::wstring &name,
                                                            const std::wstring &path, int volume, bool looped,
                                                            int voices) override
    {
        return std::make_unique<InertSound>(group, name, path, volume, looped, voices);
    }
    std::unique_ptr<QVCommon::CMusicInstanceDidor> NewMusic(int group, const std::wstring &name, int volume,
                                                            bool looped) override
    {
        return std::make_unique<InertMusic>(group, name, volume, looped);
    }
};

// Writes the input to a file of that name in a scratch folder that the data
// path resolver accepts, and returns the file's absolute path.
inline std::wstring WriteInput(const uint8_t *data, size_t size, const std::string &name)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz-sound-XXXXXX";
        if (!mkdtemp(pattern))
            abort();
        platform::fs::dataPathResolver().addRoot(pattern);
        return std::string(pattern);
    }();
    const std::string path = folder + "/" + name;
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        abort();
    std::fclose(file);
    // Listings are cached by the folder's change time, which a rewrite within
    // the same instant may not move.
    platform::fs::dataPathResolver().clearCache();
    return std::wstring(path.begin(), path.end());
}

} // namespace soundfuzz
