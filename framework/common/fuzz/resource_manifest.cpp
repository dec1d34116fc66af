// Resource manifests from the data folder: every level of the reading, the
// numbered ranges and the records' parameters. Nothing is loaded.
#include "framework/common/resources/ResourceManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Larger manifests only repeat what smaller ones reach, slower.
    if (size > 16384)
        return 0;
    QVCommon::ResourceManager manager;
    manager.ParseResourcesBytes(data, size);
    for (const wchar_t *group : {L"main", L"ui", L"a"})
        for (const std::wstring &id : manager.GetGroupIds(group)) {
            manager.GetImageInfo(id).animation.GetCel(12345);
            manager.GetMovieInfo(id);
        }
    return 0;
}
