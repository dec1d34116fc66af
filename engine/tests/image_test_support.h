#pragma once
// Helpers of the image codec tests: generated fixtures, their expected
// pictures, and the engine log captured into a temporary file.
#include "engine/core/log.h"
#include "testsupport/PixelColours.h"
#include "engine/image/image_codecs.h"
#include "engine/tests/LogCapture.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace imagetest {

using Bytes = std::vector<unsigned char>;

inline std::string fixturePath(const std::string &name)
{
    return std::string(ADVENTURE_FIXTURES_DIR) + "/" + name;
}

inline Bytes readFixture(const std::string &name)
{
    std::string text = testsupport::readFile(fixturePath(name));
    return Bytes(text.begin(), text.end());
}

// The picture the generator wrote beside a fixture (FixtureEntry.cpp).
struct ExpectedPicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;
};

inline bool readExpected(const std::string &name, ExpectedPicture &out)
{
    Bytes b = readFixture(name + ".rgba");
    if (b.size() < 12)
        return false;
    auto le32 = [&](size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24); };
    out.width = static_cast<int>(le32(0));
    out.height = static_cast<int>(le32(4));
    out.hasAlpha = b[8] != 0;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    if (b.size() != 12 + out.pixels.size() * 4)
        return false;
    std::memcpy(out.pixels.data(), b.data() + 12, out.pixels.size() * 4);
    return true;
}

inline bool decodeBytes(const std::string &name, const Bytes &bytes, KImageData &image)
{
    return decodeImageData(image, getImageFormat(name.c_str()), bytes.data(), bytes.size());
}

// The file bytes of a record in one of the engine's formats; empty when the
// format cannot write it.
inline Bytes encodeRecord(const KImageData &image, int format)
{
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!encodeImageData(image, format, data, size))
        return {};
    Bytes bytes(data, data + size);
    delete[] data;
    return bytes;
}

// The same for width x height pixels of the engine's layout.
inline Bytes encodePixels(const std::vector<uint32_t> &pixels, int width, int height, bool alpha, int format)
{
    KImageData record;
    if (pixels.size() != static_cast<size_t>(width) * height || !allocateImageData(record, width, height))
        return {};
    std::copy(pixels.begin(), pixels.end(), record.pixels);
    record.hasAlpha = alpha;
    return encodeRecord(record, format);
}

// Largest difference of one channel between two pixels.
inline int pixelDifference(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int c = 0; c < 4; ++c)
        worst = std::max(worst, std::abs(channel(a, c) - channel(b, c)));
    return worst;
}

// Compares a decoded record with an expected picture, channel by channel
// within tolerance; names the first pixel that differs.
inline ::testing::AssertionResult samePicture(const KImageData &image, const ExpectedPicture &expected,
                                              int tolerance = 0)
{
    if (image.width != expected.width || image.height != expected.height || !image.pixels)
        return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height << ", expected "
                                             << expected.width << "x" << expected.height;
    if (image.hasAlpha != expected.hasAlpha)
        return ::testing::AssertionFailure() << "has-alpha " << image.hasAlpha << ", expected " << expected.hasAlpha;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        if (pixelDifference(image.pixels[i], expected.pixels[i]) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "pixel (" << std::dec << i % expected.width << ","
                                                 << i / expected.width << ") is 0x" << std::hex << image.pixels[i]
                                                 << ", expected 0x" << expected.pixels[i];
    return ::testing::AssertionSuccess();
}

using ::LogCapture;

} // namespace imagetest
