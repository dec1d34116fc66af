/*
 * Decodes TGA bytes into pixel records and writes records as uncompressed TGA. decodeImage parses
 * the 18-byte header, skips the identification field and hands a file offset to TgaReader, first
 * for the colour map and then for the pixels that follow it. The reader turns file bytes into
 * pixels with pixelAt and places them with store, so the raw and run-length paths differ in how
 * they walk the data. The picture is built in a local image and moved to the caller's record on
 * success.
 */
#include "engine/image/KImageHandlerTga.h"

#include "engine/core/log.h"
#include "engine/image/image_bytes.h"

#include <array>

namespace {

struct TgaHeader {
    int colourMapType = 0;
    int imageType = 0;
    int colourMapLength = 0;
    int colourMapEntryBits = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    bool rightToLeft = false;
    bool topDown = false;
};

class TgaReader {
public:
    // Keeps references, so the view, header and image must outlive the reader; image may still be
    // empty here if it is allocated before pixels are read. Bits round up to whole bytes: a depth
    // of 15 gives (15 + 7) / 8 = 2.
    TgaReader(const ByteView &in, const TgaHeader &h, KImageData &image)
        : m_in(in), m_h(h), m_image(image), m_bytesPerPixel((h.depth + 7) / 8)
    {
        // 8-bit pictures without a colour map are grey.
        for (uint32_t i = 0; i < 256; ++i)
            m_table[i] = packPixel(i, i, i);
    }

    // Moves p past the map, so the pixel data starts at p afterwards. A map of 300 entries needs
    // 900 bytes in the file; 256 entries are stored and p advances by 900.
    bool readColourMap(size_t &p)
    {
        if (m_h.colourMapType == 0)
            return true;
        if (m_h.colourMapEntryBits != 24) {
            logMessage("TGA: unsupported color map entry size of %d bits", m_h.colourMapEntryBits);
            return false;
        }
        if (!m_in.has(p, static_cast<size_t>(m_h.colourMapLength) * 3)) {
            logMessage("TGA: file is too short");
            return false;
        }
        // The table holds 256 colours, all an 8-bit index can reach; longer maps are skipped over.
        for (int i = 0; i < m_h.colourMapLength && i < 256; ++i) {
            const unsigned char *e = m_in.data + p + 3 * i;
            m_table[i] = packPixel(e[2], e[1], e[0]);
        }
        p += static_cast<size_t>(m_h.colourMapLength) * 3;
        return true;
    }

    bool readRaw(size_t p)
    {
        // One check covers the whole picture, so the loops below read without further tests.
        if (!m_in.has(p, static_cast<uint64_t>(m_h.width) * m_h.height * m_bytesPerPixel)) {
            logMessage("TGA: file is too short");
            return false;
        }
        for (int row = 0; row < m_h.height; ++row)
            for (int col = 0; col < m_h.width; ++col, p += m_bytesPerPixel)
                store(row, col, pixelAt(m_in.data + p));
        return true;
    }

    // The low seven bits of a packet's first byte hold its length minus one. 0x83 repeats the next
    // pixel 4 times and 0x02 is followed by 3 separate pixels, so at 24 bits they take 3 and 9
    // more bytes.
    bool readRunLength(size_t p)
    {
        for (int row = 0; row < m_h.height; ++row) {
            for (int col = 0; col < m_h.width;) {
                if (!m_in.has(p, 1))
                    return endOfFile();
                unsigned header = m_in.data[p++];
                int length = static_cast<int>(header & 127) + 1;
                // A packet has to end within its row; this also keeps store inside the pixel
                // array.
                if (col + length > m_h.width) {
                    logMessage("TGA: decompressing past the end of the current scanline at %d,%d; length was %d", col,
                               row, length);
                    return false;
                }
                bool repeated = header >= 128;
                size_t wanted = static_cast<size_t>(repeated ? 1 : length) * m_bytesPerPixel;
                if (!m_in.has(p, wanted))
                    return endOfFile();
                for (int i = 0; i < length; ++i, ++col)
                    store(row, col, pixelAt(m_in.data + p + (repeated ? 0 : i * m_bytesPerPixel)));
                p += wanted;
            }
        }
        return true;
    }

private:
    static bool endOfFile()
    {
        logMessage("TGA: end of file met while decompressing");
        return false;
    }

    uint32_t pixelAt(const unsigned char *s) const
    {
        switch (m_h.depth) {
        case 8:
            return m_table[s[0]];
        case 15:
        case 16: {
            // Low byte first, five bits per channel, top bit ignored: 0x7C00 gives red 31 << 3 =
            // 248, green and blue 0.
            uint32_t v = s[0] | (s[1] << 8);
            return packPixel(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3);
        }
        case 24:
            return packPixel(s[2], s[1], s[0]);
        default:
            return packPixel(s[2], s[1], s[0], s[3]);
        }
    }

    // row and col count in file order. Without topDown, row 0 of a picture 4 high lands on y = 3.
    void store(int row, int col, uint32_t pixel)
    {
        int y = m_h.topDown ? row : m_h.height - 1 - row;
        int x = m_h.rightToLeft ? m_h.width - 1 - col : col;
        m_image.pixels[static_cast<size_t>(y) * m_h.width + x] = pixel;
    }

    const ByteView &m_in;
    const TgaHeader &m_h;
    KImageData &m_image;
    int m_bytesPerPixel;
    std::array<uint32_t, 256> m_table;
};

} // namespace

bool KImageHandlerTga::decodeImage(const unsigned char *data, size_t size, KImageData &record)
{
    ByteView in{data, size};
    if (!in.has(0, 18)) {
        logMessage("TGA: file is too short");
        return false;
    }
    TgaHeader h;
    h.colourMapType = data[1];
    h.imageType = data[2];
    h.colourMapLength = in.u16(5);
    h.colourMapEntryBits = data[7];
    h.width = in.u16(12);
    h.height = in.u16(14);
    h.depth = data[16];
    h.rightToLeft = data[17] & 0x10;
    h.topDown = data[17] & 0x20;
    size_t p = 18 + static_cast<size_t>(data[0]);
    if (p > size) {
        logMessage("TGA: file is too short");
        return false;
    }
    KImageData image;
    TgaReader reader(in, h, image);
    if (!reader.readColourMap(p))
        return false;
    if (h.depth != 8 && h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32) {
        logMessage("TGA: unsupported pixel depth of %d", h.depth);
        return false;
    }
    if (!checkDecodedSize("TGA", h.width, h.height) || !allocateImageData(image, h.width, h.height))
        return false;
    image.hasAlpha = h.depth == 32;
    // The bit of value 8 marks run-length data: types 9, 10 and 11 are the packed forms of 1, 2
    // and 3.
    bool ok = (h.imageType & 8) ? reader.readRunLength(p) : reader.readRaw(p);
    if (!ok)
        return false;
    record = std::move(image);
    return true;
}

bool KImageHandlerTga::encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int)
{
    if (!checkEncodable("TGA", record))
        return false;
    int bytesPerPixel = record.hasAlpha ? 4 : 3;
    std::vector<unsigned char> out(18, 0);
    out[2] = 2;
    out[12] = static_cast<unsigned char>(record.width);
    out[13] = static_cast<unsigned char>(record.width >> 8);
    out[14] = static_cast<unsigned char>(record.height);
    out[15] = static_cast<unsigned char>(record.height >> 8);
    out[16] = static_cast<unsigned char>(bytesPerPixel * 8);
    out.reserve(18 + record.pixelCount() * bytesPerPixel);
    // Byte 17 stays 0, which means bottom row first, so rows go out from the last to the first.
    for (int32_t y = record.height - 1; y >= 0; --y) {
        const uint32_t *src = record.pixels + static_cast<size_t>(y) * record.width;
        for (int32_t x = 0; x < record.width; ++x) {
            uint32_t v = src[x];
            // The file wants blue, green, red, alpha, while red is the low byte of a pixel:
            // 0xFF0000C8 is written as 00 00 C8 FF, without the FF if the record has no alpha.
            out.push_back(static_cast<unsigned char>(v >> 16));
            out.push_back(static_cast<unsigned char>(v >> 8));
            out.push_back(static_cast<unsigned char>(v));
            if (bytesPerPixel == 4)
                out.push_back(static_cast<unsigned char>(v >> 24));
        }
    }
    handOver(out, data, size);
    return true;
}
