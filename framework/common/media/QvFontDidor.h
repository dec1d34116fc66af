#pragma once
// The font over an engine text face: a TrueType face for any font file, or a
// bitmap face described by a DidorFont XML file (extension "xml") with up to
// eight glyph page images taken from the image cache. The face is prepared
// (given its pages and glyph table) on first use, so that loading needs no
// rendering device.
#include "framework/common/media/CFontBase.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/didor_font_file.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KTextFace;
class KText;
class KTrueText;

namespace QVCommon {

class QvFontDidor : public CFontBase {
public:
    // An empty font: no face, measures -1 and draws nothing.
    QvFontDidor();
    explicit QvFontDidor(const std::wstring &path);
    ~QvFontDidor() override;
    QvFontDidor &operator=(const QvFontDidor &) = delete;

    // True for a TrueType file even when it cannot be opened (the face then
    // measures 0); false for a DidorFont file that cannot be read or whose
    // glyph pages cannot be found. Glyphs and widths of an earlier file stay.
    bool LoadFromFile(const std::wstring &path) override;
    int GetBaseline() override { return m_fields.ascent; }
    int GetAscentPadding() override { return m_fields.ascentPadding; }
    int GetDescent() override { return m_fields.descent; }
    int GetHeight() override;
    int GetKerning() override { return m_fields.kerning; }
    void SetKerning(int kerning) override;
    int GetLineGap() override;
    int GetLineSpacing() override;
    int StringWidth(const std::wstring &text) override;
    // Bitmap fonts: advance + x offset of the glyph, 0 without one. Others: -1.
    int CharWidth(wchar_t character) override;
    int GetKerningPair(wchar_t, wchar_t) override { return m_fields.kerning; }
    std::wstring GetName() override { return m_fields.name; }
    std::wstring GetStyle() override { return m_fields.style; }
    int GetSize() override { return m_fields.size; }
    void SetSize(int points) override { m_fields.size = points; }
    void SetPointSize(int points) override;
    CFontBase *Clone() override;
    bool IsLoaded() override { return m_prepared; }
    bool IsValid() override;

    // Back to an empty font.
    void Init();
    bool ParseXMLFile(const std::wstring &path);
    bool LoadFromFileA(const std::string &path);
    // Fonts are not made from text in memory here.
    bool LoadFromStrings(const std::string &, const std::string &) { return false; }
    // The face, given its pages and glyph table on first use; null when
    // nothing was loaded.
    KTextFace *GetTextFace();

    const std::wstring &GetPath() const { return m_path; }
    // The glyph records read from DidorFont files, in file order.
    const std::vector<KTextGlyph> &GetGlyphs() const { return m_fields.glyphs; }

private:
    QvFontDidor(const QvFontDidor &other);

    KText *BitmapFace() const;
    KTrueText *TrueTypeFace() const;
    void ReleasePlanes();
    bool LoadPlane(int plane, const std::wstring &path, const std::wstring &xmlPath);

    std::unique_ptr<KTextFace> m_face;
    std::array<ImageRef, kDidorFontPages> m_planes;
    bool m_prepared = false;
    std::wstring m_path;
    DidorFontFields m_fields;
    std::map<wchar_t, int> m_widthCache;
    // The copy of the glyphs, ended by a record of code 0, that the bitmap face indexes.
    std::vector<KTextGlyph> m_glyphTable;
};

// The font as QvFontDidor; null for null or any other kind.
QvFontDidor *ToFontDidor(CFontBase *font);

} // namespace QVCommon
