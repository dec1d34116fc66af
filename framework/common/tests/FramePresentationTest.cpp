#include "framework/common/app/QvAppBaseDidor.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/tests/FakeTexture.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A texture that records the calls of the frame presentation, in order,
// into one shared list.
class RecordingTexture : public FakeTexture {
public:
    explicit RecordingTexture(std::vector<std::string> &calls) : m_calls(calls) {}

    void beginRenderToTarget() override { m_calls.push_back("begin"); }
    void endRenderToTarget() override { m_calls.push_back("end"); }
    void setSmoothFiltering(bool smooth) override { m_calls.push_back(smooth ? "smooth" : "sharp"); }
    void setTextureWrap(int32_t mode) override { m_calls.push_back("wrap " + std::to_string(mode)); }
    void setAlphaMode(int32_t mode) override { m_calls.push_back("alpha mode " + std::to_string(mode)); }
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        m_calls.push_back("fill " + number(x1) + "," + number(y1) + "," + number(x2) + "," + number(y2) + " " +
                          number(r) + "," + number(g) + "," + number(b) + "," + number(a));
    }
    void drawImageStretched(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                            float alpha, float, bool, bool, float, float) override
    {
        m_calls.push_back("stretch " + number(sx1) + "," + number(sy1) + "," + number(sx2) + "," + number(sy2) +
                          " to " + number(dx1) + "," + number(dy1) + "," + number(dx2) + "," + number(dy2) + " at " +
                          number(alpha));
    }
    void drawImageBlended(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool, bool) override
    {
        m_calls.push_back("cursor " + number(sx1) + "," + number(sy1) + "," + number(sx2) + "," + number(sy2) +
                          " at " + std::to_string(dx) + "," + std::to_string(dy));
    }

private:
    std::vector<std::string> &m_calls;
};

std::vector<std::string> *g_calls = nullptr;

// The application on the 4:3 centre of the logical screen, with a render
// buffer and a software-cursor image over recording textures.
class PresentApp : public QvAppBaseDidor {
public:
    PresentApp()
    {
        g_calls = &calls;
        QvImageDidor::SetTextureMaker([]() -> KGraphic * { return new RecordingTexture(*g_calls); });
        FakeWindow classic;
        classic.desktopWidth = 1024;
        classic.desktopHeight = 768;
        SetScreenSize(1366, 800);
        AutoDetectWindowDimensions(&classic);
        g_useRenderBuffer = true;
        g_renderBufferImage = ImageManager::CreateEmptyImage();
        g_renderBufferImage->MakeRenderTarget(1366, 800, true, false, true);
        m_graphics = CreateGraphics(g_renderBufferImage);
        cursor = ImageManager::CreateEmptyImage();
        cursor->SetBits(std::vector<uint32_t>(48 * 48, 0xFFFFFFFF).data(), 48, 48);
        SetCursorImage(1, cursor);
        ReplaceWindow(new FakeWindow);
    }
    // The textures record into this object: they go before it does.
    ~PresentApp() override
    {
        Graphics::EndCurrentTarget();
        delete g_renderBufferImage;
        g_renderBufferImage = nullptr;
        g_useRenderBuffer = true;
        delete cursor;
        QvImageDidor::SetTextureMaker(nullptr);
        g_calls = nullptr;
    }

    void ReplaceWindow(FakeWindow *replacement)
    {
        delete m_window;
        m_window = window = replacement;
        window->onFlip = [this] { calls.push_back("flip"); };
        calls.clear();
    }
    Graphics *Context() { return m_graphics; }

    void DrawOverlay() override { calls.push_back("overlay"); }
    // The cursor id without the system cursor's file.
    void SelectCursor(int id) { m_cursorId = id; }

    std::vector<std::string> Present()
    {
        calls.clear();
        int lastTime = 0;
        double lag = 0;
        PresentFrame(lastTime, lag);
        return calls;
    }

    FakeWindow *window = nullptr;
    CImageBase *cursor = nullptr;
    std::vector<std::string> calls;
};

class SoftwareCursorWindow : public FakeWindow {
public:
    bool isSoftwareCursorVisible() override { return true; }
};

} // namespace

// A frame: drawing into the render buffer ends, its game rectangle is
// stretched over the window, the overlay is drawn, the window flips and the
// next frame draws into the render buffer again.
TEST(FramePresentation, RenderBufferIsStretchedOverTheWindow)
{
    PresentApp app;
    app.Draw(app.Context());
    EXPECT_EQ(app.calls, std::vector<std::string>{"begin"});
    EXPECT_EQ(app.Present(), (std::vector<std::string>{"end", "end", "smooth", "wrap 2",
                                                        "stretch 171,16,1195,784 to 0,0,1024,768 at 1", "overlay",
                                                        "flip", "begin"}));
    size_t before = app.calls.size();
    app.Draw(app.Context()); // already drawing into the render buffer
    EXPECT_EQ(app.calls.size(), before);
}

// Below the neutral 50 the frame is veiled in black; above, it is added onto
// itself; at 50 nothing is done.
TEST(FramePresentation, BrightnessVeilsOrBrightensTheFrame)
{
    PresentApp app;
    const struct {
        int brightness;
        std::vector<std::string> calls;
    } cases[] = {
        {50, {}},
        {30, {"fill 0,0,1024,768 0,0,0,0.2"}},
        {0, {"fill 0,0,1024,768 0,0,0,0.5"}},
        {80, {"alpha mode 0", "stretch 171,16,1195,784 to 0,0,1024,768 at 0.48", "alpha mode 1"}},
        {100, {"alpha mode 0", "stretch 171,16,1195,784 to 0,0,1024,768 at 0.8", "alpha mode 1"}},
    };
    for (const auto &c : cases) {
        app.SetBrightness(c.brightness);
        std::vector<std::string> calls = app.Present();
        // Between the first stretch and the overlay.
        auto first = std::find(calls.begin(), calls.end(), "stretch 171,16,1195,784 to 0,0,1024,768 at 1");
        auto overlay = std::find(calls.begin(), calls.end(), "overlay");
        ASSERT_NE(first, calls.end());
        EXPECT_EQ(std::vector<std::string>(first + 1, overlay), c.calls) << c.brightness;
    }
}

// The software cursor's image is drawn centred on the pointer after the
// overlay, only while the window shows it, for an id with an image, other
// than 12, and with the software cursor on.
TEST(FramePresentation, SoftwareCursorImage)
{
    PresentApp app;
    auto cursorCalls = [&app] {
        std::vector<std::string> calls = app.Present();
        std::vector<std::string> drawn;
        for (const std::string &call : calls)
            if (call.rfind("cursor", 0) == 0 || call == "overlay")
                drawn.push_back(call);
        return drawn;
    };
    app.SelectCursor(1);
    EXPECT_EQ(cursorCalls(), std::vector<std::string>{"overlay"}); // the window does not show it

    app.ReplaceWindow(new SoftwareCursorWindow);
    // No pointer over a window: the engine reports (0, 0).
    EXPECT_EQ(cursorCalls(), (std::vector<std::string>{"overlay", "cursor 0,0,48,48 at -25,-25"}));
    app.SelectCursor(2);
    EXPECT_EQ(cursorCalls(), std::vector<std::string>{"overlay"});
    app.SetCursorImage(12, app.cursor);
    app.SelectCursor(12);
    EXPECT_EQ(cursorCalls(), std::vector<std::string>{"overlay"});
    app.SelectCursor(1);
    app.SetSoftwareCursor(false);
    EXPECT_EQ(cursorCalls(), std::vector<std::string>{"overlay"});
}

// Without the render buffer only the overlays are drawn before the flip.
TEST(FramePresentation, WithoutRenderBufferOnlyTheOverlaysAreDrawn)
{
    PresentApp app;
    g_useRenderBuffer = false;
    EXPECT_EQ(app.Present(), (std::vector<std::string>{"overlay", "flip"}));
}
