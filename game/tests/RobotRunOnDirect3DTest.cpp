// The robot plays a new game to the street on each Direct3D renderer: the
// game's window, textures, batches and shaders over our Direct3D layer, the
// device drawing through GL. A frame is drawn each second of game time and
// the last one is saved through the Direct3D back-buffer capture.
#include "engine/image/image_codecs.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "game/tests/RobotRunApp.h"
#include "platform/d3d/gl_d3d8.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/d3d/runtime_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RobotRunOnDirect3D : public robotrun::RobotRunTestBase {
protected:
    ~RobotRunOnDirect3D() override { platform::d3d::withdrawDirect3D(); }

    // A new game to the street, then what the game's log and last frame
    // show; `lines` are the renderer's own lines the log must hold. The
    // game's log is returned.
    std::string ReachTheStreet(const std::vector<std::string> &lines);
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

std::string RobotRunOnDirect3D::ReachTheStreet(const std::vector<std::string> &lines)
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
    if (!app->Init()) {
        ADD_FAILURE() << "the game did not start";
        return {};
    }
    app->Run();
    const std::string robotLog = testsupport::readFile(QVCommon::WStringToString(app->logPath));
    const std::filesystem::path user = QVCommon::WStringToString(QVCommon::GetUserDataPath());
    app.reset();

    EXPECT_EQ(LastLineOf(robotLog), "Completed - reached scene S_2_STREET") << robotLog;
    const std::string gameLog = testsupport::readFile(user / "log.txt");
    for (const std::string &line : lines)
        EXPECT_NE(gameLog.find(line), std::string::npos) << line;

    const std::string bytes = testsupport::readFile(user / "_screenshots" / "image0.png");
    KImageData frame;
    if (!decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size())) {
        ADD_FAILURE() << "no screenshot of the last frame";
        return gameLog;
    }
    EXPECT_EQ(frame.width, 1366);
    EXPECT_EQ(frame.height, 800);
    const std::set<uint32_t> colours(frame.pixels, frame.pixels + static_cast<size_t>(frame.width) * frame.height);
    EXPECT_GT(colours.size(), 8u) << "the street's last frame is all of a few colours";
    return gameLog;
}

// Only the errors of the renderers tried before the one offered may show.
static size_t ErrorLines(const std::string &log)
{
    size_t count = 0;
    for (size_t at = log.find(", ERROR"); at != std::string::npos; at = log.find(", ERROR", at + 1))
        ++count;
    return count;
}

TEST_F(RobotRunOnDirect3D, D3D9ReachesTheStreet)
{
    platform::d3d::offerDirect3D9(platform::d3d::Direct3D9Library{true, &platform::d3d::createGLDirect3D9});
    const std::string gameLog =
        ReachTheStreet({"Game window for 3 render was created.", "D3D9: device created successfully"});
    EXPECT_EQ(ErrorLines(gameLog), 0u) << gameLog;
}

TEST_F(RobotRunOnDirect3D, D3D8ReachesTheStreet)
{
    platform::d3d::offerDirect3D8(platform::d3d::Direct3D8Library{true, &platform::d3d::createGLDirect3D8});
    const std::string gameLog = ReachTheStreet(
        {"D3D9: couldn't open d3d9.dll, ERROR", "Game window for 0 render was created.", "D3D8: device created successfully"});
    EXPECT_EQ(ErrorLines(gameLog), 1u) << gameLog;
}
