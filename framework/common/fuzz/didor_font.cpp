// The DidorFont reader over arbitrary bytes, then a bitmap face over the
// glyphs it accepted: no record may reach outside the face's eight pages or
// cut its glyph table short, and the reader must end on any input.
#include "engine/text/KText.h"
#include "engine/text/text_encoding.h"
#include "framework/common/media/didor_font_file.h"
#include "framework/common/xml/XMLReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::XMLReader reader;
    if (!reader.OpenBytes(data, size))
        return 0;
    QVCommon::DidorFontFields fields;
    int planes = 0;
    QVCommon::ReadDidorFont(reader, fields, [&](int plane, const std::wstring &) {
        if (plane < 0 || plane >= QVCommon::kDidorFontPages)
            abort();
        return ++planes < 6;
    });

    std::vector<KTextGlyph> table = fields.glyphs;
    table.push_back(KTextGlyph{});
    KText::s_extendedGlyphs = true;
    KText face;
    face.setCharacterTable(table.data());
    std::u32string codes;
    for (const KTextGlyph &glyph : fields.glyphs) {
        if (glyph.code == 0 || glyph.page < 0 || glyph.page >= QVCommon::kDidorFontPages)
            abort();
        if (face.findGlyph(glyph.code) < 0)
            abort();
        codes += static_cast<char32_t>(glyph.code);
    }
    face.getStringWidth(codes.c_str(), 0.0f, 1.0f, K_ENCODING_UTF32);
    return 0;
}
