// Both Direct3D windows over their scripted runtimes: creation and its
// failures, the requirements, the format choices, the presentation
// parameters, the aspect correction and the adapter name.
#include "LogCapture.h"
#include "D3DWindowFixture.h"

#include "engine/core/window_input.h"
#include "platform/video/display.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace {

// Adds nothing to the fixture; it gives the typed suite a name, and the tests then run once for
// each renderer in D3DWindowRenderers. The base depends on the template argument, so the tests
// have to reach inherited members through this->.
template <class Renderer> class D3DWindowCreation : public D3DWindowFixture<Renderer> {};
TYPED_TEST_SUITE(D3DWindowCreation, D3DWindowRenderers);

} // namespace

TYPED_TEST(D3DWindowCreation, TheFactoryBuildsItForItsCode)
{
    // The result is asked for as the base class; the dynamic_cast below then tells whether the
    // code led to this renderer's own window class, and gives null for any other.
    std::unique_ptr<KWindow> built(createKWindow(TypeParam::kCode));
    EXPECT_NE(dynamic_cast<typename TypeParam::Window *>(built.get()), nullptr);
}

TYPED_TEST(D3DWindowCreation, CreationLogsEveryStepInOrderAndLeavesASceneOpen)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    // A refusal is a pair of usage and format, with usage 0 for plain textures. R8G8B8 is
    // therefore refused as a texture but still accepted as a render target, and A4R4G4B4 the other
    // way round, which shows that the two lists are asked separately.
    d3d->script.unsupportedFormats = {{0, D3DFMT_R8G8B8}, {D3DUSAGE_RENDERTARGET, D3DFMT_A4R4G4B4}};
    LogCapture log;
    ASSERT_TRUE(this->create());
    // TypeParam::pick gives its first argument for Direct3D 9 and its second for Direct3D 8. The
    // first line differs in wording and not just in prefix, so it is picked whole; the others
    // share their text and get the prefix in the loop.
    std::vector<std::string> expected = {
        TypeParam::pick("D3D9: creating (800x600 / 800x600) game window (windowed mode)",
                        "D3D8: creating 800x600 game window (windowed mode)"),
    };
    for (const char *line : {
             "display adapter is 'Scripted adapter': vendor 0x10DE, device 0x0042, subsystem 0x12345678",
             "display driver is 'scripted.drv'",
             "device created successfully",
             "display adapter uses hardware vertex processing",
             "non-square textures are supported",
             "display adapter supports 2048x2048 textures",
             "268435456 bytes (256 MB) of VRAM available",
             "X1R5G5B5 textures are supported",
             "R5G6B5 textures are supported",
             "A1R5G5B5 textures are supported",
             "A4R4G4B4 textures are supported",
             "R8G8B8 textures are NOT supported",
             "X8R8G8B8 textures are supported",
             "A8R8G8B8 textures are supported",
             "X1R5G5B5 render targets are supported",
             "R5G6B5 render targets are supported",
             "A1R5G5B5 render targets are supported",
             "A4R4G4B4 render targets are NOT supported",
             "R8G8B8 render targets are supported",
             "X8R8G8B8 render targets are supported",
             "A8R8G8B8 render targets are supported",
             "game window successfully created, actual size is 800x600",
         })
        expected.push_back(this->prefixed(line));
    // The whole list is compared, so a line that is added, dropped or moved in the creation code
    // fails here and needs the same change above.
    EXPECT_EQ(log.lines(), expected);
    // The flags follow the order of the log lines: index 4 is R8G8B8 among the textures, and index
    // 3 below is A4R4G4B4 among the render targets.
    EXPECT_FALSE(window->textureFormats[4]);
    EXPECT_FALSE(window->renderTargetFormats[3]);
    EXPECT_EQ(window->getDepth(), 32);
    EXPECT_EQ(getCurrentKWindow(), window.get());
    EXPECT_EQ(TypeParam::current(), window.get());
    EXPECT_TRUE(window->isInsideScene());
    EXPECT_EQ(window->drawingWidth, 800);
    EXPECT_EQ(window->surfaceHeight, 600);

    const auto &p = this->parameters();
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8) << "windowed: the desktop's format";
    // The two versions name the interval field differently, hence the accessor. At the default
    // rate a windowed Direct3D 9 game asks for ONE, and a Direct3D 8 one leaves it at DEFAULT.
    EXPECT_EQ(TypeParam::interval(p), TypeParam::pick(D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_DEFAULT));
    EXPECT_TRUE(p.Windowed);
    // Both buffers start black, then the viewport and the first scene.
    std::vector<std::string> tail = this->callsSince(0);
    // The calls before the first Clear belong to the probing and to making the device; their order
    // is left open here.
    const auto firstClear = std::find(tail.begin(), tail.end(), "Clear");
    ASSERT_NE(firstClear, tail.end());
    // Two rounds of Clear, EndScene and Present, with a BeginScene between them because the first
    // round closed its scene. With one back buffer and the front buffer, a single round would
    // leave one of the two uncleared.
    EXPECT_EQ(std::vector<std::string>(firstClear, firstClear + 9),
              (std::vector<std::string>{"Clear", "EndScene", "Present", "BeginScene", "Clear", "EndScene", "Present",
                                        "SetViewport", "SetTransform"}));
    EXPECT_EQ(tail.back(), "BeginScene");

    // Destroying the window while the capture is still alive lets its last line be read, and both
    // pointers to the current window must be cleared with it, or they would dangle.
    window.reset();
    EXPECT_EQ(log.lines().back(), this->prefixed("cleaned up"));
    EXPECT_EQ(getCurrentKWindow(), nullptr);
    EXPECT_EQ(TypeParam::current(), nullptr);
}

// Every failing step logs its line, cleans up and gives false; the object
// can be created again afterwards. Lines are formats of the renderer's
// version and of the code its failing call answers.
TYPED_TEST(D3DWindowCreation, EachFailingCreationStepLogsItsLineAndCleansUp)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    // An answer of 0 marks a step that fails without an HRESULT, such as a library that cannot be
    // opened; its line is then filled with the Direct3D version instead of a code.
    struct Case {
        const char *failing;
        const char *line;
        HRESULT d3d9Answer;
    };
    const Case cases[] = {
        {"LoadLibraryW", "couldn't open d3d%d.dll, ERROR", 0},
        {"GetProcAddress", "couldn't map Direct3DCreate%d, ERROR", 0},
        {"Direct3DCreate%d", "failed to initialize Direct3D%d interface, ERROR", 0},
        {"GetDeviceCaps", "GetDeviceCaps returned 0x%X, ERROR", D3DERR_NOTAVAILABLE},
        {"CreateDevice",
         TypeParam::pick("CreateDevice returned 0x%08X, ERROR",
                         "CreateDevice returned 0x%08X for pixel format 22, ERROR"),
         D3DERR_NOTAVAILABLE},
        {"Device::GetDeviceCaps", "GetDeviceCaps returned 0x%X, ERROR", D3DERR_NOTAVAILABLE},
        {"SetViewport", "SetViewport returned 0x%X, ERROR", D3DERR_INVALIDCALL},
    };
    for (const Case &c : cases) {
        // The name of the failing call can hold the version as well: "Direct3DCreate%d" becomes
        // "Direct3DCreate9" or "Direct3DCreate8". A name without a placeholder comes out
        // unchanged.
        const std::string failing = d3dLogLine(c.failing, TypeParam::kVersion);
        SCOPED_TRACE(failing);
        d3d->script.failingCalls = {failing};
        d3d.offer();
        // The Direct3D 9 script answers with a code that depends on the call, the Direct3D 8 one
        // with the same code for all the cases here, so the table needs a column for the first
        // alone.
        const HRESULT answer = TypeParam::pick(c.d3d9Answer, TypeParam::kScriptedFailure);
        // The column d3d9Answer decides for both renderers whether a code or the version is filled
        // in. For LoadLibraryW it is 0, so the text becomes "couldn't open d3d9.dll, ERROR" on
        // Direct3D 9.
        const std::string line =
            this->prefixed(c.d3d9Answer ? d3dLogLine(c.line, answer) : d3dLogLine(c.line, TypeParam::kVersion));
        LogCapture log;
        EXPECT_FALSE(this->create());
        EXPECT_TRUE(log.contains(line)) << line;
        EXPECT_EQ(window->getWindowHandle(), nullptr);
        EXPECT_EQ(window->device, nullptr);
        // Counts the runtime's own objects, so a reference kept by a step that had succeeded
        // before the failing one shows up here, even when the window's pointers are null.
        EXPECT_EQ(d3d->liveObjects, 0);
        EXPECT_NE(getCurrentKWindow(), window.get());
        if (failing == "LoadLibraryW")
            EXPECT_EQ(log.lines().back(), line) << "nothing follows a library that is not there";
    }
    d3d->script.failingCalls.clear();
    d3d.offer();
    EXPECT_TRUE(this->create()) << "a failed creation leaves nothing in the way of the next";
}

TYPED_TEST(D3DWindowCreation, HardwareVertexProcessingFallsBackToSoftwareOnce)
{
    // The suffix makes just the attempt with hardware vertex processing fail; the second attempt,
    // with the software flag, gets through.
    this->d3d->script.failingCalls = {"CreateDevice/hardware"};
    this->d3d.offer();
    LogCapture log;
    ASSERT_TRUE(this->create());
    const auto creations = this->calls("CreateDevice");
    ASSERT_EQ(creations.size(), 2u);
    EXPECT_EQ(creations[0].args[2], D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_EQ(creations[1].args[2], D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    EXPECT_TRUE(log.contains(this->prefixed("display adapter uses software vertex processing")));
}

// Two separate reasons lead to software: an adapter that reports no vertex processing caps, and an
// adapter whose name is on the window's list although its caps are there. The loop sets up one
// reason at a time.
TYPED_TEST(D3DWindowCreation, SoftwareVertexProcessingWithoutTheCapsOrOnTheListedAdapter)
{
    for (bool listedAdapter : {false, true}) {
        SCOPED_TRACE(listedAdapter);
        this->d3d->script.caps.VertexProcessingCaps = listedAdapter ? 1 : 0;
        this->d3d->script.adapterDescription = listedAdapter ? "Mobile Intel(R) 965 Express" : "Scripted adapter";
        // The recorded calls outlive a creation, so they are cleared for the second round to count
        // its own device and not the first one's too.
        this->d3d->calls.clear();
        ASSERT_TRUE(this->create());
        const auto creations = this->calls("CreateDevice");
        // One creation means that hardware was not even tried, unlike the fallback above, which
        // needs two.
        ASSERT_EQ(creations.size(), 1u);
        EXPECT_EQ(creations[0].args[2], D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    }
}

TYPED_TEST(D3DWindowCreation, RequirementsAreCheckedAfterTheDeviceWasMade)
{
    auto &d3d = this->d3d;
    d3d->script.caps.MaxTextureWidth = 2048;
    // The width of 2048 would do and the height of 512 does not, so a check of the width alone
    // would let this adapter pass the 1024 asked for.
    d3d->script.caps.MaxTextureHeight = 512;
    // The arguments are the smallest texture side, the bytes of video memory and the requirement
    // flags.
    this->window->setRequirements(1024, 0, 0);
    {
        // The block ends this capture before the next creation, whose lines are of no interest
        // here.
        LogCapture log;
        EXPECT_FALSE(this->create());
        EXPECT_EQ(log.lines().back(), this->prefixed("cleaned up"));
        EXPECT_TRUE(log.contains(this->prefixed("minimum requirement of 1024x1024 textures not met, ERROR")));
        EXPECT_EQ(this->countOf("CreateDevice"), 1u) << "the device was made first";
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    d3d->script.caps.MaxTextureWidth = d3d->script.caps.MaxTextureHeight = 0;
    EXPECT_TRUE(this->create()) << "a device that reports no maximum skips the check";

    d3d->script.caps.MaxTextureWidth = d3d->script.caps.MaxTextureHeight = 2048;
    // 3 MB against the 4 MB asked for. The textures are 2048 wide and high by now, well over the
    // 512 required, so the memory is the one requirement that can fail; its line gives the bytes
    // in whole megabytes.
    d3d->script.availableTextureMemory = 3u << 20;
    this->window->setRequirements(512, 4u << 20, 0);
    LogCapture log;
    EXPECT_FALSE(this->create());
    EXPECT_TRUE(log.contains(this->prefixed("minimum requirement of 4 MB of VRAM not met, ERROR")));
}

TYPED_TEST(D3DWindowCreation, RenderTargetRequirementMakesAndDeletesOneTarget)
{
    using Graphic = typename TestFixture::Graphic;
    this->window->setRequirements(512, 0, K_REQUIRE_RENDER_TARGETS);
    {
        LogCapture log;
        ASSERT_TRUE(this->create());
        EXPECT_TRUE(log.contains(this->prefixed("render targets are supported")));
        // Walks the list of live graphics from its head; a trial target that was not deleted would
        // still be linked there.
        for (KObjectListable *node = Graphic::liveObjects().head; node; node = node->next())
            EXPECT_FALSE(static_cast<Graphic *>(node)->isRenderTarget()) << "the trial target is gone";
        const auto textures = this->calls("CreateTexture");
        // The arguments read here are width, height and usage, so the trial is known by its
        // 256x256 size and its usage. Exactly one is expected: none would mean that support was
        // claimed without a try.
        EXPECT_EQ(std::count_if(textures.begin(), textures.end(),
                                [](const RecordedCall &call) {
                                    return call.args[0] == 256 && call.args[1] == 256 &&
                                           call.args[3] == D3DUSAGE_RENDERTARGET;
                                }),
                  1);
    }
    // With texture creation failing, the trial gives the "NOT supported" line, and the requirement
    // then turns that into a failed creation with a line of its own.
    this->d3d->script.failingCalls = {"CreateTexture"};
    LogCapture log;
    EXPECT_FALSE(this->create());
    EXPECT_TRUE(log.contains(this->prefixed("render targets are NOT supported")));
    EXPECT_TRUE(log.contains(this->prefixed("minimum requirement of render targets support not met, ERROR")));
}

// Direct3D 9 keeps a depth format once chosen; Direct3D 8 searches anew.
TYPED_TEST(D3DWindowCreation, DepthBufferIsChosenOrCreationFails)
{
    auto &d3d = this->d3d;
    this->window->depthBufferWanted = true;
    // Both 16-bit candidates are ruled out, so the search has to go on to D24X8, whose 24 bits are
    // what the log reports.
    d3d->script.unmatchedDepthFormats = {D3DFMT_D16, D3DFMT_D15S1};
    {
        LogCapture log;
        ASSERT_TRUE(this->create());
        EXPECT_TRUE(log.contains(this->prefixed("created 24 bits depth buffer")));
        EXPECT_EQ(this->parameters().AutoDepthStencilFormat, D3DFMT_D24X8);
        EXPECT_EQ(TypeParam::deviceParameters(d3d).AutoDepthStencilFormat, D3DFMT_D24X8);
        // Called again with a format already in place, the Direct3D 9 search returns 0 because it
        // has nothing to do, while Direct3D 8 goes through the candidates and returns the 24 bits
        // once more.
        EXPECT_EQ(this->window->chooseDepthFormat(), TypeParam::pick(0, 24));
        EXPECT_TRUE(this->window->usesDepthBuffer);
    }
    // Now all six candidates are refused for depth use, which leaves the search with nothing to
    // return.
    for (D3DFORMAT format : {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4})
        d3d->script.unsupportedFormats.insert({D3DUSAGE_DEPTHSTENCIL, format});
    LogCapture log;
    // This fails on Direct3D 9 too, so the format it keeps does not outlast a new creation. The
    // 0x16 in the line is 22, the value of D3DFMT_X8R8G8B8, the format of the windowed back
    // buffer.
    EXPECT_FALSE(this->create());
    EXPECT_TRUE(
        log.contains(this->prefixed("couldn't find suitable depth buffer format for backbuffer format 0x16, ERROR")));
}

// The candidates are asked with the renderer's usage (none on Direct3D 9,
// render target on Direct3D 8): a refusal under any other usage changes nothing.
TYPED_TEST(D3DWindowCreation, FullScreenFormatIsTheFirstTheAdapterTakes)
{
    // The explicit DWORD gives both arguments one type, and the word template is needed because
    // TypeParam is a template parameter.
    const DWORD asked = TypeParam::template pick<DWORD>(0, D3DUSAGE_RENDERTARGET);
    const DWORD other = TypeParam::template pick<DWORD>(D3DUSAGE_RENDERTARGET, 0);
    struct Case {
        int depth;
        std::vector<D3DFORMAT> refused;
        D3DFORMAT chosen;
    };
    // The depth is a wish: with both 32-bit candidates and R5G6B5 refused, a game asking for 32
    // bits ends up with X1R5G5B5. At 16 bits the search starts at R5G6B5 and does not go for
    // X8R8G8B8, though it is on offer.
    const Case cases[] = {
        {32, {}, D3DFMT_X8R8G8B8},
        {24, {D3DFMT_X8R8G8B8}, D3DFMT_R8G8B8},
        {32, {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5}, D3DFMT_X1R5G5B5},
        {16, {}, D3DFMT_R5G6B5},
        {16, {D3DFMT_R5G6B5}, D3DFMT_X1R5G5B5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, " << c.refused.size() << " refused");
        // Assigning replaces the refusals of the case before. The two under the other usage stay
        // in all the cases; a search that asked with the wrong usage would skip X8R8G8B8 or R5G6B5
        // and choose something else.
        this->d3d->script.unsupportedFormats = {{other, D3DFMT_X8R8G8B8}, {other, D3DFMT_R5G6B5}};
        for (D3DFORMAT format : c.refused)
            this->d3d->script.unsupportedFormats.insert({asked, format});
        LogCapture log;
        ASSERT_TRUE(this->window->createGameWindow(800, 600, 800, 600, c.depth, false, "Scripted", 0));
        EXPECT_EQ(this->parameters().BackBufferFormat, c.chosen);
        // The window's own parameters are checked above and the ones the device received here, so
        // a choice made after the device was created would be noticed.
        EXPECT_EQ(TypeParam::deviceParameters(this->d3d).BackBufferFormat, c.chosen);
        // R8G8B8 counts as 32 bits here, so the case that asks for 24 reports 32 in getDepth and
        // in the log line.
        const int depth = c.chosen == D3DFMT_X8R8G8B8 || c.chosen == D3DFMT_R8G8B8 ? 32 : 16;
        EXPECT_EQ(this->window->getDepth(), depth);
        EXPECT_TRUE(log.contains(this->prefixed("switched to fullscreen mode, 800x600x" + std::to_string(depth))));
    }
}

// Swap effect and interval follow the mode and the frame rate's sign, at
// creation and at the reset of a sign change, which reaches the device with
// them recomputed.
TYPED_TEST(D3DWindowCreation, PresentationParametersFollowTheModeAndTheRate)
{
    struct Presentation {
        D3DSWAPEFFECT swap;
        UINT interval;
    };
    struct Case {
        bool windowed;
        int rate;
        Presentation d3d9, d3d8;
    };
    // Rates 0 and 30 share their values, since the sign alone matters. Direct3D 9 changes just the
    // interval. Direct3D 8 takes the COPY swap effect in full screen at a rate of 0 or more, and
    // in a window keeps DEFAULT whatever the rate.
    const Case cases[] = {
        {false, -1, {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_IMMEDIATE},
         {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_IMMEDIATE}},
        {false, 0, {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE}, {D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE}},
        {false, 30, {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE}, {D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE}},
        {true, -1, {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_IMMEDIATE},
         {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_DEFAULT}},
        {true, 0, {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE},
         {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_DEFAULT}},
        {true, 30, {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE},
         {D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_DEFAULT}},
    };
    for (const Case &c : cases) {
        for (const bool throughReset : {false, true}) {
            SCOPED_TRACE(testing::Message() << (c.windowed ? "windowed" : "full screen") << " at " << c.rate
                                            << (throughReset ? " through the reset" : " at creation"));
            // Created at the opposite sign, the rate reaches the device through setMaxFrameRate's reset.
            this->window->setMaxFrameRate(!throughReset ? c.rate : c.rate < 0 ? 0 : -1);
            ASSERT_TRUE(this->create(800, 600, c.windowed));
            // Counted after the creation, because the recorded calls add up over the rounds and
            // setting the rate on a window left from the round before can reset its device as
            // well.
            const size_t resets = this->countOf("Reset");
            this->window->setMaxFrameRate(c.rate);
            // Setting the same rate again must not reset. A change of sign resets once, even for a
            // windowed Direct3D 8 game, whose parameters come out the same: from -1 to 30 is one
            // reset.
            EXPECT_EQ(this->countOf("Reset"), resets + (throughReset ? 1 : 0));
            const Presentation expected = TypeParam::pick(c.d3d9, c.d3d8);
            const auto &p = TypeParam::deviceParameters(this->d3d);
            EXPECT_EQ(p.SwapEffect, expected.swap);
            EXPECT_EQ(TypeParam::interval(p), expected.interval);
            // Direct3D 8 needs the flag because its window locks the back buffer itself, for
            // captures and after a full-screen present; Direct3D 9 captures through a copy and
            // does without.
            EXPECT_EQ(p.Flags, TypeParam::template pick<DWORD>(0, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
            EXPECT_EQ(p.Windowed != 0, c.windowed);
            EXPECT_EQ(p.BackBufferCount, 1u);
        }
    }
}

// The scale is the smaller of the two ratios of desktop to game, so the picture fits both ways.
// For 800x600 on 1920x1080 these are 2.4 and 1.8: 1.8 gives 1440x1080, and half of the 480 columns
// left over is the offset of 240.
TYPED_TEST(D3DWindowCreation, AspectCorrectionOfAFullScreenGame)
{
    auto &window = this->window;
    struct Case {
        int desktopWidth, desktopHeight, gameWidth, gameHeight;
        bool allowed;
        float scale;
        int actualWidth, actualHeight, offsetX, offsetY, screenWidth, screenHeight;
        bool corrected, bars;
        const char *line;
    };
    // Sizes and offsets are cut to whole numbers: 800 * 1280 / 1366 is 749.6 and becomes 749, and
    // half of the 275 rows left is 137. This narrow desktop has bars without counting as
    // corrected, so the two flags are not interchangeable. The desktops logged as 4:3 leave the
    // game at its own size.
    const Case cases[] = {
        {1920, 1080, 800, 600, true, 1.8f, 1440, 1080, 240, 0, 1920, 1080, true, true,
         "desktop dimensions are 1920x1080: widescreen"},
        {1280, 1024, 1366, 800, true, 1280.0f / 1366.0f, 1280, 749, 0, 137, 1280, 1024, false, true,
         "desktop dimensions are 1280x1024: narrow"},
        {1366, 768, 1366, 800, true, 0.96f, 1311, 768, 27, 0, 1366, 768, true, true,
         "desktop dimensions are 1366x768: widescreen"},
        {2000, 1000, 800, 600, true, 1.0f, 800, 600, 0, 0, 800, 600, false, false,
         "desktop dimensions are 2000x1000: 4:3 screen"},
        {1000, 1000, 800, 600, true, 1.0f, 800, 600, 0, 0, 800, 600, false, false,
         "desktop dimensions are 1000x1000: 4:3 screen"},
        // Not allowed: Direct3D 8 logs the actual size alone.
        {1920, 1080, 800, 600, false, 1.0f, 800, 600, 0, 0, 800, 600, false, false,
         TypeParam::pick("screen: 800 x 600, desktop: 1920 x 1080", "actual game window: 800 x 600")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The correction is off during the creation, so the real desktop of the machine does not
        // enter the results; it is set as the case wants just before the direct call with the
        // case's desktop.
        window->enableAspectCorrection(false);
        ASSERT_TRUE(window->createGameWindow(c.gameWidth, c.gameHeight, c.gameWidth, c.gameHeight, 32, false,
                                             "Scripted", 0));
        window->enableAspectCorrection(c.allowed);
        // Passed by reference: they go in as the game size and come back as the size of the screen
        // to use, which is the whole desktop when there are bars and the game size otherwise.
        int screenWidth = c.gameWidth, screenHeight = c.gameHeight;
        LogCapture log;
        window->applyAspectCorrection(c.desktopWidth, c.desktopHeight, screenWidth, screenHeight);
        EXPECT_TRUE(log.contains(this->prefixed(c.line)));
        EXPECT_FLOAT_EQ(window->aspectScale(), c.scale);
        EXPECT_EQ(window->getActualWidth(), c.actualWidth);
        EXPECT_EQ(window->getActualHeight(), c.actualHeight);
        EXPECT_EQ(window->offsetX(), c.offsetX);
        EXPECT_EQ(window->offsetY(), c.offsetY);
        EXPECT_EQ(screenWidth, c.screenWidth);
        EXPECT_EQ(screenHeight, c.screenHeight);
        EXPECT_EQ(window->isAspectCorrected(), c.corrected);
        EXPECT_EQ(window->hasBars(), c.bars);
        if (!c.allowed && TypeParam::kVersion == 8)
            EXPECT_EQ(log.lines().size(), 1u) << "no screen and desktop line";
    }
}

// A full-screen game narrower than the desktop keeps its shape with bars
// above and below: the pointer maps onto the picture, and every frame draws
// the bars over the whole back buffer before the game's viewport comes back.
TYPED_TEST(D3DWindowCreation, FullScreenBarsMapThePointerAndAreDrawnEveryFrame)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    // The real desktop is used here, so the expected values are derived from it. On 1920x1080 the
    // game is 1920x810 and the bars are 135 rows high; as the widths agree, the scale stays 1.
    const platform::DisplayMode desktop = platform::desktopMode();
    const int gameHeight = desktop.height * 3 / 4;
    window->enableAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(desktop.width, gameHeight, desktop.width, gameHeight, 32, false,
                                         "Scripted", 0));
    ASSERT_TRUE(window->hasBars());
    const int offsetY = (desktop.height - gameHeight) / 2;
    EXPECT_EQ(window->offsetY(), offsetY);
    EXPECT_EQ(this->parameters().BackBufferHeight, static_cast<UINT>(desktop.height));
    const KMouseMapping mapping = getMouseMapping();
    EXPECT_EQ(mapping.offsetY, offsetY);
    EXPECT_FLOAT_EQ(mapping.scale, 1.0f);

    // The second frame shows that the bars are drawn again and not just once after the creation.
    for (int frame = 0; frame < 2; ++frame) {
        const size_t from = this->callCount();
        d3d->draws.clear();
        window->flipBackBuffer(false);
        std::vector<RecordedCall> viewports;
        for (const RecordedCall &call : this->recordedSince(from))
            if (call.name == "SetViewport")
                viewports.push_back(call);
        // An ASSERT, since the next lines index the first two viewports. The full one has to come
        // first: under the game's own viewport the bars would be clipped away.
        ASSERT_GE(viewports.size(), 2u);
        EXPECT_EQ(viewports[0].args, (std::vector<int64_t>{0, 0, desktop.width, desktop.height}));
        EXPECT_EQ(viewports[1].args, (std::vector<int64_t>{0, offsetY, desktop.width, gameHeight}));
        EXPECT_EQ(d3d->draws.size(), 4u) << "two seams and two bars";
    }
}

TYPED_TEST(D3DWindowCreation, AdapterNameIsCutToTheBufferAndSizeZeroWritesNothing)
{
    ASSERT_TRUE(this->create());
    char buffer[8];
    // The filler makes any byte written visible: size 0 must not even leave a terminator, and size
    // 4 gives three letters and the terminator, with the fifth byte untouched.
    std::memset(buffer, '#', sizeof buffer);
    this->window->getAdapterName(buffer, 0);
    EXPECT_EQ(buffer[0], '#');
    this->window->getAdapterName(buffer, 4);
    EXPECT_STREQ(buffer, "Scr");
    EXPECT_EQ(buffer[4], '#');
}
