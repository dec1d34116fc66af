/*
 * Builds a wallpaper bitmap in memory from two sprites, writes it to disk and hands a bitmap path
 * to the desktop. SaveWallpaperBitmap fetches and checks the pixels, ComposeWallpaperBitmap turns
 * them into a complete BMP file image, and the platform layer does the writing. SetWallpaper is a
 * separate step that takes just a path, so the file must have been saved before it is called. No
 * state is kept here between the two.
 */
#include "framework/common/media/wallpaper.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/string_helpers.h"
#include "platform/desktop_wallpaper.h"
#include "platform/fs/AtomicFile.h"

#include <algorithm>

namespace QVCommon {

namespace {

// The pixel rows start right after the 14-byte file header and the 40-byte info header.
constexpr size_t kHeaderSize = 54;
constexpr int kOverlayBottomMargin = 30;

void put16(uint8_t *at, uint32_t value)
{
    // BMP numbers are little-endian. Writing byte by byte gives the same file on every host:
    // 0x1234 is stored as 34 12.
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t *at, uint32_t value)
{
    put16(at, value);
    put16(at + 2, value >> 16);
}

void writeHeaders(uint8_t *file, size_t fileSize, int width, int height)
{
    // The buffer must arrive zeroed, because the fields not written here are meant to be 0.
    file[0] = 'B';
    file[1] = 'M';
    put32(file + 2, static_cast<uint32_t>(fileSize));
    put32(file + 10, kHeaderSize);
    put32(file + 14, 40);
    put32(file + 18, static_cast<uint32_t>(width));
    // A positive height tells BMP readers that the bottom row comes first, which the row order in
    // ComposeWallpaperBitmap has to match.
    put32(file + 22, static_cast<uint32_t>(height));
    put16(file + 26, 1);
    put16(file + 28, 24);
    // Compression, image size, resolutions and colour counts stay 0.
}

// Channel shift 0 red, 8 green, 16 blue of a pixel word.
uint8_t channel(uint32_t pixel, int shift)
{
    return static_cast<uint8_t>(pixel >> shift);
}

// The picture's channel under the overlay's by the overlay's alpha; alpha
// 255 still keeps 1/256 of the picture.
uint8_t blend(uint32_t picture, uint32_t overlay, int shift)
{
    const uint32_t alpha = overlay >> 24;
    // The two weights add up to 256, so the result cannot exceed 255. Picture 100 under overlay
    // 200 at alpha 128 gives (12800 + 25600) / 256 = 150.
    return static_cast<uint8_t>((channel(picture, shift) * (256 - alpha) + channel(overlay, shift) * alpha) / 256);
}

} // namespace

std::vector<uint8_t> ComposeWallpaperBitmap(const uint32_t *picture, int width, int height, const uint32_t *overlay,
                                            int overlayWidth, int overlayHeight)
{
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Rounds up to a multiple of 4: a width of 5 has 15 bytes and takes 16, a width of 4 has 12
    // and stays at 12.
    const size_t stride = (rowBytes + 3) / 4 * 4; // padding counted in the file size
    const size_t fileSize = kHeaderSize + static_cast<size_t>(height) * stride;
    // The zero fill also supplies the row padding, which the loops below never write.
    std::vector<uint8_t> file(fileSize, 0);
    writeHeaders(file.data(), fileSize, width, height);

    // An overlay larger than the picture starts left of it or at its top;
    // only its part inside the picture is blended.
    const int left = (width - overlayWidth) / 2;
    // In a picture 600 rows high, an overlay of 100 rows starts at row 470 and ends before row
    // 570.
    const int top = std::max(0, height - overlayHeight - kOverlayBottomMargin);
    // A picture 100 wide with an overlay 140 wide has left = -20; columns 0-99 are blended, and x
    // - left reads overlay columns 20-119. Without these limits the index would leave the
    // overlay's row.
    const int firstColumn = std::max(0, left);
    const int endColumn = std::min(width, left + overlayWidth);
    const int endRow = std::min(height, top + overlayHeight);

    for (int y = 0; y < height; ++y) {
        // Row 0, the top one, goes to the last stride of the file.
        uint8_t *out = file.data() + kHeaderSize + static_cast<size_t>(height - 1 - y) * stride;
        const uint32_t *row = picture + static_cast<size_t>(y) * width;
        const bool overlayRow = y >= top && y < endRow;
        for (int x = 0; x < width; ++x, out += 3) {
            const uint32_t pixel = row[x];
            if (overlayRow && x >= firstColumn && x < endColumn) {
                const uint32_t over = overlay[static_cast<size_t>(y - top) * overlayWidth + (x - left)];
                // BMP stores blue, green, red, so the channel at shift 16 is written first.
                out[0] = blend(pixel, over, 16);
                out[1] = blend(pixel, over, 8);
                out[2] = blend(pixel, over, 0);
            } else {
                out[0] = channel(pixel, 16);
                out[1] = channel(pixel, 8);
                out[2] = channel(pixel, 0);
            }
        }
    }
    return file;
}

bool SaveWallpaperBitmap(const std::wstring &pictureName, const std::wstring &filePath,
                         const std::wstring &overlayName)
{
    if (!g_spriteManager)
        return false;
    CSpriteImage *picture = g_spriteManager->GetImageSprite(pictureName, false, false);
    CSpriteImage *overlay = g_spriteManager->GetImageSprite(overlayName, true, true);
    const uint32_t *picturePixels = picture->GetPixels();
    const uint32_t *overlayPixels = overlay->GetPixels();
    const int width = picture->GetWidth(), height = picture->GetHeight();
    const int overlayWidth = overlay->GetWidth(), overlayHeight = overlay->GetHeight();
    // ComposeWallpaperBitmap does no checks of its own, and a negative size would become a huge
    // size_t there, so everything is tested before the call.
    if (!picturePixels || !overlayPixels || width <= 0 || height <= 0 || overlayWidth <= 0 || overlayHeight <= 0)
        return false;
    const std::vector<uint8_t> file =
        ComposeWallpaperBitmap(picturePixels, width, height, overlayPixels, overlayWidth, overlayHeight);
    return platform::fs::writeFileAtomically(WStringToString(filePath), file.data(), file.size());
}

namespace Extras {

bool SetWallpaper(const std::wstring &path)
{
    logMessage("[Extras::SetWallpaper] Trying ActiveDesktop.");
    QvAppBaseDidor *application = GetAppBase();
    // Without an application object the picture is centred.
    const bool wide = application && application->IsWideScreen();
    const platform::WallpaperOutcome outcome = platform::setDesktopWallpaper(
        WStringToString(path), wide ? platform::WallpaperStyle::Stretched : platform::WallpaperStyle::Centred);
    // The platform call reports the step it ended at. Steps other than Done are logged with their
    // error code and leave the switch to return false.
    switch (outcome.step) {
    case platform::WallpaperStep::Done:
        logMessage("[Extras::SetWallpaper] ApplyChanges(ActiveDesktop) succeeded");
        return true;
    case platform::WallpaperStep::FindSettings:
        logMessage("[Extras::SetWallpaper] CoCreateInstance(ActiveDesktop) failed, hr=%d.", outcome.error);
        break;
    case platform::WallpaperStep::SetPicture:
        logMessage("[Extras::SetWallpaper] SetWallpaper(ActiveDesktop) failed, hr=%d.", outcome.error);
        break;
    case platform::WallpaperStep::SetStyle:
        logMessage("[Extras::SetWallpaper] SetWallpaperOptions(ActiveDesktop) failed, hr=%d.", outcome.error);
        break;
    case platform::WallpaperStep::Apply:
        logMessage("[Extras::SetWallpaper] ApplyChanges(ActiveDesktop) failed, hr=%d.", outcome.error);
        break;
    }
    // There is no system-wide setting to fall back on, and the user's
    // wallpaper is left as it is.
    return false;
}

} // namespace Extras

} // namespace QVCommon
