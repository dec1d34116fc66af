// Arbitrary bytes as a leaf ("Leaf") file: read by a leaf system over an
// area without height and over a full screen, given a drift line, then run
// for 30 updates at performance levels 1 and 2 and drawn (which runs the
// pre-run). Whatever the file says, no crash, hang or unbounded growth.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/game/effects/CLeafsSystem.h"
#include "framework/game/fuzz/fuzz_user_folder.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {

class LeafLevelApp : public QVCommon::QvAppBaseDidor {
public:
    void SetLevel(int level) { m_performanceLevel = level; }
};

// The application, made once in the scratch folder that becomes current.
LeafLevelApp &App()
{
    static LeafLevelApp *app = [] {
        std::filesystem::current_path(fuzzfolder::NewScratchFolder("fuzz-effect-leaf"));
        return new LeafLevelApp;
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LeafLevelApp &app = App();
    std::ofstream("l.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    for (int level : {1, 2}) {
        app.SetLevel(level);
        for (const QVCommon::Rect &area : {QVCommon::Rect(0, 0, 1366, 0), QVCommon::Rect(0, 0, 1366, 800)}) {
            QVGame::CLeafsSystem system;
            system.Load(L"l.xml", area);
            system.SetEmitterLine(-20.0f, 5.0f, 30.0f, 5.0f);
            for (int update = 0; update < 30; ++update) {
                system.Update(20);
                system.UpdateWind(20);
            }
            system.Draw(nullptr);
        }
    }
    return 0;
}
