// Any bytes as a picture a Direct3D texture uploads on the scripted device:
// its size, flags, colour key, the formats the device takes, a caller's tile
// plan of any floats, an optional mask of its own size, and the pixels. The
// texture is uploaded, restored, and drawn tiled and as a tiled quad: nothing
// may be read or written outside the pictures, the plan or the textures.
//
// Layout: u8 renderer (bit 0: Direct3D 8, else Direct3D 9), u16 width, u16
// height, u8 flags (1 tiled, 2 mipmaps, 4 high quality, 8 alpha, 16
// non-square textures, 32 one-bit alpha, 64 colour key, 128 masked), u8
// formats (bits 0-6 the device's seven format rows, bit 7 an upload before
// any decode), u8 key red, green, blue, u16 mask width, u16 mask
// height, u8 plan records (255: no plan), that many records of 28 bytes
// (x1, y1, x2, y2 floats, i32 texture, tx, ty floats), 24 floats of draw
// arguments, then pixel bytes, repeated to fill the picture.
#include "engine/image/image_codecs.h"
#include "engine/tests/ScriptedD3DWindow.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pictures of the size of the fixed plans and a little beyond; larger ones add nothing but time.
constexpr int kLargestSide = 1100;

class FuzzBytes {
public:
    FuzzBytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    template <typename T> T take()
    {
        T value{};
        const size_t count = std::min(sizeof(T), m_size - m_at);
        std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        return value;
    }
    // What is left, repeated over `count` pixels (zero without bytes).
    std::vector<uint32_t> pixels(size_t count) const
    {
        std::vector<uint32_t> out(count, 0);
        const size_t left = m_size - m_at;
        if (left == 0)
            return out;
        auto *bytes = reinterpret_cast<uint8_t *>(out.data());
        for (size_t i = 0; i < count * sizeof(uint32_t); ++i)
            bytes[i] = m_data[m_at + i % left];
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

std::vector<unsigned char> encodedBitmap(const std::vector<uint32_t> &pixels, int width, int height)
{
    KImageData record;
    if (!allocateImageData(record, width, height))
        return {};
    std::copy(pixels.begin(), pixels.begin() + static_cast<long>(record.pixelCount()), record.pixels);
    record.hasAlpha = true;
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!encodeImageData(record, K_IMAGE_TGA, data, size))
        return {};
    std::vector<unsigned char> bytes(data, data + size);
    delete[] data;
    return bytes;
}

template <class Graphic>
void upload(Graphic &texture, FuzzBytes &in, int width, int height, uint8_t flags, bool uploadFirst,
            const KTileRecord *plan, int maskWidth, int maskHeight)
{
    const bool tiled = flags & 1, highQuality = flags & 4, alpha = flags & 8, masked = flags & 128;
    if (uploadFirst)
        texture.loadImageMemory("picture.tga", nullptr, 0, highQuality, alpha, tiled, K_LOAD_UPLOAD_ONLY, plan);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const std::vector<uint32_t> pixels = in.pixels(count);
    if (!masked) {
        texture.loadPixels(pixels.data(), width, height, highQuality, alpha, tiled, plan);
        return;
    }
    const std::vector<unsigned char> picture = encodedBitmap(pixels, width, height);
    const size_t maskCount = static_cast<size_t>(maskWidth) * static_cast<size_t>(maskHeight);
    std::vector<uint32_t> maskPixels(maskCount);
    for (size_t i = 0; i < maskCount; ++i)
        maskPixels[i] = pixels[i % count];
    const std::vector<unsigned char> mask = encodedBitmap(maskPixels, maskWidth, maskHeight);
    texture.loadImageMemoryWithMask("picture.tga", picture.data(), static_cast<int32_t>(picture.size()), "mask.tga",
                                    mask.data(), static_cast<int32_t>(mask.size()), highQuality, tiled,
                                    K_LOAD_DECODE_ONLY, plan);
    texture.loadImageMemoryWithMask("picture.tga", nullptr, 0, "mask.tga", nullptr, 0, highQuality, tiled,
                                    K_LOAD_UPLOAD_ONLY, plan);
}

template <class Renderer> void uploadAndDraw(FuzzBytes &in)
{
    const int width = in.take<uint16_t>() % (kLargestSide + 1);
    const int height = in.take<uint16_t>() % (kLargestSide + 1);
    const auto flags = in.take<uint8_t>();
    const auto formats = in.take<uint8_t>();
    const auto red = in.take<uint8_t>(), green = in.take<uint8_t>(), blue = in.take<uint8_t>();
    const int maskWidth = std::max(1, in.take<uint16_t>() % (kLargestSide + 1));
    const int maskHeight = std::max(1, in.take<uint16_t>() % (kLargestSide + 1));
    const auto records = in.take<uint8_t>();
    KTileRecord plan[kMaxTileRecords + 1] = {};
    for (int i = 0; i < std::min<int>(records, kMaxTileRecords); ++i)
        plan[i] = KTileRecord{in.take<float>(),   in.take<float>(), in.take<float>(), in.take<float>(),
                              in.take<int32_t>(), in.take<float>(), in.take<float>()};
    float draw[24];
    for (float &value : draw)
        value = in.take<float>();
    if (width == 0 || height == 0)
        return;

    typename Renderer::Scripted d3d;
    ScriptedD3D9WindowOptions options;
    options.nonSquareTextures = flags & 16;
    for (size_t row = 0; row < options.textureFormats.size(); ++row)
        options.textureFormats[row] = formats & (1u << row);
    ScriptedD3DWindow<Renderer> window(d3d, options);
    {
        typename Renderer::Graphic texture;
        texture.setMipmapping(flags & 2);
        texture.setOneBitAlpha(flags & 32);
        texture.setColorKey(flags & 64, blue, green, red);
        upload(texture, in, width, height, flags, formats & 128, records == 255 ? nullptr : plan, maskWidth,
               maskHeight);
        texture.restore();
        texture.drawTiledImageF(draw[0], draw[1], draw[2], draw[3], draw[4], draw[5], draw[6], draw[7], flags & 1,
                                flags & 2, draw[8], draw[9]);
        texture.drawImageQuad(draw[8], draw[9], draw[10], draw[11], draw[12], draw[13], draw[14], draw[15], draw[16],
                              draw[17], draw[18], draw[19], draw[20], draw[21], draw[22], draw[23]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBytes in(data, size);
    if (in.take<uint8_t>() & 1)
        uploadAndDraw<ScriptedD3D8Renderer>(in);
    else
        uploadAndDraw<ScriptedD3D9Renderer>(in);
    return 0;
}
