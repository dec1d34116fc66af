/*
 * Writes a GIF89a file holding one image. encodeGif lays out the blocks in the order a reader
 * walks them: screen, global table, extensions, image descriptor, local table, pixel data. The
 * pixels, reordered first when interlaced, pass through LzwEncoder and are cut into
 * length-prefixed blocks.
 */
#include "tools/assetgen/GifWriter.h"
#include "tools/assetgen/ByteOrder.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace assetgen {
namespace {

// Bits of a table of at least count entries, at least 1.
int tableBits(size_t count)
{
    // 5 entries need 3 bits and 16 need 4.
    int bits = 1;
    while ((size_t(1) << bits) < count)
        ++bits;
    return bits;
}

void putTable(std::vector<uint8_t> &out, const std::vector<Rgba> &palette, int bits)
{
    // The file states the length as a power of two, so missing entries are padded with black to
    // keep the following blocks in place.
    for (size_t i = 0; i < (size_t(1) << bits); ++i) {
        Rgba c = i < palette.size() ? palette[i] : Rgba{0, 0, 0, 255};
        out.insert(out.end(), {c.r, c.g, c.b});
    }
}

// Good for one encode call, because the output bytes and pending bits are not cleared afterwards.
// The codes below m_clear stand for single indices, m_clear restarts the table, m_clear + 1 ends
// the data, and new strings start at m_clear + 2.
class LzwEncoder {
public:
    explicit LzwEncoder(int minimumSize) : m_minimum(minimumSize), m_clear(1 << minimumSize) { reset(); }

    std::vector<uint8_t> encode(const std::vector<uint8_t> &indices)
    {
        emit(m_clear);
        // With no pixels the output is just the clear and end codes.
        int current = indices.empty() ? -1 : indices[0];
        for (size_t i = 1; i < indices.size(); ++i) {
            // The code of the string so far and the next index, packed into one number; the low 8
            // bits hold the index.
            uint32_t key = (static_cast<uint32_t>(current) << 8) | indices[i];
            auto found = m_table.find(key);
            if (found != m_table.end()) {
                current = found->second;
                continue;
            }
            emit(current);
            // Must run before m_next moves on, or the width would change one code too early for
            // the reader.
            grow();
            m_table[key] = m_next++;
            if (m_next == 4096) { // full: start over
                // The clear code goes out at the old 12-bit width; reset then narrows the codes.
                // current is set to a plain index below, so it does not refer to the dropped
                // table.
                emit(m_clear);
                reset();
            }
            current = indices[i];
        }
        if (current >= 0) {
            emit(current);
            // The reader adds an entry for the last string too, so the end code may need the wider
            // size.
            grow();
        }
        emit(m_clear + 1);
        if (m_bitCount > 0)
            m_bytes.push_back(static_cast<uint8_t>(m_bits));
        return m_bytes;
    }

private:
    void reset()
    {
        m_table.clear();
        m_width = m_minimum + 1;
        m_next = m_clear + 2;
    }

    // The reader widens its codes once its table, one entry behind ours, fills the width.
    void grow()
    {
        // With a minimum size of 2, codes start at 3 bits and m_next at 6. At the third code
        // m_next is 8, so the fourth is written with 4 bits. 12 bits is GIF's limit.
        if (m_next >= (1 << m_width) && m_width < 12)
            ++m_width;
    }

    void emit(int code)
    {
        // Codes fill bytes from the lowest bit up. At most 7 bits are left over between calls, so
        // a 12-bit code fits easily.
        m_bits |= static_cast<uint32_t>(code) << m_bitCount;
        m_bitCount += m_width;
        while (m_bitCount >= 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_bits));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    int m_minimum, m_clear;
    int m_width = 0, m_next = 0;
    std::unordered_map<uint32_t, int> m_table;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    std::vector<uint8_t> m_bytes;
};

std::vector<uint8_t> interlacedOrder(const IndexedPicture &image)
{
    std::vector<uint8_t> out;
    // Ten rows come out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < image.height; y += step[pass])
            out.insert(out.end(), image.indices.begin() + static_cast<ptrdiff_t>(y) * image.width,
                       image.indices.begin() + static_cast<ptrdiff_t>(y + 1) * image.width);
    return out;
}

} // namespace

std::vector<uint8_t> encodeGif(const IndexedPicture &image, const GifLayout &layout)
{
    int bits = tableBits(image.palette.size());
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, layout.screenWidth);
    put16(out, layout.screenHeight);
    // The top bit announces the table and the low three hold its bits minus one: 16 colours give
    // 0x83.
    out.push_back(static_cast<uint8_t>(layout.globalTable ? 0x80 | (bits - 1) : 0));
    out.push_back(static_cast<uint8_t>(layout.background));
    out.push_back(0);
    if (layout.globalTable)
        putTable(out, image.palette, bits);
    if (layout.comment) {
        static const char text[] = "made by assetgen";
        out.insert(out.end(), {'!', 0xFE, static_cast<uint8_t>(sizeof text - 1)});
        out.insert(out.end(), text, text + sizeof text - 1);
        out.push_back(0);
    }
    // Applies to the image that follows, so it must precede the descriptor.
    if (layout.transparentIndex >= 0)
        out.insert(out.end(), {'!', 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(layout.transparentIndex), 0});
    out.push_back(',');
    put16(out, layout.left);
    put16(out, layout.top);
    put16(out, image.width);
    put16(out, image.height);
    out.push_back(static_cast<uint8_t>((layout.localTable ? 0x80 | (bits - 1) : 0) | (layout.interlace ? 0x40 : 0)));
    if (layout.localTable)
        putTable(out, image.palette, bits);
    // GIF wants at least 2 here, even for a two-colour table.
    int minimumSize = bits < 2 ? 2 : bits;
    out.push_back(static_cast<uint8_t>(minimumSize));
    std::vector<uint8_t> data =
        LzwEncoder(minimumSize).encode(layout.interlace ? interlacedOrder(image) : image.indices);
    // A block's length is one byte: 600 bytes split into 255, 255 and 90. The zero after the loop
    // ends the chain.
    for (size_t at = 0; at < data.size(); at += 255) {
        size_t length = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at), data.begin() + static_cast<ptrdiff_t>(at + length));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

} // namespace assetgen
