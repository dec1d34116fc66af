// An ambient set in its ini form, read through the text decoding of the
// file, then played for a while with its states changed.
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/media/fuzz/fuzz_support.h"
#include "framework/media/sound/CAmbientSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static soundfuzz::InertSoundManager manager;
    QVCommon::SeedRandom(static_cast<unsigned>(size));
    const std::wstring path = soundfuzz::WriteInput(data, size, "set.ini");
    {
        QVCommon::CAmbientSystem ambience(QVCommon::GetDirectoryName(path, true), manager);
        ambience.SetVolume(60.0f);
        ambience.PlayAmbient(L"set.ini");
        for (int tick = 0; tick < 40; ++tick) {
            if (tick % 10 == 5)
                ambience.GetCurrentSet()->SetState(tick % 3);
            ambience.Update();
        }
        ambience.ToMenu();
        ambience.PlayAmbient(L"set.ini");
        ambience.Update();
    }
    manager.ReleaseAll();
    return 0;
}
