/*
 * Holds one picture, taken from the resource manager by id or created from a file, and answers
 * questions about its size, cels and pixels. Calls that need the picture load it through
 * EnsureLoaded; ReadImageMetrics then copies its sizes into cached fields that outlive an unload.
 * Hit tests, random points and pixels work on PixelSource, which a subclass can replace, while
 * GetImage and what is built on it use the base picture.
 */
#include "framework/common/sprites/CSpriteImage.h"

#include "framework/common/media/CImageBase.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/sprites/SpriteImageQualityTable.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/util/random_and_platform.h"

namespace QVCommon {

namespace {

// Random tries before a picture is searched pixel by pixel.
constexpr int kRandomPointTries = 64;

} // namespace

// The manifest entry is read here, without loading the picture, so sizes and the resource level
// are known beforehand.
CSpriteImage::CSpriteImage(bool hq, const std::wstring &name, bool withAlpha, bool isResourceId)
    : m_isResourceId(isResourceId), m_name(name), m_withAlpha(withAlpha), m_highQuality(hq)
{
    if (m_isResourceId) {
        if (ResourceManager *resources = GetSpriteResources())
            m_resourceInfo = resources->GetImageInfo(name);
        m_highQuality = m_resourceInfo.highQuality;
    }
}

CSpriteImage::~CSpriteImage()
{
    // The subclass's own data is gone by now; only the base picture is left.
    CSpriteImage::Unload();
}

// Ownership differs: a resource picture belongs to the manager and is given back by id, while a
// picture made from a file belongs to this sprite and is deleted. The cached sizes stay, so layout
// can go on asking for them.
void CSpriteImage::Unload()
{
    if (!m_image)
        return;
    if (m_isResourceId) {
        m_image = nullptr;
        if (ResourceManager *resources = GetSpriteResources())
            resources->ReleaseImage(m_name);
    } else {
        delete m_image;
        m_image = nullptr;
    }
}

bool CSpriteImage::LevelAllowed() const
{
    return m_resourceInfo.level <= SpriteImageQualityTable::Get(SpriteImageQualityTable::MaxResourceLevel);
}

void CSpriteImage::Load()
{
    // A resource level above the configured maximum leaves the sprite unloaded, which callers see
    // as a failed load.
    if (m_image || IsApplicationQuitting() || !LevelAllowed())
        return;
    if (m_isResourceId) {
        // The manifest's record keeps the picture until ReleaseImage.
        if (ResourceManager *resources = GetSpriteResources())
            m_image = resources->GetImage(m_name).Get();
    } else {
        m_image = ImageManager::CreateImageFromFile(m_highQuality, m_name, m_withAlpha);
    }
    ReadImageMetrics();
}

// Counts four bytes per pixel, so 256 by 128 is 131072; an unloaded sprite counts 0.
int CSpriteImage::GetMemorySize()
{
    return m_image ? m_image->GetWidth() * m_image->GetHeight() * 4 : 0;
}

int CSpriteImage::IdleLimit()
{
    return SpriteImageQualityTable::Get(SpriteImageQualityTable::ImageIdleLimit);
}

// Replaces sizes cached from the manifest by the picture's own. The filtering is set again on each
// load because SetFiltering may have been called while another picture, or none, was loaded.
void CSpriteImage::ReadImageMetrics()
{
    if (!m_image)
        return;
    m_width = m_image->GetWidth();
    m_height = m_image->GetHeight();
    m_columns = m_image->GetCols();
    m_rows = m_image->GetRows();
    m_image->SetNoFiltering(!m_smooth);
}

// -1 means not known yet, so a cached 0 is an answer. The parameter is a reference to the member
// because EnsureLoaded fills that member through ReadImageMetrics, and the last line has to see
// the new value. After a failed load nothing is cached and the next call tries again.
int CSpriteImage::CachedMetric(int &cached, int fromManifest)
{
    if (cached >= 0)
        return cached;
    if (fromManifest > 0)
        return cached = fromManifest;
    EnsureLoaded();
    return cached >= 0 ? cached : fromManifest;
}

int CSpriteImage::GetWidth()
{
    return CachedMetric(m_width, m_resourceInfo.width);
}

int CSpriteImage::GetHeight()
{
    return CachedMetric(m_height, m_resourceInfo.height);
}

int CSpriteImage::GetColumns()
{
    return CachedMetric(m_columns, m_resourceInfo.cols);
}

int CSpriteImage::GetRows()
{
    return CachedMetric(m_rows, m_resourceInfo.rows);
}

// A sheet 400 wide with 4 columns has cells 100 wide; a remainder is dropped. Counts below 2 give
// the whole size, which also keeps a count of 0 out of the division.
void CSpriteImage::GetCellSize(int *outWidth, int *outHeight)
{
    if (outWidth) {
        const int columns = GetColumns();
        *outWidth = columns >= 2 ? GetWidth() / columns : GetWidth();
    }
    if (outHeight) {
        const int rows = GetRows();
        *outHeight = rows >= 2 ? GetHeight() / rows : GetHeight();
    }
}

CImageBase *CSpriteImage::PixelSource()
{
    return m_image;
}

CImageBase *CSpriteImage::LoadedPixelSource()
{
    if (!EnsureLoaded())
        return nullptr;
    ResetIdleTime();
    return PixelSource();
}

// Returns the base picture even where PixelSource is replaced, so it can be null although the
// sprite is loaded. Its callers test for that.
CImageBase *CSpriteImage::GetImage()
{
    if (!EnsureLoaded())
        return nullptr;
    ResetIdleTime();
    return m_image;
}

int CSpriteImage::GetAnimDuration()
{
    CImageBase *image = GetImage();
    return image ? image->GetAnimInfo().totalTime : 0;
}

void CSpriteImage::SetFiltering(bool smooth)
{
    // Stored before the load, so that ReadImageMetrics already applies the new value; if the load
    // fails, a later one picks it up.
    m_smooth = smooth;
    if (EnsureLoaded())
        PixelSource()->SetNoFiltering(!smooth);
}

Rect CSpriteImage::GetAnimCelRect(int timeMs)
{
    CImageBase *image = GetImage();
    return image ? image->GetAnimCelRect(timeMs) : Rect();
}

Rect CSpriteImage::GetCelRect(int index)
{
    CImageBase *image = GetImage();
    return image ? image->GetCelRectByIndex(index) : Rect();
}

Rect CSpriteImage::GetCellRectAt(int column, int row)
{
    CImageBase *image = GetImage();
    return image ? image->GetCelRect(column, row) : Rect();
}

bool CSpriteImage::HitTest(int x, int y, int mode)
{
    // Once both sizes are cached, the bounds are answered without loading the picture.
    if (mode == HitBounds && m_width >= 0 && m_height >= 0)
        return x >= 0 && x < m_width && y >= 0 && y < m_height;
    if (!EnsureLoaded())
        return false;
    CImageBase *image = PixelSource();
    const int width = image->GetWidth();
    if (x < 0 || x >= width || y < 0 || y >= image->GetHeight())
        return false;
    if (mode == HitBounds)
        return true;
    const uint8_t *alpha = image->GetAlphaBits();
    if (!alpha)
        return false;
    // Alpha is one byte per pixel, row by row: in a picture 10 wide, (3, 2) is at index 23.
    const uint8_t a = alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    ResetIdleTime();
    if (mode == HitAnyAlpha)
        return a != 0;
    return mode == HitOpaque && a == 255;
}

// The bounds mode needs no search. The other modes draw random points and test each; with retry, a
// scan follows if they all miss. On failure the output values are left untouched.
bool CSpriteImage::GetRandomPoint(int *outX, int *outY, int mode, bool retry)
{
    if (!EnsureLoaded())
        return false;
    CImageBase *image = PixelSource();
    const int width = image->GetWidth(), height = image->GetHeight();
    if (width <= 0 || height <= 0)
        return false;
    int x = 0, y = 0;
    if (mode == HitBounds) {
        RandomPoint(0, 0, width, height, &x, &y);
    } else {
        const int tries = retry ? kRandomPointTries : 1;
        bool hit = false;
        for (int i = 0; i < tries && !hit; ++i) {
            // The unsigned casts keep the remainder from being negative, so the point lies inside
            // the picture.
            x = static_cast<int>(static_cast<unsigned>(Random()) % static_cast<unsigned>(width));
            y = static_cast<int>(static_cast<unsigned>(Random()) % static_cast<unsigned>(height));
            hit = HitTest(x, y, mode);
        }
        // A sparse picture is searched once, from the last random point on.
        const long long total = static_cast<long long>(width) * height;
        // Pixels are numbered row by row and the scan wraps round at the end: in a 10 by 5 picture
        // a start of 49 goes on at 0, the point (0, 0). Counting i from 1 skips the start, which
        // was already tested.
        const long long start = static_cast<long long>(y) * width + x;
        for (long long i = 1; retry && !hit && i < total; ++i) {
            const long long at = (start + i) % total;
            x = static_cast<int>(at % width);
            y = static_cast<int>(at / width);
            hit = HitTest(x, y, mode);
        }
        if (!hit)
            return false;
    }
    if (outX)
        *outX = x;
    if (outY)
        *outY = y;
    return true;
}

Color CSpriteImage::GetPixel(int x, int y)
{
    const Color outside(0, 0, 0, 255);
    CImageBase *image = LoadedPixelSource();
    if (!image || x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight())
        return outside;
    const uint32_t *pixels = image->GetBits();
    if (!pixels)
        return outside;
    // Red is in the lowest byte and alpha in the highest: 0x80FF0010 gives red 16, green 0, blue
    // 255 and alpha 128.
    const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(image->GetWidth()) + static_cast<size_t>(x)];
    return Color(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF),
                 static_cast<int>(p >> 24));
}

// The buffer belongs to the picture, so the pointer must not be kept past an unload.
uint32_t *CSpriteImage::GetPixels()
{
    CImageBase *image = GetImage();
    return image ? image->GetBits() : nullptr;
}

} // namespace QVCommon
