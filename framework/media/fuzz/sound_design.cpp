// The sound design table in both forms (the input chooses by the workbook
// marker): reading, the volume arithmetic, playing and stopping every event.
#include "framework/media/fuzz/fuzz_support.h"
#include "framework/media/sound/CSoundDesign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static soundfuzz::InertSoundManager manager;
    {
        QVCommon::CSoundDesign design(soundfuzz::WriteInput(data, size, "sound_design.xml"), manager);
        design.SetVolume(size % 2 ? 75.0 : -1.0);
        for (const auto &entry : design.GetEvents())
            entry.second->Play(size % 3 - 1.0);
        design.StopAll();
    }
    manager.ReleaseAll();
    return 0;
}
