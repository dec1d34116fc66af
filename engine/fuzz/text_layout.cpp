// Lays out, measures and hit-tests arbitrary UTF-8 text with a glyph table
// made from the input, as a bitmap font from a data file would give it:
// negative advances, pages outside 0-7, duplicate and missing glyphs.
#include "engine/text/KText.h"
#include "engine/text/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Hands out the fuzz bytes from the front, one field at a time. Past the end byte() gives 0, so a
// short input still fills its fields; rest() copies the unread bytes without consuming them.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    int byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int signedByte() { return static_cast<int8_t>(byte()); }
    std::vector<uint8_t> rest() const { return {m_data + m_pos, m_data + m_size}; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

void ignoreCallback(KTextFace *, void *, int, float, float, float, float) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    const int alignment = input.byte() % 6;
    // The offsets let sizes and points go negative: width and px run from -40 to 470, py from -20
    // to 235.
    const int width = input.byte() * 2 - 40;
    const int px = input.byte() * 2 - 40;
    const int py = input.byte() - 20;
    const int index = input.byte() % 64;
    const int records = input.byte() % 32;
    std::vector<KTextGlyph> table;
    for (int i = 0; i < records; ++i) {
        KTextGlyph glyph;
        glyph.code = input.byte() << 8 | input.byte();
        glyph.sx1 = static_cast<int16_t>(input.byte());
        // The signed step can put sx2 left of sx1, which makes a glyph of negative width.
        glyph.sx2 = static_cast<int16_t>(glyph.sx1 + input.signedByte());
        glyph.sy2 = static_cast<int16_t>(input.signedByte());
        glyph.advance = static_cast<int16_t>(input.signedByte());
        glyph.lineHeight = static_cast<int16_t>(input.signedByte());
        // The remainder keeps its sign, so pages run from -9 to 9.
        glyph.page = input.signedByte() % 10;
        glyph.xOffset = input.signedByte();
        glyph.yOffset = input.signedByte();
        if (glyph.code != 0)
            table.push_back(glyph);
    }
    // setCharacterTable gets a pointer and no count, so a default-constructed record closes the
    // table, after the loop has left out records with code 0.
    table.emplace_back();
    std::vector<uint8_t> text = input.rest();
    // The layout calls get a bare pointer without a size, so the text needs its own zero byte,
    // also when no input is left.
    text.push_back(0);

    KText::s_encoding = K_ENCODING_UTF8;
    KText::s_extendedGlyphs = true;
    KText face;
    face.setCharacterTable(table.data());
    // rest() did not advance the reader, so this byte is also the first byte of the text.
    face.setLineSpacing(static_cast<float>(input.signedByte()));
    int left = 0, top = 0, right = 0, bottom = 0;
    face.getMultilineHeight(text.data(), 0, width, 0, alignment, 0.5f, -1);
    face.getMultilineWidth(text.data(), 0, width, 0, alignment, 0, -1);
    face.getMultilineCharIndexAt(text.data(), 0, 0, width, 100, alignment, 0, 0, 0, px, py, -1);
    face.getMultilineCharPosition(text.data(), 0, 0, width, 100, alignment, 0, 0, 0, index, left, top, right, bottom,
                                  -1);
    face.drawMultilineClipped(text.data(), 0, 0, width, 50, alignment, 0, 0, 0, index, ignoreCallback, nullptr, -1);
    face.drawStringRight(text.data(), width, 0, 0);
    face.getCharIndexAt(text.data(), 0, 0, 0, 0, px, true, -1);
    face.getStringWidth(text.data(), 0, 1, -1);
    return 0;
}
