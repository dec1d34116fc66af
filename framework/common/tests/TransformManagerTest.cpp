#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/util/random_and_platform.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

constexpr CTransformManager::ViewArea kWindowArea{1366, 800, 0.0f, 0.0f};
constexpr float kKeep = CTransformManager::kKeep;

// Runs a test under other platform and device codes and puts the desktop's back.
class ScopedPlatform {
public:
    ScopedPlatform(int platform, int device)
    {
        SetPlatformCode(platform);
        SetDeviceCode(device);
    }
    ~ScopedPlatform()
    {
        SetPlatformCode(kPlatformDesktop);
        SetDeviceCode(101);
    }
};

void tick(CTransformManager &manager, int count)
{
    for (int i = 0; i < count; ++i)
        manager.Update();
}

struct View {
    float panX, panY, zoom;
};

void expectView(const CTransformManager &manager, const View &view, const std::string &label)
{
    EXPECT_NEAR(manager.GetPanX(), view.panX, 0.01f) << label;
    EXPECT_NEAR(manager.GetPanY(), view.panY, 0.01f) << label;
    EXPECT_NEAR(manager.GetZoom(), view.zoom, 0.001f) << label;
}

} // namespace

// On the desktop nothing moves the view, and the view transform is the identity
// for the 3x3 and the engine matrix alike.
TEST(TransformManager, DesktopViewStaysAtZoomOne)
{
    CTransformManager manager(kWindowArea);
    EXPECT_FALSE(manager.IsTouchMode());
    EXPECT_FALSE(manager.IsGestureEnabled());
    manager.ZoomToRect(Rect(100, 100, 683, 400));
    manager.PanStep(1, 0);
    manager.ResetZoom();
    EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);
    tick(manager, 100);
    expectView(manager, {0, 0, 1}, "desktop");

    QvTransformDidor *transform = manager.GetScreenTransform();
    const Matrix3 &matrix = transform->GetMatrix();
    const KMatrix4 &engine = transform->GetEngineMatrix();
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(matrix.m[i], Matrix3::Identity().m[i] + 0.0f) << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(engine.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}

TEST(TransformManager, SetViewKeepsMarkedValuesAndClampsTheZoom)
{
    struct Case {
        View set;
        View expected;
    } cases[] = {
        {{kKeep, 40, 3}, {5, 40, 2}},
        {{12, kKeep, 0.5f}, {12, 6, 1}},
        {{kKeep, kKeep, kKeep}, {5, 6, 1.5f}},
        {{-3, 7, 1.25f}, {-3, 7, 1.25f}},
    };
    for (const Case &c : cases) {
        CTransformManager manager(kWindowArea);
        manager.SetView(5, 6, 1.5f);
        manager.SetView(c.set.panX, c.set.panY, c.set.zoom);
        expectView(manager, c.expected, ::testing::PrintToString(c.set.zoom));
    }
}

// A view is valid while the zoomed game still covers the whole window.
TEST(TransformManager, ViewValidity)
{
    struct Case {
        View view;
        bool valid;
    } cases[] = {
        {{0, 0, 1}, true},     {{-1, 0, 1}, false},   {{0, -1, 1}, false},  {{1, 0, 1}, false},
        {{683, 400, 2}, true}, {{684, 0, 2}, false},  {{0, 401, 2}, false}, {{300, 200, 1.5f}, true},
        {{456, 0, 1.5f}, false},
    };
    CTransformManager manager(kWindowArea);
    for (const Case &c : cases)
        EXPECT_EQ(manager.IsViewValid(c.view.panX, c.view.panY, c.view.zoom), c.valid)
            << c.view.panX << "," << c.view.panY << " x" << c.view.zoom;
}

TEST(TransformManager, PointMappings)
{
    CTransformManager manager({1366, 800, 10.0f, 20.0f});
    int x = 300, y = 101;
    CTransformManager::GameToScreen(100, 50, 2.5f, &x, &y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 127); // 127.5 truncated
    // Window point -> game point: around the visible origin, then the pan.
    x = 310;
    y = 220;
    manager.ScreenToGame(100, 50, 2, &x, &y);
    EXPECT_EQ(x, 260); // (310 - 10) / 2 + 10 + 100
    EXPECT_EQ(y, 170); // (220 - 20) / 2 + 20 + 50
}

// ZoomToRect animates pan and zoom over 750 ms towards the view in which the
// rectangle fills the window; clamping keeps the zoom in 1..2 and the pan valid.
TEST(TransformManager, ZoomToRectOnTouchPlatforms)
{
    ScopedPlatform touch(kPlatformIOS, 401);
    struct Case {
        Rect rect;
        View start;
        View expected;
    } cases[] = {
        {Rect(0, 0, 683, 400), {0, 0, 1}, {0, 0, 2}},
        {Rect(683, 400, 683, 400), {0, 0, 1}, {683, 400, 2}},
        {Rect(100, 50, 911, 533), {0, 0, 1}, {100, 50, 1.5f}},
        {Rect(0, 0, 300, 300), {0, 0, 1}, {0, 0, 2}},                // 2.67 clamped to 2
        {Rect(200, 100, 1366, 800), {0, 0, 1}, {0, 0, 1}},           // pan 200,100 never covers the window
        {Rect(0, 0, 1366, 800), {683, 400, 2}, {0, 0, 1}},           // the reset
        // The animation stops where the pan would leave the window.
        {Rect(900, 0, 683, 400), {0, 0, 1}, {480, 0, 1 + 41 / 75.0f}},
    };
    for (const Case &c : cases) {
        CTransformManager manager(kWindowArea);
        EXPECT_TRUE(manager.IsTouchMode());
        manager.SetView(c.start.panX, c.start.panY, c.start.zoom);
        manager.ZoomToRect(c.rect);
        EXPECT_EQ(manager.GetState(), CTransformManager::kAnimating);
        tick(manager, 75);
        std::string label = ::testing::PrintToString(c.rect.x) + "," + ::testing::PrintToString(c.rect.width);
        expectView(manager, c.expected, label);
        EXPECT_EQ(manager.GetState(), CTransformManager::kAnimating) << label;
        tick(manager, 1);
        EXPECT_EQ(manager.GetState(), CTransformManager::kIdle) << label;
        EXPECT_TRUE(manager.IsViewValid(manager.GetPanX(), manager.GetPanY(), manager.GetZoom())) << label;
    }

    // A rectangle without area leaves the view alone.
    for (const Rect &empty : {Rect(10, 10, 0, 400), Rect(10, 10, 683, 0), Rect(10, 10, -5, 400)}) {
        CTransformManager manager(kWindowArea);
        manager.SetView(100, 50, 1.5f);
        manager.ZoomToRect(empty);
        EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);
        tick(manager, 80);
        expectView(manager, {100, 50, 1.5f}, "empty rectangle");
    }

    // Half way the animated values are half way too.
    CTransformManager manager(kWindowArea);
    manager.ZoomToRect(Rect(200, 100, 683, 400));
    tick(manager, 37);
    float f = 1.0f - 380.0f / 750.0f;
    expectView(manager, {200 * f, 100 * f, 1 + f}, "half way");
}

TEST(TransformManager, PanStepMovesAZoomedView)
{
    ScopedPlatform touch(kPlatformAndroid, 502);
    CTransformManager manager(kWindowArea);
    manager.PanStep(1, 0); // at zoom 1 there is nothing to pan
    EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);

    manager.SetView(100, 100, 2);
    manager.PanStep(3, 4); // 16 units along the direction
    EXPECT_EQ(manager.GetState(), CTransformManager::kAnimating);
    tick(manager, 10);
    expectView(manager, {109.6f, 112.8f, 2}, "step");
    tick(manager, 1);
    EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);

    // At the right edge x stays; y moves as long as the step's own x is valid.
    manager.SetView(683, 100, 2);
    manager.PanStep(1, 1);
    tick(manager, 11);
    EXPECT_FLOAT_EQ(manager.GetPanX(), 683);
    EXPECT_GT(manager.GetPanY(), 100);
    EXPECT_TRUE(manager.IsViewValid(manager.GetPanX(), manager.GetPanY(), 2));
}

// A drag of more than 20 pixels pans the view by the finger's way over the
// zoom; lifting the finger ends it and the manager settles for 250 ms.
TEST(TransformManager, OneFingerDragPans)
{
    ScopedPlatform touch(kPlatformIOS, 304);
    CTransformManager manager(kWindowArea);
    EXPECT_TRUE(manager.IsGestureEnabled());
    manager.SetView(100, 50, 2);
    manager.OnTouchDown(1, 500, 300);
    manager.OnTouchDown(1, 515, 300); // within 20 pixels: no drag yet
    EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);
    manager.OnTouchDown(1, 530, 300);
    EXPECT_EQ(manager.GetState(), CTransformManager::kPanning);

    manager.OnTouchMove(0, true, 700, 300); // ignored
    expectView(manager, {100, 50, 2}, "ignored");
    manager.OnTouchMove(0, false, 560, 280);
    expectView(manager, {70, 60, 2}, "dragged");
    manager.OnTouchMove(0, false, 800, 280); // x would leave the window: only y follows
    expectView(manager, {70, 60, 2}, "clamped");

    EXPECT_EQ(manager.OnTouchUp(), CTransformManager::kPanning);
    EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);
    manager.OnTouchMove(0, false, 400, 300); // no gesture any more
    expectView(manager, {70, 60, 2}, "after");

    // A drag nobody ends times out after 5 seconds.
    manager.OnTouchDown(1, 500, 300);
    manager.OnTouchDown(1, 560, 300);
    tick(manager, 499);
    EXPECT_EQ(manager.GetState(), CTransformManager::kPanning);
    tick(manager, 1);
    EXPECT_EQ(manager.GetState(), CTransformManager::kIdle);
}

// Pinches zoom by the ratio of finger distances and keep the game point under
// the fingers' centre in place; zooms outside 1..2 change nothing, and near the
// edges the nearest valid pan is searched for.
TEST(TransformManager, PinchZoomsAroundTheFingers)
{
    ScopedPlatform touch(kPlatformAndroid, 602);
    struct Move {
        int x, y;
    };
    struct Case {
        const char *name;
        View start;
        Point finger1, finger2;
        Move move;
        View expected;
    } cases[] = {
        {"spread", {0, 0, 1}, {400, 400}, {600, 400}, {620, 400}, {500 - 510 / 1.1f, 400 - 400 / 1.1f, 1.1f}},
        {"too far in", {0, 0, 1.9f}, {400, 400}, {600, 400}, {630, 400}, {0, 0, 1.9f}},
        {"too far out", {0, 0, 1}, {400, 400}, {600, 400}, {580, 400}, {0, 0, 1}},
        {"far from both", {0, 0, 1}, {400, 400}, {600, 400}, {650, 400}, {0, 0, 1}},
        {"edge search", {683, 400, 2}, {1000, 600}, {1100, 600}, {1090, 600}, {607, 324, 1.8f}},
    };
    for (const Case &c : cases) {
        CTransformManager manager(kWindowArea);
        manager.SetView(c.start.panX, c.start.panY, c.start.zoom);
        manager.OnTouchDown(1, c.finger1.x, c.finger1.y);
        manager.OnTouchDown(2, c.finger2.x, c.finger2.y);
        EXPECT_EQ(manager.GetState(), CTransformManager::kPinching) << c.name;
        manager.OnTouchMove(0, false, c.move.x, c.move.y);
        expectView(manager, c.expected, c.name);
        EXPECT_EQ(manager.OnTouchUp(), CTransformManager::kPinching) << c.name;
    }
}

TEST(ZoomHint, ShownOffsetByPlatformAndDevice)
{
    struct Case {
        int platform, device;
        Point offset;
    } cases[] = {
        {kPlatformDesktop, 101, {0, 0}},      {0, 101, {0, 0}},
        {kPlatformIOS, 401, {0, -72}},        {kPlatformIOS, 304, {0, -128}},
        {kPlatformAndroid, 501, {-32, -120}}, {kPlatformAndroid, 602, {-32, -150}},
    };
    for (const Case &c : cases) {
        ScopedPlatform platform(c.platform, c.device);
        EXPECT_EQ(CZoomHint().GetShownOffset(), c.offset) << c.platform << "/" << c.device;
    }
}

// The hint slides in over 250 ms, stays 1000 ms after the last request to show
// it, and slides out over 250 ms.
TEST(ZoomHint, SlidesInStaysAndSlidesOut)
{
    ScopedPlatform touch(kPlatformIOS, 401);
    CZoomHint hint;
    hint.SetVisible(false); // hidden: ignored
    EXPECT_EQ(hint.GetState(), CZoomHint::kHidden);
    hint.SetVisible(true);
    auto update = [&hint](int count) {
        for (int i = 0; i < count; ++i)
            hint.Update();
    };
    update(10);
    EXPECT_EQ(hint.GetState(), CZoomHint::kAppearing);
    EXPECT_EQ(hint.GetOffset(), Point(0, -28)); // -72 x 0.4, truncated
    update(15);
    EXPECT_EQ(hint.GetState(), CZoomHint::kShown);
    EXPECT_EQ(hint.GetOffset(), Point(0, -72));

    update(50);
    hint.SetVisible(true); // 1000 ms again from here
    update(99);
    EXPECT_EQ(hint.GetState(), CZoomHint::kShown);
    update(1);
    EXPECT_EQ(hint.GetState(), CZoomHint::kHiding);
    update(5);
    EXPECT_EQ(hint.GetOffset(), Point(0, -57)); // -72 x 200 / 250
    update(20);
    EXPECT_EQ(hint.GetState(), CZoomHint::kHidden);
    EXPECT_EQ(hint.GetOffset(), Point(0, 0));

    hint.SetVisible(true);
    update(25);
    hint.SetVisible(false);
    EXPECT_EQ(hint.GetState(), CZoomHint::kHiding);
}
