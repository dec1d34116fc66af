// The drawing context over a real OpenGL window: state, clip and transform
// stacks, primitives, draw modes, batches and render-target switching, read
// back from the picture.
#include "engine/tests/ScopedRendererCode.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/graphics/ScopedGraphicsState.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <functional>
#include <string>

using namespace QVCommon;

namespace {

using Steps = std::function<void(Graphics &)>;

// A transform moved by (dx, dy) in the engine's convention: drawing lands
// (-dx, -dy) away, as a view over the game.
QvTransformDidor moved(float dx, float dy)
{
    QvTransformDidor transform;
    transform.Translate(dx, dy);
    return transform;
}

QvTransformDidor scaled(float factor)
{
    QvTransformDidor transform;
    transform.Scale(factor, factor);
    return transform;
}

} // namespace

TEST_F(GraphicsOnGL, PrimitivesDrawInTheCurrentColourInsideTheClip)
{
    struct Case {
        const char *name;
        Steps draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"fill",
         [](Graphics &g) {
             g.SetColor(Color(255, 0, 0, 255));
             g.FillRect(10, 10, 20, 10);
         },
         {{10, 10, kRed}, {29, 19, kRed}, {30, 10, kBlack}, {10, 20, kBlack}, {9, 10, kBlack}}},
        {"fill translated",
         [](Graphics &g) {
             g.SetColor(Color(255, 0, 0, 255));
             g.Translate(5, 5);
             g.FillRect(10, 10, 20, 10);
         },
         {{15, 15, kRed}, {34, 24, kRed}, {14, 14, kBlack}, {35, 15, kBlack}}},
        {"fill clipped",
         [](Graphics &g) {
             g.SetColor(Color(255, 0, 0, 255));
             g.SetClipRect(0, 0, 15, 15);
             g.FillRect(10, 10, 20, 10);
         },
         {{14, 14, kRed}, {15, 14, kBlack}, {14, 15, kBlack}}},
        // The clip is kept on the screen; the rectangle lies where the
        // transform puts it, whole while the clip holds it.
        {"fill moved by a transform inside a clip",
         [](Graphics &g) {
             QvTransformDidor shift = moved(-40, -30);
             g.PushTransform(&shift);
             g.SetColor(Color(255, 0, 0, 255));
             g.SetClipRect(0, 0, 30, 20);
             g.FillRect(0, 0, 30, 20);
             g.PopTransform();
         },
         {{40, 30, kRed}, {69, 49, kRed}, {70, 30, kBlack}, {40, 50, kBlack}, {39, 30, kBlack}}},
        {"transparent colour draws nothing",
         [](Graphics &g) {
             g.SetColor(Color(255, 0, 0, 0));
             g.FillRect(10, 10, 20, 10);
             g.DrawRect(10, 10, 20, 10);
         },
         {{15, 15, kBlack}, {10, 10, kBlack}}},
        {"clear keeps the colour",
         [](Graphics &g) {
             g.SetColor(Color(255, 255, 255, 255));
             g.FillRect(0, 0, 50, 50);
             g.ClearRect(10, 10, 10, 10);
             g.FillRect(60, 10, 5, 5);
         },
         {{15, 15, kBlack}, {5, 5, kWhite}, {62, 12, kWhite}}},
        // Lines through pixel centres: the edges run to x + width and y + height.
        {"rectangle outline",
         [](Graphics &g) {
             g.SetColor(Color(0, 255, 0, 255));
             g.TranslateF(0.5f, 0.5f);
             g.DrawRect(10, 10, 5, 5);
         },
         {{12, 10, kGreen}, {15, 12, kGreen}, {12, 15, kGreen}, {10, 12, kGreen}, {12, 12, kBlack}, {16, 12, kBlack}}},
        {"line past the clip",
         [](Graphics &g) {
             g.SetColor(Color(0, 0, 255, 255));
             g.TranslateF(0.5f, 0.5f);
             g.SetClipRect(0, 0, 40, 40);
             g.DrawLine(5, 20, 100, 20);
         },
         {{5, 20, kBlue}, {37, 20, kBlue}, {39, 20, kBlack}}},
        {"line left of the clip",
         [](Graphics &g) {
             g.SetColor(Color(0, 0, 255, 255));
             g.SetClipRect(50, 0, 50, 50);
             g.DrawLine(5, 20, 40, 20);
         },
         {{20, 20, kBlack}, {39, 20, kBlack}}},
        {"clip outside the screen",
         [](Graphics &g) {
             g.SetColor(Color(255, 0, 0, 255));
             g.SetClipRect(500, 500, 10, 10);
             g.FillRect(0, 0, 100, 100);
         },
         {{0, 0, kBlack}, {50, 50, kBlack}}},
    };
    for (const Case &c : cases) {
        clearTo(kBlack);
        screen->PushState();
        c.draw(*screen);
        screen->PopState();
        expectPixels(c.probes, c.name);
    }
}

TEST_F(GraphicsOnGL, ClipRectangles)
{
    QvTransformDidor doubled = scaled(2);
    QvTransformDidor shifted = moved(5, 3);
    QvTransform plain;
    plain.Scale(2, 2);
    struct Case {
        const char *name;
        Steps steps;
        Rect expected;
    } cases[] = {
        {"screen", [](Graphics &g) { g.ClearClipRect(); }, {0, 0, kWidth, kHeight}},
        {"set replaces",
         [](Graphics &g) {
             g.SetClipRect(10, 10, 50, 50);
             g.SetClipRectR(Rect(20, 20, 10, 10));
         },
         {20, 20, 10, 10}},
        {"clip narrows",
         [](Graphics &g) {
             g.SetClipRect(10, 10, 50, 50);
             g.ClipRect(40, 40, 50, 50);
         },
         {40, 40, 20, 20}},
        {"outside the screen", [](Graphics &g) { g.SetClipRect(500, 500, 10, 10); }, {0, 0, 0, 0}},
        {"cut to the screen", [](Graphics &g) { g.SetClipRect(-10, -10, 30, 30); }, {0, 0, 20, 20}},
        {"set translated",
         [](Graphics &g) {
             g.Translate(5, 7);
             g.SetClipRect(10, 10, 20, 20);
         },
         {15, 17, 20, 20}},
        {"narrowed translated",
         [](Graphics &g) {
             g.TranslateF(5.9f, 7.2f);
             g.ClipRectR(Rect(10, 10, 20, 20));
         },
         {15, 17, 20, 20}},
        {"scaled by the transform",
         [&doubled](Graphics &g) {
             g.PushTransform(&doubled);
             g.SetClipRect(10, 10, 20, 20);
         },
         {20, 20, 40, 40}},
        {"transform ignored on request",
         [&doubled](Graphics &g) {
             g.PushTransform(&doubled);
             g.SetClipRect(10, 10, 20, 20, true);
         },
         {10, 10, 20, 20}},
        {"moved with the drawing",
         [&shifted](Graphics &g) {
             g.PushTransform(&shifted);
             g.SetClipRect(10, 10, 20, 20);
         },
         {5, 7, 20, 20}},
        {"plain transform not used",
         [&plain](Graphics &g) {
             g.PushTransform(&plain);
             g.SetClipRect(10, 10, 20, 20);
         },
         {10, 10, 20, 20}},
        // A layout's translation may be any number: it saturates, and the
        // clip lies off the screen.
        {"set translated below the int range",
         [](Graphics &g) {
             g.TranslateF(-1e30f, -1e30f);
             g.SetClipRect(10, 10, 20, 20);
         },
         {0, 0, 0, 0}},
        {"narrowed translated below the int range",
         [](Graphics &g) {
             g.TranslateF(-1e30f, -1e30f);
             g.ClipRect(10, 10, 20, 20);
         },
         {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        screen->PushState();
        c.steps(*screen);
        EXPECT_EQ(screen->GetClipRect(), c.expected) << c.name;
        screen->PopState();
    }

    // A render target's bounds are its own; the first clip is still the screen's.
    std::unique_ptr<CImageBase> target = makeTarget(64, 32);
    Graphics onTarget(target.get());
    EXPECT_EQ(onTarget.GetClipRect(), Rect(0, 0, kWidth, kHeight));
    onTarget.ClearClipRect();
    EXPECT_EQ(onTarget.GetClipRect(), Rect(0, 0, 64, 32));
    onTarget.SetClipRect(50, 20, 30, 30);
    EXPECT_EQ(onTarget.GetClipRect(), Rect(50, 20, 14, 12));
}

TEST_F(GraphicsOnGL, PopStateBringsBackTheSavedState)
{
    QvTransformDidor transform = moved(1, 1);
    Graphics &g = *screen;
    g.SetColor(Color(1, 2, 3, 4));
    g.PopState(); // nothing saved: nothing changes
    EXPECT_EQ(*g.GetColor(), Color(1, 2, 3, 4));

    g.PushState();
    g.SetColor(Color(9, 9, 9, 9));
    g.SetDrawMode(3);
    g.SetColorizeImages(true);
    g.SetColorTagsEnabled(true);
    g.SetBatchSmoothing(false);
    g.Translate(10, 10);
    g.SetClipRect(1, 1, 2, 2);
    g.SetTransform(&transform);
    g.PopState();

    EXPECT_EQ(*g.GetColor(), Color(1, 2, 3, 4));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_FALSE(g.GetColorTagsEnabled());
    EXPECT_TRUE(g.GetBatchSmoothing());
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, kWidth, kHeight));
    EXPECT_EQ(g.GetTransform(), nullptr);
    // A guard pops what its scope pushed.
    g.PushState();
    {
        ScopedGraphicsState guard(&g);
        g.SetColor(Color(7, 7, 7, 7));
    }
    EXPECT_EQ(*g.GetColor(), Color(1, 2, 3, 4));

    // The translation is back at 0 as well.
    g.SetColor(Color(255, 0, 0, 255));
    g.FillRect(0, 0, 5, 5);
    expectPixels({{0, 0, kRed}, {12, 12, kBlack}}, "untranslated");
}

TEST_F(GraphicsOnGL, TransformStackComposesOnlyEngineTransforms)
{
    QvTransformDidor first = moved(2, 0);
    QvTransformDidor second = scaled(2);
    QvTransform plain;
    Graphics &g = *screen;

    EXPECT_EQ(g.PopTransform(), 0);
    g.PushTransform(&first);
    EXPECT_EQ(g.GetTransform(), &first); // the first entry is the caller's own
    g.PushTransform(&second);
    QvTransform *composed = g.GetTransform();
    EXPECT_NE(composed, &first);
    EXPECT_NE(composed, &second);
    EXPECT_TRUE(composed->IsMatrixMode());

    g.PushTransform(&plain); // not an engine transform: nothing is pushed
    EXPECT_EQ(g.GetTransform(), composed);
    EXPECT_EQ(g.PopTransform(), 1);
    EXPECT_EQ(g.GetTransform(), &first);

    g.SetTransform(&second);
    EXPECT_EQ(g.GetTransform(), &second);
    EXPECT_EQ(g.PopTransform(), 0);

    // Pushes and pops that do not pair with the saved states neither leak nor
    // leave a freed entry behind.
    g.PushTransform(&first);
    g.PushTransform(&second);
    g.PushState();
    g.PopTransform(); // the composed entry lives on in the saved state
    g.PushTransform(&second);
    g.PopState();
    g.SetColor(Color(255, 0, 0, 255));
    g.FillRect(0, 0, 4, 4);
    g.ClearTransforms();
    EXPECT_EQ(g.GetTransform(), nullptr);
}

// A transform on the stack reaches the window: translations move the drawing
// the other way (a view over the game), scales grow it, and a pushed transform
// works inside the one beneath it.
TEST_F(GraphicsOnGL, TransformsMoveTheDrawing)
{
    QvTransformDidor view = moved(-20, -10);
    QvTransformDidor doubled = scaled(2);
    CTransformManager zoom(CTransformManager::ViewArea{kWidth, kHeight, 0.0f, 0.0f});
    zoom.SetView(100, 50, 2);
    QvTransformDidor zoomed;
    zoom.BuildTransform(1, zoomed);

    struct Case {
        const char *name;
        Steps draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"moved",
         [&view](Graphics &g) {
             g.PushTransform(&view);
             g.FillRect(0, 0, 10, 10);
         },
         {{20, 10, kRed}, {29, 19, kRed}, {19, 10, kBlack}, {30, 19, kBlack}}},
        {"scaled",
         [&doubled](Graphics &g) {
             g.PushTransform(&doubled);
             g.FillRect(5, 5, 10, 10);
         },
         {{10, 10, kRed}, {29, 29, kRed}, {9, 9, kBlack}, {30, 30, kBlack}}},
        {"scaled inside moved",
         [&view, &doubled](Graphics &g) {
             g.PushTransform(&view);
             g.PushTransform(&doubled);
             g.FillRect(5, 5, 10, 10);
         },
         {{30, 20, kRed}, {49, 39, kRed}, {29, 20, kBlack}, {50, 40, kBlack}}},
        {"popped back to moved",
         [&view, &doubled](Graphics &g) {
             g.PushTransform(&view);
             g.PushTransform(&doubled);
             g.PopTransform();
             g.FillRect(0, 0, 10, 10);
         },
         {{20, 10, kRed}, {30, 20, kBlack}}},
        {"zoom manager's view",
         [&zoomed](Graphics &g) {
             g.SetTransform(&zoomed);
             g.FillRect(100, 50, 10, 10);
         },
         {{0, 0, kRed}, {19, 19, kRed}, {20, 20, kBlack}}},
    };
    for (const Case &c : cases) {
        clearTo(kBlack);
        screen->PushState();
        screen->SetColor(Color(255, 0, 0, 255));
        c.draw(*screen);
        screen->PopState();
        screen->ClearTransforms();
        expectPixels(c.probes, c.name);
    }
}

// Batches draw the image's quads where the engine puts them (the translation
// does not move them), blended by the draw mode; unknown modes blend as 0.
TEST_F(GraphicsOnGL, BatchesBlendByTheDrawMode)
{
    std::unique_ptr<CImageBase> image = makeFilledImage(16, 16, rgba(200, 100, 0, 128));
    const uint32_t grey = rgba(100, 100, 100);
    struct Case {
        int mode;
        uint32_t expected;
    } cases[] = {
        {0, rgba(150, 100, 50)},  // normal
        {1, rgba(200, 150, 100)}, // additive
        {2, rgba(250, 150, 50)},  // premultiplied
        {3, rgba(50, 50, 50)},    // erases by the source's alpha
        {4, rgba(78, 39, 0)},     // multiplies
        {7, rgba(150, 100, 50)},  // as 0
    };
    for (const Case &c : cases) {
        clearTo(grey);
        screen->PushState();
        screen->SetDrawMode(c.mode);
        screen->Translate(50, 50);
        screen->BeginBatch(image.get());
        screen->BatchAddQuad(0, 0, 16, 16, 10, 10, 0, 1, 1, false, false, 0, 0);
        screen->EndBatch();
        screen->PopState();
        std::string label = "mode " + std::to_string(c.mode);
        expectPixels({{10, 10, c.expected}, {25, 25, c.expected}, {26, 26, grey}, {60, 60, grey}}, label, 2);
    }

    // Quads added outside a batch go nowhere, not even into the next batch.
    clearTo(kBlack);
    screen->BatchAddQuad(0, 0, 16, 16, 40, 40, 0, 1, 1, false, false, 0, 0);
    screen->BeginBatch(image.get());
    screen->EndBatch();
    expectPixels({{45, 45, kBlack}}, "outside");
}

// Contexts over render targets switch the engine between them: leaving a
// target for another ends it, coming back resumes it without clearing, and
// the screen's context ends whatever target is open.
TEST_F(GraphicsOnGL, RenderTargetSwitching)
{
    std::unique_ptr<CImageBase> first = makeTarget(32, 32);
    std::unique_ptr<CImageBase> second = makeTarget(32, 32);
    Graphics onFirst(first.get());
    Graphics onSecond(second.get());
    EXPECT_EQ(onFirst.GetTarget(), first.get());

    onFirst.SetColor(Color(255, 0, 0, 255));
    onFirst.FillRect(0, 0, 32, 32);
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), first.get());
    onSecond.SetColor(Color(0, 255, 0, 255));
    onSecond.FillRect(0, 0, 16, 16);
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), second.get());
    onFirst.SetColor(Color(0, 0, 255, 255));
    onFirst.FillRect(16, 16, 16, 16);
    screen->PrepareTarget();
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), nullptr);

    clearTo(kBlack);
    showOnScreen(first.get(), 0, 0);
    showOnScreen(second.get(), 64, 0);
    expectPixels({{2, 2, kRed}, {20, 20, kBlue}, {31, 0, kRed}, {32, 0, kBlack}}, "first target");
    expectPixels({{66, 2, kGreen}, {84, 20, kBlack}}, "second target");

    // Drawing on the screen while a target is open goes to the screen.
    onSecond.FillRect(16, 16, 4, 4);
    screen->SetColor(Color(255, 255, 255, 255));
    screen->FillRect(100, 100, 4, 4);
    expectPixels({{101, 101, kWhite}}, "screen");

    // One target drawn into another, as a sprite's target into the render
    // buffer: the source target's picture lands upright.
    std::unique_ptr<CImageBase> outer = makeTarget(64, 64);
    Graphics onOuter(outer.get());
    onOuter.BeginBatch(first.get());
    onOuter.BatchAddQuad(0, 0, 32, 32, 8, 8, 0, 1, 1, false, false, 0, 0);
    onOuter.EndBatch();
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), outer.get());
    screen->PrepareTarget();
    clearTo(kBlack);
    showOnScreen(outer.get(), 0, 0);
    expectPixels({{10, 10, kRed}, {37, 10, kRed}, {30, 30, kBlue}, {7, 7, kBlack}, {41, 41, kBlack}},
                 "target in a target");
}

// Frames that only move the game on put no pixels on the screen, nor in the
// application's render buffer, while a target drawn in them (a scene's
// picture that later frames show) keeps what they drew into it.
TEST_F(GraphicsOnGL, SkippedScreenPixelsLeaveTheScreenAndTheRenderBufferButNotOtherTargets)
{
    std::unique_ptr<CImageBase> target = makeTarget(32, 32);
    std::unique_ptr<CImageBase> buffer = makeTarget(32, 32);
    Graphics onTarget(target.get());
    Graphics onBuffer(buffer.get());
    onBuffer.SetColor(Color(0, 255, 0, 255));
    onBuffer.FillRect(0, 0, 32, 32);
    g_renderBufferImage = buffer.get();
    screen->PrepareTarget();
    clearTo(kBlack);

    Graphics::SetScreenPixelsSkipped(true);
    screen->SetColor(Color(255, 255, 255, 255));
    screen->FillRect(0, 0, 8, 8);
    onTarget.SetColor(Color(255, 0, 0, 255));
    onTarget.FillRect(0, 0, 32, 32);
    onBuffer.SetColor(Color(0, 0, 255, 255));
    onBuffer.FillRect(0, 0, 32, 32);
    screen->FillRect(100, 100, 4, 4);
    Graphics::SetScreenPixelsSkipped(false);
    g_renderBufferImage = nullptr;

    screen->PrepareTarget();
    expectPixels({{4, 4, kBlack}, {101, 101, kBlack}}, "the screen while skipped");
    showOnScreen(target.get(), 64, 0);
    showOnScreen(buffer.get(), 128, 0);
    expectPixels({{66, 2, kRed}, {130, 2, kGreen}}, "the target and the render buffer");
    screen->FillRect(0, 0, 8, 8);
    expectPixels({{4, 4, kWhite}}, "the screen after the skip");
}

// A context that goes while its target is being drawn into hands drawing back
// to the screen, so that its image can go too.
TEST_F(GraphicsOnGL, ContextOverTheOpenTargetEndsItWhenItGoes)
{
    std::unique_ptr<CImageBase> target = makeTarget(16, 16);
    auto onTarget = std::make_unique<Graphics>(target.get());
    onTarget->SetColor(Color(255, 0, 0, 255));
    onTarget->FillRect(0, 0, 16, 16);
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), target.get());
    onTarget.reset();
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), nullptr);
    target.reset();

    screen->SetColor(Color(0, 255, 0, 255));
    screen->FillRect(0, 0, 8, 8);
    expectPixels({{4, 4, kGreen}}, "screen");
}

// Start-up makes the application's context over the render buffer, so the
// widget tree draws into it.
TEST(ApplicationGraphics, DrawsIntoTheRenderBuffer)
{
    class App : public QvAppBaseDidor {
    public:
        Graphics *graphics() { return m_graphics; }
    };
    testsupport::TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home / "data").string()};
    ScopedRendererCode rendererCode;
    g_useRenderBuffer = true;
    App app;
    ASSERT_TRUE(app.Init());
    ASSERT_NE(g_renderBufferImage, nullptr);
    EXPECT_EQ(app.graphics()->GetTarget(), g_renderBufferImage);
    app.graphics()->PrepareTarget();
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), g_renderBufferImage);
    EXPECT_EQ(app.graphics()->GetClipRect(), Rect(0, 0, app.GetScreenWidth(), app.GetScreenHeight()));
    Graphics::EndCurrentTarget();
    app.Quit(true);
    app.Run();
}
