#pragma once
// Sound and music instances over the engine's pull mixer: no device, the test
// renders the output itself. The data folder is a temporary folder, made the
// current folder for the test, with the instances' files written into it.
#include "engine/tests/SoundFixture.h"
#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundInstanceDidor.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace soundinstancetest {

// Instances that show their engine sound to the test.
struct SoundProbe : QVCommon::CSoundInstanceDidor {
    using CSoundInstanceDidor::CSoundInstanceDidor;
    using CSoundInstanceDidor::GetEngineSound;
};

struct MusicProbe : QVCommon::CMusicInstanceDidor {
    using CMusicInstanceDidor::CMusicInstanceDidor;
    using CMusicInstanceDidor::GetEngineSound;
};

// A mono WAV of a constant level; the rate tells fixtures apart once loaded.
inline std::string toneWav(int frames, int rate = 11025, int16_t level = 1000)
{
    return soundtest::makeWav(std::vector<int16_t>(static_cast<size_t>(frames), level), 1, rate);
}

// The loudest sample of a channel (0 left, 1 right) in stereo output.
inline int peak(const std::vector<int16_t> &out, int channel)
{
    int loudest = 0;
    for (size_t i = static_cast<size_t>(channel); i < out.size(); i += 2)
        loudest = std::max(loudest, std::abs(static_cast<int>(out[i])));
    return loudest;
}

inline int peak(const std::vector<int16_t> &out)
{
    return std::max(peak(out, 0), peak(out, 1));
}

class SoundInstanceTest : public soundtest::SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
    }

    void TearDown() override
    {
        std::filesystem::current_path(m_previousFolder);
        SoundTest::TearDown();
    }

    // Writes a data file, relative to the data folder.
    void put(const std::string &relative, const std::string &bytes)
    {
        std::filesystem::create_directories((m_dir / relative).parent_path());
        testsupport::writeFile(m_dir / relative, bytes);
    }

    bool logHas(const std::string &text) const { return logText().find(text) != std::string::npos; }

    std::filesystem::path m_previousFolder;
};

} // namespace soundinstancetest
