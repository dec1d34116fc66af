// A particle property list over arbitrary bytes, applied, then updated.
#include "framework/common/fx/CFxParticleSystemQuad.h"
#include "framework/common/fx/ParticleConfig.h"
#include "framework/common/xml/XMLReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::XMLReader reader;
    if (!reader.OpenBytes(data, size))
        return 0;
    QVCommon::ParticleConfig config;
    config.Read(reader);
    QVCommon::CFxParticleSystemQuad system;
    system.ApplyConfig(config);
    // Set after ApplyConfig so that the configuration cannot replace it. The byte also belongs to
    // the parsed text: "<" is 60, which gives type 0.
    system.positionType = size > 0 ? data[0] % 3 : 0;
    for (int step : {0, 16, 100, 1000, 5000})
        system.Update(step);
    // Halved only after several updates, so the last one runs on a system whose total changed in
    // mid-life.
    system.SetParticleTotal(system.GetParticleTotal() / 2);
    system.Update(16);
    return 0;
}
