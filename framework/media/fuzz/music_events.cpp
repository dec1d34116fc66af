// The music events in both forms (a processing instruction switches to the
// workbook), then their scripts run through the menu switch, a restore of
// the saved state, pauses and many ticks.
#include "framework/media/fuzz/fuzz_support.h"
#include "framework/media/sound/CMusicSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static soundfuzz::InertSoundManager manager;
    {
        QVCommon::CMusicSystem music(soundfuzz::WriteInput(data, size, "music.xml"), manager);
        music.ToMenu();
        music.FromMenu(true);
        for (const auto &entry : music.GetDefinitions()) {
            music.PlayMusic(entry.first);
            for (int tick = 0; tick < 8; ++tick)
                music.Update();
        }
        music.Pause();
        music.Update();
        music.Resume();
        const std::wstring state = music.GetStateString();
        music.ToMenu();
        music.Update();
        music.RestoreStateFromString(state);
        music.Update();
    }
    manager.ReleaseAll();
    return 0;
}
