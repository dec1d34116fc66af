/*
 * Backs one image with an engine texture and moves its content between three forms: source file
 * bytes, a 32-bit pixel array and the texture itself. LoadFromFile reads and decodes the bytes,
 * and GetGraphic later performs the upload, from the pixel array if there is one and otherwise
 * from the bytes. GetBits turns the sources into the pixel array, which from then on is the
 * image's content. The flags m_loaded, m_uploaded, m_bitsChanged and m_purgeAfterUpload decide
 * whether an upload is due and whether its source survives it. The cel methods cut the image into
 * a grid by arithmetic alone and never touch the texture.
 */
#include "framework/common/media/QvImageDidor.h"

#include "engine/core/factory.h"
#include "engine/core/log.h"
#include "engine/image/image_codecs.h"
#include "engine/texture/KGraphic.h"
#include "engine/texture/tile_plan.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <climits>
#include <cstring>

namespace QVCommon {

namespace {

// Null selects createKGraphic. It is consulted only in the constructor, so replacing it leaves
// existing images with the texture object they have.
QvImageDidor::TextureMaker g_textureMaker = nullptr;

// The order is the priority, and the closing null ends the loop in ReadFirstOf.
const wchar_t *const kPictureExtensions[] = {L".gif", L".jpg", L".png", nullptr};

// The narrowing loses nothing, because ReadFirstOf refuses files above INT32_MAX bytes.
int32_t ToEngineSize(size_t size)
{
    return static_cast<int32_t>(size);
}

} // namespace

void QvImageDidor::SetTextureMaker(TextureMaker maker)
{
    g_textureMaker = maker;
}

QvImageDidor::QvImageDidor() : m_texture(g_textureMaker ? g_textureMaker() : createKGraphic()) {}

QvImageDidor::~QvImageDidor()
{
    // The image owns the texture object, so a pointer obtained from GetGraphic is dead once the
    // image is gone.
    delete m_texture;
}

// Only records the size; no pixels are allocated here. Clear makes the array when there is no
// source picture to decode.
void QvImageDidor::Create(int width, int height)
{
    m_pixels.reset();
    m_width = width;
    m_height = height;
    BitsChanged();
}

void QvImageDidor::Clear()
{
    // GetBits comes first because a loaded picture may not have its pixels, or its final size,
    // until it is decoded. Only when that yields nothing is an array of the recorded size
    // allocated.
    if (!GetBits()) {
        if (!isAcceptedImageSize(m_width, m_height))
            return;
        // One factor is widened before multiplying, so the product is formed in size_t and not in
        // int.
        m_pixels.reset(new uint32_t[static_cast<size_t>(m_width) * m_height]);
    }
    std::memset(m_pixels.get(), 0, sizeof(uint32_t) * static_cast<size_t>(m_width) * m_height);
    BitsChanged();
}

// Tries the suffixes in order and stops at the first usable file. Both out and usedPath stay
// untouched when none is found.
bool QvImageDidor::ReadFirstOf(const std::wstring &base, const wchar_t *const *suffixes, FileBytes &out,
                               std::wstring &usedPath)
{
    for (; *suffixes; ++suffixes) {
        unsigned char *bytes = nullptr;
        size_t size = 0;
        std::wstring used;
        if (!ReadWholeFile(base + *suffixes, bytes, size, &used))
            continue;
        if (size > INT32_MAX) { // the engine takes 32-bit sizes
            delete[] bytes;
            continue;
        }
        out.data.reset(bytes);
        out.size = size;
        usedPath = used;
        return true;
    }
    return false;
}

bool QvImageDidor::LoadFromFile(const std::wstring &path, bool withAlpha)
{
    // The name as given first, then with each picture extension appended.
    const wchar_t *const asGiven[] = {L"", nullptr};
    // Read into locals first, so a load that finds no file leaves the bytes and path of the
    // previous picture in place.
    FileBytes file;
    std::wstring used;
    if (!ReadFirstOf(path, asGiven, file, used) && !ReadFirstOf(path, kPictureExtensions, file, used))
        return false;
    m_file = std::move(file);
    m_path = used;
    // Has to precede the decode, which takes the picture and its alpha bytes together.
    if (withAlpha)
        LoadAlphaCompanion(m_path);
    m_loaded = Upload(K_LOAD_DECODE_ONLY);
    if (m_loaded) {
        m_texture->setSmoothFiltering(true);
        // The size is known only now, from the decoded texture object. PlanTiles relies on it at
        // the upload stage.
        m_width = static_cast<int>(m_texture->getWidth());
        m_height = static_cast<int>(m_texture->getHeight());
    }
    return m_loaded;
}

bool QvImageDidor::LoadFromFileA(const std::string &path, bool withAlpha)
{
    return LoadFromFile(StringToWString(path), withAlpha);
}

void QvImageDidor::LoadAlphaCompanion(const std::wstring &path)
{
    m_alphaFile.Free();
    const std::wstring folder = GetDirectoryName(path, true);
    const std::wstring name = GetFileName(true, path);
    FileBytes file;
    std::wstring used;
    if (ReadFirstOf(folder + L"_" + name, kPictureExtensions, file, used) ||
        ReadFirstOf(folder + name + L"_", kPictureExtensions, file, used)) {
        m_alphaFile = std::move(file);
        m_alphaPath = used;
    }
}

void QvImageDidor::LoadAlphaCompanionA(const std::string &path)
{
    LoadAlphaCompanion(StringToWString(path));
}

// A picture larger than the largest texture is split over several; one that
// needs more textures than the engine keeps is refused rather than drawn in part.
bool QvImageDidor::PlanTiles(KTileRecord *plan, bool &usePlan)
{
    usePlan = false;
    // Limits of 0 or less count as unknown, and the picture is then passed on without a plan.
    if (g_maxTextureWidth <= 0 || g_maxTextureHeight <= 0)
        return true;
    if (m_width <= g_maxTextureWidth && m_height <= g_maxTextureHeight)
        return true;
    if (buildTilePlan(m_width, m_height, g_maxTextureWidth, g_maxTextureHeight, plan) > 0) {
        usePlan = true;
        return true;
    }
    // GetGraphic retries a failed upload on each call, so without this flag the same message would
    // be logged again and again.
    if (!m_tooLargeLogged) {
        m_tooLargeLogged = true;
        logMessage("QVCommon::QvImageDidor :ERROR: '%s' (%d x %d) needs more than %d textures of %d x %d",
                   WStringToString(m_path).c_str(), m_width, m_height, kMaxTileTextures, g_maxTextureWidth,
                   g_maxTextureHeight);
    }
    return false;
}

bool QvImageDidor::Upload(int stage)
{
    if (!m_texture)
        return false;
    const std::string name = WStringToString(m_path);
    const std::string alphaName = WStringToString(m_alphaPath);
    KTileRecord plan[kMaxTileRecords];
    bool usePlan = false;
    // Tiles are planned for the upload stage alone, since m_width and m_height describe the
    // picture only after the decode stage.
    if (stage == K_LOAD_UPLOAD_ONLY && !PlanTiles(plan, usePlan))
        return false;
    const KTileRecord *planArg = usePlan ? plan : nullptr;

    bool ok = false;
    // Once the bytes are freed no branch applies and ok stays false, so an upload from files needs
    // them still held.
    if (m_file.data && !name.empty()) {
        if (m_alphaFile.data && !alphaName.empty())
            ok = m_texture->loadImageMemoryWithMask(name.c_str(), m_file.data.get(), ToEngineSize(m_file.size),
                                                    alphaName.c_str(), m_alphaFile.data.get(),
                                                    ToEngineSize(m_alphaFile.size), m_highQuality, true, stage,
                                                    planArg);
        else
            ok = m_texture->loadImageMemory(name.c_str(), m_file.data.get(), ToEngineSize(m_file.size),
                                            m_highQuality, true, true, stage, planArg);
    } else if (m_alphaFile.data && !alphaName.empty()) {
        // The alpha picture alone, as an opaque texture.
        ok = m_texture->loadImageMemory(alphaName.c_str(), m_alphaFile.data.get(), ToEngineSize(m_alphaFile.size),
                                        m_highQuality, false, true, stage, planArg);
    }
    // A decode-only pass must keep the bytes, because the upload stage hands them to the engine
    // again.
    if (ok && stage != K_LOAD_DECODE_ONLY && m_purgeAfterUpload)
        Release();
    return ok;
}

// Sends the pixel array to the texture. A successful upload may free that array through Release,
// so pointers from GetBits do not outlive it while m_purgeAfterUpload is set.
bool QvImageDidor::UploadBits()
{
    if (!m_texture || !m_pixels)
        return false;
    KTileRecord plan[kMaxTileRecords];
    bool usePlan = false;
    if (!PlanTiles(plan, usePlan))
        return false;
    bool ok = m_texture->loadPixels(m_pixels.get(), m_width, m_height, m_highQuality, true, true,
                                    usePlan ? plan : nullptr);
    if (ok) {
        m_uploaded = true;
        if (m_purgeAfterUpload)
            Release();
    }
    return ok;
}

KGraphic *QvImageDidor::GetGraphic()
{
    // Without pixels in memory nothing can have changed them: a shared
    // picture told again that its bits changed keeps its texture, where it
    // had lost it for good once its file bytes were freed after the upload.
    if (m_pixels && (m_bitsChanged || !m_uploaded))
        m_uploaded = UploadBits();
    // Can be cleared even after a failed upload: m_uploaded is then false, and that alone brings
    // the next call back to UploadBits.
    m_bitsChanged = false;
    if (m_loaded && !m_uploaded)
        m_uploaded = Upload(K_LOAD_UPLOAD_ONLY);
    return m_texture;
}

// Not a plain query: it goes through GetGraphic and so may create the texture during the call.
bool QvImageDidor::IsReady()
{
    return GetGraphic() && m_loaded && m_uploaded;
}

void QvImageDidor::Release()
{
    m_pixels.reset();
    m_file.Free();
    m_alphaFile.Free();
    // Purging happens once. Pixels given after this point survive their upload until
    // SetPurgeAfterUpload asks for it again.
    m_purgeAfterUpload = false;
}

// Decodes from the held bytes, or else by reading the path. Held bytes are
// freed after a successful decode unless kept; bytes read here never stay.
bool QvImageDidor::DecodeSource(FileBytes &file, const std::wstring &path, bool keepData, KImageData &out)
{
    if (path.empty())
        return false;
    const std::string name = WStringToString(path);
    const int format = getImageFormat(name.c_str());
    if (file.data) {
        // A failed decode leaves the held bytes where they are, whatever keepData says.
        if (!decodeImageData(out, format, file.data.get(), file.size))
            return false;
        if (!keepData)
            file.Free();
        return true;
    }
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!ReadWholeFile(path, bytes, size))
        return false;
    // Takes ownership at once, so the bytes are freed whether or not the decode succeeds.
    std::unique_ptr<unsigned char[]> owned(bytes);
    return decodeImageData(out, format, bytes, size);
}

// Returns the existing array or builds it from the sources, giving null when neither source
// decodes. Held file bytes are freed on the way, so the array then carries the content for the
// next upload.
uint32_t *QvImageDidor::GetBits()
{
    if (m_pixels)
        return m_pixels.get();
    KImageData picture, alpha;
    const bool havePicture = DecodeSource(m_file, m_path, false, picture);
    const bool haveAlpha = DecodeSource(m_alphaFile, m_alphaPath, false, alpha);
    if (havePicture && haveAlpha) {
        // Pictures of different sizes are not merged; no array is made and the result is null.
        if (picture.width == alpha.width && picture.height == alpha.height) {
            const size_t count = picture.pixelCount();
            m_pixels.reset(new uint32_t[count]);
            // The lowest byte of the alpha pixel becomes the top byte of the result: alpha
            // 0xFF808080 with picture 0xFF112233 gives 0x80112233.
            for (size_t i = 0; i < count; ++i)
                m_pixels[i] = (alpha.pixels[i] << 24) | (picture.pixels[i] & 0x00FFFFFFu);
        }
    } else if (havePicture) {
        m_pixels.reset(new uint32_t[picture.pixelCount()]);
        std::memcpy(m_pixels.get(), picture.pixels, picture.pixelCount() * sizeof(uint32_t));
    } else if (haveAlpha) {
        const size_t count = alpha.pixelCount();
        m_pixels.reset(new uint32_t[count]);
        // With no colour picture the colour is white: alpha 0x00000080 gives 0x80FFFFFF.
        for (size_t i = 0; i < count; ++i)
            m_pixels[i] = (alpha.pixels[i] << 24) | 0x00FFFFFFu;
    }
    if (m_pixels) {
        const KImageData &source = havePicture ? picture : alpha;
        m_width = source.width;
        m_height = source.height;
    }
    BitsChanged();
    if (!m_pixels)
        return nullptr;
    m_purgeAfterUpload = false; // whoever asked for the pixels keeps them
    return m_pixels.get();
}

// Builds one byte per pixel on the first call and returns the same mask afterwards. The sources
// are decoded with keepData set, because a later texture upload may still need the bytes.
uint8_t *QvImageDidor::GetAlphaBits()
{
    if (m_alphaMask)
        return m_alphaMask.get();
    // Hit tests index the mask by the image's size, so a mask of another
    // size is not made.
    auto fits = [&](const KImageData &d) { return m_width <= 0 || (d.width == m_width && d.height == m_height); };
    KImageData source;
    int shift = 0;
    if (DecodeSource(m_alphaFile, m_alphaPath, true, source) && fits(source)) {
        // An alpha picture carries its value in the lowest byte, while the picture itself has it
        // in the top one, where 0x80112233 >> 24 gives 0x80.
        shift = 0;
    } else {
        // An alpha picture of the wrong size has already filled source, so the second decode
        // starts from an empty one.
        source = KImageData();
        if (!DecodeSource(m_file, m_path, true, source) || !fits(source))
            return nullptr;
        shift = 24;
    }
    const size_t count = source.pixelCount();
    m_alphaMask.reset(new uint8_t[count]);
    for (size_t i = 0; i < count; ++i)
        m_alphaMask[i] = static_cast<uint8_t>(source.pixels[i] >> shift);
    return m_alphaMask.get();
}

void QvImageDidor::SetBits(const uint32_t *pixels, int width, int height)
{
    // Handing back the image's own array needs no copy. Changes made in it are announced through
    // BitsChanged, which this path does not call.
    if (pixels != m_pixels.get()) {
        if (!pixels || !isAcceptedImageSize(width, height))
            return;
        const size_t count = static_cast<size_t>(width) * height;
        // An array of the same size is reused, so pointers from GetBits stay valid across the
        // call.
        if (!m_pixels || width != m_width || height != m_height) {
            m_pixels.reset(new uint32_t[count]);
            m_width = width;
            m_height = height;
        }
        std::memcpy(m_pixels.get(), pixels, count * sizeof(uint32_t));
        BitsChanged();
    }
    // The pixels are the content now, so the file bytes have no further use.
    m_file.Free();
    m_alphaFile.Free();
}

// Whole pixels only: 100 pixels in 3 columns give cels of 33, and the last pixel column belongs to
// none.
int QvImageDidor::GetCelWidth()
{
    return m_cols != 0 ? m_width / m_cols : 0;
}

int QvImageDidor::GetCelHeight()
{
    return m_rows != 0 ? m_height / m_rows : 0;
}

// A grid without rows or columns has no cels: its rectangles are empty.
Rect QvImageDidor::GetCelRectByIndex(int cel)
{
    if (m_cols < 1 || m_rows < 1)
        return Rect();
    // At least 1, so the modulo below cannot divide by zero.
    const int count = m_celCount < 1 ? 1 : m_celCount;
    cel %= count;
    // Cels run left to right, then down. With 3 columns and 6 cels, index 11 wraps to 5, which is
    // column 2 of row 1.
    return GetCelRect(cel % m_cols, cel / m_cols);
}

Rect QvImageDidor::GetCelRect(int column, int row)
{
    if (m_cols < 1 || m_rows < 1)
        return Rect();
    if (column >= m_cols)
        column %= m_cols;
    if (row >= m_rows)
        row %= m_rows;
    const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
    return Rect(column * celWidth, row * celHeight, celWidth, celHeight);
}

Rect QvImageDidor::GetAnimCelRect(int timeMs)
{
    if (m_cols < 1 || m_rows < 1)
        return Rect();
    const int cel = GetAnimCel(timeMs);
    const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
    return Rect(celWidth * (cel % m_cols), celHeight * (cel / m_cols), celWidth, celHeight);
}

void QvImageDidor::SetWrapMode(int mode)
{
    if (mode < 0 || mode > 2 || !m_texture)
        return;
    // Recorded only together with the texture's own setting, so GetWrapMode never reports a
    // refused mode.
    m_wrapMode = mode;
    m_texture->setTextureWrap(mode);
}

void QvImageDidor::BindTexture(int32_t stage, bool enable, bool clear)
{
    if (m_texture)
        m_texture->bindTexture(stage, enable, clear);
}

void *QvImageDidor::GetNativeTexture(int32_t textureIndex)
{
    return m_texture ? m_texture->getNativeTexture(textureIndex) : nullptr;
}

bool QvImageDidor::MakeRenderTarget(int width, int height, bool quality, bool alpha, bool depth)
{
    if (!m_texture || !m_texture->makeRenderTarget(width, height, quality, alpha, depth))
        return false;
    // The image takes the target's size only on success; a refusal leaves the old size standing.
    m_width = width;
    m_height = height;
    return true;
}

void QvImageDidor::MarkForClear()
{
    if (m_texture)
        m_texture->markForClear();
}

void QvImageDidor::BeginRenderToTarget()
{
    if (m_texture)
        m_texture->beginRenderToTarget();
}

void QvImageDidor::EndRenderToTarget()
{
    if (m_texture)
        m_texture->endRenderToTarget();
}

bool QvImageDidor::IsRenderTargetLost()
{
    return m_texture && m_texture->isRenderTargetLost();
}

int QvImageDidor::GetIntProperty(int key)
{
    auto it = m_intProperties.find(key);
    // A stored -1 cannot be told from a missing key. Looking up with find keeps queries from
    // adding entries.
    return it == m_intProperties.end() ? -1 : it->second;
}

QvImageDidor *ToImageDidor(CImageBase *image)
{
    return image ? image->AsImageDidor() : nullptr;
}

} // namespace QVCommon
