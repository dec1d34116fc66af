// The Voronoi sweep over sites made from arbitrary bytes: pairs of 16-bit
// coordinates (coarse, so that coincident and collinear sites are common)
// and, from the first byte's choice, some raw doubles.
#include "framework/common/fx/CVoronoiDiagram.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    std::vector<QVCommon::VoronoiPoint> sites;
    if (data[0] & 1) {
        for (size_t at = 1; at + 16 <= size; at += 16) {
            QVCommon::VoronoiPoint site;
            std::memcpy(&site.x, data + at, 8);
            std::memcpy(&site.y, data + at + 8, 8);
            sites.push_back(site);
        }
    } else {
        for (size_t at = 1; at + 4 <= size; at += 4)
            sites.push_back({static_cast<double>(data[at] | data[at + 1] << 8) / 16.0,
                             static_cast<double>(data[at + 2] | data[at + 3] << 8) / 16.0});
    }
    std::unique_ptr<QVCommon::CVoronoiDiagram> diagram(QVCommon::CVoronoiDiagram::Build(sites));
    return 0;
}
