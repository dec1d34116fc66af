// The mask editor over a scene of the play screen: picking, handles, drags
// with each handle and button, nudges, turning, undo and redo with the scene
// text, "Close" restoring, and the geometry it works with.
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/editor/CEditorLevelMask.h"
#include "framework/game/editor/CEditorLevelMaskOperationChangeAttribute.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/SceneWorld.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/media/video/video_factory.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using namespace QVGame;
using Op = CEditorLevelMaskOperationChangeAttribute;

namespace {

const char kSceneText[] = "<Scenes>\n"
                          "  <S_EDIT>\n"
                          "    <Objects>\n"
                          "      <box>\n"
                          "        <States><normal Image=\"IMAGE_BOX\" X=\"100\" Y=\"100\"/></States>\n"
                          "      </box>\n"
                          "    </Objects>\n"
                          "  </S_EDIT>\n"
                          "</Scenes>\n";

// A 200 x 100 box at (100, 100) in a described scene on the play screen.
class EditorMaskTest : public ::testing::Test {
protected:
    EditorMaskTest()
    {
        folder.writeText("game_desc.xml",
                         "<Description><Scenes><Scene Name=\"S_EDIT\" File=\"scenes/edit.xml\"/></Scenes></Description>");
        folder.writeText("scenes/edit.xml", kSceneText);
        world = std::make_unique<SceneWorld>(std::make_unique<CGameDescription>(L"game_desc.xml", L""));
        scene = world->TopScene(L"S_EDIT");
        CObject *object = world->Object(scene, L"box");
        CObjectStateAttributes attributes = SceneWorld::Enabled(200, 100);
        attributes.transform.x = 100;
        attributes.transform.y = 100;
        box = world->State(object, L"normal", attributes);
        world->Event(object, kEventLeftMouse, {});
        world->Enter(scene);
    }
    ~EditorMaskTest() override
    {
        editor.reset();
        world.reset();
    }

    CEditorLevelMask &Editor(int mode = CEditorLevelMask::kModeMask)
    {
        editor = std::make_unique<CEditorLevelMask>(world->container.get(), mode);
        return *editor;
    }
    // Picks the box and lays out its handles.
    CEditorLevelMask &Picked()
    {
        CEditorLevelMask &e = Editor();
        e.MouseDown(150, 120, 0, 1);
        e.MouseUp(150, 120, 0, 1);
        e.Update(10);
        return e;
    }
    // A press at (x, y), drags by (dx, dy) in two halves, release there. The
    // press forgets the last position, so the first drag event only takes it.
    void Gesture(int x, int y, int dx, int dy, int button = 0)
    {
        editor->MouseDown(x, y, button, 1);
        editor->MouseDrag(x, y);
        editor->MouseDrag(x + dx / 2, y + dy / 2);
        editor->MouseDrag(x + dx, y + dy);
        editor->MouseUp(x + dx, y + dy, button, 1);
        editor->Update(10);
    }
    Op *Recorded(size_t fromEnd) const
    {
        const auto &undo = editor->GetUndoOperations();
        return undo.size() > fromEnd ? dynamic_cast<Op *>(undo[undo.size() - 1 - fromEnd]) : nullptr;
    }
    std::string FileText() const { return testsupport::readFile(folder.root() / "scenes/edit.xml"); }
    std::wstring StartTag() const
    {
        const std::wstring &text = editor->GetText();
        const size_t start = text.find(L"<normal");
        return text.substr(start, text.find(L'>', start) - start + 1);
    }

    DataFolder folder;
    std::unique_ptr<SceneWorld> world;
    std::unique_ptr<CEditorLevelMask> editor;
    CScene *scene = nullptr;
    CObjectState *box = nullptr;
};

} // namespace

TEST_F(EditorMaskTest, APickFindsTheTopmostStateAndItsHandles)
{
    CEditorLevelMask &e = Editor();
    EXPECT_EQ(e.GetScene(), scene);
    EXPECT_EQ(e.GetPath(), L"scenes/edit.xml");
    EXPECT_EQ(e.GetStatusText(), L"Mask editor: ");
    e.MouseDown(150, 120, 0, 1);
    EXPECT_EQ(e.GetSelected(), box);
    EXPECT_EQ(e.GetStatusText(), L"Mask editor: S_EDIT.box.normal");
    for (int kind : {1, 2, 3, 4})
        EXPECT_TRUE(e.HasStartValues(kind, L"S_EDIT.box.normal")) << kind;
    e.Update(10);
    // Corners clockwise from the top left, midpoints, an unset hint at the centre.
    EXPECT_EQ(e.GetHandle(2).x, 300);
    EXPECT_EQ(e.GetHandle(2).y, 200);
    EXPECT_EQ(e.GetHandle(5).x, 300);
    EXPECT_EQ(e.GetHandle(5).y, 150);
    EXPECT_EQ(e.GetHandle(6).x, 200);
    EXPECT_EQ(e.GetHandle(6).y, 200);
    EXPECT_EQ(e.GetHandle(8).x, 200);
    EXPECT_EQ(e.GetHandle(8).y, 150);
    box->SetHint(20, 30); // relative to the bounds' top left
    e.Update(10);
    EXPECT_EQ(e.GetHandle(8).x, 120);
    EXPECT_EQ(e.GetHandle(8).y, 130);
    // The handle boxes reach 8 pixels each way.
    EXPECT_EQ(e.HandleAt(308, 208), CEditorLevelMask::kHandleCorner);
    EXPECT_EQ(e.HandleAt(292, 192), CEditorLevelMask::kHandleCorner);
    EXPECT_EQ(e.HandleAt(309, 200), CEditorLevelMask::kHandleNone);
    EXPECT_EQ(e.HandleAt(300, 141), CEditorLevelMask::kHandleNone);
    EXPECT_EQ(e.HandleAt(300, 142), CEditorLevelMask::kHandleWidth);
    // Empty space clears the pick.
    e.MouseDown(900, 700, 0, 1);
    EXPECT_EQ(e.GetSelected(), nullptr);
}

TEST_F(EditorMaskTest, OverlappingHandlesGiveTheCornerFirst)
{
    box->SetSize(10, 10);
    CEditorLevelMask &e = Editor();
    e.MouseDown(104, 104, 0, 1);
    ASSERT_EQ(e.GetSelected(), box);
    e.Update(10);
    e.MouseDown(104, 104, 0, 1); // inside the box, within reach of every handle
    EXPECT_EQ(e.GetActiveHandle(), CEditorLevelMask::kHandleCorner);
}

TEST_F(EditorMaskTest, EachHandleAndButtonDragsItsOwnValues)
{
    struct Row {
        const char *what;
        int x, y, button;
        int kinds[2];
        float deltas[2][2];
    };
    // Handle points: corner (300, 200), width (300, 150), height (200, 200), hint (200, 150).
    const Row rows[] = {
        {"body", 150, 120, 0, {Op::kPosition, 0}, {{10, 6}}},
        {"hint", 200, 150, 0, {Op::kHint, 0}, {{10, 6}}},
        {"width", 300, 150, 0, {Op::kSize, 0}, {{10, 0}}},
        {"height", 200, 200, 0, {Op::kSize, 0}, {{0, 6}}},
        {"corner", 300, 200, 0, {Op::kPosition, Op::kSize}, {{0, 0}, {10, 6}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        box->SetPosition(100, 100);
        box->SetSize(200, 100);
        box->SetHint(kUnsetValue, kUnsetValue);
        Picked();
        editor->MouseDown(row.x, row.y, row.button, 1);
        editor->MouseDrag(row.x, row.y);
        editor->MouseDrag(row.x + 4, row.y + 2);
        EXPECT_TRUE(editor->GetUndoOperations().empty()); // live, unrecorded
        editor->MouseUp(row.x + 10, row.y + 6, row.button, 1);
        const int count = row.kinds[1] ? 2 : 1;
        ASSERT_EQ(editor->GetUndoOperations().size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Op *op = Recorded(count - 1 - i);
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->GetKind(), row.kinds[i]);
            // The release records the whole movement since the press.
            const float expectX = row.deltas[i][0];
            const float expectY = row.deltas[i][1];
            if (row.kinds[i] == Op::kHint) {
                EXPECT_EQ(op->GetOld(0), kUnsetValue);
                EXPECT_EQ(op->GetNew(0), 100 + expectX); // an unset hint starts at the middle
                EXPECT_EQ(op->GetNew(1), 50 + expectY);
            } else {
                EXPECT_EQ(op->GetNew(0) - op->GetOld(0), expectX);
                EXPECT_EQ(op->GetNew(1) - op->GetOld(1), expectY);
            }
        }
    }
    // The whole movement is live on the state.
    EXPECT_EQ(box->GetWidth(), 210);
    EXPECT_EQ(box->GetHeight(), 106);
}

TEST_F(EditorMaskTest, ReleasesAndNudgesAreStepsOfUndoAndRedoInTheText)
{
    CEditorLevelMask &e = Picked();
    // Press and release without movement records nothing.
    e.MouseDown(150, 120, 0, 1);
    e.MouseUp(150, 120, 0, 1);
    EXPECT_TRUE(e.GetUndoOperations().empty());
    Gesture(150, 120, 30, 20);
    EXPECT_EQ(box->GetTransform().x, 130);
    EXPECT_EQ(box->GetTransform().y, 120);
    ASSERT_EQ(e.GetUndoOperations().size(), 1u);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"130\" Y=\"120\"/>");
    // The drag is one step: undone, the state stands where the press found it.
    e.Undo();
    EXPECT_EQ(box->GetTransform().x, 100);
    EXPECT_EQ(box->GetTransform().y, 100);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"100\" Y=\"100\"/>");
    e.Redo();
    EXPECT_EQ(box->GetTransform().x, 130);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"130\" Y=\"120\"/>");
    for (int key : {3, 3, 2, 0, 1, 1, 7}) // Right, Right, Down, Left, Up, Up, something else
        e.KeyUp(key);
    EXPECT_EQ(e.GetUndoOperations().size(), 7u);
    EXPECT_EQ(box->GetTransform().x, 131);
    EXPECT_EQ(box->GetTransform().y, 119);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"131\" Y=\"119\"/>");
    e.Undo();
    e.Undo();
    EXPECT_EQ(box->GetTransform().y, 121);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"131\" Y=\"121\"/>");
    e.Redo();
    EXPECT_EQ(box->GetTransform().y, 120);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"131\" Y=\"120\"/>");
    // A nudge with the width handle grabbed resizes.
    e.MouseDown(static_cast<int>(e.GetHandle(5).x), static_cast<int>(e.GetHandle(5).y), 0, 1);
    e.KeyUp(3);
    EXPECT_EQ(box->GetWidth(), 201);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"131\" Y=\"120\" Width=\"201\" Height=\"100\"/>");
    ASSERT_TRUE(e.SaveSceneText());
    std::string expected = kSceneText;
    expected.replace(expected.find("X=\"100\" Y=\"100\""), 15, "X=\"131\" Y=\"120\" Width=\"201\" Height=\"100\"");
    EXPECT_EQ(FileText(), expected);
}

TEST_F(EditorMaskTest, CloseRestoresEveryPickedStateAndLeavesTheDeques)
{
    CEditorLevelMask &e = Picked();
    Gesture(150, 120, 30, 20);                                   // move
    Gesture(static_cast<int>(e.GetHandle(2).x), static_cast<int>(e.GetHandle(2).y), 8, 4); // resize
    Gesture(static_cast<int>(e.GetHandle(8).x), static_cast<int>(e.GetHandle(8).y), 5, 5); // hint
    Gesture(250, 150, -50, 50, 1);                               // turn
    EXPECT_NE(box->GetAngle(), 0.0f);
    const size_t steps = e.GetUndoOperations().size();
    e.OnCloseButton();
    EXPECT_EQ(box->GetTransform().x, 100);
    EXPECT_EQ(box->GetTransform().y, 100);
    EXPECT_EQ(box->GetWidth(), 200);
    EXPECT_EQ(box->GetHeight(), 100);
    EXPECT_EQ(box->GetAngle(), 0.0f);
    // Never written live: the moved hint keeps its values.
    EXPECT_NE(box->GetHintX(), kUnsetValue);
    EXPECT_EQ(e.GetUndoOperations().size(), steps);
    EXPECT_FALSE(e.HasStartValues(1, L"S_EDIT.box.normal"));
    EXPECT_EQ(FileText(), kSceneText);
}

TEST_F(EditorMaskTest, TurningFollowsThePointerAroundTheCentre)
{
    // Centre (200, 150). A quarter turn clockwise on the screen, from the
    // east to the south, and another across north, where the bearing wraps.
    struct Row {
        const char *what;
        int fromX, fromY, toX, toY;
    };
    // Presses on the box itself: a press beside it would pick nothing.
    const Row rows[] = {{"east to south", 260, 150, 200, 190}, {"across north", 170, 120, 230, 120}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        box->SetAngle(0.0f);
        Picked();
        QVCommon::Vector2 before[4];
        box->GetScreenQuad(before, true);
        // One drag step: the box turns about its origin, so its centre moves
        // with every step of a longer drag.
        editor->MouseDown(row.fromX, row.fromY, 1, 1);
        editor->MouseDrag(row.fromX, row.fromY);
        editor->MouseDrag(row.toX, row.toY);
        editor->MouseUp(row.toX, row.toY, 1, 1);
        QVCommon::Vector2 after[4];
        box->GetScreenQuad(after, true);
        // The top edge pointed right; turned clockwise a quarter it points down.
        const float ex = after[1].x - after[0].x;
        const float ey = after[1].y - after[0].y;
        EXPECT_NEAR(ex, 0.0f, 1.0f);
        EXPECT_NEAR(ey, before[1].x - before[0].x, 1.0f);
        ASSERT_NE(Recorded(0), nullptr);
        EXPECT_EQ(Recorded(0)->GetKind(), Op::kAngle);
        EXPECT_NEAR(box->GetAngle(), -90.0f, 0.01f);
    }
}

TEST_F(EditorMaskTest, ScreenToLocalUndoesTheChainsTurnsAndScales)
{
    CEditorLevelMask &e = Picked();
    int x = 10, y = 20;
    box->SetPosition(0, 0);
    e.ScreenToLocal(x, y); // no turn, no scale: unchanged
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    scene->SetScale(2.0f, 2.0f);
    box->SetAngle(90.0f);
    // A screen movement is the local one turned and doubled.
    QVCommon::Vector2 corner[4];
    box->GetScreenQuad(corner, true);
    int ax = static_cast<int>(corner[0].x), ay = static_cast<int>(corner[0].y);
    int bx = static_cast<int>(corner[1].x), by = static_cast<int>(corner[1].y);
    e.ScreenToLocal(ax, ay);
    e.ScreenToLocal(bx, by);
    EXPECT_NEAR(bx - ax, 200, 1);
    EXPECT_NEAR(by - ay, 0, 1);
}

TEST_F(EditorMaskTest, AStateDrawnAtZeroScaleGivesNoLocalMovement)
{
    // A scene file may give a zero scale; the setters refuse one.
    CObject *flat = world->Object(scene, L"flat");
    CObjectStateAttributes attributes = SceneWorld::Enabled(200, 100);
    attributes.transform.x = 500;
    attributes.transform.y = 300;
    attributes.transform.scaleX = 0.0f;
    CObjectState *state = world->State(flat, L"plain", attributes);
    world->Event(flat, kEventLeftMouse, {});
    CEditorLevelMask &e = Editor();
    e.MouseDown(500, 350, 0, 1);
    ASSERT_EQ(e.GetSelected(), state);
    int px = 50, py = 60, qx = 500, qy = 700;
    e.ScreenToLocal(px, py);
    e.ScreenToLocal(qx, qy);
    EXPECT_EQ(qx - px, 0);
    EXPECT_EQ(qy - py, 0);
    e.Update(10);
    Gesture(static_cast<int>(e.GetHandle(5).x), static_cast<int>(e.GetHandle(5).y), 30, 0);
    EXPECT_EQ(state->GetWidth(), 200);
}

TEST(EditorMaskGeometry, BearingRunsCounterClockwiseFromNorth)
{
    struct Row {
        float dx, dy, degrees;
    };
    // Screen y grows downwards: north is (0, -1).
    const Row rows[] = {{0, -1, 0},    {-1, -1, 45},  {-1, 0, 90},  {-1, 1, 135},
                        {0, 1, 180},   {1, 1, 225},   {1, 0, 270},  {1, -1, 315}};
    for (const Row &row : rows) {
        const float r = CEditorLevelMask::Bearing(100, 100, 100 + row.dx * 10, 100 + row.dy * 10);
        EXPECT_NEAR(r * 180.0f / 3.1415927f, row.degrees, 0.01f) << row.dx << "," << row.dy;
    }
    EXPECT_NEAR(CEditorLevelMask::Bearing(0, 0, 0, 0), 0.0f, 1e-5f); // dx = 0, dy = 0 counts as north
}

TEST_F(EditorMaskTest, AnUnsetValueStartsFromTheDelta)
{
    CEditorLevelMask &e = Editor();
    Op hint(&e);
    hint.SetData(box, Op::kHint, 3, -4, true);
    EXPECT_EQ(hint.GetOld(0), kUnsetValue);
    EXPECT_EQ(hint.GetNew(0), 103); // half the width, then the delta
    EXPECT_EQ(hint.GetNew(1), 46);
    ASSERT_EQ(hint.GetTextOperations().size(), 2u);
    hint.Apply();
    EXPECT_EQ(box->GetHintX(), 103);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"100\" Y=\"100\" HintX=\"103\" HintY=\"46\"/>");
    hint.Revert(); // -9999 is not set live but written into the text
    EXPECT_EQ(box->GetHintX(), 103);
    EXPECT_EQ(StartTag(), L"<normal Image=\"IMAGE_BOX\" X=\"100\" Y=\"100\" HintX=\"-9999\" HintY=\"-9999\"/>");
    Op angle(&e);
    angle.SetData(box, Op::kAngle, 30, 99, true);
    ASSERT_EQ(angle.GetTextOperations().size(), 1u);
    EXPECT_EQ(angle.GetTextOperations()[0]->GetNewValue(), L"30");
    Op unrecorded(&e);
    unrecorded.SetData(box, Op::kSize, 1, 1, false);
    EXPECT_TRUE(unrecorded.GetTextOperations().empty());
}

TEST_F(EditorMaskTest, StartShowsOutlinesInTheMaskEditor)
{
    world->controller.SetDebugFlags(CController::kDeveloperMode);
    CEditorLevelMask &e = Editor();
    e.Start();
    EXPECT_TRUE(world->controller.HasDebugFlag(CController::kDeveloperView));
    e.Stop(); // the outlines stay
    EXPECT_TRUE(world->controller.HasDebugFlag(CController::kDeveloperView));
}

namespace {

// A clip (the frames' mask clear on the left, opaque on the right) under a
// wall without a movie, in a described scene on the play screen.
class EditorMovieTest : public SpriteFixture {
protected:
    EditorMovieTest()
    {
        QVCommon::MediaFactory media;
        QVCommon::AddVideoToMediaFactory(media);
        QVCommon::SetMediaFactory(media);
        folder.writeText("video/sprite_a.ogv", "");
        std::filesystem::copy_file(std::string(ADVENTURE_FIXTURES_DIR) + "/video/sprite_a.ogv",
                                   folder.root() / "video" / "sprite_a.ogv",
                                   std::filesystem::copy_options::overwrite_existing);
        folder.writeText("game_desc.xml",
                         "<Description><Scenes><Scene Name=\"S_EDIT\" File=\"scenes/edit.xml\"/></Scenes></Description>");
        folder.writeText("scenes/edit.xml", "<Scenes><S_EDIT><Objects><clip><States><running Movie=\"video/sprite_a.ogv\" "
                                            "X=\"0\" Y=\"0\"/></States></clip></Objects></S_EDIT></Scenes>");
        Declare("");
        world = std::make_unique<SceneWorld>(std::make_unique<CGameDescription>(L"game_desc.xml", L""));
        scene = world->TopScene(L"S_EDIT");
        CObject *clipObject = world->Object(scene, L"clip");
        CObjectStateAttributes attributes = SceneWorld::Enabled();
        attributes.movie = L"video/sprite_a.ogv";
        clip = world->State(clipObject, L"running", attributes);
        CObject *wall = world->Object(scene, L"wall");
        world->State(wall, L"plain", SceneWorld::Enabled(300, 300));
        world->Event(wall, kEventLeftMouse, {});
        world->Enter(scene);
        auto *video = dynamic_cast<QVCommon::CSpriteVideo *>(clip->GetMovie()->GetSprite());
        for (int i = 0; i < 500 && video && !clip->HitTest(250, 128, false); ++i) {
            sprites->UpdateVideos(1.0f);
            video->AddIdleTime(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~EditorMovieTest() override
    {
        editor.reset();
        world.reset();
        sprites.reset();
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetMediaFactory({});
    }
    int Alpha() const
    {
        int r = 0, g = 0, b = 0, a = 0;
        clip->GetColor(r, g, b, a);
        return a;
    }

    std::unique_ptr<SceneWorld> world;
    std::unique_ptr<CEditorLevelMask> editor;
    CScene *scene = nullptr;
    CObjectState *clip = nullptr;
};

} // namespace

TEST_F(EditorMovieTest, PausesPicksOnlyAMovieMakesItBlinkAndGivesItBack)
{
    ASSERT_TRUE(clip->HitTest(250, 128, false));
    editor = std::make_unique<CEditorLevelMask>(world->container.get(), CEditorLevelMask::kModeMovie);
    editor->Start();
    EXPECT_FALSE(clip->IsActive()); // the scenes stand still
    editor->MouseDown(250, 128, 0, 1); // under the wall, which shows no movie
    editor->MouseUp(250, 128, 0, 1);
    ASSERT_EQ(editor->GetSelected(), clip);
    EXPECT_EQ(editor->GetStatusText(), L"Movie editor: S_EDIT.clip.running 0,0");
    EXPECT_TRUE(editor->HasStartValues(1, L"S_EDIT.clip.running"));
    EXPECT_FALSE(editor->HasStartValues(2, L"S_EDIT.clip.running"));
    // Once a second, between clear and the state's own alpha.
    const int expected[] = {127, 255, 127, 0};
    ASSERT_EQ(Alpha(), 255);
    for (int i = 0; i < 4; ++i) {
        editor->Update(i == 0 ? 0 : 250);
        EXPECT_EQ(Alpha(), expected[i]) << i * 250 << " ms";
    }
    EXPECT_NE(clip->GetChangeBits() & CObjectState::kChangedColor, 0);
    // Handles are neither drawn nor grabbed: a press on the corner picks anew.
    editor->MouseDown(250, 128, 0, 1);
    EXPECT_EQ(editor->GetActiveHandle(), CEditorLevelMask::kHandleNone);
    EXPECT_EQ(Alpha(), 255); // the new pick ended the old one's blink
    editor->MouseDrag(250, 128);
    editor->MouseDrag(260, 133);
    editor->MouseUp(260, 133, 0, 1);
    editor->MouseDown(250, 128, 1, 1);
    editor->MouseDrag(250, 128);
    editor->MouseDrag(240, 200);
    editor->MouseUp(240, 200, 1, 1);
    EXPECT_EQ(clip->GetTransform().x, 10);
    const float turned = clip->GetAngle();
    EXPECT_NE(turned, 0.0f);
    // "Close" gives back the place only; the turn stays.
    editor->OnCloseButton();
    EXPECT_EQ(clip->GetTransform().x, 0);
    EXPECT_EQ(clip->GetAngle(), turned);
    editor->Update(750);
    editor->Stop();
    EXPECT_TRUE(clip->IsActive());
    EXPECT_EQ(Alpha(), 255);
    EXPECT_EQ(editor->GetSelected(), nullptr);
}
