// A nested object chain drawn on a real OpenGL window (headless) and read
// back: each child is placed, scaled and faded through its parents' states;
// an object carried on the pointer is drawn there in its cursor state.
// The picture is also written as test-shots/SceneChain.png in the build folder.
#include "engine/image/image_codecs.h"
#include "engine/tests/LogCapture.h"
#include "engine/tests/image_test_support.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/tests/SceneWorld.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include "framework/game/tests/SceneOnGL.h"
#include "framework/game/tests/WindowShot.h"

using namespace QVGame;

namespace {

class SceneDrawingGL : public SceneOnGL {
protected:
    void SetUp() override
    {
        SceneOnGL::SetUp();
        MakeWorld(40, 10, 4);
    }

    CObject *WithImage(CObject *object, const std::wstring &image, float x, float y, float scale, int alpha)
    {
        CObjectStateAttributes attributes = SceneWorld::Enabled();
        attributes.image = image;
        attributes.transform.x = x;
        attributes.transform.y = y;
        attributes.transform.scaleX = attributes.transform.scaleY = scale;
        attributes.transform.a = alpha;
        world->State(object, L"idle", attributes);
        return object;
    }

};

} // namespace

TEST_F(SceneDrawingGL, ANestedChainPlacesScalesAndFadesItsChildren)
{
    CScene *scene = world->TopScene(L"S");
    // The first object gives the scene, and so its render target, the window's size.
    world->State(world->Object(scene, L"back"), L"idle", SceneWorld::Enabled(kWidth, kHeight));
    // A red frame at (30, 30) drawn twice its size holds a half-faded green gem
    // at (5, 5) of its own pixels, which holds an opaque blue spark at (2, 2).
    CObject *frame = WithImage(world->Object(scene, L"frame"), L"IMAGE_RED", 30, 30, 2, 255);
    CObject *gem = WithImage(world->Child(frame, L"gem"), L"IMAGE_GREEN", 5, 5, 1, 128);
    WithImage(world->Child(gem, L"spark"), L"IMAGE_BLUE", 2, 2, 1, 255);
    world->Enter(scene);
    scene->Draw(screen.get());

    const uint32_t greenOverRed = rgba(127, 128, 0);
    const uint32_t blueOverGreenOverRed = rgba(63, 64, 128);
    expectPixels({{34, 34, kRed},
                  {100, 100, kRed},
                  {42, 42, greenOverRed},
                  {58, 58, greenOverRed},
                  {48, 48, blueOverGreenOverRed},
                  {62, 62, kRed},
                  {25, 25, kBlack},
                  {115, 115, kBlack}},
                 "chain", 3);
    SaveWindowShot("SceneChain.png");

    // Hidden, the gem takes its spark with it; the frame stays.
    clearTo(kBlack);
    gem->GetCurrentState()->SetVisible(false);
    scene->Draw(screen.get());
    expectPixels({{48, 48, kRed}, {34, 34, kRed}}, "hidden gem", 3);
}

TEST_F(SceneDrawingGL, ACarriedObjectIsDrawnInItsCursorStateAtThePointer)
{
    CScene *scene = world->TopScene(L"S");
    world->State(world->Object(scene, L"back"), L"idle", SceneWorld::Enabled(kWidth, kHeight));
    CObject *key = WithImage(world->Object(scene, L"key"), L"IMAGE_GREEN", 30, 30, 1, 255);
    // The 40 by 40 red cursor state, held by its point (20, 10).
    CObjectStateAttributes cursor = SceneWorld::Enabled();
    cursor.image = L"IMAGE_RED";
    cursor.cursorX = 20;
    cursor.cursorY = 10;
    world->State(key, L"cursor", cursor);
    world->Enter(scene);
    CursorImplBase pointer{false};
    pointer.mouseX = 90;
    pointer.mouseY = 80;
    SetGameCursor(&pointer);
    CSceneCursor &carried = *world->container->GetSceneCursor();
    carried.Capture(L"S.key", L"cursor", false);
    carried.Update(10);
    scene->Draw(screen.get());
    carried.Draw(screen.get());
    SetGameCursor(nullptr);
    expectPixels({{34, 34, kBlack},
                  {72, 72, kRed},
                  {108, 108, kRed},
                  {67, 90, kBlack},
                  {113, 90, kBlack},
                  {90, 67, kBlack},
                  {90, 113, kBlack}},
                 "carried", 3);
}

// Sizes and places from a damaged scene file: a scene too large for a
// render target has none (one log line) and is drawn straight onto the
// screen; its screen rectangle and the pointer over it saturate instead of
// overflowing.
TEST_F(SceneDrawingGL, AnAbsurdSceneIsDrawnDirectlyAndItsNumbersSaturate)
{
    LogCapture log;
    CScene *scene = world->TopScene(L"S");
    world->State(world->Object(scene, L"back"), L"idle", SceneWorld::Enabled(1073741824, 1073741824));
    WithImage(world->Object(scene, L"gem"), L"IMAGE_RED", 30, 30, 1, 255);
    world->Enter(scene);
    scene->Draw(screen.get());
    scene->Draw(screen.get());
    expectPixels({{34, 34, kRed}, {100, 100, kBlack}}, "drawn directly", 3);
    const std::string refusal = "[RenderTarget] Render target S of 1073741824x1073741824 refused";
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string &line) { return line.rfind(refusal, 0) == 0; }),
              1)
        << log.text();

    scene->SetScale(4, 4);
    int x = 0, y = 0, width = 0, height = 0;
    scene->GetScreenRect(x, y, width, height);
    EXPECT_EQ(width, INT_MAX);
    EXPECT_EQ(height, INT_MAX);
    // So small that the pointer maps far beyond the int range inside it.
    scene->SetScale(1e-30f, 1e-30f);
    scene->MouseMove(50, 50);
    scene->MouseDown(50, 50, 0, 1);
    EXPECT_EQ(scene->GetObjectAt(50, 50), nullptr);
}

// A cursor direction at the ends of the int range, as a damaged scene file
// gives it, reaches the game cursor whole: no detour through a float, which
// holds the largest int only rounded beyond it.
TEST_F(SceneDrawingGL, ACursorDirectionOfAnyIntReachesTheCursor)
{
    CursorImplBase pointer{false};
    for (int direction : {INT_MAX, INT_MIN, 90}) {
        SCOPED_TRACE(direction);
        world = std::make_unique<SceneWorld>();
        CScene *scene = world->TopScene(L"S");
        CObjectStateAttributes attributes = SceneWorld::Enabled(kWidth, kHeight);
        attributes.hitTest.mode = kHitRect;
        attributes.cursorKind = CursorImplBase::kGoAway; // the one kind that keeps a direction
        attributes.cursorDirection = direction;
        CObject *back = world->Object(scene, L"back");
        world->State(back, L"idle", attributes);
        world->Event(back, kEventLeftMouse, {}); // only objects that take the mouse are under it
        world->Enter(scene);
        SetGameCursor(&pointer);
        scene->MouseMove(50, 50);
        SetGameCursor(nullptr);
        EXPECT_EQ(pointer.GetAngle(), direction);
    }
}

// Close-ups of absurd sizes, positive and negative, open over their scene,
// are drawn and take the pointer; their screen rectangles stay sane.
TEST_F(SceneDrawingGL, AnAbsurdCloseUpOpensAndIsDrawn)
{
    for (int side : {1073741824, INT_MAX, -1073741824, INT_MIN}) {
        world = std::make_unique<SceneWorld>();
        CScene *scene = world->TopScene(L"S");
        world->State(world->Object(scene, L"back"), L"idle", SceneWorld::Enabled(kWidth, kHeight));
        CScene *closeUp = world->SubScene(scene, L"Z");
        world->State(world->Object(closeUp, L"back"), L"idle", SceneWorld::Enabled(side, side));
        world->Enter(scene);
        world->Enter(closeUp);
        for (int tick = 0; tick < 50; ++tick)
            world->container->Update(10);
        world->container->Draw(screen.get());
        closeUp->MouseMove(50, 50);
        closeUp->MouseDown(50, 50, 0, 1);
        closeUp->MouseUp(50, 50, 0, 1);
        EXPECT_EQ(world->container->GetTopScene(), closeUp) << side;
        int x = 0, y = 0, width = 0, height = 0;
        closeUp->GetScreenRect(x, y, width, height);
        EXPECT_GE(width, 0) << side;
        EXPECT_GE(height, 0) << side;
    }
}
