// Batches of quads and triangles drawn in a real headless window and read back.
#include "GLTestWindow.h"
#include "testsupport/PixelColours.h"

#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/window/KBatchGL.h"

namespace {


class BatchGL : public GLTestWindow {
protected:
    void SetUp() override
    {
        GLTestWindow::SetUp();
        m_batch.reset(static_cast<KBatchGL *>(createKBatch()));
        ASSERT_NE(m_batch, nullptr);
        // A 4 x 2 picture: red, green, blue, white on top, all white below.
        m_pixels = {kRed, kGreen, kBlue, kWhite, kWhite, kWhite, kWhite, kWhite};
        m_texture = makeTexture(m_pixels, 4, 2);
    }

    // One red triangle in static vertices: its right angle at (300, 100) of
    // the picture (the projection maps the window's bottom row to y 0), 40
    // pixels along each side; room for two more vertices.
    static void makeStaticTriangle(KBatchGL &batch)
    {
        ASSERT_TRUE(batch.allocateVertices(3, 2));
        batch.beginStaticVertices();
        batch.setStaticVertex(0, 300, 500, 0, 0, 0, 1, 0, 0);
        batch.setStaticVertex(1, 340, 500, 0, 0, 0, 1, 0.25f, 0);
        batch.setStaticVertex(2, 300, 460, 0, 0, 0, 1, 0, 0.5f);
    }

    std::unique_ptr<KBatchGL> m_batch;
    std::vector<uint32_t> m_pixels;
    std::unique_ptr<KGraphic> m_texture;
};

TEST_F(BatchGL, QuadsDrawTheirSourceRectangles)
{
    ASSERT_TRUE(m_batch->allocateQuads(10));
    clearTo(kBlack);
    m_batch->beginBatch(m_texture.get());
    m_batch->addImage(0, 0, 4, 1, 10, 10, false, false);
    m_batch->addImage(0, 0, 4, 1, 10, 20, true, false); // flip x swaps the horizontal coordinates only
    m_batch->addImageScaled(0, 0, 4, 1, 10, 30, 2, 1, 0, 0);
    m_batch->addImageTransformed(0, 0, 4, 1, 10, 40, 180, 1, 1, false, false, 0, 0);
    m_batch->addImageQuad(0, 0, 4, 0, 4, 1, 0, 1, 30, 10, 38, 10, 38, 12, 30, 12);
    m_batch->addFilledRect(50, 10, 60, 20, 0, 1, 0, 1);
    EXPECT_EQ(m_batch->getPendingQuadVertices(), 24);
    m_batch->endBatch();

    const std::vector<uint32_t> row = readBack(10, 10, 4, 1);
    EXPECT_EQ(row, (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
    const std::vector<uint32_t> flipped = readBack(10, 20, 4, 1);
    EXPECT_EQ(flipped, (std::vector<uint32_t>{kWhite, kBlue, kGreen, kRed}));
    // Zoom 2 about the centre: 8 x 2 pixels from (8, 29.5); the half-pixel row is not covered.
    EXPECT_TRUE(sameColour(pixelAt(8, 30), kRed));
    EXPECT_TRUE(sameColour(pixelAt(15, 30), kWhite));
    // Half turn: the row reads backwards.
    EXPECT_EQ(readBack(10, 40, 4, 1), (std::vector<uint32_t>{kWhite, kBlue, kGreen, kRed}));
    // The free quad stretches the row over 8 x 2 pixels.
    EXPECT_TRUE(sameColour(pixelAt(30, 11), kRed));
    EXPECT_TRUE(sameColour(pixelAt(37, 11), kWhite));
    // The filled rectangle samples texel (0, 0) in the rectangle's colour: red times green is black.
    EXPECT_TRUE(sameColour(pixelAt(55, 15), kBlack));
}

TEST_F(BatchGL, FullBatchesFlushAndTrianglesFollowQuads)
{
    ASSERT_TRUE(m_batch->allocateQuads(100));
    EXPECT_EQ(m_batch->getCapacity(), 600);
    clearTo(kBlack);
    m_batch->beginBatch(m_texture.get());
    for (int i = 0; i < 151; ++i)
        m_batch->addImage(0, 0, 1, 1, static_cast<float>(i % 400), static_cast<float>(100 + i / 400), false, false);
    EXPECT_EQ(m_batch->getPendingQuadVertices(), 4) << "the 151st quad flushed the first 150";
    m_batch->addFilledTriangle(200, 200, 220, 200, 200, 220, 1, 1, 1, 1);
    EXPECT_EQ(m_batch->getPendingQuadVertices(), 0);
    EXPECT_EQ(m_batch->getPendingTriangleVertices(), 3);
    m_batch->endBatch();
    EXPECT_TRUE(sameColour(pixelAt(0, 100), kRed));
    EXPECT_TRUE(sameColour(pixelAt(150, 100), kRed));
    EXPECT_TRUE(sameColour(pixelAt(151, 100), kBlack));
    EXPECT_TRUE(sameColour(pixelAt(203, 203), kRed)) << "texel (0, 0) in white";
    EXPECT_TRUE(sameColour(pixelAt(218, 218), kBlack));
}

TEST_F(BatchGL, EndingTwiceDrawsOnceAndTheBlitColourTints)
{
    ASSERT_TRUE(m_batch->allocateQuads(4));
    clearTo(kBlack);
    m_texture->setBlitColor(1, 1, 1, 0.5f);
    m_batch->beginBatch(m_texture.get());
    m_batch->addImage(3, 0, 4, 1, 10, 10, false, false);
    m_batch->endBatch();
    m_batch->endBatch();
    EXPECT_TRUE(sameColour(pixelAt(10, 10), 0xFF808080u, 2));

    // Outside an open batch nothing is added.
    m_batch->addImage(3, 0, 4, 1, 20, 10, false, false);
    EXPECT_EQ(m_batch->getPendingQuadVertices(), 0);
    // Zero zoom or alpha adds nothing.
    m_batch->beginBatch(m_texture.get());
    m_batch->addImageTransformed(0, 0, 4, 1, 30, 10, 0, 0, 1, false, false, 0, 0);
    m_batch->addImageTransformed(0, 0, 4, 1, 30, 10, 0, 1, 0, false, false, 0, 0);
    m_batch->addImageScaled(0, 0, 4, 1, 30, 10, 1, 0, 0, 0);
    EXPECT_EQ(m_batch->getPendingQuadVertices(), 0);
    m_batch->endBatch();

    // Texture drawing after a batch gets its own arrays back.
    m_texture->setBlitColor(1, 1, 1, 1);
    m_texture->drawImage(0, 0, 4, 1, 40, 10, false, false);
    EXPECT_EQ(readBack(40, 10, 4, 1), (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
}

// A frame whose last draw is a batch (the subtitles over a film, with the
// cursor hidden) must not leave the GL reading the batch's arrays: the next
// frame's first flat fill or free quad would take the batch's vertices and
// colours, from freed memory once the batch's drawing context is gone.
TEST_F(BatchGL, AFrameEndingOnABatchKeepsNoArrayOfIt)
{
    for (const bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "flat fill" : "free quad");
        auto batch = std::make_unique<KBatchGL>();
        ASSERT_TRUE(batch->allocateQuads(4));
        clearTo(kBlack);
        batch->beginBatch(m_texture.get());
        batch->addFilledRect(10, 10, 20, 20, 0, 1, 0, 1);
        batch->endBatch();
        KGraphicGL::endFrame();
        batch.reset();

        if (filled)
            m_texture->fillRect(40, 30, 44, 31, 1, 0, 0, 1);
        else
            m_texture->drawImageQuad(0, 0, 4, 0, 4, 1, 0, 1, 40, 30, 44, 30, 44, 31, 40, 31);
        EXPECT_TRUE(sameColour(pixelAt(40, 30), kRed));
        EXPECT_TRUE(sameColour(pixelAt(15, 15), kBlack)) << "nothing drawn where the batch drew";
    }
}

TEST_F(BatchGL, NothingReachesTheGLWhileTheWindowDiscardsPixels)
{
    ASSERT_TRUE(m_batch->allocateQuads(10));
    KBatchGL staticBatch;
    makeStaticTriangle(staticBatch);
    staticBatch.endStaticVertices();
    clearTo(kBlack);
    const GLuint primitives = primitivesGivenWhileDiscarding([&] {
        m_batch->beginBatch(m_texture.get());
        m_batch->addImage(0, 0, 4, 1, 10, 10, false, false);
        m_batch->endBatch();
        staticBatch.drawStaticVertices(0, 3, m_texture.get());
    });
    EXPECT_EQ(primitives, 0u);
    EXPECT_EQ(m_batch->getPendingQuadVertices(), 0) << "a discarded batch is not drawn later";

    m_batch->beginBatch(m_texture.get());
    m_batch->addImage(0, 0, 4, 1, 10, 10, false, false);
    m_batch->endBatch();
    EXPECT_EQ(readBack(10, 10, 4, 1), (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
}

TEST_F(BatchGL, PerspectiveTrianglesAndStaticVertices)
{
    ASSERT_TRUE(m_batch->allocateVertices(30, 0));
    clearTo(kBlack);
    m_batch->beginBatch(m_texture.get());
    // w scales nothing in the picture: the GL divides it out again.
    m_batch->addTriangle3DShaded(0, 0, 1, 0, 0, 1, 100, 100, 0, 2, 1, 140, 100, 0, 2, 1, 100, 140, 0, 2, 1);
    m_batch->addTriangle3DColored(0, 0, 1, 0, 0, 1, 200, 100, 0, 1, 0, 1, 0, 240, 100, 0, 1, 0, 1, 0, 200, 140, 0, 1,
                                  0, 1, 0);
    m_batch->endBatch();
    EXPECT_TRUE(sameColour(pixelAt(105, 105), kRed));
    EXPECT_TRUE(sameColour(pixelAt(205, 105), kBlack)) << "red texel times green";

    KBatchGL staticBatch;
    makeStaticTriangle(staticBatch);
    staticBatch.setStaticVertex(3, 0, 0, 0, 0, 0, 0, 0, 0); // index equal to the capacity: ignored
    staticBatch.endStaticVertices();
    staticBatch.drawStaticVertices(0, 3, m_texture.get());
    staticBatch.drawStaticVertices(1, 3, m_texture.get()); // beyond the capacity: nothing
    EXPECT_TRUE(sameColour(pixelAt(305, kHeight - 495), kRed));
    EXPECT_FALSE(staticBatch.checkBufferLost());

    EXPECT_FALSE(m_batch->allocateVertices(10, 3));
    EXPECT_FALSE(m_batch->allocateVertices(-1, 0));
}

} // namespace
