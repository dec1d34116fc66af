/*
 * Drives KBatchD3D9 against a scripted Direct3D 9 device and checks the calls it records and the
 * vertex bytes of its draws. The fixture makes the window and one texture; a test makes a batch,
 * opens it with beginBatch, adds shapes and ends it with endBatch, which copies the collected
 * vertices into the buffer and draws them. Kinds 0 and 1 are dynamic buffers written as a ring,
 * kind 2 is a static one filled and drawn through its own calls. Buffer use is judged by the order
 * of locks and draws, geometry by the bytes read back as vertex structs.
 */
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/texture/d3d/d3d9_drawing_state.h"
#include "engine/window/d3d/KBatchD3D9.h"

#include "LogCapture.h"
#include "ScriptedD3D9Window.h"
#include "engine/text/KTextFace.h"
#include "platform/d3d/scripted_d3d9.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using platform::d3d::RecordedCall;
using platform::d3d::ScriptedD3D9;

namespace batch_d3d9_test {

// A power of two, so texture coordinates such as 24 / 64 are exact floats and can be compared with
// EXPECT_EQ.
constexpr int kPictureSide = 64;
// Counted in vertices: a rectangle goes in as two separate triangles, so it takes 6 places of a
// batch's capacity.
constexpr int kQuad = 6;
constexpr int kTriangle = 3;
// With rhw in the position Direct3D takes the vertex as screen coordinates and skips its matrices.
// The lit and static formats below have no rhw and do go through them.
constexpr DWORD kTransformedFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kStaticFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kDynamicUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

// The caller must pick the struct that matches the draw's fvf, since the bytes carry no type. The
// division leaves out a partial vertex at the end.
template <typename Vertex>
std::vector<Vertex> verticesOf(const platform::d3d::ScriptedDraw &draw)
{
    std::vector<Vertex> vertices(draw.vertices.size() / sizeof(Vertex));
    std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(Vertex));
    return vertices;
}

// Offset 0 and size 0 ask Direct3D for the whole buffer, so a lock does not show where the batch
// writes; the first vertex of the draw after it does.
RecordedCall lockCall(int64_t buffer, DWORD flags)
{
    return {"VertexBuffer::Lock", {buffer, 0, 0, static_cast<int64_t>(flags)}};
}

// The first number counts vertices and the second triangles: a square that follows another one is
// drawCall(6, 2).
RecordedCall drawCall(int first, int triangles)
{
    return {"DrawPrimitive", {D3DPT_TRIANGLELIST, first, triangles}};
}

// A scripted device inside a scene, the batches' window, and one 64 x 64 texture.
class BatchD3D9 : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ScriptedD3D9Window>(d3d);
        ASSERT_NE(window->device, nullptr);
        // The window is set on the class, not on a batch, so it has to be there before a test
        // makes its batch, and TearDown takes it away again before the window is destroyed.
        KBatchD3D9::setWindow(window.get());
        graphic = std::make_unique<KGraphicD3D9>();
        const std::vector<uint32_t> pixels(kPictureSide * kPictureSide, 0xFFFFFFFFu);
        ASSERT_TRUE(graphic->loadPixels(pixels.data(), kPictureSide, kPictureSide));
        ASSERT_EQ(graphic->getTextureWidth(), kPictureSide);
        // Making the texture and the device may record calls too; without them a test can compare
        // whole call lists.
        d3d->calls.clear();
    }
    void TearDown() override
    {
        // Batch and texture go first, while the window they were made with still exists. The count
        // of live objects is read last, when nothing may be left.
        batch.reset();
        graphic.reset();
        KBatchD3D9::setWindow(nullptr);
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0) << "a vertex buffer or texture was not released";
    }

    // The former batch is destroyed before the new one allocates. allocateVertices has to give
    // true here even for a count of 0 or a buffer the device refused, because those tests come
    // through this method as well.
    KBatchD3D9 &makeBatch(int count, int kind)
    {
        batch = std::make_unique<KBatchD3D9>();
        EXPECT_TRUE(batch->allocateVertices(count, kind));
        return *batch;
    }
    // Keeps locks and draws in the order they were made and leaves out the state calls between
    // them, so the ring tests do not depend on those.
    std::vector<RecordedCall> bufferCalls() const
    {
        std::vector<RecordedCall> calls;
        for (const RecordedCall &call : d3d.stateConst().calls)
            if (call.name == "VertexBuffer::Lock" || call.name == "DrawPrimitive")
                calls.push_back(call);
        return calls;
    }
    // The id the scripted device gave the batch's buffer.
    int64_t bufferId() const
    {
        // The arguments are stream, buffer, offset and stride, so the buffer is number 1. Until a
        // stream was set the result is -1; tests therefore ask after a flush.
        const auto streams = d3d.stateConst().callsNamed("SetStreamSource");
        return streams.empty() ? -1 : streams.back().args[1];
    }
    // Adds kQuad vertices, the unit in which the tests below count capacity.
    void addSquare(float x = 0.0f, float y = 0.0f) { batch->addImage(0, 0, 16, 16, x, y, false, false); }

    ScriptedD3D9 d3d;
    std::unique_ptr<ScriptedD3D9Window> window;
    std::unique_ptr<KGraphicD3D9> graphic;
    std::unique_ptr<KBatchD3D9> batch;
};

TEST_F(BatchD3D9, MakesOneBufferOfTheKindsLayout)
{
    // Bytes per vertex follow from 4-byte fields: position, rhw, colour and two texture
    // coordinates make 28, the lit layout lacks rhw and has 24, and the static one has a normal
    // instead of the colour and has 32. Ten vertices of kind 0 thus ask for 280 bytes.
    const struct {
        int count, kind;
        RecordedCall creation;
    } cases[] = {
        {10, 0, {"CreateVertexBuffer", {10 * 28, kDynamicUsage, kTransformedFvf, D3DPOOL_DEFAULT}}},
        {10, 1, {"CreateVertexBuffer", {10 * 24, kDynamicUsage, kLitFvf, D3DPOOL_DEFAULT}}},
        {9, 2, {"CreateVertexBuffer", {9 * 32, D3DUSAGE_WRITEONLY, kStaticFvf, D3DPOOL_DEFAULT}}},
    };
    for (const auto &c : cases) {
        d3d->calls.clear();
        makeBatch(c.count, c.kind);
        EXPECT_EQ(d3d->callsNamed("CreateVertexBuffer"), std::vector<RecordedCall>{c.creation}) << c.kind;
    }

    // No kind 3: what the batch had is gone all the same.
    EXPECT_FALSE(batch->allocateVertices(10, 3));
    // The fixture's texture is alive at this point and is not counted, so 0 speaks of the batch's
    // buffer alone.
    EXPECT_EQ(d3d->liveDefaultPoolObjects, 0);
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    EXPECT_TRUE(d3d->draws.empty());
}

TEST_F(BatchD3D9, WithoutABufferNothingOpensAndNothingIsWritten)
{
    // Capacity 0, a negative count, and a buffer the device refused.
    LogCapture log;
    d3d->calls.clear();
    for (int count : {0, -5})
        makeBatch(count, 1);
    // A count of 0 or less must not reach the device at all.
    EXPECT_TRUE(d3d->callsNamed("CreateVertexBuffer").empty());
    // From here the device refuses the creation, which must leave a usable batch object that
    // merely has no buffer.
    d3d->script.failingCalls.insert("CreateVertexBuffer");
    makeBatch(10, 1);
    char line[128];
    // The cast gives %X the unsigned value it needs, as HRESULT is signed. DYNL is the log's label
    // for kind 1.
    std::snprintf(line, sizeof line, "D3D9: CreateVertexBuffer returned 0x%X for 10 DYNL vertices, error",
                  static_cast<unsigned>(D3DERR_INVALIDCALL));
    EXPECT_TRUE(log.contains(line));

    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    EXPECT_TRUE(d3d->draws.empty());
    EXPECT_TRUE(d3d->callsNamed("VertexBuffer::Lock").empty());
}

TEST_F(BatchD3D9, FillsTheRingAndDiscardsItOnlyAtZero)
{
    // Room for 12 vertices. Two squares fill it exactly, and only the third, which would need 18,
    // forces a flush.
    makeBatch(2 * kQuad, 1);
    batch->beginBatch(graphic.get());
    addSquare();
    addSquare();
    EXPECT_TRUE(d3d->callsNamed("VertexBuffer::Lock").empty()) << "an exact fill is not flushed";
    addSquare();
    // The flush made by the third square has set the stream, so the id is known before the batch
    // ends.
    const int64_t id = bufferId();
    batch->endBatch();
    // A second batch in the frame goes on where the first ended.
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    // The next frame starts at 0 again.
    batch->restartFrame();
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();

    // Traced with capacity 12: the flush writes 12 vertices at 0 and draws 4 triangles. The third
    // square no longer fits behind them, so it goes to 0 with a new discard. The second batch fits
    // at 6 and must not overwrite, since the device may still read the first 6. After restartFrame
    // the position is 0, and so the lock discards.
    EXPECT_EQ(bufferCalls(), (std::vector<RecordedCall>{lockCall(id, D3DLOCK_DISCARD), drawCall(0, 4),
                                                        lockCall(id, D3DLOCK_DISCARD), drawCall(0, 2),
                                                        lockCall(id, D3DLOCK_NOOVERWRITE), drawCall(kQuad, 2),
                                                        lockCall(id, D3DLOCK_DISCARD), drawCall(0, 2)}));
    EXPECT_EQ(d3d->callsNamed("SetFVF").back(), (RecordedCall{"SetFVF", {kLitFvf}}));
    EXPECT_EQ(d3d->callsNamed("SetStreamSource").back(),
              (RecordedCall{"SetStreamSource", {0, id, 0, static_cast<int64_t>(sizeof(KD3DLitVertex))}}));
}

TEST_F(BatchD3D9, AnEmptyEndBatchLeavesTheBatchCollecting)
{
    makeBatch(kQuad, 0);
    batch->beginBatch(graphic.get());
    // With nothing collected, endBatch neither locks nor closes the batch. The square below is
    // therefore accepted without another beginBatch.
    batch->endBatch();
    EXPECT_TRUE(d3d->callsNamed("VertexBuffer::Lock").empty());
    addSquare();
    batch->endBatch();
    ASSERT_EQ(d3d->draws.size(), 1u);
    EXPECT_EQ(d3d->draws[0].fvf, kTransformedFvf);
}

TEST_F(BatchD3D9, GatesAddNothing)
{
    // The lambdas capture nothing, so they convert to plain function pointers, and they take the
    // base class because the gates are reached through its interface.
    const struct {
        const char *name;
        int kind;
        void (*add)(KBatch &);
    } cases[] = {
        {"rectangle of alpha 0", 0, [](KBatch &b) { b.addFilledRect(0, 0, 10, 10, 1, 1, 1, 0); }},
        {"triangle of alpha 0", 0, [](KBatch &b) { b.addFilledTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 0); }},
        {"scaled by zoom 0", 0, [](KBatch &b) { b.addImageScaled(0, 0, 16, 16, 0, 0, 0, 1, 0, 0); }},
        {"transformed at alpha 0", 0,
         [](KBatch &b) { b.addImageTransformed(0, 0, 16, 16, 0, 0, 0, 1, 0, false, false, 0, 0); }},
        {"3D triangle on a lit batch", 1,
         [](KBatch &b) { b.addTriangle3D(0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 1, 0, 10, 0, 1); }},
        {"shaded triangle on a lit batch", 1,
         [](KBatch &b) {
             b.addTriangle3DShaded(0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 10, 0, 0, 1, 1, 0, 10, 0, 1, 1);
         }},
        {"image on a static batch", 2, [](KBatch &b) { b.addImage(0, 0, 16, 16, 0, 0, false, false); }},
    };
    for (const auto &c : cases) {
        // Six places are enough for each of these shapes, so an empty draw list comes from the
        // gate and not from a lack of room.
        makeBatch(kQuad, c.kind);
        batch->beginBatch(graphic.get());
        c.add(*batch);
        batch->endBatch();
        EXPECT_TRUE(d3d->draws.empty()) << c.name;
    }
    // Nothing is collected before beginBatch either.
    makeBatch(kQuad, 0);
    // The batch has a buffer but is not open, so this square is dropped; the empty begin and end
    // after it have nothing to draw.
    addSquare();
    batch->beginBatch(graphic.get());
    batch->endBatch();
    EXPECT_TRUE(d3d->draws.empty());
}

TEST_F(BatchD3D9, ImagesMapTheirSourceShiftedHalfAPixelWithTheBlitColour)
{
    graphic->setBlitColor(1.0f, 0.5f, 0.25f, 1.0f);
    // Exactly four squares fit, so all shapes arrive in one draw of 24 vertices and can be found
    // at multiples of kQuad.
    makeBatch(4 * kQuad, 0);
    batch->beginBatch(graphic.get());
    batch->addImage(8, 16, 24, 48, 5, 7, false, false);
    batch->addImage(8, 16, 24, 48, 5, 7, true, false);
    batch->addImage(8, 16, 24, 48, 5, 7, true, true);
    batch->addImageQuad(0, 0, 32, 0, 32, 64, 0, 64, 10, 10, 50, 12, 48, 60, 8, 58);
    batch->endBatch();
    ASSERT_EQ(d3d->draws.size(), 1u);
    const auto vertices = verticesOf<KD3DTransformedVertex>(d3d->draws[0]);
    ASSERT_EQ(vertices.size(), 4u * kQuad);

    // The source is 16 x 32, placed at (5, 7) and moved by -0.5: left 4.5, right 4.5 + 16 = 20.5,
    // top 6.5, bottom 6.5 + 32 = 38.5.
    const float l = 4.5f, t = 6.5f, r = 20.5f, b = 38.5f;
    const float u1 = 8.0f / 64, u2 = 24.0f / 64, v1 = 16.0f / 64, v2 = 48.0f / 64;
    // Corner order of a rectangle: top left, top right, bottom left, then top right, bottom right,
    // bottom left. Index 4 is thus the bottom right corner, which later tests rely on.
    const struct {
        float x, y, u, v;
    } plain[kQuad] = {{l, t, u1, v1}, {r, t, u2, v1}, {l, b, u1, v2}, {r, t, u2, v1}, {r, b, u2, v2}, {l, b, u1, v2}};
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives 63.
    const uint32_t colour = 0xFF000000u | 255u << 16 | 127u << 8 | 63u;
    for (int i = 0; i < kQuad; ++i) {
        const KD3DTransformedVertex &v = vertices[i];
        EXPECT_EQ(v.x, plain[i].x) << i;
        EXPECT_EQ(v.y, plain[i].y) << i;
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.rhw, 1.0f);
        EXPECT_EQ(v.u, plain[i].u) << i;
        EXPECT_EQ(v.v, plain[i].v) << i;
        EXPECT_EQ(v.colour, colour) << i;
        // Mirrored left to right; with both flips turned by half a turn.
        EXPECT_EQ(vertices[kQuad + i].u, u1 + u2 - plain[i].u) << i;
        EXPECT_EQ(vertices[kQuad + i].v, plain[i].v) << i;
        EXPECT_EQ(vertices[2 * kQuad + i].u, u1 + u2 - plain[i].u) << i;
        EXPECT_EQ(vertices[2 * kQuad + i].v, v1 + v2 - plain[i].v) << i;
    }
    // The quad's points 0, 1, 3, 1, 2, 3, each with its own source point.
    const float quad[kQuad][4] = {{9.5f, 9.5f, 0, 0},       {49.5f, 11.5f, 0.5f, 0},  {7.5f, 57.5f, 0, 1},
                                  {49.5f, 11.5f, 0.5f, 0}, {47.5f, 59.5f, 0.5f, 1}, {7.5f, 57.5f, 0, 1}};
    for (int i = 0; i < kQuad; ++i) {
        const KD3DTransformedVertex &v = vertices[3 * kQuad + i];
        EXPECT_EQ(v.x, quad[i][0]) << i;
        EXPECT_EQ(v.y, quad[i][1]) << i;
        EXPECT_EQ(v.u, quad[i][2]) << i;
        EXPECT_EQ(v.v, quad[i][3]) << i;
    }
}

TEST_F(BatchD3D9, TurnsAboutTheImagesOwnCentreAndZoomsAboutItsPivot)
{
    makeBatch(3 * kQuad, 0);
    batch->beginBatch(graphic.get());
    // A 20 x 10 image at (100, 50): centre (109.5, 54.5) after the shift.
    batch->addImageTransformed(0, 0, 20, 10, 100, 50, 90, 1, 1, false, false, 30, -20);
    batch->addImageTransformed(0, 0, 20, 10, 100, 50, 0, 2, 1, false, false, 0, 0);
    batch->addImageTransformed(0, 0, 20, 10, 100, 50, 0, 2, 1, false, false, 10, 5);
    batch->endBatch();
    ASSERT_EQ(d3d->draws.size(), 1u);
    const auto v = verticesOf<KD3DTransformedVertex>(d3d->draws[0]);

    // Counter-clockwise on screen: the top-left corner goes to the bottom left,
    // the top-right to the top left, whatever the centre offsets are.
    EXPECT_NEAR(v[0].x, 104.5f, 1e-4f);
    EXPECT_NEAR(v[0].y, 64.5f, 1e-4f);
    EXPECT_NEAR(v[1].x, 104.5f, 1e-4f);
    EXPECT_NEAR(v[1].y, 44.5f, 1e-4f);
    EXPECT_NEAR(v[4].x, 114.5f, 1e-4f);
    EXPECT_NEAR(v[4].y, 44.5f, 1e-4f);
    // Zoom 2 about the centre: 40 x 20 around (109.5, 54.5).
    EXPECT_EQ(v[kQuad].x, 89.5f);
    EXPECT_EQ(v[kQuad].y, 44.5f);
    EXPECT_EQ(v[kQuad + 4].x, 129.5f);
    EXPECT_EQ(v[kQuad + 4].y, 64.5f);
    // Moved pivot (120, 60) keeps its place.
    EXPECT_EQ(v[2 * kQuad].x, 79.5f);
    EXPECT_EQ(v[2 * kQuad].y, 39.5f);
}

TEST_F(BatchD3D9, BarsMapPreTransformedVerticesAndLitOnesAreNegated)
{
    window->mapping = {true, 0.75f, 0.0f, 84.0f};
    // The drawing state works with the mapping it took from the window, so a change to the
    // window's mapping counts only after this call.
    takeD3D9ScreenMappingFromWindow();
    for (int kind : {0, 1}) {
        d3d->draws.clear();
        makeBatch(kQuad, kind);
        batch->beginBatch(graphic.get());
        batch->addImage(0, 0, 100, 100, 0, 0, false, false);
        batch->endBatch();
        ASSERT_EQ(d3d->draws.size(), 1u);
        if (kind == 0) {
            const auto v = verticesOf<KD3DTransformedVertex>(d3d->draws[0]);
            // The half pixel comes off before the scale: -0.5 * 0.75 = -0.375, and with the offset
            // 84 the top is 83.625. The right edge is 99.5 * 0.75 = 74.625.
            EXPECT_EQ(v[0].x, -0.375f);
            EXPECT_EQ(v[0].y, 83.625f);
            EXPECT_EQ(v[4].x, 74.625f);
            EXPECT_EQ(v[4].y, 158.625f);
        } else {
            const auto v = verticesOf<KD3DLitVertex>(d3d->draws[0]);
            // The lit layout is not mapped to the bars; only the sign of y changes, so the top
            // -0.5 becomes 0.5 and the bottom 99.5 becomes -99.5.
            EXPECT_EQ(v[0].x, -0.5f);
            EXPECT_EQ(v[0].y, 0.5f);
            EXPECT_EQ(v[4].x, 99.5f);
            EXPECT_EQ(v[4].y, -99.5f);
        }
    }
    // The drawing state is not a member of the fixture, so the mapping is put back for the tests
    // that follow.
    window->mapping = {};
    takeD3D9ScreenMappingFromWindow();
}

TEST_F(BatchD3D9, TrianglesTakeTheirDepthAndColours)
{
    graphic->setBlitColor(1.0f, 1.0f, 0.5f, 0.5f);
    makeBatch(2 * kTriangle, 0);
    batch->beginBatch(graphic.get());
    // Three source points come first, then x, y, z and w for each corner. The w of -2 gives an rhw
    // of 0.5 and the w of 4 gives 0.25.
    batch->addTriangle3D(0, 0, 32, 0, 0, 64, 10, 20, 0.25f, -2, 30, 20, 0.5f, 4, 10, 40, 0.75f, 1);
    batch->addTriangle3DShaded(0, 0, 32, 0, 0, 64, 10, 20, 0, 1, 1, 30, 20, 0, 1, 0.5f, 10, 40, 0, 1, 0);
    batch->endBatch();
    ASSERT_EQ(d3d->draws.size(), 1u);
    const auto t = verticesOf<KD3DTransformedVertex>(d3d->draws[0]);
    EXPECT_EQ(t[0].x, 9.5f);
    EXPECT_EQ(t[0].y, 19.5f);
    EXPECT_EQ(t[0].z, 0.25f);
    EXPECT_EQ(t[0].rhw, 0.5f) << "the absolute value of 1 / w";
    EXPECT_EQ(t[1].rhw, 0.25f);
    EXPECT_EQ(t[2].v, 1.0f);
    EXPECT_EQ(t[0].colour, 0x7FFFFF7Fu);
    EXPECT_EQ(t[3].colour, 0x7FFFFF7Fu);
    // The shade scales red, green and blue but not alpha: at 0.5 the blue is 0.5 * 0.5 * 255 =
    // 63.75, cut to 0x3F, while alpha stays 0x7F. Shade 0 leaves black with that alpha.
    EXPECT_EQ(t[4].colour, 0x7F7F7F3Fu);
    EXPECT_EQ(t[5].colour, 0x7F000000u);

    // A lit batch takes coloured triangles at (x, -y, z) and ignores w.
    d3d->draws.clear();
    graphic->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
    makeBatch(kTriangle, 1);
    batch->beginBatch(graphic.get());
    // Each w is 0 here, which would divide by zero if the lit layout used it.
    batch->addTriangle3DColored(0, 0, 32, 0, 0, 64, 10, 20, 0.25f, 0, 1, 0, 0, 30, 20, 0.5f, 0, 0, 1, 0, 10, 40,
                                0.75f, 0, 0, 0, 1);
    batch->endBatch();
    ASSERT_EQ(d3d->draws.size(), 1u);
    EXPECT_EQ(d3d->draws[0].fvf, kLitFvf);
    const auto l = verticesOf<KD3DLitVertex>(d3d->draws[0]);
    EXPECT_EQ(l[0].x, 9.5f);
    EXPECT_EQ(l[0].y, -19.5f);
    EXPECT_EQ(l[0].z, 0.25f);
    EXPECT_EQ(l[2].y, -39.5f);
    EXPECT_EQ(l[0].colour, 0xFFFF0000u);
    EXPECT_EQ(l[1].colour, 0xFF00FF00u);
    EXPECT_EQ(l[2].colour, 0xFF0000FFu);
}

TEST_F(BatchD3D9, WhatCannotFitOrFindsTheBatchClosedIsDropped)
{
    // Room for a triangle and never for a quad.
    makeBatch(4, 0);
    // The square needs 6 of 4 places and is dropped without closing the batch, so the triangle
    // after it still goes in.
    batch->beginBatch(graphic.get());
    addSquare();
    batch->addFilledTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    batch->endBatch();
    ASSERT_EQ(d3d->draws.size(), 1u);
    EXPECT_EQ(d3d->draws[0].primitiveCount, 1u);

    // A full batch that loses its buffer cannot flush to make room.
    makeBatch(kQuad, 0);
    batch->beginBatch(graphic.get());
    addSquare();
    // Acts on the class and so takes the buffer away from the open batch, which still holds its
    // six collected vertices.
    KBatchD3D9::releaseAllBuffers();
    addSquare();
    batch->endBatch();
    // The draws are not cleared in this test: the 1 is the triangle from the first part, here and
    // at the end.
    EXPECT_EQ(d3d->draws.size(), 1u);

    // Freed vertices are not brought back by a reset's re-creation.
    makeBatch(kQuad, 0);
    batch->freeVertices();
    d3d->calls.clear();
    KBatchD3D9::releaseAllBuffers();
    // True means that nothing failed. After freeVertices there is no capacity left to make a
    // buffer for, so the device is not asked.
    EXPECT_TRUE(batch->createBuffer());
    EXPECT_TRUE(d3d->callsNamed("CreateVertexBuffer").empty());
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    EXPECT_EQ(d3d->draws.size(), 1u);
}

TEST_F(BatchD3D9, NothingIsDrawnWhileTheDeviceIsLostOrPixelsAreDiscarded)
{
    makeBatch(2 * kQuad, 0);
    window->deviceLost = true;
    // A batch ended while the device is lost takes no room in the ring either, as the next lock is
    // still a discard at 0.
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    EXPECT_TRUE(d3d->callsNamed("VertexBuffer::Lock").empty());
    window->deviceLost = false;

    window->discarding = true;
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    window->discarding = false;
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    // The discarded batch was copied, not drawn: the next one follows it.
    const int64_t id = bufferId();
    EXPECT_EQ(bufferCalls(), (std::vector<RecordedCall>{lockCall(id, D3DLOCK_DISCARD),
                                                        lockCall(id, D3DLOCK_NOOVERWRITE), drawCall(kQuad, 2)}));
}

TEST_F(BatchD3D9, PutsTheWorldBackOnceAfterItChanged)
{
    makeBatch(kQuad, 0);
    // The flag tells the batch that other code has set a world matrix. The first batch puts it
    // back and clears the flag, so the second one sends no transform.
    d3d9DrawingState().worldMatrixChanged = true;
    for (int i = 0; i < 2; ++i) {
        batch->beginBatch(graphic.get());
        addSquare();
        batch->endBatch();
    }
    EXPECT_EQ(d3d->callsNamed("SetTransform").size(), 1u);
    EXPECT_FALSE(d3d9DrawingState().worldMatrixChanged);
}

TEST_F(BatchD3D9, StaticVerticesGoInReversedTrianglesAndDrawClampedRanges)
{
    makeBatch(300, 2);
    batch->beginStaticVertices();
    for (int i = 0; i < 3; ++i)
        batch->setStaticVertex(i, static_cast<float>(i), 0, 0, 0, 0, 1, 0, 0);
    // One past the last index, 299: it must be ignored and not written behind the buffer.
    batch->setStaticVertex(300, 9, 9, 9, 9, 9, 9, 9, 9);
    batch->drawStaticVertices(0, 3, graphic.get());
    EXPECT_TRUE(d3d->draws.empty()) << "nothing is drawn while the buffer is open";
    batch->endStaticVertices();

    // The start -5 becomes 0 and the count is cut to 300, so 100 triangles. A start of INT_MAX has
    // nothing behind it. From 297 three vertices remain, one triangle, although start plus count
    // would not fit an int. A null texture draws nothing.
    batch->drawStaticVertices(-5, 1000, graphic.get());
    batch->drawStaticVertices(INT_MAX, INT_MAX, graphic.get());
    batch->drawStaticVertices(297, INT_MAX, graphic.get());
    batch->drawStaticVertices(0, 3, nullptr);
    ASSERT_EQ(d3d->draws.size(), 2u);
    EXPECT_EQ(d3d->draws[0].fvf, kStaticFvf);
    EXPECT_EQ(d3d->callsNamed("DrawPrimitive"), (std::vector<RecordedCall>{drawCall(0, 100), drawCall(297, 1)}));
    const auto v = verticesOf<KD3DStaticVertex>(d3d->draws[0]);
    // Within each triangle index 0 goes to slot 2 and index 2 to slot 0, which turns the winding
    // round.
    EXPECT_EQ(v[0].x, 2.0f);
    EXPECT_EQ(v[1].x, 1.0f);
    EXPECT_EQ(v[2].x, 0.0f);
    EXPECT_EQ(v[2].nz, 1.0f);

    // The last triangle of a capacity of 4 is not whole: its index (slot 5,
    // past the buffer) is ignored, the whole triangle before it drawn.
    d3d->draws.clear();
    makeBatch(4, 2);
    batch->beginStaticVertices();
    for (int i = 0; i < 4; ++i)
        batch->setStaticVertex(i, static_cast<float>(i + 1), 0, 0, 0, 0, 0, 0, 0);
    batch->endStaticVertices();
    batch->drawStaticVertices(0, 4, graphic.get());
    ASSERT_EQ(d3d->draws.size(), 1u);
    const auto whole = verticesOf<KD3DStaticVertex>(d3d->draws[0]);
    // Four vertices hold 4 / 3 = 1 whole triangle, so the draw reads 3.
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[0].x, 3.0f);
    EXPECT_EQ(whole[2].x, 1.0f);

    // A dynamic buffer is not read with the static layout (past its end).
    makeBatch(kQuad, 0);
    d3d->calls.clear();
    // Six vertices of 32 bytes would be 192, but the dynamic buffer has 6 * 28 = 168.
    batch->drawStaticVertices(0, kQuad, graphic.get());
    EXPECT_TRUE(d3d->callsNamed("DrawPrimitive").empty());
}

TEST_F(BatchD3D9, ReportsALostBufferOnceAndDrawsAgainAfterItsRecreation)
{
    makeBatch(kQuad, 0);
    EXPECT_FALSE(batch->checkBufferLost());
    // This is the order around a device reset: release the default-pool buffers, then let each
    // batch make its own again from the count and kind it remembers.
    KBatchD3D9::releaseAllBuffers();
    EXPECT_EQ(d3d->liveDefaultPoolObjects, 0);
    EXPECT_TRUE(batch->createBuffer());
    // Asking clears the mark, so a caller learns of the loss once and must refill or redraw on
    // that answer.
    EXPECT_TRUE(batch->checkBufferLost());
    EXPECT_FALSE(batch->checkBufferLost());
    batch->beginBatch(graphic.get());
    addSquare();
    batch->endBatch();
    EXPECT_EQ(d3d->draws.size(), 1u);
}

TEST_F(BatchD3D9, TheSharedTextBatchIsDeletedAndForgotten)
{
    // The pointer is static and shared with other users of the class, so the test puts the former
    // one back.
    KBatch *previous = KTextFace::s_batch;
    KTextFace::s_batch = new KBatchD3D9;
    // Read after the new batch exists, so a correct delete lowers it by exactly one.
    const int live = KBatchD3D9::liveObjects().count;
    KTextFace::deleteSharedBatch();
    EXPECT_EQ(KTextFace::s_batch, nullptr);
    EXPECT_EQ(KBatchD3D9::liveObjects().count, live - 1);
    KTextFace::s_batch = previous;
}

} // namespace batch_d3d9_test
