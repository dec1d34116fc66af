// Arbitrary bytes as a rain ("Drop") file: read by a screen's rain system
// and by the scene effect "Rain" in file mode (on a state and on a state of
// no width), each then run for 30 updates at performance levels 1 and 2 and
// drawn (which runs the pre-run). Whatever the file says, no crash, hang or
// unbounded growth.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/game/effects/CEffectRain.h"
#include "framework/game/effects/CRainSystem.h"
#include "framework/game/fuzz/fuzz_user_folder.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/scene/CObjectState.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {

class LevelApp : public QVCommon::QvAppBaseDidor {
public:
    void SetLevel(int level) { m_performanceLevel = level; }
};

// The application, made once in the scratch folder that becomes current.
LevelApp &App()
{
    static LevelApp *app = [] {
        std::filesystem::current_path(fuzzfolder::NewScratchFolder("fuzz-effect-rain"));
        return new LevelApp;
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LevelApp &app = App();
    std::ofstream("r.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    for (int level : {1, 2}) {
        app.SetLevel(level);
        QVGame::CRainSystem system(L"r.xml", QVCommon::Rect(0, 0, 1366, 800), 1500.0f, L"IMAGE_PARTICLE_RAIN");
        system.Load(system.path);
        for (int update = 0; update < 30; ++update)
            system.Update(20);
        system.Draw(nullptr);

        for (int width : {400, 0}) {
            QVGame::CObjectState state(L"S.sky.rain", nullptr, nullptr);
            state.SetSize(width, 300);
            QVGame::CVariable file(L"file", &state, nullptr);
            file.textValue = L"r.xml";
            QVGame::CEffectRain rain(L"Rain", &state, nullptr);
            rain.AddArgument(&file);
            for (int update = 0; update < 30; ++update)
                rain.Update(20);
            rain.Draw(nullptr);
        }
    }
    return 0;
}
