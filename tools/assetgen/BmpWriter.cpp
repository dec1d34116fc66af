/*
 * Builds whole BMP files in memory, from palette pictures or from true-colour rasters. Both
 * encoders take the same steps: write the headers, note the size reached as the data offset,
 * append the rows, then patch the file size and that offset into the file header. Palette pixels
 * are packed into rows padded to four bytes, or go through a run-length encoder that gathers its
 * output in a buffer of its own. Each path asks storedRow which picture row comes next, so the row
 * order has to agree with the sign of the height in the header.
 */
#include "tools/assetgen/BmpWriter.h"
#include "tools/assetgen/ByteOrder.h"

#include <algorithm>

namespace assetgen {
namespace {

enum { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// File header, info header, masks and palette; the data offset is patched in.
std::vector<uint8_t> headers(int width, int height, const BmpLayout &layout, int compression,
                             const std::vector<Rgba> &palette)
{
    std::vector<uint8_t> out = {'B', 'M'};
    put32(out, 0); // file size, patched
    put32(out, 0);
    put32(out, 0); // data offset, patched
    // A negative height tells the reader that the top row comes first; -10 is stored as 0xFFFFFFF6
    // in the 40-byte header.
    int storedHeight = layout.topDown ? -height : height;
    if (layout.os2) {
        put32(out, 12);
        put16(out, static_cast<uint16_t>(width));
        put16(out, static_cast<uint16_t>(storedHeight));
        put16(out, 1);
        put16(out, layout.bits);
    } else {
        put32(out, 40);
        put32(out, static_cast<uint32_t>(width));
        put32(out, static_cast<uint32_t>(storedHeight));
        put16(out, 1);
        put16(out, layout.bits);
        put32(out, compression);
        put32(out, 0);
        put32(out, 2835);
        put32(out, 2835);
        put32(out, static_cast<uint32_t>(palette.size()));
        put32(out, 0);
    }
    // The masks sit between the 40-byte header and the pixels, which then start at 14 + 40 + 12 =
    // 66.
    if (compression == kBitfields) {
        // These defaults serve "555". For "565" only red and green change, since blue keeps the
        // low five bits.
        uint32_t masks[3] = {0x7C00, 0x3E0, 0x1F};
        if (layout.masks == "565")
            masks[0] = 0xF800, masks[1] = 0x7E0;
        else if (layout.masks == "rgbx")
            masks[0] = 0xFF000000u, masks[1] = 0xFF0000, masks[2] = 0xFF00;
        else if (layout.masks == "bgra")
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
        for (uint32_t m : masks)
            put32(out, m);
    }
    for (const Rgba &c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        if (!layout.os2)
            out.push_back(0);
    }
    return out;
}

// Has to run after the last row is appended, because the file size is taken from out. For 256
// colours under the 40-byte header the data offset is 14 + 40 + 4 * 256 = 1078.
void finish(std::vector<uint8_t> &out, size_t dataOffset)
{
    auto patch = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    patch(2, static_cast<uint32_t>(out.size()));
    patch(10, static_cast<uint32_t>(dataOffset));
}

int storedRow(int r, int height, bool topDown)
{
    return topDown ? r : height - 1 - r;
}

// Run-length data for one picture, in stored row order.
class RunLengthEncoder {
public:
    RunLengthEncoder(const IndexedPicture &p, bool topDown, bool fourBits)
        : m_p(p), m_topDown(topDown), m_fourBits(fourBits)
    {
    }

    // At each position a jump over zeros is tried first, then a run, then a literal stretch. With
    // the jump tried later, long stretches of zeros would be written as runs instead of being left
    // to the fill colour.
    std::vector<uint8_t> encode()
    {
        int x = 0, r = 0;
        while (r < m_p.height) {
            if (x >= m_p.width) {
                x = 0;
                ++r;
                // The last row gets no end-of-line escape; the end-of-bitmap escape after the loop
                // closes it.
                if (r < m_p.height)
                    escape(0);
                continue;
            }
            if (skipZeros(x, r))
                continue;
            int run = repeatLength(x, r);
            if (run >= 3) {
                // A 4-bit run alternates between the two halves of its byte, so the pixels 5 7 5 7
                // 5 become the bytes 05 57.
                uint8_t v = m_fourBits ? static_cast<uint8_t>((index(x, r) << 4) | index(x + 1 < m_p.width ? x + 1 : x, r))
                                       : index(x, r);
                m_out.push_back(static_cast<uint8_t>(run));
                m_out.push_back(v);
                x += run;
                continue;
            }
            int literal = literalLength(x, r);
            // Shorter stretches cannot use absolute mode: after a zero byte, the codes 0, 1 and 2
            // mean end of line, end of bitmap and delta.
            if (literal >= 3) {
                absolute(x, r, literal);
            } else {
                for (int i = 0; i < literal; ++i) { // short stretches as runs of one
                    m_out.push_back(1);
                    m_out.push_back(m_fourBits ? static_cast<uint8_t>(index(x + i, r) << 4) : index(x + i, r));
                }
            }
            x += literal;
        }
        escape(1);
        return m_out;
    }

private:
    uint8_t index(int x, int r) const { return m_p.at(x, storedRow(r, m_p.height, m_topDown)); }

    void escape(uint8_t code)
    {
        m_out.push_back(0);
        m_out.push_back(code);
    }

    // A stretch of four or more zeros, in stored order, is jumped over.
    bool skipZeros(int &x, int &r)
    {
        // The scan runs ahead on its own position and crosses row ends; x and r stay put unless
        // the jump is really made.
        int tx = x, tr = r, count = 0;
        while (tr < m_p.height && index(tx, tr) == 0) {
            ++count;
            if (++tx == m_p.width)
                tx = 0, ++tr;
        }
        if (count < 4)
            return false;
        if (tr >= m_p.height) { // zeros to the end: the reader's fill does it
            r = m_p.height;
            return true;
        }
        // A delta only moves right and down, so a target further left needs an end of line first.
        // In a picture 10 wide, zeros from x = 8 up to x = 2 of the next row give 00 00, then 00
        // 02 03 00.
        if (tx < x) {
            escape(0);
            x = 0;
            ++r;
        }
        // Each delta distance is one byte, so a jump of 300 columns is written as 255 and then 45.
        while (x < tx || r < tr) {
            int dx = std::min(tx - x, 255), dy = std::min(tr - r, 255);
            escape(2);
            m_out.push_back(static_cast<uint8_t>(dx));
            m_out.push_back(static_cast<uint8_t>(dy));
            x += dx;
            r += dy;
        }
        return true;
    }

    // Pixels at x matching the pattern of the first one (8 bits) or the first
    // two (4 bits), within the row.
    int repeatLength(int x, int r) const
    {
        int n = 0;
        // With 4 bits the first two pixels match themselves, so the third one decides whether
        // there is a run. The limit of 255 keeps the count in one byte.
        while (x + n < m_p.width && n < 255 && index(x + n, r) == index(x + (m_fourBits ? n % 2 : 0), r))
            ++n;
        return n;
    }

    // Counts pixels until a run of three or more begins. It also stops at a later zero, so that
    // encode can try skipZeros from there; a zero in first place is taken, as skipZeros has just
    // turned it down.
    int literalLength(int x, int r) const
    {
        int n = 0;
        while (x + n < m_p.width && n < 255 && repeatLength(x + n, r) < 3 && !(n > 0 && index(x + n, r) == 0))
            ++n;
        return std::max(n, 1);
    }

    // Needs a count from 3 to 255. Two 4-bit pixels share a byte, the left one in the high half,
    // and the data is padded to an even length: 5 such pixels fill 3 bytes and get one more.
    void absolute(int x, int r, int count)
    {
        escape(static_cast<uint8_t>(count));
        size_t start = m_out.size();
        for (int i = 0; i < count; ++i) {
            if (!m_fourBits)
                m_out.push_back(index(x + i, r));
            else if (i % 2 == 0)
                m_out.push_back(static_cast<uint8_t>(index(x + i, r) << 4));
            else
                m_out.back() |= index(x + i, r);
        }
        if ((m_out.size() - start) % 2)
            m_out.push_back(0);
    }

    const IndexedPicture &m_p;
    bool m_topDown, m_fourBits;
    std::vector<uint8_t> m_out;
};

} // namespace

std::vector<uint8_t> encodeBmpIndexed(const IndexedPicture &picture, const BmpLayout &layout)
{
    std::vector<Rgba> palette = picture.palette;
    if (layout.os2) // the OS/2 header has no colour count
        palette.resize(size_t(1) << layout.bits);
    int compression = !layout.runLength ? kRgb : layout.bits == 8 ? kRle8 : kRle4;
    std::vector<uint8_t> out = headers(picture.width, picture.height, layout, compression, palette);
    size_t dataOffset = out.size();
    if (layout.runLength) {
        std::vector<uint8_t> data = RunLengthEncoder(picture, layout.topDown, layout.bits == 4).encode();
        out.insert(out.end(), data.begin(), data.end());
    } else {
        // Rows are rounded up to whole 32-bit units: 9 pixels of 4 bits are 36 bits, and (36 + 31)
        // / 32 * 4 gives 8 bytes.
        size_t stride = (static_cast<size_t>(picture.width) * layout.bits + 31) / 32 * 4;
        for (int r = 0; r < picture.height; ++r) {
            std::vector<uint8_t> row(stride, 0);
            int y = storedRow(r, picture.height, layout.topDown);
            for (int x = 0; x < picture.width; ++x) {
                int bit = x * layout.bits;
                // The leftmost pixel takes the highest bits. With 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0. An index must fit into layout.bits, or it would spill into the pixel
                // on its left.
                row[bit / 8] |= static_cast<uint8_t>(picture.at(x, y) << (8 - layout.bits - bit % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    finish(out, dataOffset);
    return out;
}

std::vector<uint8_t> encodeBmpTrueColour(const Raster &raster, const BmpLayout &layout)
{
    int compression = layout.masks.empty() ? kRgb : kBitfields;
    std::vector<uint8_t> out = headers(raster.width, raster.height, layout, compression, {});
    size_t dataOffset = out.size();
    size_t stride = (static_cast<size_t>(raster.width) * layout.bits + 31) / 32 * 4;
    for (int r = 0; r < raster.height; ++r) {
        std::vector<uint8_t> row;
        int y = storedRow(r, raster.height, layout.topDown);
        for (int x = 0; x < raster.width; ++x) {
            Rgba c = raster.get(x, y);
            if (layout.bits == 16) {
                // For the colour 255, 128, 8 the 5-6-5 value is 0xF800 | 0x400 | 1 = 0xFC01. The
                // other form sets bit 15, which belongs to no channel in 5-5-5.
                uint32_t v = layout.masks == "565" ? ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)
                                                 : ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3) | 0x8000;
                put16(row, v);
            } else if (layout.masks == "rgbx") {
                row.insert(row.end(), {0x5A, c.b, c.g, c.r}); // the low byte is not a channel
            } else {
                row.insert(row.end(), {c.b, c.g, c.r});
                if (layout.bits == 32)
                    row.push_back(c.a);
            }
        }
        // Fills the row up to the stride with zeros: three 24-bit pixels take 9 bytes and are
        // stored as 12.
        row.resize(stride, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    finish(out, dataOffset);
    return out;
}

} // namespace assetgen
