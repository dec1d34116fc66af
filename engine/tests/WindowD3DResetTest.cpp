// Both Direct3D windows over their scripted runtimes: the resets of a frame
// rate's sign change, of a lost device and of the switches between full
// screen and a window, with what the modules let go of and build again.
#include "LogCapture.h"
#include "D3DWindowFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace {

// The batch kind of vertices already in window pixels.
constexpr int kResetTestPretransformedKind = 0;
// Must exceed the device queries made by the three frames and the switch that use it, so that the
// device is still lost when the game is closed and only the close can end the wait.
constexpr int kResetTestLostForLong = 100000;

// Each test runs once for each entry of D3DWindowRenderers, with TypeParam naming the renderer.
// The base class depends on the template parameter, so the tests must reach its members through
// this-> or TestFixture.
template <class Renderer> class D3DWindowReset : public D3DWindowFixture<Renderer> {};
TYPED_TEST_SUITE(D3DWindowReset, D3DWindowRenderers);

} // namespace

// What matters is on which side of zero the rate lies: 30 and 0 count as the same side, and -1
// crosses over. Crossing changes the presentation interval, which the device takes only through a
// Reset.
TYPED_TEST(D3DWindowReset, FrameRateSignChangeResetsOnceWithTheNewInterval)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    // Remembers a position in the recorded calls. The counts below start here, so the calls of the
    // window's creation do not enter them.
    size_t from = this->callCount();
    window->setMaxFrameRate(30);
    window->setMaxFrameRate(0);
    EXPECT_EQ(this->countOf("Reset", from), 0u) << "0 to 30 keeps the sign";

    window->setMaxFrameRate(-1);
    EXPECT_EQ(this->countOf("Reset", from), 1u);
    // pick takes the Direct3D 9 value first and the Direct3D 8 value second. Here the window gets
    // an immediate interval on 9 and the default one on 8.
    EXPECT_EQ(TypeParam::interval(this->parameters()),
              TypeParam::pick(D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT));
    EXPECT_FALSE(window->deviceLost);
    EXPECT_TRUE(window->isInsideScene());
    const std::vector<std::string> calls = this->callsSince(from);
    const auto reset = std::find(calls.begin(), calls.end(), "Reset");
    EXPECT_EQ(*std::prev(reset), "EndScene") << "the scene ends before the reset";
    // After it: states, the whole back buffer cleared twice, the game's viewport.
    const std::vector<std::string> after(reset + 1, calls.end());
    // The state calls before the first SetViewport are not compared. The ten calls from there must
    // match as one run: two rounds of BeginScene, Clear, EndScene and Present, between a viewport
    // for clearing and the one for the game.
    const auto firstViewport = std::find(after.begin(), after.end(), "SetViewport");
    ASSERT_NE(firstViewport, after.end());
    EXPECT_EQ(std::vector<std::string>(firstViewport, firstViewport + 10),
              (std::vector<std::string>{"SetViewport", "BeginScene", "Clear", "EndScene", "Present", "BeginScene",
                                        "Clear", "EndScene", "Present", "SetViewport"}));
    // The rebuild ends with an open scene, so the game can go on drawing as if no reset had come
    // between.
    EXPECT_EQ(calls.back(), "BeginScene");

    from = this->callCount();
    window->setMaxFrameRate(-5);
    EXPECT_EQ(this->countOf("Reset", from), 0u) << "-1 to -5 keeps the sign";
}

// The window lets go of what its modules hold before each reset and builds
// it again afterwards: a render target restored, a batch's buffer made, the
// shaders made again in the order they were first made. So for a frame
// rate's sign change, a switch to full screen and a lost device's reset.
TYPED_TEST(D3DWindowReset, EveryResetReleasesAndRebuildsTheModulesObjects)
{
    // A reference to the fixture's member, not a copy: create() runs again for each case, and the
    // lambdas must act on the window it made last.
    auto &window = this->window;
    struct Case {
        const char *reset;
        std::function<void()> cause;
    };
    const Case cases[] = {
        {"setMaxFrameRate", [&] { window->setMaxFrameRate(-1); }},
        {"toggleFullScreen", [&] { ASSERT_TRUE(window->toggleFullScreen(true)); }},
        {"flipBackBuffer",
         [&] {
             // One lost answer: the first flip uses it up and marks the device lost, the second
             // finds that the device can be reset and does so.
             this->d3d.loseDevice(1);
             window->flipBackBuffer(false);
             window->flipBackBuffer(false);
         }},
    };
    ShaderDataFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reset);
        ASSERT_TRUE(this->create());
        typename TypeParam::Shader first, second;
        ASSERT_TRUE(first.loadShader(folder.shader("a.bin").c_str()));
        // The files hold different texts, text(0) and text(1). A recorded CreatePixelShader
        // carries the byte count, and that is how the checks below tell the first shader from the
        // second.
        ASSERT_TRUE(second.loadShader(folder.shader("b.bin", 1).c_str()));
        typename TestFixture::Graphic target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
        std::unique_ptr<KBatch> batch(createKBatch());
        ASSERT_NE(batch, nullptr);
        // The vertices make the batch hold a device buffer before the reset. Together with the
        // render target and the two shaders, each kind of object the window has to let go of is
        // now alive.
        ASSERT_TRUE(batch->allocateVertices(16, kResetTestPretransformedKind));
        // Taken before the reset, because the shader holds a new handle afterwards and the deleted
        // one could no longer be named.
        const auto shaderBefore = first.deviceShader();
        const size_t from = this->callCount();
        LogCapture log;
        c.cause();
        EXPECT_FALSE(log.contains("ERROR")) << "every default-pool object was let go of before the reset";
        const std::vector<std::string> calls = this->callsSince(from);
        const auto reset = std::find(calls.begin(), calls.end(), "Reset");
        ASSERT_NE(reset, calls.end());
        // Both searches begin at the Reset, so an object made earlier cannot satisfy them. The
        // iterators are then compared by position: a texture at call 12 and a buffer at call 15
        // pass, the other way round fails.
        const auto texture = std::find(reset, calls.end(), "CreateTexture");
        const auto buffer = std::find(reset, calls.end(), "CreateVertexBuffer");
        EXPECT_NE(texture, calls.end());
        EXPECT_NE(buffer, calls.end());
        EXPECT_LT(texture, buffer) << "targets first, then buffers";

        std::vector<RecordedCall> shadersMade, shadersDeleted;
        // Turns true at the Reset and stays so, which splits the recorded calls into a part where
        // shaders may be deleted and a part where they may be made.
        bool afterReset = false;
        for (const RecordedCall &call : this->recordedSince(from)) {
            afterReset = afterReset || call.name == "Reset";
            if (call.name == "CreatePixelShader") {
                EXPECT_TRUE(afterReset) << "no shader is made before the reset";
                shadersMade.push_back(call);
            }
            if (call.name == "DeletePixelShader") {
                EXPECT_FALSE(afterReset) << "every handle goes before the reset";
                shadersDeleted.push_back(call);
            }
        }
        const auto madeOf = [](size_t bytes) {
            return RecordedCall{"CreatePixelShader", {static_cast<int64_t>(bytes)}};
        };
        EXPECT_EQ(shadersMade, (std::vector<RecordedCall>{madeOf(ShaderDataFolder::text(0).size()),
                                                          madeOf(ShaderDataFolder::text(1).size())}))
            << "in the order they were first made";
        // The empty value of the handle's own type, zero for a number and null for a pointer, so
        // that one check serves both renderers.
        EXPECT_NE(first.deviceShader(), decltype(shaderBefore){});
        // Direct3D 8 names a shader by a number and deletes it through the device; in Direct3D 9
        // it is an interface that is released, with no delete call to record. The cast to an
        // integer would not compile for a pointer, hence if constexpr.
        if constexpr (TypeParam::kVersion == 8) {
            ASSERT_EQ(shadersDeleted.size(), 2u);
            EXPECT_EQ(shadersDeleted[0].args[0], static_cast<int64_t>(shaderBefore));
        }
    }
}

TYPED_TEST(D3DWindowReset, AResetWithAnObjectStillHeldIsRefusedAndLogged)
{
    ASSERT_TRUE(this->create());
    // A default-pool buffer made straight on the device. No module of the window knows it, so
    // nothing lets go of it before the reset, and Direct3D refuses a Reset while such an object is
    // alive.
    typename TypeParam::VertexBuffer *held = nullptr;
    ASSERT_EQ(this->window->device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &held), D3D_OK);
    LogCapture log;
    this->window->setMaxFrameRate(-1);
    EXPECT_TRUE(log.contains(this->prefixed("Reset returned 0x88D30001 for setMaxFrameRate, ERROR")));
    EXPECT_FALSE(this->window->deviceLost) << "the rebuild still runs";
    // The buffer belongs to the test, and it has to outlive the reset above for the refusal to
    // happen.
    held->Release();
}

TYPED_TEST(D3DWindowReset, ADeviceLostForAWhileIsResetAtTheFrameItCanBe)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    // Two lost answers and three frames: the first two frames take one answer each, and the third
    // finds the device ready and resets it.
    this->d3d.loseDevice(2);
    size_t from = this->callCount();
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->deviceLost);
    EXPECT_EQ(this->countOf("Present", from), 0u) << "nothing is presented while lost";
    EXPECT_FALSE(window->isInsideScene()) << "no scene is opened while lost";

    window->flipBackBuffer(false); // the last lost answer
    LogCapture log;
    // Moved forward so that the Reset counted below is the third frame's own.
    from = this->callCount();
    window->flipBackBuffer(false);
    EXPECT_TRUE(log.contains(this->prefixed("device lost, resetting")));
    EXPECT_EQ(this->countOf("Reset", from), 1u);
    EXPECT_FALSE(window->deviceLost);
    EXPECT_TRUE(window->isInsideScene());
    // The colour is the third recorded argument of Clear. The last Clear of the whole recording is
    // the one made by the rebuild.
    EXPECT_EQ(this->calls("Clear").back().args[2], 0xFF000000) << "opaque black after a lost device";
}

// A device lost for longer than the game runs: the frames go on without
// presenting, and a mode switch gives up when the game is closed (a wait
// that ignored it would end only at the script's count).
TYPED_TEST(D3DWindowReset, ADeviceLostForEverHangsNothingOnceTheGameIsClosed)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    this->d3d.loseDevice(kResetTestLostForLong);
    const size_t from = this->callCount();
    for (int frame = 0; frame < 3; ++frame)
        window->flipBackBuffer(true);
    EXPECT_EQ(this->countOf("Present", from), 0u);
    // Has to come before the switch: the wait runs inside toggleFullScreen on this thread, so
    // nothing could close the game once it has begun.
    window->setQuit(true);
    LogCapture log;
    EXPECT_FALSE(window->toggleFullScreen(true)) << "the switch gives up";
    EXPECT_EQ(log.count(this->prefixed(
                  "waiting for device in toggleFullScreen, TestCooperativeLevel returned 0x88D30004")),
              1);
    EXPECT_TRUE(window->deviceLost);
}

// Each way the parameters are those a creation in the new mode makes; the
// wait for a Reset that fails logs once; the success lines differ by renderer.
TYPED_TEST(D3DWindowReset, ToggleSwitchesBothWaysAndTheSameModeTouchesNothing)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    // Puts the compared fields into one vector, so that a single comparison covers them and a
    // failure prints them all. They come from what the runtime was given, read anew at each call.
    const auto presentation = [this] {
        const auto &p = TypeParam::deviceParameters(this->d3d);
        return std::vector<int64_t>{p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat, p.Windowed,
                                    p.SwapEffect,      TypeParam::interval(p), p.Flags};
    };
    // Two fresh creations supply the expected values, full screen first and windowed second. The
    // second also leaves the window in the mode from which the loop starts.
    ASSERT_TRUE(this->create(800, 600, false));
    const std::vector<int64_t> fullScreen = presentation();
    EXPECT_EQ(fullScreen[4], TypeParam::pick(D3DSWAPEFFECT_DISCARD, D3DSWAPEFFECT_COPY));
    ASSERT_TRUE(this->create());
    const std::vector<int64_t> windowed = presentation();

    // Each round ends windowed again, so the second starts from the same state as the first.
    for (const int failingResets : {0, 2}) {
        SCOPED_TRACE(testing::Message() << failingResets << " failing resets");
        size_t from = this->callCount();
        EXPECT_TRUE(window->toggleFullScreen(false));
        EXPECT_EQ(this->callCount(), from) << "the same mode: nothing";

        d3d->script.failingResets = failingResets;
        LogCapture log;
        ASSERT_TRUE(window->toggleFullScreen(true));
        EXPECT_TRUE(window->isFullScreen());
        EXPECT_TRUE(log.contains(this->prefixed("toggling display mode to fullscreen, depth 32")));
        // With two failures the wait goes round twice but writes its line once; with none the line
        // must be missing.
        EXPECT_EQ(log.count(this->prefixed("waiting for device in toggleFullScreen, Reset returned 0x88D30004")),
                  failingResets > 0 ? 1 : 0);
        // Counts the successful try too: two failures give "Attempt count 3", none gives "Attempt
        // count 1".
        const std::string attempts = ", Attempt count " + std::to_string(failingResets + 1);
        EXPECT_TRUE(log.contains(
            this->prefixed("toggled to fullscreen mode, 800x600" + TypeParam::pick(attempts, std::string()))));
        EXPECT_EQ(log.contains(this->prefixed("actual viewport, 0, 0, 800, 600")), TypeParam::kVersion == 9);
        if (TypeParam::kVersion == 8)
            EXPECT_FALSE(log.contains("Attempt count"));
        EXPECT_FALSE(this->parameters().Windowed);
        EXPECT_EQ(presentation(), fullScreen) << "as a full-screen creation makes them";
        EXPECT_TRUE(window->isInsideScene());

        ASSERT_TRUE(window->toggleFullScreen(false));
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_TRUE(this->parameters().Windowed);
        EXPECT_EQ(this->parameters().BackBufferFormat, TestFixture::Window::desktopFormat);
        EXPECT_EQ(presentation(), windowed) << "as a windowed creation makes them";
        EXPECT_EQ(window->getWindowWidth(), 800);
        EXPECT_EQ(window->getWindowHeight(), 600);
    }
}

// A mode the display cannot make does not loop for ever.
TYPED_TEST(D3DWindowReset, FiveFailedResetsGoingFullScreenEndWindowed)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    // Exactly as many failures as the switch has tries, so the sixth Reset, which returns to a
    // window, is the first to succeed.
    this->d3d->script.failingResets = 5;
    LogCapture log;
    EXPECT_FALSE(window->toggleFullScreen(true));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(log.count(this->prefixed("waiting for device in toggleFullScreen, Reset returned 0x88D30004")), 1);
    EXPECT_TRUE(log.contains(this->prefixed(
        "unable to wait for device in toggleFullScreen, Reset returned 0x88D30004, Attempt count 5")));
    EXPECT_EQ(this->calls("Reset").size(), 6u) << "five tries, then the windowed one";
    EXPECT_TRUE(this->parameters().Windowed);
    EXPECT_FALSE(window->deviceLost);
}

// Back to a window there is no limit: the switch waits until a Reset
// succeeds, and ends once the game is closed.
TYPED_TEST(D3DWindowReset, GoingWindowedWaitsForTheResetUntilTheGameIsClosed)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create(800, 600, false));
    // More failures than the five at which going full screen gives up, so this passes only if the
    // way back has no such limit. The eighth Reset succeeds.
    this->d3d->script.failingResets = 7;
    size_t from = this->callCount();
    EXPECT_TRUE(window->toggleFullScreen(false));
    EXPECT_EQ(this->countOf("Reset", from), 8u);
    EXPECT_FALSE(window->isFullScreen());

    ASSERT_TRUE(window->toggleFullScreen(true));
    // So many that the wait cannot run out of failures during the test, which leaves the close as
    // its only end.
    this->d3d->script.failingResets = 1000000;
    window->setQuit(true);
    from = this->callCount();
    EXPECT_FALSE(window->toggleFullScreen(false));
    EXPECT_EQ(this->countOf("Reset", from), 1u) << "no further try once closed";
    this->d3d->script.failingResets = 0;
}

TYPED_TEST(D3DWindowReset, LeavingFullScreenComesBackAtTheNextFrame)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    const size_t from = this->callCount();
    // In a window there is nothing to leave, so the device must not be touched.
    window->leaveFullScreen();
    EXPECT_EQ(this->callCount(), from) << "windowed: nothing";
    ASSERT_TRUE(window->toggleFullScreen(true));
    window->leaveFullScreen();
    EXPECT_FALSE(window->isFullScreen());
    // leaveFullScreen remembers that the window was full screen, and the next flip makes the
    // switch back.
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isFullScreen());
}
