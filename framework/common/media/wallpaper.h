#pragma once
// Desktop wallpapers for the extras screen: a picture with a logo overlay
// centred near its bottom edge, written as an uncompressed 24-bit BMP file,
// and that file made the desktop's wallpaper.
#include <cstdint>
#include <string>
#include <vector>

namespace QVCommon {

// The BMP file of the picture (width x height pixel words) with the overlay
// blended in by its alpha: centred across, its bottom edge 30 rows above the
// picture's (at the top when there is no room), clipped to the picture. Rows
// are stored bottom-up, each padded to 4 bytes.
std::vector<uint8_t> ComposeWallpaperBitmap(const uint32_t *picture, int width, int height, const uint32_t *overlay,
                                            int overlayWidth, int overlayHeight);

// Composes the picture sprite (a file name) with the overlay sprite (a
// resource id) and writes the BMP file; false, with nothing written, when a
// picture is missing or empty or the file cannot be written.
bool SaveWallpaperBitmap(const std::wstring &pictureName, const std::wstring &filePath,
                         const std::wstring &overlayName);

namespace Extras {

// Makes the saved bitmap the desktop wallpaper, stretched on a wide screen
// and centred otherwise; true when it was set.
bool SetWallpaper(const std::wstring &path);

} // namespace Extras

} // namespace QVCommon
