/*
 * Runs one set of batch tests for two renderers, KBatchD3D9 on a scripted Direct3D 9 device and
 * KBatchD3D on a scripted Direct3D 8 one. A renderer struct names the batch class and the calls
 * whose form differs; the fixture template and the tests reach these through TypeParam, and the
 * rest is expected to be the same for both. A test makes a batch, adds shapes between beginBatch
 * and endBatch, and then compares the recorded locks and draws or reads the drawn bytes back as
 * vertices. Kinds 0 and 1 are dynamic, kind 2 is static.
 */
#include "engine/texture/d3d/d3d8_drawing_state.h"
#include "engine/texture/d3d/d3d9_drawing_state.h"
#include "engine/window/d3d/KBatchD3D.h"
#include "engine/window/d3d/KBatchD3D9.h"

#include "LogCapture.h"
#include "ScriptedD3DTest.h"
#include "engine/text/KTextFace.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace batch_d3d_test {

// Dividing by 64 is exact in floats, which lets the tests compare texture coordinates with
// EXPECT_EQ.
constexpr int kPictureSide = 64;
// A rectangle is two triangles with their shared corners written twice, so capacities and first
// vertices below are multiples of 6.
constexpr int kQuad = 6;
constexpr int kTriangle = 3;
// The rhw marks positions that are already on the screen. Direct3D applies no matrices to them,
// unlike to the lit and static formats.
constexpr DWORD kTransformedFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kStaticFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kDynamicUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

// The renderer column of every test below: the scripted renderer with its
// batch, and the call forms in which the two Direct3D versions differ.
struct Direct3D9Batches : ScriptedD3D9Renderer {
    using Batch = KBatchD3D9;
    // Direct3D 9 has a call of its own for the format code; the code passed to it is the same one
    // Direct3D 8 takes.
    static constexpr const char *kFormatCall = "SetFVF";
    // Arguments are stream, buffer, offset, stride. The buffer is number 1 here and in the
    // Direct3D 8 form, which bufferId relies on.
    static RecordedCall streamCall(int64_t buffer, size_t stride)
    {
        return {"SetStreamSource", {0, buffer, 0, static_cast<int64_t>(stride)}};
    }
    // A reference, so one test can both set the flag and see that the batch cleared it.
    static bool &worldMatrixChanged() { return d3d9DrawingState().worldMatrixChanged; }
    static void takeScreenMappingFromWindow() { d3d9DrawingState().takeScreenMappingFromWindow(); }
};

// Has to offer the same names as Direct3D9Batches, because the tests are compiled once for each of
// the two. A member that a test uses through TypeParam is needed in both.
struct Direct3D8Batches : ScriptedD3D8Renderer {
    using Batch = KBatchD3D;
    // The vertex format is the device's vertex shader, the stream has no offset.
    static constexpr const char *kFormatCall = "SetVertexShader";
    static RecordedCall streamCall(int64_t buffer, size_t stride)
    {
        return {"SetStreamSource", {0, buffer, static_cast<int64_t>(stride)}};
    }
    static bool &worldMatrixChanged() { return d3d8DrawingState().worldMatrixChanged; }
    static void takeScreenMappingFromWindow() { d3d8DrawingState().takeScreenMappingFromWindow(); }
};

// Nothing checks that the struct fits the draw: pick it by the batch's kind, or the fields come
// out shifted. Bytes that do not fill a whole vertex are left out.
template <typename Vertex>
std::vector<Vertex> verticesOf(const platform::d3d::ScriptedDraw &draw)
{
    std::vector<Vertex> vertices(draw.vertices.size() / sizeof(Vertex));
    std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(Vertex));
    return vertices;
}

// A lock of size 0 at offset 0 covers the whole buffer in Direct3D. The flags are what tells a
// fresh start (discard) from writing behind earlier vertices (no overwrite).
RecordedCall lockCall(int64_t buffer, DWORD flags)
{
    return {"VertexBuffer::Lock", {buffer, 0, 0, static_cast<int64_t>(flags)}};
}

// Direct3D wants the number of triangles here, not of vertices: twelve vertices from the start are
// drawCall(0, 4).
RecordedCall drawCall(int first, int triangles)
{
    return {"DrawPrimitive", {D3DPT_TRIANGLELIST, first, triangles}};
}

// The scripted window as the batches' window, and one 64 x 64 texture.
template <class Renderer> class BatchD3D : public ScriptedD3DTest<Renderer> {
protected:
    using Batch = typename Renderer::Batch;

    void SetUp() override
    {
        // The window comes from the base fixture and must exist by now. A failed ASSERT in SetUp
        // keeps googletest from running the test body on a null device.
        ASSERT_NE(this->window->device, nullptr);
        // Set on the batch class, so it covers the batches a test makes later; TearDown sets it to
        // null before the base lets the window go.
        Batch::setWindow(this->window.get());
        graphic = std::make_unique<typename Renderer::Graphic>();
        const std::vector<uint32_t> pixels(kPictureSide * kPictureSide, 0xFFFFFFFFu);
        ASSERT_TRUE(graphic->loadPixels(pixels.data(), kPictureSide, kPictureSide));
        ASSERT_EQ(graphic->getTextureWidth(), kPictureSide);
        // Forgets the calls made for the texture, so counts and lists in a test start from
        // nothing.
        this->d3d->calls.clear();
    }
    // Every vertex buffer and texture is gone with the window.
    void TearDown() override
    {
        // Batch and texture hold device objects and are let go before the base class tears the
        // window down.
        batch.reset();
        graphic.reset();
        Batch::setWindow(nullptr);
        ScriptedD3DTest<Renderer>::TearDown();
    }

    // Assigning destroys the former batch before the new one allocates, so two buffers are not
    // alive together. The expected true also covers counts of 0 or less and refused buffers; the
    // one false, for an unknown kind, is tested directly.
    Batch &makeBatch(int count, int kind)
    {
        batch = std::make_unique<Batch>();
        EXPECT_TRUE(batch->allocateVertices(count, kind));
        return *batch;
    }
    // Only the order of locks and draws matters to the ring tests; format, stream and texture
    // calls in between are skipped.
    std::vector<RecordedCall> bufferCalls() const
    {
        std::vector<RecordedCall> bufferUse;
        for (const RecordedCall &call : this->d3d.stateConst().calls)
            if (call.name == "VertexBuffer::Lock" || call.name == "DrawPrimitive")
                bufferUse.push_back(call);
        return bufferUse;
    }
    // The id the scripted device gave the batch's buffer.
    int64_t bufferId() const
    {
        // Takes the latest stream call, so the answer belongs to the batch that flushed last, and
        // is -1 when none has.
        const auto streams = this->calls("SetStreamSource");
        return streams.empty() ? -1 : streams.back().args[1];
    }
    void addSquare(float x = 0.0f, float y = 0.0f) { batch->addImage(0, 0, 16, 16, x, y, false, false); }

    std::unique_ptr<typename Renderer::Graphic> graphic;
    std::unique_ptr<Batch> batch;
};

using Renderers = ::testing::Types<Direct3D9Batches, Direct3D8Batches>;
// Makes each TYPED_TEST below run twice. The fixture's base depends on the renderer, so inherited
// members have to be written with this-> or TestFixture to be found.
TYPED_TEST_SUITE(BatchD3D, Renderers);

TYPED_TEST(BatchD3D, MakesOneBufferOfTheKindsLayout)
{
    // The sizes come from fields of 4 bytes each: 7 for the transformed layout, 6 for the lit one,
    // 8 for the static one. Nine static vertices are 9 * 32 = 288 bytes. Only the first two kinds
    // ask for dynamic usage.
    const struct {
        int count, kind;
        RecordedCall creation;
    } cases[] = {
        {10, 0, {"CreateVertexBuffer", {10 * 28, kDynamicUsage, kTransformedFvf, D3DPOOL_DEFAULT}}},
        {10, 1, {"CreateVertexBuffer", {10 * 24, kDynamicUsage, kLitFvf, D3DPOOL_DEFAULT}}},
        {9, 2, {"CreateVertexBuffer", {9 * 32, D3DUSAGE_WRITEONLY, kStaticFvf, D3DPOOL_DEFAULT}}},
    };
    for (const auto &c : cases) {
        // Cleared for each kind, so the comparison also shows that one allocation makes no second
        // buffer.
        this->d3d->calls.clear();
        this->makeBatch(c.count, c.kind);
        EXPECT_EQ(this->d3d->callsNamed("CreateVertexBuffer"), std::vector<RecordedCall>{c.creation}) << c.kind;
    }

    // No kind 3: what the batch had is gone all the same.
    EXPECT_FALSE(this->batch->allocateVertices(10, 3));
    // The texture still lives but does not count as a default-pool object, so this is about the
    // static buffer of the last case.
    EXPECT_EQ(this->d3d->liveDefaultPoolObjects, 0);
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    EXPECT_TRUE(this->d3d->draws.empty());
}

TYPED_TEST(BatchD3D, WithoutABufferNothingOpensAndNothingIsWritten)
{
    // Capacity 0, a negative count, and buffers the device has no memory for.
    LogCapture log;
    this->d3d->calls.clear();
    for (int count : {0, -5})
        this->makeBatch(count, 1);
    EXPECT_TRUE(this->d3d->callsNamed("CreateVertexBuffer").empty());
    // The next allocation is the first to fail, and the three creations below all have to fail, so
    // the limit stays in force.
    this->d3d->script.outOfMemoryFromAllocation = this->d3d->allocations + 1;
    const struct {
        int kind;
        const char *label;
    } refused[] = {{2, "STAT3D"}, {0, "DYNTL"}, {1, "DYNL"}};
    // Kind 1 comes last, so the batch used after the loop is a dynamic one that lacks nothing but
    // its buffer.
    for (const auto &r : refused) {
        this->makeBatch(10, r.kind);
        // The text is the same for both renderers; prefixed adds what differs at its start. The
        // count and the label show which batch was refused.
        const std::string text = d3dLogLine("CreateVertexBuffer returned 0x%X for 10 %s vertices, error",
                                            static_cast<unsigned>(D3DERR_OUTOFVIDEOMEMORY), r.label);
        EXPECT_TRUE(log.contains(TestFixture::prefixed(text))) << r.label;
    }

    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    EXPECT_TRUE(this->d3d->draws.empty());
    EXPECT_TRUE(this->d3d->callsNamed("VertexBuffer::Lock").empty());
}

TYPED_TEST(BatchD3D, FillsTheRingAndDiscardsItOnlyAtZero)
{
    // Capacity 12, so the second square still fits and the third is what makes the batch flush.
    this->makeBatch(2 * kQuad, 1);
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->addSquare();
    EXPECT_TRUE(this->d3d->callsNamed("VertexBuffer::Lock").empty()) << "an exact fill is not flushed";
    this->addSquare();
    // Available already, since the flush for the third square set the stream.
    const int64_t id = this->bufferId();
    this->batch->endBatch();
    // A second batch in the frame goes on where the first ended.
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    // The next frame starts at 0 again.
    this->batch->restartFrame();
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();

    // In order: 12 vertices go to 0 and are drawn as 4 triangles; the third square finds no room
    // at 12 and starts over at 0; the next batch has 6 + 6 = 12 and so is written at 6 without
    // overwriting what may still be in use; the new frame is back at 0. A write at 0 goes with a
    // discard, any other with no overwrite.
    EXPECT_EQ(this->bufferCalls(), (std::vector<RecordedCall>{lockCall(id, D3DLOCK_DISCARD), drawCall(0, 4),
                                                              lockCall(id, D3DLOCK_DISCARD), drawCall(0, 2),
                                                              lockCall(id, D3DLOCK_NOOVERWRITE), drawCall(kQuad, 2),
                                                              lockCall(id, D3DLOCK_DISCARD), drawCall(0, 2)}));
    EXPECT_EQ(this->d3d->callsNamed(TypeParam::kFormatCall).back(),
              (RecordedCall{TypeParam::kFormatCall, {kLitFvf}}));
    // The stride has to match the format set above, 24 bytes for the lit layout, or Direct3D would
    // read the fields at wrong places.
    EXPECT_EQ(this->d3d->callsNamed("SetStreamSource").back(), TypeParam::streamCall(id, sizeof(KD3DLitVertex)));
}

TYPED_TEST(BatchD3D, AnEmptyEndBatchLeavesTheBatchCollecting)
{
    this->makeBatch(kQuad, 0);
    this->batch->beginBatch(this->graphic.get());
    // An end with no vertices returns without closing, so the next square needs no second
    // beginBatch.
    this->batch->endBatch();
    EXPECT_TRUE(this->d3d->callsNamed("VertexBuffer::Lock").empty());
    this->addSquare();
    this->batch->endBatch();
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(this->d3d->draws[0].fvf, kTransformedFvf);
}

TYPED_TEST(BatchD3D, GatesAddNothing)
{
    // Plain function pointers are enough as the lambdas capture nothing. They call through KBatch,
    // the interface both renderers' batches share.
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
        // A capacity of 6 would hold any one of these shapes, so room is not the reason why
        // nothing is drawn.
        this->makeBatch(kQuad, c.kind);
        this->batch->beginBatch(this->graphic.get());
        c.add(*this->batch);
        this->batch->endBatch();
        // The draws are not cleared between cases, so the first name reported is the case that
        // drew.
        EXPECT_TRUE(this->d3d->draws.empty()) << c.name;
    }
    // Nothing is collected before beginBatch either.
    this->makeBatch(kQuad, 0);
    // Dropped because the batch is not open; beginBatch then starts with no vertices and endBatch
    // finds nothing.
    this->addSquare();
    this->batch->beginBatch(this->graphic.get());
    this->batch->endBatch();
    EXPECT_TRUE(this->d3d->draws.empty());
}

TYPED_TEST(BatchD3D, ImagesMapTheirSourceShiftedHalfAPixelWithTheBlitColour)
{
    this->graphic->setBlitColor(1.0f, 0.5f, 0.25f, 1.0f);
    // Room for the three images and the quad, so they share one draw and start at vertices 0, 6,
    // 12 and 18.
    this->makeBatch(4 * kQuad, 0);
    this->batch->beginBatch(this->graphic.get());
    this->batch->addImage(8, 16, 24, 48, 5, 7, false, false);
    this->batch->addImage(8, 16, 24, 48, 5, 7, true, false);
    this->batch->addImage(8, 16, 24, 48, 5, 7, true, true);
    this->batch->addImageQuad(0, 0, 32, 0, 32, 64, 0, 64, 10, 10, 50, 12, 48, 60, 8, 58);
    this->batch->endBatch();
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto vertices = verticesOf<KD3DTransformedVertex>(this->d3d->draws[0]);
    ASSERT_EQ(vertices.size(), 4u * kQuad);

    // Source 8..24 by 16..48 is 16 x 32 pixels. Placed at (5, 7) less half a pixel it covers
    // 4.5..20.5 by 6.5..38.5.
    const float l = 4.5f, t = 6.5f, r = 20.5f, b = 38.5f;
    const float u1 = 8.0f / 64, u2 = 24.0f / 64, v1 = 16.0f / 64, v2 = 48.0f / 64;
    // Both triangles run along the diagonal from top right to bottom left. Vertex 0 is the top
    // left corner and vertex 4 the bottom right.
    const struct {
        float x, y, u, v;
    } plain[kQuad] = {{l, t, u1, v1}, {r, t, u2, v1}, {l, b, u1, v2}, {r, t, u2, v1}, {r, b, u2, v2}, {l, b, u1, v2}};
    // Alpha is the top byte, then red, green and blue. Fractions are cut off: 127.5 becomes 127
    // and 63.75 becomes 63.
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

TYPED_TEST(BatchD3D, TurnsAboutTheImagesOwnCentreAndZoomsAboutItsPivot)
{
    this->makeBatch(3 * kQuad, 0);
    this->batch->beginBatch(this->graphic.get());
    // A 20 x 10 image at (100, 50): centre (109.5, 54.5) after the shift.
    this->batch->addImageTransformed(0, 0, 20, 10, 100, 50, 90, 1, 1, false, false, 30, -20);
    this->batch->addImageTransformed(0, 0, 20, 10, 100, 50, 0, 2, 1, false, false, 0, 0);
    this->batch->addImageTransformed(0, 0, 20, 10, 100, 50, 0, 2, 1, false, false, 10, 5);
    this->batch->endBatch();
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto v = verticesOf<KD3DTransformedVertex>(this->d3d->draws[0]);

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

TYPED_TEST(BatchD3D, BarsMapPreTransformedVerticesAndLitOnesAreNegated)
{
    this->window->mapping = {true, 0.75f, 0.0f, 84.0f};
    // Has to follow the change of the window's mapping, because the batch maps with the values
    // held by the drawing state.
    TypeParam::takeScreenMappingFromWindow();
    for (int kind : {0, 1}) {
        this->d3d->draws.clear();
        this->makeBatch(kQuad, kind);
        this->batch->beginBatch(this->graphic.get());
        this->batch->addImage(0, 0, 100, 100, 0, 0, false, false);
        this->batch->endBatch();
        ASSERT_EQ(this->d3d->draws.size(), 1u);
        if (kind == 0) {
            const auto v = verticesOf<KD3DTransformedVertex>(this->d3d->draws[0]);
            // Scale 0.75 is applied after the half-pixel shift, then the offset: (-0.5 * 0.75,
            // -0.375 + 84). At the far corner 99.5 * 0.75 = 74.625, and 84 more is 158.625.
            EXPECT_EQ(v[0].x, -0.375f);
            EXPECT_EQ(v[0].y, 83.625f);
            EXPECT_EQ(v[4].x, 74.625f);
            EXPECT_EQ(v[4].y, 158.625f);
        } else {
            const auto v = verticesOf<KD3DLitVertex>(this->d3d->draws[0]);
            // Vertices without rhw are left unmapped; y is negated after the shift, so 99.5 is
            // stored as -99.5.
            EXPECT_EQ(v[0].x, -0.5f);
            EXPECT_EQ(v[0].y, 0.5f);
            EXPECT_EQ(v[4].x, 99.5f);
            EXPECT_EQ(v[4].y, -99.5f);
        }
    }
    // The drawing state outlives the window of this test, so the mapping is undone before the next
    // one.
    this->window->mapping = {};
    TypeParam::takeScreenMappingFromWindow();
}

TYPED_TEST(BatchD3D, TrianglesTakeTheirDepthAndColours)
{
    this->graphic->setBlitColor(1.0f, 1.0f, 0.5f, 0.5f);
    this->makeBatch(2 * kTriangle, 0);
    this->batch->beginBatch(this->graphic.get());
    // After the three source points each corner has x, y, z and w; rhw is 1 / w without its sign,
    // so -2 gives 0.5.
    this->batch->addTriangle3D(0, 0, 32, 0, 0, 64, 10, 20, 0.25f, -2, 30, 20, 0.5f, 4, 10, 40, 0.75f, 1);
    this->batch->addTriangle3DShaded(0, 0, 32, 0, 0, 64, 10, 20, 0, 1, 1, 30, 20, 0, 1, 0.5f, 10, 40, 0, 1, 0);
    this->batch->endBatch();
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto t = verticesOf<KD3DTransformedVertex>(this->d3d->draws[0]);
    EXPECT_EQ(t[0].x, 9.5f);
    EXPECT_EQ(t[0].y, 19.5f);
    EXPECT_EQ(t[0].z, 0.25f);
    EXPECT_EQ(t[0].rhw, 0.5f) << "the absolute value of 1 / w";
    EXPECT_EQ(t[1].rhw, 0.25f);
    EXPECT_EQ(t[2].v, 1.0f);
    EXPECT_EQ(t[0].colour, 0x7FFFFF7Fu);
    EXPECT_EQ(t[3].colour, 0x7FFFFF7Fu);
    // Half shade gives red and green 127 and blue 0.25 * 255, cut to 63. Alpha comes from the blit
    // colour alone and is 0x7F at any shade.
    EXPECT_EQ(t[4].colour, 0x7F7F7F3Fu);
    EXPECT_EQ(t[5].colour, 0x7F000000u);

    // A lit batch takes coloured triangles at (x, -y, z) and ignores w.
    this->d3d->draws.clear();
    this->graphic->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
    this->makeBatch(kTriangle, 1);
    this->batch->beginBatch(this->graphic.get());
    // With w = 0 at each corner the test would meet a division by zero if this layout took w into
    // account.
    this->batch->addTriangle3DColored(0, 0, 32, 0, 0, 64, 10, 20, 0.25f, 0, 1, 0, 0, 30, 20, 0.5f, 0, 0, 1, 0, 10,
                                      40, 0.75f, 0, 0, 0, 1);
    this->batch->endBatch();
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(this->d3d->draws[0].fvf, kLitFvf);
    const auto l = verticesOf<KD3DLitVertex>(this->d3d->draws[0]);
    EXPECT_EQ(l[0].x, 9.5f);
    EXPECT_EQ(l[0].y, -19.5f);
    EXPECT_EQ(l[0].z, 0.25f);
    EXPECT_EQ(l[2].y, -39.5f);
    EXPECT_EQ(l[0].colour, 0xFFFF0000u);
    EXPECT_EQ(l[1].colour, 0xFF00FF00u);
    EXPECT_EQ(l[2].colour, 0xFF0000FFu);
}

TYPED_TEST(BatchD3D, WhatCannotFitOrFindsTheBatchClosedIsDropped)
{
    // Room for a triangle and never for a quad.
    this->makeBatch(4, 0);
    this->batch->beginBatch(this->graphic.get());
    // Six vertices can never fit into four, even after a flush. The square is dropped whole and
    // the batch stays open for the triangle.
    this->addSquare();
    this->batch->addFilledTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    this->batch->endBatch();
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(this->d3d->draws[0].primitiveCount, 1u);

    // A full batch that loses its buffer cannot flush to make room.
    this->makeBatch(kQuad, 0);
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    // Reached through TestFixture because the batch class depends on the renderer. It takes the
    // buffer from the open batch, whose six vertices then have nowhere to go.
    TestFixture::Batch::releaseAllBuffers();
    this->addSquare();
    this->batch->endBatch();
    // Still the one draw of the triangle above, since the draws are not cleared in between.
    EXPECT_EQ(this->d3d->draws.size(), 1u);

    // Freed vertices are not brought back by a reset's re-creation.
    this->makeBatch(kQuad, 0);
    this->batch->freeVertices();
    this->d3d->calls.clear();
    TestFixture::Batch::releaseAllBuffers();
    // Succeeds with nothing to do: freeVertices has also dropped the capacity from which a buffer
    // would be made again.
    EXPECT_TRUE(this->batch->createBuffer());
    EXPECT_TRUE(this->d3d->callsNamed("CreateVertexBuffer").empty());
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    EXPECT_EQ(this->d3d->draws.size(), 1u);
}

TYPED_TEST(BatchD3D, NothingIsDrawnWhileTheDeviceIsLostOrPixelsAreDiscarded)
{
    this->makeBatch(2 * kQuad, 0);
    this->window->deviceLost = true;
    // Ending a batch on a lost device does not lock. The ring position stays at 0 too, which the
    // discard in the list below shows.
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    EXPECT_TRUE(this->d3d->callsNamed("VertexBuffer::Lock").empty());
    this->window->deviceLost = false;

    // Discarded into a target as well: the game discards its screen buffer's pixels.
    this->window->discarding = true;
    this->window->renderingToTarget = true;
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    this->window->discarding = false;
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    this->window->renderingToTarget = false;
    // The discarded batch was copied, not drawn: the next one follows it.
    const int64_t id = this->bufferId();
    // The first square took places 0 to 5 although it was not drawn, so the second one is written
    // at 6 and keeps the lock flag that protects the earlier vertices.
    EXPECT_EQ(this->bufferCalls(), (std::vector<RecordedCall>{lockCall(id, D3DLOCK_DISCARD),
                                                              lockCall(id, D3DLOCK_NOOVERWRITE), drawCall(kQuad, 2)}));
}

TYPED_TEST(BatchD3D, PutsTheIdentityWorldBackOnceAfterItChanged)
{
    this->makeBatch(kQuad, 0);
    // Emptied so that a world matrix found afterwards can only have come from the batch.
    this->d3d->transforms.clear();
    TypeParam::worldMatrixChanged() = true;
    // Two rounds, since the first has to clear the flag and the second must then send no matrix.
    for (int i = 0; i < 2; ++i) {
        this->batch->beginBatch(this->graphic.get());
        this->addSquare();
        this->batch->endBatch();
    }
    EXPECT_EQ(this->d3d->callsNamed("SetTransform"), (std::vector<RecordedCall>{{"SetTransform", {D3DTS_WORLD}}}));
    EXPECT_FALSE(TypeParam::worldMatrixChanged());
    // Asserted first because at() throws for a key that is not there.
    ASSERT_EQ(this->d3d->transforms.count(D3DTS_WORLD), 1u);
    const D3DMATRIX &world = this->d3d->transforms.at(D3DTS_WORLD);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(world.m[row][column], row == column ? 1.0f : 0.0f) << row << ", " << column;
}

TYPED_TEST(BatchD3D, StaticVerticesGoInReversedTrianglesAndDrawClampedRanges)
{
    this->makeBatch(300, 2);
    this->batch->beginStaticVertices();
    for (int i = 0; i < 3; ++i)
        this->batch->setStaticVertex(i, static_cast<float>(i), 0, 0, 0, 0, 1, 0, 0);
    // The valid indices are 0 to 299, so this call must write nothing.
    this->batch->setStaticVertex(300, 9, 9, 9, 9, 9, 9, 9, 9);
    this->batch->drawStaticVertices(0, 3, this->graphic.get());
    EXPECT_TRUE(this->d3d->draws.empty()) << "nothing is drawn while the buffer is open";
    this->batch->endStaticVertices();

    // The range is cut to the buffer: -5 becomes 0 and 1000 becomes 300. INT_MAX as start leaves
    // nothing. At 297 three vertices are left, and the huge count must be cut without overflowing
    // start plus count. Without a texture there is no draw, so two remain of the four.
    this->batch->drawStaticVertices(-5, 1000, this->graphic.get());
    this->batch->drawStaticVertices(INT_MAX, INT_MAX, this->graphic.get());
    this->batch->drawStaticVertices(297, INT_MAX, this->graphic.get());
    this->batch->drawStaticVertices(0, 3, nullptr);
    ASSERT_EQ(this->d3d->draws.size(), 2u);
    EXPECT_EQ(this->d3d->draws[0].fvf, kStaticFvf);
    EXPECT_EQ(this->d3d->callsNamed(TypeParam::kFormatCall).back(),
              (RecordedCall{TypeParam::kFormatCall, {kStaticFvf}}));
    EXPECT_EQ(this->d3d->callsNamed("SetStreamSource").back(),
              TypeParam::streamCall(this->bufferId(), sizeof(KD3DStaticVertex)));
    EXPECT_EQ(this->d3d->callsNamed("DrawPrimitive"),
              (std::vector<RecordedCall>{drawCall(0, 100), drawCall(297, 1)}));
    const auto v = verticesOf<KD3DStaticVertex>(this->d3d->draws[0]);
    // Index i of a triangle lands in slot 2 - i, so the x values 0, 1, 2 are read back as 2, 1, 0
    // and the winding is reversed.
    EXPECT_EQ(v[0].x, 2.0f);
    EXPECT_EQ(v[1].x, 1.0f);
    EXPECT_EQ(v[2].x, 0.0f);
    EXPECT_EQ(v[2].nz, 1.0f);

    // The last triangle of a capacity of 4 is not whole: its index (slot 5,
    // past the buffer) is ignored, the whole triangle before it drawn.
    this->d3d->draws.clear();
    this->makeBatch(4, 2);
    this->batch->beginStaticVertices();
    for (int i = 0; i < 4; ++i)
        this->batch->setStaticVertex(i, static_cast<float>(i + 1), 0, 0, 0, 0, 0, 0, 0);
    this->batch->endStaticVertices();
    this->batch->drawStaticVertices(0, 4, this->graphic.get());
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto whole = verticesOf<KD3DStaticVertex>(this->d3d->draws[0]);
    // Only whole triangles are drawn: 4 / 3 = 1, three vertices. They hold x 3, 2, 1 from indices
    // 2, 1, 0.
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[0].x, 3.0f);
    EXPECT_EQ(whole[2].x, 1.0f);

    // A dynamic buffer is not read with the static layout (past its end).
    this->makeBatch(kQuad, 0);
    this->d3d->calls.clear();
    // Read with the static stride this would need 6 * 32 = 192 bytes of a buffer that has 168, so
    // the batch must refuse by its kind.
    this->batch->drawStaticVertices(0, kQuad, this->graphic.get());
    EXPECT_TRUE(this->d3d->callsNamed("DrawPrimitive").empty());
}

TYPED_TEST(BatchD3D, ReportsALostBufferOnceAndDrawsAgainAfterItsRecreation)
{
    this->makeBatch(kQuad, 0);
    EXPECT_FALSE(this->batch->checkBufferLost());
    // Release and createBuffer are the two halves of a device reset. The batch object lives
    // through both and keeps its count and kind, so no new allocateVertices is needed.
    TestFixture::Batch::releaseAllBuffers();
    EXPECT_EQ(this->d3d->liveDefaultPoolObjects, 0);
    EXPECT_TRUE(this->batch->createBuffer());
    // The answer is given once and then cleared; the contents did not survive the loss, so whoever
    // gets true has to write them again.
    EXPECT_TRUE(this->batch->checkBufferLost());
    EXPECT_FALSE(this->batch->checkBufferLost());
    this->batch->beginBatch(this->graphic.get());
    this->addSquare();
    this->batch->endBatch();
    EXPECT_EQ(this->d3d->draws.size(), 1u);
}

TYPED_TEST(BatchD3D, TheSharedTextBatchIsDeletedAndForgotten)
{
    // Static state of KTextFace, kept aside and restored at the end so that other tests find it as
    // it was.
    KBatch *previous = KTextFace::s_batch;
    KTextFace::s_batch = new typename TestFixture::Batch;
    // Counted with the new batch included. One less afterwards proves that the object was
    // destroyed and not just forgotten.
    const int live = TestFixture::Batch::liveObjects().count;
    KTextFace::deleteSharedBatch();
    EXPECT_EQ(KTextFace::s_batch, nullptr);
    EXPECT_EQ(TestFixture::Batch::liveObjects().count, live - 1);
    KTextFace::s_batch = previous;
}

} // namespace batch_d3d_test
