#include "framework/common/media/sound_file_search.h"

#include "engine/resource/KResource.h"
#include "engine/resource/data_path.h"
#include "engine/sound/KSound.h"

#include <mutex>
#include <set>

namespace QVCommon {

namespace {

// Real paths of files whose bytes the engine refused. They are not offered
// to the engine again in this run: opening some damaged Ogg Vorbis files
// leaks a few kilobytes inside the Vorbis library every time.
class RefusedSoundFiles {
public:
    bool Contains(const std::string &path)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_paths.count(path) != 0;
    }
    void Add(const std::string &path)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_paths.insert(path);
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_paths;
};

RefusedSoundFiles &refusedSoundFiles()
{
    static RefusedSoundFiles files;
    return files;
}

} // namespace

std::string LoadFirstSoundCandidate(const std::vector<std::string> &bases, const std::vector<const char *> &extensions,
                                    const SoundBytesLoader &load)
{
    for (const std::string &base : bases) {
        for (const char *extension : extensions) {
            if (!KSound::isSoundSystemAvailable())
                return {};
            const std::string candidate = base + extension;
            unsigned char *bytes = nullptr;
            size_t size = 0;
            if (!KResource::loadFile(candidate.c_str(), bytes, size))
                continue;
            std::string real;
            const bool onDisk = resolveDataPath(candidate, real);
            if (!(onDisk && refusedSoundFiles().Contains(real)) && load(candidate, bytes, size))
                return candidate;
            delete[] bytes;
            if (onDisk)
                refusedSoundFiles().Add(real);
        }
    }
    return {};
}

} // namespace QVCommon
