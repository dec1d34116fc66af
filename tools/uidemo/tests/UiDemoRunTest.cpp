// The demo program run headless on a script: the input goes through the
// application's event queue, and the saved frame shows what it did.
#include "engine/image/image_codecs.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"
#include "tools/uidemo/DemoScreens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Probe {
    int x, y;
    QVCommon::Color colour;
};

// Runs the demo on the script; the exit status, 124 when it did not end within a minute.
int runDemo(const testsupport::TempDir &folder, const std::string &script)
{
    testsupport::writeFile(folder / "input.txt", script);
    const std::string dataHome = (folder / "home").string();
    const std::string scriptPath = (folder / "input.txt").string();
    const std::string shotPath = (folder / "out.png").string();
    pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Mesa renders on the demo's own thread: no driver threads race the leak check at exit.
        setenv("LP_NUM_THREADS", "0", 1);
        execl(UIDEMO_PROGRAM, "uidemo", "--script", scriptPath.c_str(), "--shot", shotPath.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    return testsupport::exitStatusWithin(child, 60000);
}

void expectFrame(const testsupport::TempDir &folder, const std::vector<Probe> &probes)
{
    const std::string bytes = testsupport::readFile(folder / "out.png");
    KImageData frame;
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()),
                                bytes.size()));
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 640);
    for (const Probe &probe : probes) {
        const uint32_t pixel = frame.pixels[static_cast<size_t>(probe.y) * 1024 + static_cast<size_t>(probe.x)];
        const int channels[] = {static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                                static_cast<int>((pixel >> 16) & 0xFF)};
        const int expected[] = {probe.colour.r, probe.colour.g, probe.colour.b};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(channels[i], expected[i], 2) << "at " << probe.x << "," << probe.y << " channel " << i;
    }
}

bool differs(const testsupport::TempDir &folder, int x, int y, const QVCommon::Color &colour)
{
    const std::string bytes = testsupport::readFile(folder / "out.png");
    KImageData frame;
    if (!decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
        return false;
    const uint32_t pixel = frame.pixels[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)];
    return std::abs(static_cast<int>(pixel & 0xFF) - colour.r) > 8 ||
           std::abs(static_cast<int>((pixel >> 8) & 0xFF) - colour.g) > 8;
}

} // namespace

// A click on the slider's track at a fifth of its 300 pixels fills it that
// far, the rest of the track showing empty; the text box keeps its
// background right of the typed text.
TEST(UiDemo, ScriptDrivesThePanel)
{
    testsupport::TempDir folder;
    ASSERT_EQ(runDemo(folder, "wait 100\n"
                              "click 100 307\n"
                              "click 100 390\n"
                              "type Hi\n"
                              "key return\n"
                              "wait 200\n"),
              0);
    const QVCommon::Color emptyTrack(0x3a, 0x2c, 0x18, 255);
    expectFrame(folder, {{5, 5, uidemo::kPanelColour}, {250, 307, emptyTrack}, {250, 296, uidemo::kPanelColour},
                         {420, 380, uidemo::kTextboxColour}});
    EXPECT_TRUE(differs(folder, 60, 307, uidemo::kPanelColour)) << "the track is filled up to the value";
}

// The panel's button pushes "Options" behind the fade: covered after 550 ms,
// clear again 600 ms later.
TEST(UiDemo, ButtonSwitchesScreensBehindTheFade)
{
    testsupport::TempDir folder;
    ASSERT_EQ(runDemo(folder, "click 150 218\nwait 1300\n"), 0);
    expectFrame(folder, {{5, 5, uidemo::kOptionsColour}, {1000, 600, uidemo::kOptionsColour}});
}
