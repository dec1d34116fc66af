#include "framework/common/media/sound_file_search.h"

#include "engine/resource/KResource.h"
#include "engine/sound/KSound.h"

namespace QVCommon {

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
            if (load(candidate, bytes, size))
                return candidate;
            delete[] bytes;
        }
    }
    return {};
}

} // namespace QVCommon
