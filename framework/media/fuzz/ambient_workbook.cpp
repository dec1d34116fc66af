// The ambient workbook: every set it defines is played for a while.
#include "framework/common/util/random_and_platform.h"
#include "framework/media/fuzz/fuzz_support.h"
#include "framework/media/sound/CAmbientDatabase.h"
#include "framework/media/sound/CAmbientSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static soundfuzz::InertSoundManager manager;
    // Seeding from the input's size makes a repeated input draw the same random numbers.
    QVCommon::SeedRandom(static_cast<unsigned>(size));
    {
        // This block ends the database before ReleaseAll runs on the manager, which is static and
        // carries over to the next input.
        QVCommon::CAmbientDatabase database;
        database.Load(soundfuzz::WriteInput(data, size, "ambient.xml"));
        for (const auto &[name, file] : database.GetSets()) {
            QVCommon::CAmbientSet set(manager, name);
            set.TakeSounds(file.sounds);
            set.SetVolume(60.0f);
            set.Restart();
            for (int tick = 0; tick < 10; ++tick) {
                set.ApplyVolume();
                set.Update();
            }
            // Each set is stopped before it goes out of scope, while the manager it was built on
            // still exists.
            set.Stop();
        }
    }
    manager.ReleaseAll();
    return 0;
}
