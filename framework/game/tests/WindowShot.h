/*
 * Reads the back buffer of the current GL context, turns the rows over and stores them as a PNG,
 * so it must be called after drawing and before the buffers are swapped, which leaves the back
 * buffer undefined.
 */
#pragma once
// Writes the GL test window's picture as a PNG file under the build's
// test-shots folder, for a person to look at.
#include "engine/image/image_codecs.h"
#include "engine/tests/image_test_support.h"
#include "framework/common/tests/GraphicsOnGL.h"

#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

inline void SaveWindowShot(const std::string &fileName)
{
    const int width = GraphicsOnGL::kWidth, height = GraphicsOnGL::kHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint32_t> topDown(pixels.size());
    // GL returns the bottom row first while the picture is stored from the top: with a height of
    // 3, row 0 is taken from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * width], width,
                    &topDown[static_cast<size_t>(y) * width]);
    const imagetest::Bytes bytes = imagetest::encodePixels(topDown, width, height, true, K_IMAGE_PNG);
    const std::filesystem::path path = std::filesystem::path(ADVENTURE_GAME_DIR).parent_path() / "test-shots" / fileName;
    std::filesystem::create_directories(path.parent_path());
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
}
