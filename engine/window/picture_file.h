#pragma once
// Writes a picture read back from the screen into an image file.
#include <cstdint>

enum class KPictureWrite { Written, EncodeFailed, WriteFailed };

// pixels: width x height 32-bit pixels, top row first. The picture is rescaled
// to outWidth x outHeight and encoded in the image format; the file is written
// through the atomic writer, so a failed write leaves an old file whole.
KPictureWrite writePictureFile(const char *path, int formatCode, const uint32_t *pixels, int width, int height,
                               int outWidth, int outHeight);

// writePictureFile for a window's saveBackBuffer: a failure is logged under
// the renderer's prefix ("D3D9", "OpenGL"). True when the file was written.
bool saveBackBufferPicture(const char *logPrefix, const char *path, int formatCode, const uint32_t *pixels,
                           int width, int height, int outWidth, int outHeight);
