/*
 * Decodes the first image of a GIF file into an opaque picture. The decoder reads the colour
 * tables, skips extensions up to the image descriptor, fills the picture with the background
 * colour and runs the LZW data over it. decodeLzw pulls bytes from a SubBlockReader and pushes
 * colour indices into a PixelSink, which knows the position, the interlacing and when the image is
 * full. Damage before the pixel data fails the call, while damage inside it just ends the drawing.
 */
#include "engine/image/KImageHandlerGif.h"

#include "engine/core/log.h"
#include "engine/image/image_bytes.h"

#include <algorithm>
#include <array>

namespace {

using ColourTable = std::array<uint32_t, 256>;

// Returns false so that callers can report and fail in one statement.
bool tooShort()
{
    logMessage("GIF: file is too short");
    return false;
}

// Overwrites the first entries of the table with count red-green-blue triples at p.
bool readColourTable(const ByteView &in, size_t &p, unsigned count, ColourTable &table)
{
    if (!in.has(p, count * 3))
        return tooShort();
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char *e = in.data + p + 3 * i;
        table[i] = packPixel(e[0], e[1], e[2]);
    }
    p += count * 3;
    return true;
}

// Skips the extensions before the first image; false when none is found.
bool findImageDescriptor(const ByteView &in, size_t &p)
{
    while (in.has(p, 1)) {
        unsigned char block = in.data[p];
        if (block == ',')
            return true;
        if (block == ';') {
            logMessage("GIF: no image before the trailer");
            return false;
        }
        if (block != '!') {
            logMessage("GIF: unknown block 0x%02X", block);
            return false;
        }
        if (!in.has(p, 3))
            return tooShort();
        if (in.data[p + 1] == 0xF9) { // graphic control: fixed size
            // Introducer, label, size byte and closing zero make 4 bytes beside the data: with the
            // usual size of 4, the step is 8.
            p += in.data[p + 2] + 4;
            continue;
        }
        // Other extensions are a chain of length-prefixed blocks after the introducer and label; a
        // zero length ends the chain.
        p += 2;
        while (true) {
            if (!in.has(p, 1))
                return tooShort();
            unsigned length = in.data[p];
            p += 1 + length;
            if (length == 0)
                break;
        }
    }
    return tooShort();
}

// The image's pixels land at (left, top) of the picture, row by row or in the
// four interlace passes.
class PixelSink {
public:
    PixelSink(KImageData &picture, const ColourTable &table, int left, int top, int width, int height, bool interlaced)
        : m_picture(picture), m_table(table), m_left(left), m_top(top), m_width(width), m_height(height),
          m_interlaced(interlaced)
    {
    }

    // Ask this before each put(), which writes without a check. It also covers images of zero
    // width or height.
    bool done() const { return m_row >= m_height || m_width == 0; }

    void put(unsigned index)
    {
        // Stays inside the picture because decodeImage makes it at least left + width wide and top
        // + height high.
        size_t at = static_cast<size_t>(m_top + m_row) * m_picture.width + m_left + m_x;
        m_picture.pixels[at] = m_table[index];
        if (++m_x < m_width)
            return;
        m_x = 0;
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        m_row += step[m_pass];
        // Small images can have passes without rows, hence a loop. With a height of 5 the rows
        // come as 0, 4, 2, 1, 3; after that m_row is 5 and done() holds.
        while (m_row >= m_height && m_pass < 3) {
            ++m_pass;
            m_row = start[m_pass];
        }
    }

private:
    KImageData &m_picture;
    const ColourTable &m_table;
    int m_left, m_top, m_width, m_height;
    bool m_interlaced;
    int m_x = 0, m_row = 0, m_pass = 0;
};

// Bytes of the LZW stream, gathered from its length-prefixed sub-blocks.
class SubBlockReader {
public:
    SubBlockReader(const ByteView &in, size_t p) : m_in(in), m_p(p) {}

    // Gives the next data byte, or -1 when the input runs out.
    int next()
    {
        if (m_left == 0) {
            if (!m_in.has(m_p, 2))
                return -1;
            m_left = m_in.data[m_p++];
            if (m_left == 0)
                m_left = 256;
        }
        if (!m_in.has(m_p, 1))
            return -1;
        --m_left;
        return m_in.data[m_p++];
    }

private:
    const ByteView &m_in;
    size_t m_p;
    unsigned m_left = 0;
};

void decodeLzw(const ByteView &in, size_t p, PixelSink &sink)
{
    if (!in.has(p, 1))
        return;
    int minimumSize = in.data[p];
    // With at most 8 bits each literal fits the byte-sized suffix and stack entries and the
    // 256-colour table.
    if (minimumSize < 1 || minimumSize > 8) {
        logMessage("GIF: unsupported LZW code size %d", minimumSize);
        return;
    }
    SubBlockReader reader(in, p + 1);
    // For a code size of 2, literals are 0 to 3, clear is 4, end is 5, the first free entry is 6,
    // and codes start 3 bits wide.
    const int clear = 1 << minimumSize, end = clear + 1;
    static constexpr int kTableSize = 4096, kStackSize = 4096;
    std::array<uint16_t, kTableSize> prefix;
    std::array<uint8_t, kTableSize> suffix;
    std::array<uint8_t, kStackSize> stack;
    int width = minimumSize + 1, next = clear + 2, previous = -1, first = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    while (!sink.done()) {
        // Codes are packed from the lowest bit up. At most 11 bits are waiting when a byte is
        // added, so the 32-bit buffer cannot overflow.
        while (bitCount < width) {
            int byte = reader.next();
            if (byte < 0)
                return;
            bits |= static_cast<uint32_t>(byte) << bitCount;
            bitCount += 8;
        }
        int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        bitCount -= width;
        if (code == clear) {
            width = minimumSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            return;
        if (previous < 0) {
            // The first code after a clear must be a literal, because no strings exist yet. It
            // adds no table entry, as there is no previous string to extend.
            if (code > clear) {
                logMessage("GIF: invalid LZW code");
                return;
            }
            first = previous = code;
            sink.put(static_cast<unsigned>(code));
            continue;
        }
        if (code > next) {
            logMessage("GIF: invalid LZW code");
            return;
        }
        int depth = 0;
        int current = code;
        // If the previous string was A B, this code stands for A B A: the extra A is pushed first
        // because the stack is emptied backwards.
        if (code == next) { // the string of the previous code plus its own first byte
            stack[depth++] = static_cast<uint8_t>(first);
            current = previous;
        }
        // Each prefix is a lower code than its entry, so the walk ends at a literal. It collects
        // the string from last byte to first.
        while (current > end) {
            if (depth >= kStackSize) {
                logMessage("GIF: stack overflow");
                return;
            }
            stack[depth++] = suffix[current];
            current = prefix[current];
        }
        if (depth >= kStackSize) {
            logMessage("GIF: stack overflow");
            return;
        }
        first = current;
        stack[depth++] = static_cast<uint8_t>(current);
        // A string may be longer than the space left in the image, so done() is tested for each
        // pixel.
        while (depth > 0 && !sink.done())
            sink.put(stack[--depth]);
        // The new entry is the previous string plus the first byte of this one. Once 4096 entries
        // exist the table stays as it is until a clear code.
        if (next < kTableSize) {
            prefix[next] = static_cast<uint16_t>(previous);
            suffix[next] = static_cast<uint8_t>(first);
            ++next;
            // Codes widen as soon as the next entry needs it: after entry 7 is stored, next is 8
            // and 3-bit codes become 4-bit. The width stops at 12.
            if (next == (1 << width) && width < 12)
                ++width;
        }
        previous = code;
    }
}

} // namespace

bool KImageHandlerGif::decodeImage(const unsigned char *data, size_t size, KImageData &record)
{
    ByteView in{data, size};
    // More than 12 bytes are needed for the fixed 13-byte header, whose fields are read below
    // without further checks.
    if (size <= 12 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') {
        logMessage("GIF: not a GIF file");
        return false;
    }
    int screenWidth = in.u16(6), screenHeight = in.u16(8);
    unsigned flags = data[10], background = data[11];
    ColourTable table;
    // A grey ramp stands in for entries that no colour table in the file sets.
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = packPixel(i, i, i);
    size_t p = 13;
    if ((flags & 0x80) && !readColourTable(in, p, 2u << (flags & 7), table))
        return false;
    if (!findImageDescriptor(in, p))
        return false;
    if (!in.has(p, 10))
        return tooShort();
    int left = in.u16(p + 1), top = in.u16(p + 3), width = in.u16(p + 5), height = in.u16(p + 7);
    unsigned imageFlags = in.data[p + 9];
    p += 10;
    // The image's own table overwrites only its first entries: after a global table of 256 colours
    // and a local one of 4, indices 4 to 255 keep the global colours.
    if ((imageFlags & 0x80) && !readColourTable(in, p, 2u << (imageFlags & 7), table))
        return false;
    // The picture grows when the image sticks out of the screen: a screen width of 10 with left 8
    // and width 5 gives 13.
    int pictureWidth = std::max(screenWidth, left + width), pictureHeight = std::max(screenHeight, top + height);
    KImageData picture;
    if (!checkDecodedSize("GIF", pictureWidth, pictureHeight) ||
        !allocateImageData(picture, pictureWidth, pictureHeight))
        return false;
    std::fill(picture.pixels, picture.pixels + picture.pixelCount(), table[background]);
    PixelSink sink(picture, table, left, top, width, height, imageFlags & 0x40);
    // No result comes back: if the data stops early, the remaining pixels keep the background
    // colour and the call still succeeds.
    decodeLzw(in, p, sink);
    record = std::move(picture);
    return true;
}

bool KImageHandlerGif::encodeImage(unsigned char *&, size_t &, const KImageData &, int)
{
    logMessage("GIF: encoding isn't supported");
    return false;
}
