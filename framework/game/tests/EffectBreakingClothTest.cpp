// The breaking picture (its pieces, the launch wave and its two
// constructors) and the cloth (its grid, its pull and the pointer's push
// and kick).
#include "engine/tests/LogCapture.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/effects/CBreakingSystem.h"
#include "framework/game/effects/CClothMesh.h"
#include "framework/game/effects/CEffectBreaking.h"
#include "framework/game/effects/CEffectCloth.h"
#include "testsupport/DrawRecorder.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QVGame;

namespace {

// Fixture that writes three picture files and declares four sprites before a test body runs, so
// tests fetch pictures by id. EMPTY gets its size, 0 x 40, from the declaration alone; no picture
// file is written for it here.
class EffectBreakingClothTest : public SpriteFixture {
protected:
    void SetUp() override
    {
        // Tests below work out piece positions, texture coordinates and grid sizes from these
        // pixel sizes, so changing one means changing the expected numbers too.
        folder.writeFilled("gfx/statue.png", 400, 300, 0xFF808080u);
        folder.writeFilled("gfx/wide.png", 300, 100, 0xFF2040C0u);
        folder.writeFilled("gfx/tall.png", 64, 200, 0xFF2040C0u);
        Declare("<Image id=\"STATUE\" path=\"gfx/statue.png\"/><Image id=\"WIDE\" path=\"gfx/wide.png\"/>"
                "<Image id=\"TALL\" path=\"gfx/tall.png\"/><Image id=\"EMPTY\" path=\"gfx/empty.png\" "
                "width=\"0\" height=\"40\"/>");
    }
    QVCommon::CSpriteImage *Image(const wchar_t *id) { return sprites->GetImageSprite(id, true, true); }
    // Adds up the launched flags, so a launched piece counts one and a waiting one nothing.
    static int Launched(const CBreakingSystem &system)
    {
        int launched = 0;
        for (const auto &piece : system.pieces)
            launched += piece->launched;
        return launched;
    }
};

} // namespace

TEST_F(EffectBreakingClothTest, BreakingWithoutPiecesOrPictureIsQuiet)
{
    DrawRecorder g;
    // Two ways to end up without pieces: a count of zero over a real picture, and a count of 50
    // over a picture with no width.
    CBreakingSystem none(Image(L"STATUE"), QVCommon::Rect(0, 0, 400, 300), 0, 0);
    CBreakingSystem flat(Image(L"EMPTY"), QVCommon::Rect(0, 0, 0, 40), 50, 0);
    for (CBreakingSystem *system : {&none, &flat}) {
        EXPECT_TRUE(system->pieces.empty());
        system->Start(500);
        system->Update(20);
        system->Draw(&g);
    }
    EXPECT_TRUE(g.strips.empty());

    // A run of no length ends at its first update without launching a piece.
    CBreakingSystem still(Image(L"STATUE"), QVCommon::Rect(0, 0, 400, 300), 60, 0);
    // Without this check the loops over the pieces further down could pass by having nothing to
    // look at.
    ASSERT_FALSE(still.pieces.empty());
    still.Start(0);
    still.Update(20);
    EXPECT_EQ(still.running, 0);
    EXPECT_EQ(Launched(still), 0);
    // Pieces cover the picture, clamped to it, in texture units of it.
    for (const auto &piece : still.pieces)
        for (const QVCommon::TexturedTriangle &triangle : piece->vertices)
            for (const QVCommon::TexturedVertex &v : triangle.vertices) {
                // The rectangle starts at (0, 0), so a vertex position is also its place in the
                // picture: x = 100 must give u = 100 / 400 = 0.25, and y = 75 must give v = 75 /
                // 300 = 0.25.
                ASSERT_GE(v.x, 0.0f);
                ASSERT_LE(v.x, 400.0f);
                ASSERT_NEAR(v.u, v.x / 400.0f, 1e-5f);
                ASSERT_NEAR(v.v, v.y / 300.0f, 1e-5f);
            }
}

TEST_F(EffectBreakingClothTest, LaunchWaveGrowsFromTheCentre)
{
    CBreakingSystem system(Image(L"STATUE"), QVCommon::Rect(100, 100, 400, 300), 200, 0);
    // The 200 asked for is an aim, not an exact result, so the test only needs enough pieces to
    // make a wave visible.
    ASSERT_GT(system.pieces.size(), 150u);
    system.Start(1000);
    system.Update(50);
    // A fifth of the wave: only pieces within a fifth of the squared radius left.
    const int early = Launched(system);
    EXPECT_GT(early, 0);
    for (const auto &piece : system.pieces) {
        // Checked in one direction only: a launched piece must lie near the centre. The added 1.0
        // leaves room for rounding in the squared distances.
        if (piece->launched)
            EXPECT_LT(piece->distanceSq, system.radiusSq * 0.2f + 1.0f);
    }
    // Four more steps of 50 ms bring the total to 250 ms, a quarter of the 1000 ms run. The wave
    // has then reached its full radius, and pieces at or beyond it stay where they are.
    for (int ms = 50; ms < 250; ms += 50)
        system.Update(50);
    for (const auto &piece : system.pieces)
        EXPECT_EQ(piece->launched, piece->distanceSq < system.radiusSq);
    EXPECT_GT(Launched(system), early);

    // Opaque until 300 ms of flight, fading, then gone at 400 ms.
    DrawRecorder g;
    system.Draw(&g);
    EXPECT_EQ(g.stripAlphas.front(), 255);
    // Eight steps of 50 ms add 400 ms, so even the pieces that left last have used up their
    // flight. Only a smaller strip count is asked for, since pieces that never launched do not fly
    // off.
    for (int ms = 0; ms < 400; ms += 50)
        system.Update(50);
    DrawRecorder later;
    system.Draw(&later);
    EXPECT_LT(later.strips.size(), g.strips.size());

    // With parameters set, every piece within the radius leaves at once.
    CBreakingSystem quick(Image(L"STATUE"), QVCommon::Rect(100, 100, 400, 300), 200, 0);
    quick.SetParameters(1, 1, 2, 2, 0, 0, 0, 0, 0, 1, 1, 1);
    quick.Start(1000);
    // 10 ms is far less than the 250 ms the wave takes above, so a full launch here can only come
    // from the parameters.
    quick.Update(10);
    for (const auto &piece : quick.pieces)
        EXPECT_EQ(piece->launched, piece->distanceSq < quick.radiusSq);
}

TEST_F(EffectBreakingClothTest, TransformedBreakingKeepsItsFarCorners)
{
    QVCommon::QvTransform placement;
    CBreakingSystem system(Image(L"STATUE"), placement, 300, 0);
    EXPECT_FLOAT_EQ(system.radiusSq, 300.0f * 300.0f);
    // An untouched transform puts the picture's middle on the origin: half of 400 x 300 to the
    // left and above gives (-200, -150).
    EXPECT_EQ(system.rect, QVCommon::Rect(-200, -150, 400, 300));
    system.SetParameters(1, 1, 2, 2, 0, 0, 0, 0, 0, 1, 1, 1);
    system.Start(2000);
    // Twenty steps of 100 ms fill the whole 2000 ms run, so a piece still waiting afterwards was
    // not reached at any time in it.
    for (int ms = 0; ms < 2000; ms += 100)
        system.Update(100);
    int kept = 0;
    for (const auto &piece : system.pieces) {
        // The root turns the squared distance into pixels, to be compared with 300 and printed
        // readably on failure.
        const float reach = std::sqrt(piece->distanceSq);
        EXPECT_EQ(piece->launched, reach < 300.0f) << reach;
        kept += !piece->launched;
    }
    EXPECT_GT(kept, 0) << "the corners lie beyond the reach";
}

TEST_F(EffectBreakingClothTest, HugePieceCountIsClampedWithALogLine)
{
    // The capture has to exist before the system, because the constructor is what writes the line.
    LogCapture log;
    CBreakingSystem system(Image(L"WIDE"), QVCommon::Rect(0, 0, 300, 100), 1000000, 0);
    EXPECT_EQ(system.pieceCount, CBreakingSystem::kMaxPieces);
    // An upper bound, not an equality: the cutting may yield fewer pieces than the clamped count.
    EXPECT_LE(system.pieces.size(), static_cast<size_t>(CBreakingSystem::kMaxPieces));
    // Looks only for the digits 2000, so the message may be reworded, but a different limit in it
    // fails the test.
    EXPECT_NE(log.text().find("2000"), std::string::npos);
}

TEST_F(EffectBreakingClothTest, BreakingEffectDrawsInPiecesAndAClickBreaksAgain)
{
    EffectWorld world;
    CObjectStateAttributes look = SceneWorld::Enabled();
    look.image = L"STATUE";
    look.transform.x = 50.0f;
    look.transform.y = 40.0f;
    CObjectState *statue = world.State(world.Object(world.TopScene(L"S"), L"statue"), L"s", look);
    auto *breaking = world.MakeEffect<CEffectBreaking>(statue, {L"400", L"40"}, kEffectBreaking);
    EXPECT_TRUE(breaking->DrawsInsteadOfState());
    // The first update builds the system from the state's place and picture: position (50, 40),
    // size 400 x 300, with the first argument as run length.
    breaking->Update(20);
    ASSERT_NE(breaking->system, nullptr);
    EXPECT_EQ(breaking->system->rect, QVCommon::Rect(50, 40, 400, 300));
    EXPECT_EQ(breaking->system->runLength, 400);
    // The release at (900, 700) lies well outside the picture, which ends at (450, 340), yet it
    // still drops the system. The next update then builds a new one.
    breaking->MouseUp(900, 700, 1, 1);
    EXPECT_EQ(breaking->system, nullptr);
    breaking->Update(20);
    EXPECT_NE(breaking->system, nullptr);
}

TEST_F(EffectBreakingClothTest, ClothGridFromThePictureSize)
{
    // Spacing times gaps gives the covered size. WIDE: 15 gaps of 20 cover 300, 5 cover 100. TALL:
    // 4 gaps of 16 cover 64, but 11 cover only 176 of its 200 pixels. Texture coordinates divide
    // the index by the node count, not by the gaps, so the last u of WIDE is 15/16 and not 1.
    const struct {
        const wchar_t *image;
        int columns, rows;
        float spacing, height, lastU, lastV;
    } cases[] = {
        {L"WIDE", 16, 6, 20.0f, 100.0f, 15.0f / 16.0f, 5.0f / 6.0f},
        {L"TALL", 5, 12, 16.0f, 176.0f, 4.0f / 5.0f, 11.0f / 12.0f},
    };
    for (const auto &c : cases) {
        CClothMesh mesh(Image(c.image), 10, 20);
        EXPECT_EQ(mesh.columns, c.columns);
        EXPECT_EQ(mesh.rows, c.rows);
        EXPECT_FLOAT_EQ(mesh.Spacing(), c.spacing);
        // The last vertex is the bottom right one; taking off the mesh's y of 20 leaves the
        // cloth's height.
        const QVCommon::TexturedVertex &last = mesh.vertices.back();
        EXPECT_FLOAT_EQ(last.y - 20.0f, c.height);
        EXPECT_FLOAT_EQ(last.u, c.lastU);
        EXPECT_FLOAT_EQ(last.v, c.lastV);
        EXPECT_TRUE(mesh.nodes.front().pinned);
        // Nodes are stored row by row, so the index equal to the column count is the first node of
        // the second row, which hangs free.
        EXPECT_FALSE(mesh.nodes[mesh.columns].pinned);
    }
}

TEST_F(EffectBreakingClothTest, ClothHangsIsPushedAndKickedOnceInTwoSeconds)
{
    CClothMesh mesh(Image(L"WIDE"), 0, 0);
    // With 16 x 6 = 96 nodes this is index 88: bottom row, column 8, resting at x = 160, y = 100.
    // It is a reference into the mesh, so it shows the changes made by the calls below.
    const CClothNode &bottom = mesh.nodes[mesh.count - mesh.columns / 2];
    // At rest the first step pulls every free node down by 1.152 pixels.
    mesh.Step(20);
    EXPECT_NEAR(bottom.y - 100.0f, 1.152f, 1e-3f);

    // The first contact is only recorded; the next move pushes along it,
    // at most 80 pixels counted.
    const float restX = bottom.x;
    mesh.MouseMove(100, 100);
    EXPECT_EQ(bottom.lastMouse, QVCommon::Point(100, 100));
    mesh.MouseMove(230, 100);
    // The pointer moved 130 pixels, of which 80 count: 80 * 0.18 = 14.4. The push shows as the gap
    // between x and previousX, and the next step turns it into movement.
    EXPECT_NEAR(bottom.x - bottom.previousX, 80.0f * 0.18f, 1e-3f);
    mesh.Step(20);
    EXPECT_GT(bottom.x, restX + 5.0f);

    // Only the left button kicks: the right one leaves the cloth unblocked.
    mesh.MouseDown(150, 80, 1);
    EXPECT_EQ(mesh.blocked, 0);
    // A kick lifts the nodes near the press and blocks the pointer for 2 s.
    mesh.MouseDown(150, 80, 0);
    ASSERT_EQ(mesh.blocked, 1);
    // The press is at y = 80, so previousY has to land between 90 and 95; the kick is checked as a
    // range, not as one value.
    EXPECT_GE(bottom.previousY - 80.0f, 10.0f);
    EXPECT_LE(bottom.previousY - 80.0f, 15.0f);
    const float kickedX = bottom.previousX;
    // While the cloth is blocked neither a second press nor a move may touch the node, hence the
    // exact comparison of previousX.
    mesh.MouseDown(150, 80, 0);
    mesh.MouseMove(10, 10);
    EXPECT_EQ(bottom.previousX, kickedX);
    // 100 steps of 20 ms add up to exactly the 2 s of the block.
    for (int ms = 0; ms < 2000; ms += 20)
        mesh.Step(20);
    EXPECT_EQ(mesh.blocked, 0);

    // Two nodes on one spot do not spread NaN over the mesh.
    CClothMesh folded(Image(L"WIDE"), 0, 0);
    // With 16 columns, 39 and 40 are neighbours in the third row. The previous positions are
    // copied as well, so no leftover motion separates the two before their zero distance is met.
    folded.nodes[40].x = folded.nodes[39].x;
    folded.nodes[40].y = folded.nodes[39].y;
    folded.nodes[40].previousX = folded.nodes[39].x;
    folded.nodes[40].previousY = folded.nodes[39].y;
    for (int step = 0; step < 10; ++step)
        folded.Step(20);
    for (const CClothNode &node : folded.nodes)
        ASSERT_TRUE(std::isfinite(node.x) && std::isfinite(node.y));
    // A picture of no width: every row's nodes lie on one spot, joined by
    // links of no length.
    CClothMesh thread(Image(L"EMPTY"), 0, 0);
    for (int step = 0; step < 10; ++step)
        thread.Step(20);
    for (const CClothNode &node : thread.nodes)
        ASSERT_TRUE(std::isfinite(node.x) && std::isfinite(node.y));
}

TEST_F(EffectBreakingClothTest, ClothEffectHangsWhereTheStateLies)
{
    EffectWorld world;
    CObjectStateAttributes look = SceneWorld::Enabled();
    look.image = L"WIDE";
    look.transform.x = 200.0f;
    look.transform.y = 30.0f;
    CObjectState *banner = world.State(world.Object(world.TopScene(L"S"), L"banner"), L"s", look);
    auto *cloth = world.MakeEffect<CEffectCloth>(banner, {}, kEffectCloth);
    EXPECT_TRUE(cloth->DrawsInsteadOfState());
    // The mesh comes into being in the update, so it must not be used before one has run.
    cloth->Update(20);
    ASSERT_NE(cloth->mesh, nullptr);
    EXPECT_EQ(cloth->mesh->rectangle, QVCommon::Rect(200, 30, 300, 100));
    DrawRecorder g;
    cloth->Draw(&g);
    EXPECT_EQ(g.meshColumns, 16);
    EXPECT_EQ(g.meshRows, 6);
    // Restart drops the mesh altogether instead of moving its nodes back.
    cloth->Restart();
    EXPECT_EQ(cloth->mesh, nullptr);
}
