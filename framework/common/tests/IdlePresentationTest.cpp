// The main loop over a real window: a screen that shows nothing new is not
// presented again while the loop goes on ticking, and every kind of change
// (the pointer moving, an animation step, a fade step, a video frame, the
// player's cursor) is presented.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/factory.h"
#include "engine/core/window_input.h"
#include "engine/window/gl/KWindowGL.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/ui/Widget.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace QVCommon;

namespace {

constexpr int kIdleWidth = 320;
constexpr int kIdleHeight = 240;
constexpr int kIdleSide = 8;

// A screen of the game in small: a background, a moving picture, a
// translucent veil, a marker where the pointer is and a video's picture.
class IdleScreen : public Widget {
public:
    IdleScreen()
    {
        Resize(0, 0, kIdleWidth, kIdleHeight);
        picture.reset(ImageManager::CreateEmptyImage());
        picture->SetBits(std::vector<uint32_t>(kIdleSide * kIdleSide, 0xFF0000FFu).data(), kIdleSide, kIdleSide);
        video.reset(ImageManager::CreateEmptyImage());
        ShowVideoFrame(0xFF00FF00u);
    }

    void ShowVideoFrame(uint32_t colour)
    {
        videoPixels.assign(kIdleSide * kIdleSide, colour);
        video->SetBits(videoPixels.data(), kIdleSide, kIdleSide);
    }

    // As the game's screens do, it keeps itself redrawn on every tick.
    void Update() override
    {
        Widget::Update();
        pictureX += step;
        step = 0;
        MarkDirty();
    }
    void MouseMove(int x, int y) override
    {
        pointerX = x;
        pointerY = y;
    }
    void Draw(Graphics *g) override
    {
        g->SetColor(Color(0, 0, 80, 255));
        g->FillRect(0, 0, kIdleWidth, kIdleHeight);
        g->DrawImageXY(picture.get(), pictureX, 20);
        g->DrawImageXY(video.get(), 100, 20);
        g->SetColor(Color(255, 255, 255, veil));
        g->FillRect(0, 100, kIdleWidth, 40);
        g->SetColor(Color(255, 255, 0, 255));
        g->FillRect(pointerX, pointerY, 2, 2);
    }

    std::unique_ptr<CImageBase> picture;
    std::unique_ptr<CImageBase> video;
    std::vector<uint32_t> videoPixels;
    int pictureX = 20;
    int step = 0;
    int veil = 100;
    int pointerX = 0;
    int pointerY = 0;
};

// The application over a real window, its render buffer and a widget tree,
// on a clock that moves only by the loop's waits.
class IdleApp : public QvAppBaseDidor {
public:
    IdleApp()
    {
        SetScreenSize(kIdleWidth, kIdleHeight);
        m_windowWidth = kIdleWidth;
        m_windowHeight = kIdleHeight;
        m_gameRect = Rect(0, 0, kIdleWidth, kIdleHeight);
        m_window = createKWindow(K_RENDERER_OPENGL);
        if (!m_window || !m_window->createGameWindow(kIdleWidth, kIdleHeight, kIdleWidth, kIdleHeight, -1, true,
                                                     "idle test", 0))
            return;
        glWindow = static_cast<KWindowGL *>(m_window);
        m_imageManager = new ImageManager;
        m_widgetManager = new WidgetManager(this);
        m_widgetManager->SetScreenRect(Rect(0, 0, kIdleWidth, kIdleHeight), Rect(0, 0, kIdleWidth, kIdleHeight));
        g_useRenderBuffer = true;
        g_renderBufferImage = ImageManager::CreateEmptyImage();
        g_renderBufferImage->MakeRenderTarget(kIdleWidth, kIdleHeight, true, false, true);
        g_renderBufferImage->MarkForClear();
        m_graphics = CreateGraphics(g_renderBufferImage);
        SetLoopClock(clock);
        SetDisplaySync(false);
        screen = new IdleScreen;
        m_widgetManager->AddWidget(screen);
    }
    ~IdleApp() override
    {
        if (m_widgetManager)
            m_widgetManager->RemoveWidget(screen);
        delete screen;
        Graphics::EndCurrentTarget();
    }

    int PresentFrame(int &lastTime, double &lag) override
    {
        const int64_t before = glWindow->presentedFrames();
        const int now = QvAppBaseDidor::PresentFrame(lastTime, lag);
        presented.push_back(glWindow->presentedFrames() > before);
        return now;
    }

    // Whether each of the next frames was presented.
    std::vector<bool> Frames(size_t count)
    {
        presented.clear();
        for (int pass = 0; pass < 10000 && presented.size() < count; ++pass)
            Start(true, state);
        return presented;
    }

    void MovePointer(int x, int y)
    {
        KEvent event;
        event.type = K_EVENT_MOUSEMOVE;
        event.x = x;
        event.y = y;
        AppBaseEventCallback(&event);
    }
    void ShowCursorImage(CImageBase *image)
    {
        SetCursorImage(1, image);
        m_cursorId = 1;
        m_softwareCursor = true;
    }

    KWindowGL *glWindow = nullptr;
    IdleScreen *screen = nullptr;
    FakeClock clock;
    LoopState state;
    std::vector<bool> presented;
};

} // namespace

TEST(IdlePresentation, AnUnchangedScreenIsNotPresentedAgain)
{
    IdleApp app;
    ASSERT_NE(app.glWindow, nullptr);
    // The first frames settle the picture; then the loop ticks on and draws nothing.
    app.Frames(4);
    const int ticks = app.screen->updateCount;
    EXPECT_EQ(app.Frames(20), std::vector<bool>(20, false));
    EXPECT_GE(app.screen->updateCount - ticks, 20) << "the game goes on ticking";
}

TEST(IdlePresentation, EveryKindOfChangeIsPresented)
{
    IdleApp app;
    ASSERT_NE(app.glWindow, nullptr);
    std::unique_ptr<CImageBase> cursor(ImageManager::CreateEmptyImage());
    cursor->SetBits(std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu).data(), 16, 16);
    const struct {
        const char *kind;
        std::function<void()> change;
    } changes[] = {
        {"the pointer moves over the screen", [&] { app.MovePointer(60, 70); }},
        {"an animation step", [&] { app.screen->step = 1; }},
        {"a fade step", [&] { app.screen->veil += 4; }},
        {"a video frame", [&] { app.screen->ShowVideoFrame(0xFFFF00FFu); }},
        {"the player's cursor appears", [&] { app.ShowCursorImage(cursor.get()); }},
        {"the player's cursor moves", [&] { setMousePosition(150, 90); }},
        {"the window is faded", [&] { app.GetWindow()->setFadeLevel(0.5f); }},
    };
    app.Frames(4);
    for (const auto &c : changes) {
        SCOPED_TRACE(c.kind);
        ASSERT_FALSE(app.Frames(1)[0]);
        c.change();
        EXPECT_TRUE(app.Frames(1)[0]);
        // Then the screen settles again: a picture uploaded in the frame
        // (a video frame, a new cursor) costs one frame more.
        EXPECT_FALSE(app.Frames(4).back());
    }
    app.ShowCursorImage(nullptr);
}
