/*
 * Keeps one image in OpenGL textures, whole or split into tiles, and sets up the blending,
 * filtering, wrapping and colour its draws use. Loading decodes into m_image and m_mask, copies
 * the pixels into a shared staging buffer and lets uploadTexture reuse storage where it can.
 * Filter and wrap changes are only stored and marked, and reach the GL at the next bind. Several
 * setters and the blended bind offer themselves to the frame journal, which may keep them for
 * later, so code that changes or deletes pixels flushes it first. attachWindow fills the draw
 * state that uploads and draws share, and endFrame closes a frame.
 */
#include "engine/texture/KGraphicGL.h"

#include "engine/core/log.h"
#include "engine/image/image_codecs.h"
#include "engine/texture/gl_draw_state.h"
#include "engine/texture/texture_load.h"
#include "engine/texture/texture_pool.h"
#include "engine/window/gl/KWindowGL.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

KObjectList g_liveTextures;

constexpr int kTileTextureMinimum = 64;

// The zeroed pixels an upload is staged in, kept from one upload to the next
// up to a bound: fresh memory for every picture costs a page fault a page.
class StagingPixels {
public:
    // count zeroed pixels, valid until the next call.
    uint32_t *zeroed(size_t count)
    {
        // Requests above 4,194,304 pixels (16 MiB) get a buffer of their own, so one huge picture
        // does not stay in memory as the kept buffer.
        if (count > kKeptMost) {
            m_large.reset(new uint32_t[count]);
            return zeroedStart(m_large.get(), count);
        }
        // The first ordinary request after a large one gives the large buffer back.
        m_large.reset();
        if (count > m_keptCount) {
            // The old contents are not carried over and the new memory is not initialised here, as
            // zeroedStart clears the part handed out in either case.
            m_kept.reset(new uint32_t[count]);
            m_keptCount = count;
        }
        return zeroedStart(m_kept.get(), count);
    }

private:
    static constexpr size_t kKeptMost = size_t{2048} * 2048;

    // memset, not a fill loop: a loop over megabytes of pixels is slow in
    // unoptimised and checked builds.
    static uint32_t *zeroedStart(uint32_t *pixels, size_t count)
    {
        std::memset(pixels, 0, count * sizeof(uint32_t));
        return pixels;
    }

    // Grows to the largest ordinary request so far and does not shrink; m_keptCount is its size in
    // pixels, not the size of the last request.
    std::unique_ptr<uint32_t[]> m_kept;
    size_t m_keptCount = 0;
    std::unique_ptr<uint32_t[]> m_large;
};

// One buffer serves every texture, so a caller must finish its upload before anything else asks
// for staging pixels.
uint32_t *zeroedStagingPixels(size_t count)
{
    static StagingPixels staging;
    return staging.zeroed(count);
}

// The blend pair of an alpha mode; null for a mode that keeps the pair.
const GLenum *blendPairOfMode(int32_t mode)
{
    static constexpr GLenum pairs[][2] = {
        {GL_SRC_ALPHA, GL_ONE},  {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {GL_SRC_ALPHA, GL_ONE},  {GL_ZERO, GL_SRC_COLOR},
    };
    return mode >= 0 && mode < static_cast<int32_t>(std::size(pairs)) ? pairs[mode] : nullptr;
}

// The caller chooses the result for a code outside the table, because source and destination fall
// back to different factors.
GLenum blendFactorOfCode(int32_t code, GLenum unknown)
{
    static constexpr GLenum factors[] = {GL_ZERO,
                                         GL_ONE,
                                         GL_DST_COLOR,
                                         GL_ONE_MINUS_DST_COLOR,
                                         GL_SRC_ALPHA,
                                         GL_ONE_MINUS_SRC_ALPHA,
                                         GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA,
                                         GL_SRC_ALPHA_SATURATE,
                                         GL_SRC_COLOR,
                                         GL_ONE_MINUS_SRC_COLOR};
    return code >= 0 && code < static_cast<int32_t>(std::size(factors)) ? factors[code] : unknown;
}

KPixelSource sourceOf(const uint32_t *pixels, int width, int height)
{
    return KPixelSource{pixels, width, height};
}

} // namespace

KGraphicGL::KGraphicGL() : KGraphic(g_liveTextures) {}

KGraphicGL::~KGraphicGL()
{
    // Kept drawing may still name this texture.
    frameJournal().flush();
    freeImage();
}

// A null pointer or a texture of another class fails the cast and gives 0.
uint64_t contentStampOf(const KGraphic *texture)
{
    const auto *graphic = dynamic_cast<const KGraphicGL *>(texture);
    return graphic ? graphic->contentStamp() : 0;
}

KObjectList &KGraphicGL::liveList()
{
    return g_liveTextures;
}

// Binds all textures to a window's GL context, or to none when window is null. The flush comes
// before state.window changes, so that kept drawing is dealt with under the window it was given
// for.
void KGraphicGL::attachWindow(KWindowGL *window)
{
    KGLDrawState &state = glDrawState();
    KFrameJournal &journal = frameJournal();
    journal.flush();
    state.window = window;
    if (!window) {
        journal.detach();
        state.caps = KGLCapabilities{};
        return;
    }
    journal.attach();
    state.caps = window->capabilities();
    window->forgetAppliedState();
    // The height turns top-down drawing coordinates into the GL's bottom-up ones, as in
    // fillRectAlpha.
    state.screenHeight = static_cast<float>(window->getWindowHeight());
    resetDrawCache();
    // Render targets still open under the previous window must not be taken for open ones here.
    std::fill(std::begin(state.targets), std::end(state.targets), nullptr);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    resetDrawGLState();
}

void KGraphicGL::endFrame()
{
    // The application starts drawing into its render buffer between frames;
    // a dropped frame takes that pass's end with it.
    const bool dropped = frameJournal().lastFrameDropped();
    // Targets nest, so the innermost is ended first and the loop goes on until none is current. It
    // relies on endRenderToTarget making the outer target current, or none.
    while (KGraphicGL *target = currentRenderTarget()) {
        if (!dropped)
            logMessage("OpenGL: missing endRenderToTarget");
        target->endRenderToTarget();
    }
    // The GL is handed the shared arrays again, not only told nothing is
    // bound: a frame ending on a batch would leave it pointing at that
    // batch's arrays, which the next frame's first draw would read, freed or
    // not.
    resetDrawCache();
    resetDrawGLState();
    // Textures handed over by deleteTexture wait in the pool for reuse; each frame's end is where
    // those kept too long can go.
    glTexturePool().expire(KTexturePool::Clock::now());
}

// Fills a rectangle without needing a texture object. It returns early when a is zero or less,
// before any draw state is touched.
void KGraphicGL::fillRectAlpha(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (a <= 0.0f)
        return;
    disableTexturing();
    setFlatBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, a);
    setDrawColour(r, g, b, a);
    KGLDrawState &state = glDrawState();
    const float h = state.screenHeight;
    // y is flipped against the screen height: with a height of 600, y1 = 10 becomes 590. The
    // corners go top left, top right, bottom left, bottom right, the order in which a triangle
    // strip covers the rectangle with two triangles.
    const GLfloat vertices[8] = {x1, h - y1, x2, h - y1, x1, h - y2, x2, h - y2};
    std::copy(vertices, vertices + 8, state.vertices);
    drawSharedArrays(GL_TRIANGLE_STRIP, 4);
}

void KGraphicGL::setColorKey(bool enable, int32_t c1, int32_t c2, int32_t c3)
{
    m_colorKey.enabled = enable;
    // Packs the three parts into one value: 255, 0, 128 gives 0xFF0080. The top byte stays clear
    // for parts from 0 to 255.
    m_colorKey.key = enable ? static_cast<uint32_t>(c1 * 65536 + c2 * 256 + c3) : 0;
}

void KGraphicGL::setMipmapping(bool mipmapping)
{
    if (mipmapping == m_mipmapping)
        return;
    // Kept draws bind with the filter they were given under.
    frameJournal().flush();
    m_mipmapping = mipmapping;
    // The smooth or sharp choice survives the switch: GL_LINEAR becomes GL_LINEAR_MIPMAP_LINEAR
    // and back, and the nearest pair likewise.
    const bool linear = m_filter == GL_LINEAR || m_filter == GL_LINEAR_MIPMAP_LINEAR;
    if (mipmapping)
        m_filter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    else
        m_filter = linear ? GL_LINEAR : GL_NEAREST;
    markFiltersDirty();
}


bool KGraphicGL::loadImageFile(const char *path, bool highQuality, bool alpha, bool tiled, int stage,
                               const KTileRecord *plan)
{
    // The file object owns the bytes for the whole call, so they must not be used after it
    // returns. An unknown stage is refused before the file is read.
    KTextureFile file;
    if (!isLoadStage(stage) || !file.read(path, stage))
        return false;
    return loadImageMemory(path, file.data, file.length(), highQuality, alpha, tiled, stage, plan);
}

bool KGraphicGL::loadImageFileWithMask(const char *path, const char *maskPath, bool highQuality, bool tiled,
                                       int stage, const KTileRecord *plan)
{
    KTextureFile file, maskFile;
    if (!isLoadStage(stage) || !file.read(path, stage) || !maskFile.read(maskPath, stage))
        return false;
    return loadImageMemoryWithMask(path, file.data, file.length(), maskPath, maskFile.data, maskFile.length(),
                                   highQuality, tiled, stage, plan);
}

bool KGraphicGL::loadImageMemory(const char *name, const unsigned char *data, int32_t size, bool highQuality,
                                 bool alpha, bool tiled, int stage, const KTileRecord *plan)
{
    if (!isLoadStage(stage))
        return false;
    // The upload-only stage skips this block and works on what an earlier decode stored; its
    // highQuality and alpha arguments then have no effect. The old image is freed before decoding,
    // so a failed decode leaves the texture empty.
    if (stage != K_LOAD_UPLOAD_ONLY) {
        freeImage();
        KImageData image;
        if (!decodeTextureFile(image, name, data, size))
            return false;
        storeDecoded(std::move(image), KImageData{}, highQuality);
        m_alpha = alpha;
        if (stage == K_LOAD_DECODE_ONLY)
            return true;
    }
    // With no alpha in the image, no mask and no colour key, nothing could be transparent, so the
    // texture gets a format without an alpha channel.
    if (!m_image.hasAlpha && !m_mask.hasAlpha && !m_colorKey.enabled)
        m_alpha = false;
    return uploadDecoded(tiled, plan);
}

bool KGraphicGL::loadImageMemoryWithMask(const char *name, const unsigned char *data, int32_t size,
                                         const char *maskName, const unsigned char *maskData, int32_t maskSize,
                                         bool highQuality, bool tiled, int stage, const KTileRecord *plan)
{
    if (!isLoadStage(stage))
        return false;
    if (stage != K_LOAD_UPLOAD_ONLY) {
        freeImage();
        KImageData image, mask;
        // Both pictures must decode before either is stored; a broken mask fails the whole load.
        if (!decodeTextureFile(image, name, data, size) || !decodeTextureFile(mask, maskName, maskData, maskSize))
            return false;
        storeDecoded(std::move(image), std::move(mask), highQuality);
    }
    // The mask supplies the alpha, so the alpha channel is wanted whatever the colour image holds.
    m_alpha = true;
    return stage == K_LOAD_DECODE_ONLY || uploadDecoded(tiled, plan);
}

// Takes both pictures by value and moves them in, which avoids copying the pixels. The texture's
// size is that of the colour image alone.
void KGraphicGL::storeDecoded(KImageData image, KImageData mask, bool highQuality)
{
    m_image = std::move(image);
    m_mask = std::move(mask);
    m_highQuality = highQuality;
    m_width = static_cast<float>(m_image.width);
    m_height = static_cast<float>(m_image.height);
}

bool KGraphicGL::uploadDecoded(bool tiled, const KTileRecord *plan)
{
    const bool uploaded = uploadPixels(pixelSourceOf(m_image), pixelSourceOf(m_mask), tiled, plan);
    // The decoded pixels go whether or not the upload worked, so every upload-only stage needs a
    // fresh decode before it.
    releasePixelBuffers();
    return uploaded;
}

bool KGraphicGL::loadPixels(const uint32_t *pixels, int32_t width, int32_t height, bool highQuality, bool alpha,
                            bool tiled, const KTileRecord *plan)
{
    m_highQuality = highQuality;
    m_alpha = alpha;
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    if (!uploadPixels(sourceOf(pixels, width, height), KPixelSource{}, tiled, plan))
        return false;
    // Only the pointer is kept, and only after a successful upload; reloadPixels reads the
    // caller's array again through it.
    m_keptPixels = pixels;
    return true;
}

bool KGraphicGL::reloadPixels()
{
    if (!m_keptPixels)
        return false;
    // The plan in force is copied because uploadPixels resets m_tileCount and rewrites m_tiles.
    // The extra record stays all zero and ends the plan even when all 16 records are used.
    KTileRecord plan[kMaxTileRecords + 1] = {};
    std::copy(m_tiles, m_tiles + m_tileCount, plan);
    return uploadPixels(sourceOf(m_keptPixels, static_cast<int>(m_width), static_cast<int>(m_height)),
                        KPixelSource{}, m_tileCount != 0, plan);
}

void KGraphicGL::freeImage()
{
    // Kept drawing can depend only on pixels that are in the GL, so a texture without GL objects
    // leaves the journal alone. That matters for the decode-only stage, which may run on another
    // thread.
    if (holdsGLObjects())
        beforeContentChange();
    deleteRenderTarget();
    deleteTexturesFrom(0);
    m_textureCount = 0;
    m_tileCount = 0;
    releasePixelBuffers();
}

bool KGraphicGL::grabPixels(KGrabPixelCallback callback, bool tiled, const KTileRecord *plan)
{
    freeImage();
    KWindowGL *window = glDrawState().window;
    // With no window, or when no picture can be read, the texture stays empty and the result is
    // still true.
    if (!window)
        return true;
    int width = 0, height = 0;
    std::unique_ptr<uint32_t[]> rows = window->readPicture(width, height);
    KImageData picture;
    if (!rows || !allocateImageData(picture, width, height))
        return true;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * width + x;
            // Red sits in the lowest byte: 0xFF336699 gives r = 0x99, g = 0x66 and b = 0x33. The
            // callback gets ints it may change in place.
            int r = rows[at] & 0xFF, g = (rows[at] >> 8) & 0xFF, b = (rows[at] >> 16) & 0xFF;
            if (callback)
                callback(x, y, &r, &g, &b);
            // Values the callback leaves outside 0 to 255 wrap instead of saturating: 256 is
            // stored as 0.
            picture.pixels[at] = packPixel(r & 0xFF, g & 0xFF, b & 0xFF);
        }
    }
    // The rescale comes after the callback, so the callback's x and y refer to the picture as it
    // was read, not to the window's size.
    if (window->hasBars())
        rescaleImageData(picture, window->getWindowWidth(), window->getWindowHeight());
    m_image = std::move(picture);
    m_width = static_cast<float>(m_image.width);
    m_height = static_cast<float>(m_image.height);
    m_highQuality = true;
    m_alpha = false;
    uploadPixels(pixelSourceOf(m_image), KPixelSource{}, tiled, plan);
    releasePixelBuffers();
    return true;
}

void KGraphicGL::markForClear()
{
    // Two flags are kept apart: m_clearAsCalled is set at the moment of the outermost call,
    // m_clearPending only when the call is carried out and not kept.
    if (frameJournal().outermost())
        m_clearAsCalled = true;
    const KJournalCall call(this, &KGraphicGL::markForClear);
    if (call.kept())
        return;
    m_clearPending = true;
}

GLenum KGraphicGL::filterFor(bool smooth) const
{
    if (m_mipmapping)
        return smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    return smooth ? GL_LINEAR : GL_NEAREST;
}

void KGraphicGL::setSmoothFiltering(bool smooth)
{
    const GLenum filter = filterFor(smooth);
    // Callers set the filter before every draw; the GL hears only of a change.
    if (frameJournal().skipsUnchanged() && filter == m_filter)
        return;
    // When the journal does not allow the shortcut above, the call is offered to it even if
    // nothing changes. The second comparison then keeps an equal filter from marking every texture
    // dirty.
    const KJournalCall call(this, &KGraphicGL::setSmoothFiltering, smooth);
    if (call.kept() || filter == m_filter)
        return;
    m_filter = filter;
    markFiltersDirty();
}

// Compares blend pairs, not mode numbers, so modes 0 and 4 count as the same, and so does a pair
// set through setBlendFactors. An unknown mode is not in force, though setAlphaMode then leaves
// the pair as it is.
bool KGraphicGL::alphaModeInForce(int32_t mode) const
{
    const GLenum *pair = blendPairOfMode(mode);
    return pair && pair[0] == m_blendSource && pair[1] == m_blendDestination;
}

void KGraphicGL::setAlphaMode(int32_t mode)
{
    if (frameJournal().skipsUnchanged() && alphaModeInForce(mode))
        return;
    const KJournalCall call(this, &KGraphicGL::setAlphaMode, mode);
    if (call.kept())
        return;
    if (const GLenum *pair = blendPairOfMode(mode)) {
        m_blendSource = pair[0];
        m_blendDestination = pair[1];
    }
}

void KGraphicGL::setBlendFactors(int32_t sourceCode, int32_t destinationCode)
{
    const KJournalCall call(this, &KGraphicGL::setBlendFactors, sourceCode, destinationCode);
    if (call.kept())
        return;
    // Unknown codes fall back to source alpha and one, the same additive pair as alpha mode 0.
    m_blendSource = blendFactorOfCode(sourceCode, GL_SRC_ALPHA);
    m_blendDestination = blendFactorOfCode(destinationCode, GL_ONE);
}

void KGraphicGL::setTextureWrap(int32_t mode)
{
    const KJournalCall call(this, &KGraphicGL::setTextureWrap, mode);
    if (call.kept())
        return;
    static constexpr GLenum wraps[] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
    // The test for an unknown or unchanged mode comes after the journal, so it compares with the
    // wrap in force when the call is carried out.
    if (mode < 0 || mode >= static_cast<int32_t>(std::size(wraps)) || wraps[mode] == m_wrap)
        return;
    m_wrap = wraps[mode];
    markWrapsDirty();
}

bool KGraphicGL::blitColourIs(float r, float g, float b, float a) const
{
    return r == m_blitColour[0] && g == m_blitColour[1] && b == m_blitColour[2] && a == m_blitColour[3];
}

void KGraphicGL::setBlitColor(float r, float g, float b, float a)
{
    if (frameJournal().skipsUnchanged() && blitColourIs(r, g, b, a))
        return;
    const KJournalCall call(this, &KGraphicGL::setBlitColor, r, g, b, a);
    if (call.kept())
        return;
    m_blitColour[0] = r;
    m_blitColour[1] = g;
    m_blitColour[2] = b;
    m_blitColour[3] = a;
    // Tinting counts as active only when a channel is below 1. With 1, 1, 1, 1 the binds use the
    // default draw colour and multiply nothing.
    m_blitColourActive = r < 1.0f || g < 1.0f || b < 1.0f || a < 1.0f;
}

// One call in place of three before every image a drawing context draws:
// when all three are in force, no call at all.
void KGraphicGL::setBlitSettings(float r, float g, float b, float a, int32_t alphaMode, bool smooth)
{
    if (frameJournal().skipsUnchanged() && blitColourIs(r, g, b, a) && alphaModeInForce(alphaMode) &&
        filterFor(smooth) == m_filter)
        return;
    // If just one of the three differs, all three setters run, and each leaves out its own part
    // when that is unchanged.
    setBlitColor(r, g, b, a);
    setAlphaMode(alphaMode);
    setSmoothFiltering(smooth);
}

float KGraphicGL::getTexCoordScaleX()
{
    // Ordinary 2D textures take coordinates from 0 to 1, so texels are divided by the allocated
    // width: 32 in a texture 128 wide becomes 0.25.
    return m_textures[0].target == GL_TEXTURE_2D ? m_textures[0].width : 1.0f;
}

float KGraphicGL::getTexCoordScaleY()
{
    return m_textures[0].target == GL_TEXTURE_2D ? m_textures[0].height : 1.0f;
}

// Common path of every upload. Kept drawing is flushed first, then the tile plan is settled, and
// the pixels go up as tiles or as a single texture. Existing textures are left in place for
// uploadTexture to reuse when their shape still fits.
bool KGraphicGL::uploadPixels(const KPixelSource &image, const KPixelSource &mask, bool tiled,
                              const KTileRecord *plan)
{
    beforeContentChange();
    m_tileCount = 0;
    if (tiled) {
        KTileRecord records[kMaxTileRecords];
        // Both sources keep within the record table; the clamp says so to the optimiser as well.
        const int count = std::clamp(plan ? tilePlanLength(plan) : getTilePlan(image.width, image.height, records),
                                     0, kMaxTileRecords);
        if (plan)
            std::copy(plan, plan + count, records);
        // All records are checked before the first upload, since textureIndex selects an entry of
        // m_textures. One bad index drops the old textures too, so a refused plan leaves nothing
        // to draw.
        for (int i = 0; i < count; ++i) {
            if (records[i].textureIndex < 0 || records[i].textureIndex >= kMaxTileTextures) {
                logMessage("OpenGL: tile plan uses texture %d, at most %d textures are supported, ERROR",
                           records[i].textureIndex, kMaxTileTextures);
                deleteTexturesFrom(0);
                m_textureCount = 0;
                return false;
            }
        }
        std::copy(records, records + count, m_tiles);
        m_tileCount = count;
    }
    // A tiled request whose plan turns out empty is uploaded as a single texture.
    if (m_tileCount > 0)
        uploadTiles(image, mask);
    else
        uploadSingle(image, mask);
    // uploadTexture calls glBindTexture directly, past the draw state's record of the bound name.
    // Switching texturing off keeps the next draw from relying on that record.
    switchTexturingOff();
    return true;
}

void KGraphicGL::uploadTiles(const KPixelSource &image, const KPixelSource &mask)
{
    int count = 0;
    for (int i = 0; i < m_tileCount; ++i)
        count = std::max(count, m_tiles[i].textureIndex + 1);
    // The count is the highest index plus one, so records that use textures 0 and 2 give 3.
    // Textures left over from a longer earlier plan are deleted.
    deleteTexturesFrom(count);
    for (int t = 0; t < count; ++t) {
        int needWidth = 0, needHeight = 0;
        for (int i = 0; i < m_tileCount; ++i) {
            const KTileRecord &rec = m_tiles[i];
            if (rec.textureIndex != t)
                continue;
            // A texture must reach the far edge of each of its pieces: x1 = 256, x2 = 300 placed
            // at tx = 64 needs 44 + 64 = 108 pixels of width.
            needWidth = std::max(needWidth, static_cast<int>(rec.x2 - rec.x1 + rec.tx));
            needHeight = std::max(needHeight, static_cast<int>(rec.y2 - rec.y1 + rec.ty));
        }
        const KTextureSize size =
            chooseTextureSize(needWidth, needHeight, glDrawState().caps.nonSquareTextures, kTileTextureMinimum);
        // The staging buffer is the same for each texture in turn. That works because the GL
        // copies the pixels during the upload call; the zeroing keeps pieces of the previous
        // texture out of the gaps.
        uint32_t *buffer = zeroedStagingPixels(static_cast<size_t>(size.width) * size.height);
        const KPixelTarget target{buffer, size.width, size.height};
        for (int i = 0; i < m_tileCount; ++i) {
            const KTileRecord &rec = m_tiles[i];
            if (rec.textureIndex == t)
                copyInto(image, mask, static_cast<int>(rec.x1), static_cast<int>(rec.y1), static_cast<int>(rec.x2),
                         static_cast<int>(rec.y2), target, static_cast<int>(rec.tx), static_cast<int>(rec.ty));
        }
        uploadTexture(t, buffer, size.width, size.height,
                      size.rectangle ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
    }
    m_textureCount = count;
}

void KGraphicGL::uploadSingle(const KPixelSource &image, const KPixelSource &mask)
{
    // Rectangle textures have no mipmap levels, and uploadMipmaps works from one side length, so
    // mipmapping rules out the non-square choice.
    const bool rectangles = glDrawState().caps.nonSquareTextures && !m_mipmapping;
    const KTextureSize size = chooseTextureSize(image.width, image.height, rectangles, 1);
    // Clears the further textures of an earlier tiled image, while texture 0 stays for possible
    // reuse.
    deleteTexturesFrom(1);
    uint32_t *buffer = zeroedStagingPixels(static_cast<size_t>(size.width) * size.height);
    const KPixelTarget target{buffer, size.width, size.height};
    copyInto(image, mask, 0, 0, image.width, image.height, target, 0, 0);
    uploadTexture(0, buffer, size.width, size.height, size.rectangle ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
    m_textureCount = 1;
    if (m_mipmapping)
        uploadMipmaps(image, mask, size.width);
}

// Makes each smaller level from the one before, working on copies because the caller's pixels must
// stay as they are. Level 0 has to be uploaded and still bound, as glTexImage2D acts on the bound
// texture.
void KGraphicGL::uploadMipmaps(const KPixelSource &image, const KPixelSource &mask, int side)
{
    KImageData level = copyOfPixels(image);
    KImageData levelMask = copyOfPixels(mask);
    int width = image.width, height = image.height;
    // Image and texture side halve together: 100 x 60 in a side of 128 becomes 50 x 30 in 64, then
    // 25 x 15 in 32. The loop ends with the level of side 1, level 7 here, where a mipmap chain is
    // complete.
    for (int index = 1; side > 1; ++index) {
        width /= 2;
        height /= 2;
        side /= 2;
        rescaleImageData(level, width, height);
        rescaleImageData(levelMask, width, height);
        std::vector<uint32_t> buffer(static_cast<size_t>(side) * side, 0);
        if (width > 0 && height > 0)
            copyInto(pixelSourceOf(level), mask.pixels ? pixelSourceOf(levelMask) : KPixelSource{}, 0, 0, width, height,
                     KPixelTarget{buffer.data(), side, side}, 0, 0);
        glTexImage2D(GL_TEXTURE_2D, index, internalFormat(), side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     buffer.data());
    }
}

// The mask counts only while alpha is wanted; otherwise the colour image is copied alone. The
// colour key is applied on both paths.
void KGraphicGL::copyInto(const KPixelSource &image, const KPixelSource &mask, int x1, int y1, int x2, int y2,
                          const KPixelTarget &target, int destX, int destY) const
{
    if (mask.pixels && m_alpha)
        copyPixelsWithMask(image, mask, x1, y1, x2, y2, target, destX, destY, m_colorKey);
    else
        copyPixels(image, x1, y1, x2, y2, target, destX, destY, m_alpha, m_colorKey);
}

// The sized formats ask for 8 bits a channel; the unsized ones leave the depth to the driver. The
// result is also part of the match that decides whether a texture can be reused.
GLenum KGraphicGL::internalFormat() const
{
    if (m_alpha)
        return m_highQuality ? GL_RGBA8 : GL_RGBA;
    return m_highQuality ? GL_RGB8 : GL_RGB;
}

// Tries the cheapest way first: overwrite this texture when size, format and target all match,
// else take a matching one from the pool, else create a new one.
void KGraphicGL::uploadTexture(int index, const uint32_t *buffer, int width, int height, GLenum target)
{
    Texture &texture = m_textures[index];
    const GLenum format = internalFormat();
    if (texture.name && texture.width == static_cast<float>(width) && texture.height == static_cast<float>(height) &&
        texture.format == format && texture.target == target) {
        glBindTexture(target, texture.name);
        glTexSubImage2D(target, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    } else {
        // The old texture must go before the entry is filled, or its name would be lost and its
        // memory with it.
        deleteTexture(index);
        texture.name = glTexturePool().take(glDrawState().window, target, format, width, height);
        const bool kept = texture.name != 0;
        if (!kept)
            glGenTextures(1, &texture.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glBindTexture(target, texture.name);
        // A texture from the pool already has storage of this size and format, so only its pixels
        // are replaced; a newly generated name has none until glTexImage2D.
        if (kept)
            glTexSubImage2D(target, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
        else
            glTexImage2D(target, 0, static_cast<GLint>(format), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
        texture.width = static_cast<float>(width);
        texture.height = static_cast<float>(height);
        texture.format = format;
        texture.target = target;
    }
    // Filter and wrap belong to the GL texture object, and one from the pool may carry another
    // image's values. Marking both makes the next bindIndex set them again.
    texture.filterDirty = true;
    texture.wrapDirty = true;
}

void KGraphicGL::deleteTexture(int index)
{
    Texture &texture = m_textures[index];
    if (!texture.name)
        return;
    // The GL may hand a deleted name out again. If it stayed recorded as bound, bindIndex would
    // take the new texture for bound and skip the bind.
    if (glDrawState().boundName == texture.name)
        switchTexturingOff();
    // A mipmapped texture holds more levels than a kept one should.
    if (m_mipmapping)
        glDeleteTextures(1, &texture.name);
    else
        glTexturePool().give(glDrawState().window, texture.name, texture.target, texture.format,
                             static_cast<int>(texture.width), static_cast<int>(texture.height));
    // Back to name 0, so deleting the same entry twice does nothing the second time.
    texture = Texture{};
}

void KGraphicGL::deleteTexturesFrom(int first)
{
    for (int i = first; i < kMaxTileTextures; ++i)
        deleteTexture(i);
}

bool KGraphicGL::holdsGLObjects() const
{
    return m_framebuffer != 0 ||
           std::any_of(std::begin(m_textures), std::end(m_textures), [](const Texture &t) { return t.name != 0; });
}

// The flush must come before the change, so that drawing already asked for still uses the old
// pixels. The fresh stamp then lets users of contentStampOf notice that the contents differ.
void KGraphicGL::beforeContentChange()
{
    KFrameJournal &journal = frameJournal();
    journal.flush();
    m_stamp = journal.freshStamp();
}

// Assigning empty images releases the memory and also forgets the decoded pictures' alpha flags.
void KGraphicGL::releasePixelBuffers()
{
    m_image = KImageData{};
    m_mask = KImageData{};
}

// Nothing is sent to the GL here; each texture gets the new filter when it is next bound, so
// unused ones cost no call.
void KGraphicGL::markFiltersDirty()
{
    for (Texture &texture : m_textures)
        texture.filterDirty = true;
}

void KGraphicGL::markWrapsDirty()
{
    for (Texture &texture : m_textures)
        texture.wrapDirty = true;
}

// Makes one texture current and brings its parameters up to date. An index out of range, an empty
// entry or discarded drawing switches texturing off and returns false.
bool KGraphicGL::bindIndex(int index)
{
    claimClientArrays();
    // Nothing bound draws nothing.
    if (index < 0 || index >= m_textureCount || !m_textures[index].name || drawsDiscarded()) {
        disableTexturing();
        return false;
    }
    Texture &texture = m_textures[index];
    KGLDrawState &state = glDrawState();
    if (state.boundName != texture.name) {
        const bool plain = texture.target == GL_TEXTURE_2D;
        // The last two values are the coordinate divisors: the allocated size for a 2D texture,
        // 1.0 for a rectangle texture, which is addressed in texels.
        bindTextureName(texture.target, texture.name, plain ? texture.width : 1.0f, plain ? texture.height : 1.0f);
    }
    if (texture.filterDirty) {
        glTexParameteri(texture.target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_filter));
        // Magnification has no mipmap variants in the GL, so m_filter cannot be passed on directly
        // when it is one of those.
        glTexParameteri(texture.target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magnificationOf(m_filter)));
        texture.filterDirty = false;
    }
    if (texture.wrapDirty) {
        glTexParameteri(texture.target, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_wrap));
        glTexParameteri(texture.target, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_wrap));
        texture.wrapDirty = false;
    }
    return true;
}

void KGraphicGL::bindOpaque(int index)
{
    bindIndex(index);
    // With blending off the source pixels replace the target's, so the blit colour tints the
    // picture but its alpha does not fade it.
    setBlendingOff();
    if (m_blitColourActive)
        setDrawColour(m_blitColour[0], m_blitColour[1], m_blitColour[2], m_blitColour[3]);
    else
        resetDrawColour();
}

void KGraphicGL::bindBlended(float alpha, int index)
{
    const KJournalCall call(this, &KGraphicGL::bindBlended, alpha, index);
    if (call.kept())
        return;
    // The work sits in applyBlended, apart from the journal, so it can also be done without
    // offering a call to be kept.
    applyBlended(alpha, index);
}

void KGraphicGL::applyBlended(float alpha, int index)
{
    bindIndex(index);
    setBlendPair(m_blendSource, m_blendDestination);
    if (m_blitColourActive)
        setDrawColour(m_blitColour[0], m_blitColour[1], m_blitColour[2], m_blitColour[3] * alpha);
    else if (alpha < 1.0f)
        setDrawColour(1.0f, 1.0f, 1.0f, alpha);
    else
        resetDrawColour();
}
