/*
 * Keeps what the text faces ask of a batch or texture in plain fields for tests to inspect.
 * SharedBatchScope puts its recorder into KTextFace::s_batch and restores the earlier pointer when
 * it is destroyed.
 */
#include "TextFakes.h"

#include "engine/text/KTextFace.h"

namespace {
KObjectList g_batches;
KObjectList g_graphics;
} // namespace

RecordingBatch::RecordingBatch() : KBatch(g_batches) {}

void RecordingBatch::beginBatch(KGraphic *texture)
{
    ++begins;
    // A null page leaves the batch closed unless recordWithoutTexture is set: begins and
    // pagesBegun still grow, but quads are dropped and ends stays put.
    open = texture != nullptr || recordWithoutTexture;
    m_page = texture;
    pagesBegun.push_back(texture);
}

void RecordingBatch::endBatch()
{
    if (open)
        ++ends;
    open = false;
}

void RecordingBatch::addImageScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                    float alpha, float centreX, float centreY)
{
    if (open)
        quads.push_back({m_page, sx1, sy1, sx2, sy2, dx, dy, zoom, alpha, centreX, centreY});
}

StyleRecordingGraphic::StyleRecordingGraphic() : NullGraphic(g_graphics) {}

void StyleRecordingGraphic::setBlitColor(float r, float g, float b, float a)
{
    blitColor[0] = r;
    blitColor[1] = g;
    blitColor[2] = b;
    blitColor[3] = a;
}

SharedBatchScope::SharedBatchScope() : m_previous(KTextFace::s_batch)
{
    KTextFace::s_batch = &batch;
}

SharedBatchScope::~SharedBatchScope()
{
    KTextFace::s_batch = m_previous;
}
