// The robot plays a new game to the street on the Direct3D 9 renderer: the
// game's window, textures, batches and shaders over our Direct3D layer, the
// device drawing through GL. A frame is drawn each second of game time and
// the last one is saved through the Direct3D back-buffer capture.
#include "engine/image/image_codecs.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "game/tests/RobotRunApp.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/d3d/runtime_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

class RobotRunOnDirect3D : public robotrun::RobotRunTestBase {
protected:
    RobotRunOnDirect3D()
    {
        platform::d3d::offerDirect3D9(platform::d3d::Direct3D9Library{true, &platform::d3d::createGLDirect3D9});
    }
    ~RobotRunOnDirect3D() override { platform::d3d::withdrawDirect3D(); }
};

std::string LastLineOf(const std::string &text)
{
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            last = line;
    return last;
}

} // namespace

TEST_F(RobotRunOnDirect3D, D3D9ReachesTheStreet)
{
    robotrun::RobotRunPlan plan;
    plan.kind = QVGame::CBenderPlayerMode::kReachScene;
    plan.text = L"S_2_STREET";
    plan.maxTicks = 60000; // ten minutes of game time
    robotrun::RobotRunApp *running = nullptr;
    // The robot's own end, then the frame it ended on saved.
    plan.done = [&](QVGame::CController &) { return running->robot && !running->robot->IsActive(); };
    auto app = std::make_unique<robotrun::RobotRunApp>(plan);
    running = app.get();
    ASSERT_TRUE(app->Init());
    app->Run();
    const std::string robotLog = testsupport::readFile(QVCommon::WStringToString(app->logPath));
    const std::filesystem::path user = QVCommon::WStringToString(QVCommon::GetUserDataPath());
    app.reset();

    EXPECT_EQ(LastLineOf(robotLog), "Completed - reached scene S_2_STREET") << robotLog;
    const std::string gameLog = testsupport::readFile(user / "log.txt");
    EXPECT_NE(gameLog.find("Game window for 3 render was created."), std::string::npos);
    EXPECT_NE(gameLog.find("D3D9: device created successfully"), std::string::npos);
    EXPECT_EQ(gameLog.find("ERROR"), std::string::npos) << gameLog;

    const std::string bytes = testsupport::readFile(user / "_screenshots" / "image0.png");
    KImageData frame;
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()),
                                bytes.size()));
    EXPECT_EQ(frame.width, 1366);
    EXPECT_EQ(frame.height, 800);
    const std::set<uint32_t> colours(frame.pixels, frame.pixels + static_cast<size_t>(frame.width) * frame.height);
    EXPECT_GT(colours.size(), 8u) << "the street's last frame is all of a few colours";
}
