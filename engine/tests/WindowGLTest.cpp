// A real OpenGL window on the headless display (SDL's offscreen driver with
// Mesa), whose desktop is 1024 x 768 and offers no other display mode.
#include "engine/core/factory.h"
#include "engine/core/window_input.h"
#include "engine/window/gl/KPixelShaderGL.h"
#include "engine/window/gl/KWindowGL.h"
#include "engine/window/texture_link.h"
#include "platform/fs/PathResolver.h"
#include "platform/input/messages.h"
#include "platform/tests/PushedKeyEvent.h"
#include "platform/video/gl_window.h"

#include "LogCapture.h"
#include "ScopedRendererCode.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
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
    pushKeyEvent(windowId, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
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
    pushKeyEvent(windowId, SDL_KEYDOWN, key, scanCode, modifiers);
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

namespace {

struct ClientBox {
    int left = -1, top = -1, right = -1, bottom = -1; // inclusive, client pixels from the top-left
};

// Where the client area shows pure white, read back row by row.
ClientBox whiteBox(int clientWidth, int clientHeight)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(clientWidth) * static_cast<size_t>(clientHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, clientWidth, clientHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ClientBox box;
    for (int row = 0; row < clientHeight; ++row) {
        for (int x = 0; x < clientWidth; ++x) {
            const unsigned char *p = &pixels[(static_cast<size_t>(row) * static_cast<size_t>(clientWidth) + static_cast<size_t>(x)) * 4];
            if (p[0] != 255 || p[1] != 255 || p[2] != 255)
                continue;
            const int y = clientHeight - 1 - row;
            box.left = box.left < 0 ? x : std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = box.top < 0 ? y : std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Blue of the client pixel (x, y), from the top-left.
int blueAt(int x, int y, int clientHeight)
{
    unsigned char pixel[4] = {};
    glReadPixels(x, clientHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[2];
}

} // namespace

// A button drawn at (300, 200) is hit where it shows, in full screen with
// bars above and below or at the sides, in a window of the size the game
// asked for and in one the window manager made larger, whether the system's
// cursor shows or the game draws its own. The application draws its picture
// on the windowed size's part of the game coordinates (blue), and that
// picture fills the window.
TEST_F(WindowGL, ButtonsAreHitWhereTheyAreDrawn)
{
    struct Row {
        const char *name;
        int gameWidth, gameHeight, windowWidth, windowHeight;
        bool windowed;
        int resizedWidth, resizedHeight; // 0: the window keeps the size asked for
    };
    const Row rows[] = {
        {"full screen, bars above and below", 1000, 600, 750, 450, false, 0, 0},
        {"full screen, bars at the sides", 800, 700, 700, 612, false, 0, 0},
        {"window of the size asked for", 1000, 600, 750, 450, true, 0, 0},
        {"window the manager made larger", 1000, 600, 750, 450, true, 1000, 500},
    };
    for (const Row &row : rows) {
        for (bool gameCursor : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (gameCursor ? ", the game's cursor" : ", the system's cursor"));
            setSystemCursorHidden(gameCursor);
            std::unique_ptr<KWindowGL> window(static_cast<KWindowGL *>(createKWindow(K_RENDERER_OPENGL)));
            window->enableAspectCorrection(true);
            ASSERT_TRUE(window->createGameWindow(row.gameWidth, row.gameHeight, row.windowWidth, row.windowHeight, -1,
                                                 false, "Test", 0));
            auto *handle = static_cast<SDL_Window *>(window->getWindowHandle());
            if (row.windowed) {
                ASSERT_TRUE(window->toggleFullScreen(false));
                int width = 0, height = 0;
                SDL_GetWindowSize(handle, &width, &height);
                EXPECT_EQ(width, row.windowWidth);
                EXPECT_EQ(height, row.windowHeight);
            }
            if (row.resizedWidth > 0) {
                SDL_SetWindowSize(handle, row.resizedWidth, row.resizedHeight);
                window->processEvents();
            }
            int clientWidth = 0, clientHeight = 0;
            SDL_GetWindowSize(handle, &clientWidth, &clientHeight);
            const int pictureWidth = row.windowed ? row.windowWidth : row.gameWidth;
            const int pictureHeight = row.windowed ? row.windowHeight : row.gameHeight;

            window->setViewTransform(0, 0, 0, 1, false);
            glFillRectAlpha(0, 0, static_cast<float>(row.gameWidth), static_cast<float>(row.gameHeight), 0, 0, 0, 1);
            glFillRectAlpha(0, 0, static_cast<float>(pictureWidth), static_cast<float>(pictureHeight), 0, 0, 1, 1);
            glFillRectAlpha(300, 200, 340, 240, 1, 1, 1, 1);
            window->flipBackBuffer(false);

            const ClientBox button = whiteBox(clientWidth, clientHeight);
            ASSERT_GE(button.left, 0);
            platform::moveCursorIn(handle, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
            window->processEvents();
            EXPECT_NEAR(getWindowMouseX(), 320, 2);
            EXPECT_NEAR(getWindowMouseY(), 220, 2);
            if (row.windowed && row.resizedWidth == 0) {
                EXPECT_EQ(blueAt(0, 0, clientHeight), 255);
                EXPECT_EQ(blueAt(clientWidth - 1, clientHeight - 1, clientHeight), 255);
            }
            if (row.resizedWidth > 0) {
                // 750 x 450 scaled to 833 x 500, centred: bars at the sides.
                EXPECT_EQ(blueAt(10, clientHeight / 2, clientHeight), 0);
                EXPECT_EQ(blueAt(clientWidth - 10, clientHeight / 2, clientHeight), 0);
                EXPECT_EQ(blueAt(90, 0, clientHeight), 255);
                EXPECT_EQ(blueAt(clientWidth - 90, clientHeight - 1, clientHeight), 255);
            }
        }
    }
    setSystemCursorHidden(false);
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
