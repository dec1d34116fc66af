// A real OpenGL window on the headless display (SDL's offscreen driver with
// Mesa), whose desktop is 1024 x 768 and offers no other display mode.
#include "engine/core/factory.h"
#include "engine/window/gl/KPixelShaderGL.h"
#include "engine/window/gl/KWindowGL.h"
#include "engine/window/texture_link.h"
#include "platform/fs/PathResolver.h"
#include "platform/input/messages.h"
#include "platform/video/gl_window.h"

#include "LogCapture.h"
#include "ScopedRendererCode.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

std::unique_ptr<KWindowGL> openWindow(int width, int height, bool windowed, bool aspectCorrection)
{
    std::unique_ptr<KWindowGL> window(static_cast<KWindowGL *>(createKWindow(K_RENDERER_OPENGL)));
    window->enableAspectCorrection(aspectCorrection);
    EXPECT_TRUE(window->createGameWindow(width, height, width, height, -1, windowed, "Test", 0));
    return window;
}

// Red channel of the back-buffer pixel at (x, y), GL window coordinates (y up).
int redAt(int x, int y)
{
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0];
}

void fillGameWhite(KWindowGL &window)
{
    window.setViewTransform(0, 0, 0, 1, false);
    glFillRectAlpha(0, 0, static_cast<float>(window.getWindowWidth()), static_cast<float>(window.getWindowHeight()),
                    1, 1, 1, 1);
}

// Every test opens windows of the OpenGL renderer.
class WindowGL : public ::testing::Test {
    ScopedRendererCode m_rendererCode;
};

} // namespace

TEST_F(WindowGL, OpensHeadlessAndLogsTheRealDriver)
{
    LogCapture log;
    auto window = openWindow(640, 480, true, false);
    ASSERT_EQ(getCurrentKWindow(), window.get());
    EXPECT_EQ(getCurrentGLWindow(), window.get());
    std::string vendor = reinterpret_cast<const char *>(glGetString(GL_VENDOR));
    std::string renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    char adapter[256];
    window->getAdapterName(adapter, sizeof adapter);
    EXPECT_EQ(adapter, renderer);
    EXPECT_TRUE(window->hasFocus()); // the offscreen display has no focus to give: counts as focused
    EXPECT_EQ(window->getActualWidth(), 640);
    EXPECT_FALSE(window->isAspectCorrected());
    EXPECT_TRUE(window->isAccelerated()); // llvmpipe is not the "gdi generic" software renderer

    for (const char *line : {"OpenGL: creating 640x480 game window (windowed mode)",
                             "OpenGL: game window successfully created, actual size is 640x480",
                             "OpenGL: pixel shaders are supported", "OpenGL: render targets are supported"})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(log.contains("OpenGL: display adapter is '" + vendor + "' '" + renderer + "'"));

    window.reset();
    EXPECT_EQ(getCurrentKWindow(), nullptr);
    EXPECT_EQ(log.lines().back(), "OpenGL: cleaned up");
}

namespace {

int g_keyDowns = 0;

bool countKeyDowns(KEvent *event)
{
    g_keyDowns += event->type == K_EVENT_KEYDOWN;
    return true;
}

void pushKeyDown(uint32_t windowId)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = windowId;
    event.key.keysym.sym = SDLK_a;
    event.key.keysym.scancode = SDL_SCANCODE_A;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

} // namespace

namespace {

std::vector<int> g_characters;

bool recordCharacters(KEvent *event)
{
    if (event->type == K_EVENT_CHAR)
        g_characters.push_back(event->character);
    return true;
}

void pushKeyWith(uint32_t windowId, SDL_Keycode key, SDL_Scancode scanCode, Uint16 modifiers)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = windowId;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scanCode;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

} // namespace

// Control with a letter types that letter's control character (Ctrl+A is 1,
// Ctrl+Z 26), which the text box reads as copy, cut, paste and undo; not
// without Control, and not with Alt as well.
TEST_F(WindowGL, ControlWithALetterTypesItsControlCharacter)
{
    auto window = openWindow(640, 480, true, false);
    g_characters.clear();
    window->setEventCallback(recordCharacters);
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window *>(window->getWindowHandle()));
    pushKeyWith(id, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    pushKeyWith(id, SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL);
    pushKeyWith(id, SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL | KMOD_LSHIFT);
    pushKeyWith(id, SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL);
    pushKeyWith(id, SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL);
    pushKeyWith(id, SDLK_c, SDL_SCANCODE_C, KMOD_NONE);
    pushKeyWith(id, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_RALT);
    pushKeyWith(id, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL);
    window->processEvents();
    EXPECT_EQ(g_characters, (std::vector<int>{1, 3, 24, 22, 26}));
    window->setEventCallback(nullptr);
}

// A window takes its own messages only: the acceleration probe's window, or
// any other, leaves the game window's pending input alone, and the game
// window leaves theirs.
TEST_F(WindowGL, EachWindowTakesOnlyItsOwnMessages)
{
    auto window = openWindow(640, 480, true, false);
    g_keyDowns = 0;
    window->setEventCallback(countKeyDowns);
    platform::GLWindow other;
    ASSERT_TRUE(other.create(64, 64, 32, true, "other"));
    pushKeyDown(SDL_GetWindowID(static_cast<SDL_Window *>(window->getWindowHandle())));
    pushKeyDown(other.id());
    window->isAccelerated(); // opens and closes the probe window
    window->processEvents();
    EXPECT_EQ(g_keyDowns, 1);
    platform::InputMessage message;
    ASSERT_TRUE(platform::pollMessage(other.id(), message));
    EXPECT_EQ(message.kind, platform::MessageKind::KeyDown);
    window->setEventCallback(nullptr);
}

TEST_F(WindowGL, NarrowDesktopGetsBarsAboveAndBelowAndTheFadeDarkens)
{
    // 1000 x 600 on 1024 x 768: the picture is 1024 x 614 at y offset 77.
    auto window = openWindow(1000, 600, false, true);
    ASSERT_EQ(window->getActualHeight(), 614);
    ASSERT_EQ(window->getOffsetY(), 77);
    ASSERT_TRUE(window->hasBars());

    fillGameWhite(*window);
    window->flipBackBuffer(false);
    EXPECT_EQ(redAt(512, 10), 0);   // bottom bar
    EXPECT_EQ(redAt(512, 76), 0);
    EXPECT_EQ(redAt(512, 400), 255); // picture
    EXPECT_EQ(redAt(512, 689), 255);
    EXPECT_EQ(redAt(512, 691), 0);  // top bar
    EXPECT_EQ(redAt(512, 767), 0);

    fillGameWhite(*window);
    window->setFadeLevel(0.25f);
    window->flipBackBuffer(false);
    EXPECT_NEAR(redAt(512, 400), 64, 1); // black at 75 % over white
}

TEST_F(WindowGL, ModeTheDisplayCannotMakeFallsBackToAWindow)
{
    LogCapture log;
    auto window = openWindow(800, 600, false, false);
    EXPECT_TRUE(log.contains("OpenGL: failed to switch to fullscreen, continuing in windowed mode"));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_FALSE(window->hasBars());
    EXPECT_EQ(window->getActualWidth(), 800);
    EXPECT_EQ(window->getActualHeight(), 600);

    EXPECT_FALSE(window->toggleFullScreen(true));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->toggleFullScreen(false)); // already windowed

    // With aspect correction the desktop's own mode is used, which always works.
    window->enableAspectCorrection(true);
    EXPECT_TRUE(window->toggleFullScreen(true));
    EXPECT_TRUE(log.contains("OpenGL: toggled to fullscreen mode, 1024x768x32"));
    EXPECT_TRUE(window->isAspectCorrected()); // 4:3 game on a 4:3 desktop scales to fill it
    EXPECT_EQ(window->getActualWidth(), 1024);

    // Leaving full screen for a message box comes back at the next present.
    window->leaveFullScreen();
    EXPECT_FALSE(window->isFullScreen());
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isFullScreen());
}

TEST_F(WindowGL, SaveBackBufferWritesTheGameSizedPicture)
{
    testsupport::TempDir dir;
    auto window = openWindow(320, 200, true, false);
    fillGameWhite(*window);
    std::string path = (dir / "shot.bmp").string();
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), 0, 0, 0));
    std::string bytes = testsupport::readFile(path);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) | (static_cast<unsigned char>(bytes[19]) << 8), 320);

    LogCapture log;
    std::string missingFolder = (dir / "no-such-folder" / "shot.bmp").string();
    EXPECT_FALSE(window->saveBackBuffer(missingFolder.c_str(), 0, 0, 0));
    EXPECT_FALSE(window->saveBackBuffer(path.c_str(), 99, 0, 0));
    EXPECT_TRUE(log.contains("OpenGL: failed to encode image in format 99 for saveBackBuffer"));
}

TEST_F(WindowGL, PixelShadersCompileFromProgramText)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "tint.ps", "!!ARBfp1.0\nPARAM tint = program.local[0];\n"
                                            "MUL result.color, fragment.color, tint;\nEND\n");
    testsupport::writeFile(dir / "broken.ps", "!!ARBfp1.0\nMOV result.color, nonsense;\nEND\n");
    testsupport::writeFile(dir / "empty.ps", "");
    ASSERT_EQ(mkfifo((dir / "fifo.ps").c_str(), 0600), 0);
    platform::fs::dataPathResolver().addRoot(dir.str());

    std::unique_ptr<KPixelShaderGL> early(new KPixelShaderGL());
    EXPECT_FALSE(early->loadShader((dir / "tint.ps").c_str())); // no window: no fragment programs

    LogCapture log;
    auto window = openWindow(64, 64, true, false);
    std::unique_ptr<KPixelShader> shader(createKPixelShader());
    ASSERT_NE(dynamic_cast<KPixelShaderGL *>(shader.get()), nullptr);
    EXPECT_EQ(KPixelShaderGL::liveObjects().count, 2);

    // Read like every data file: a Windows-style name in any letter case.
    ASSERT_TRUE(shader->loadShader((dir.str() + "\\TINT.PS").c_str()));
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    window->setPixelShader(shader.get());
    window->setPixelShaderConstant(0, half);
    EXPECT_TRUE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    glFillRectAlpha(0, 0, 64, 64, 1, 1, 1, 1);
    EXPECT_NEAR(redAt(32, 32), 128, 1);
    window->setPixelShader(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));

    // A program that samples 2D textures gets a twin for rectangle textures.
    EXPECT_FALSE(dynamic_cast<KPixelShaderGL *>(shader.get())->hasRectangleTwin());
    testsupport::writeFile(dir / "sample.ps", "!!ARBfp1.0\nTEMP t;\nTEX t, fragment.texcoord[0], texture[0], 2D;\n"
                                              "MOV result.color, t;\nEND\n");
    std::unique_ptr<KPixelShaderGL> sampler(new KPixelShaderGL());
    ASSERT_TRUE(sampler->loadShader((dir / "sample.ps").c_str()));
    EXPECT_TRUE(sampler->hasRectangleTwin());

    // A register set while no shader is current reaches the next one made current.
    const float quarter[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    window->setPixelShaderConstant(0, quarter);
    window->setPixelShader(shader.get());
    glFillRectAlpha(0, 0, 64, 64, 1, 1, 1, 1);
    EXPECT_NEAR(redAt(32, 32), 64, 1);
    window->setPixelShader(nullptr);

    std::unique_ptr<KPixelShader> broken(createKPixelShader());
    // The driver keeps its parser's error text to the end of the process.
    if (__lsan_disable)
        __lsan_disable();
    EXPECT_FALSE(broken->loadShader((dir / "broken.ps").c_str()));
    if (__lsan_enable)
        __lsan_enable();
    auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &l) {
        return l.find("OpenGL: pixel shader") == 0 && l.find("broken.ps rejected") != std::string::npos &&
               l.find(", ERROR") == l.size() - 7;
    }));
    EXPECT_FALSE(broken->loadShader((dir / "empty.ps").c_str()));
    EXPECT_FALSE(broken->loadShader((dir / "missing.ps").c_str()));
    EXPECT_FALSE(broken->loadShader((dir / "fifo.ps").c_str())); // refused, not waited on
    EXPECT_FALSE(broken->loadShader("/etc/hostname"));            // outside the data folders
}
