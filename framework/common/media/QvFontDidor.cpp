/*
 * Puts a bitmap font described by XML and a TrueType font behind one interface. LoadFromFile picks
 * the kind by file extension and leaves the face unprepared; GetTextFace later gives a bitmap face
 * its page graphics and glyph table, and StringWidth and IsValid go through it. Methods that
 * differ by kind find out which face is present by a dynamic cast. A prepared bitmap face refers
 * to the page images and to m_glyphTable, so the face is dropped before either is released.
 */
#include "framework/common/media/QvFontDidor.h"

#include "engine/core/log.h"
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/QvImageDidor.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"

#include <algorithm>

namespace QVCommon {

QvFontDidor::QvFontDidor() = default;

QvFontDidor::QvFontDidor(const std::wstring &path)
{
    LoadFromFile(path);
}

// Shares the glyph pages of a bitmap font; TrueType fonts open their own face.
QvFontDidor::QvFontDidor(const QvFontDidor &other) : CFontBase(), m_path(other.m_path), m_fields(other.m_fields)
{
    // The new KText starts unprepared, and the glyph table is not copied: the copy builds its own
    // on first use, so neither font's face points into the other's table.
    if (other.BitmapFace()) {
        m_planes = other.m_planes;
        m_face = std::make_unique<KText>();
    } else {
        m_fields.glyphs.clear();
        LoadFromFile(m_path);
    }
}

QvFontDidor::~QvFontDidor()
{
    // The face indexes the glyph table: it goes first.
    m_face.reset();
    ReleasePlanes();
}

void QvFontDidor::Init()
{
    // Dropped before the table is cleared, because a prepared face points into it.
    m_face.reset();
    m_glyphTable.clear();
    m_prepared = false;
    m_fields.size = 12;
    m_fields.ascent = 0;
    m_fields.descent = 0;
    m_fields.ascentPadding = 0;
    m_fields.height = 0;
    m_fields.kerning = 0;
}

KText *QvFontDidor::BitmapFace() const
{
    // Null both when there is no face and when the face is of the other kind.
    return dynamic_cast<KText *>(m_face.get());
}

KTrueText *QvFontDidor::TrueTypeFace() const
{
    return dynamic_cast<KTrueText *>(m_face.get());
}

void QvFontDidor::ReleasePlanes()
{
    for (ImageRef &plane : m_planes)
        plane.Release();
}

bool QvFontDidor::LoadFromFile(const std::wstring &path)
{
    m_face.reset();
    ReleasePlanes();
    m_path = path;
    m_prepared = false;
    // Compared in lower case, so "XML" counts too. Any other extension, or none, is taken as a
    // TrueType file.
    if (StringToLower(GetFileExtension(path)) == L"xml") {
        // After a failed parse the face stays null, so StringWidth gives -1 and IsValid false,
        // although the new path is already stored.
        if (!ParseXMLFile(path))
            return false;
        m_face = std::make_unique<KText>();
        return true;
    }
    m_face = std::make_unique<KTrueText>(WStringToString(path).c_str());
    return true;
}

bool QvFontDidor::LoadFromFileA(const std::string &path)
{
    return LoadFromFile(StringToWString(path));
}

bool QvFontDidor::LoadPlane(int plane, const std::wstring &path, const std::wstring &xmlPath)
{
    QvAppBaseDidor *application = GetAppBase();
    ImageManager *images = application ? application->GetImageManager() : nullptr;
    // Without an application or image manager the page counts as loaded and its slot is left
    // alone, so their absence is not reported as a missing page.
    if (!images)
        return true;
    m_planes[plane].Release();
    ImageRef image = images->GetImageDefault(path, L"");
    // The path is tried as written first, then relative to the directory of the XML file.
    if (!image.Get())
        image = images->GetImageDefault(GetDirectoryName(xmlPath, true) + path, L"");
    if (!image.Get()) {
        logMessage("%s Could not load Glyph Page: %s", kDidorFontLogPrefix, WStringToString(path).c_str());
        return false;
    }
    m_planes[plane] = std::move(image);
    return true;
}

bool QvFontDidor::ParseXMLFile(const std::wstring &path)
{
    XMLReader reader;
    if (!reader.OpenFile(path) || reader.HasError()) {
        logMessage("%s Could not open font file: %s", kDidorFontLogPrefix, WStringToString(path).c_str());
        return false;
    }
    return ReadDidorFont(reader, m_fields,
                         [&](int plane, const std::wstring &planePath) { return LoadPlane(plane, planePath, path); });
}

KTextFace *QvFontDidor::GetTextFace()
{
    if (m_prepared)
        return m_face.get();
    // Set in advance and withdrawn in the loop below when a page is not ready. A TrueType face, or
    // none, needs no further preparation.
    m_prepared = true;
    KText *bitmap = BitmapFace();
    if (!bitmap)
        return m_face.get();
    for (int i = 0; i < kDidorFontPages; ++i) {
        CImageBase *image = m_planes[i].Get();
        if (!image)
            continue;
        QvImageDidor *didor = ToImageDidor(image);
        bitmap->setPage(didor ? didor->GetGraphic() : nullptr, i);
        if (!image->IsReady()) {
            // Tried again at the next use of the font.
            m_prepared = false;
            m_planes[i].Release();
            bitmap->setPage(nullptr, i);
        }
    }
    // A copy, so that the end record does not show up in GetGlyphs. The face keeps the address
    // passed below, so the vector must not change afterwards without setCharacterTable being
    // called again.
    m_glyphTable = m_fields.glyphs;
    m_glyphTable.push_back(KTextGlyph{});
    bitmap->setCharacterTable(m_glyphTable.data());
    for (int i = 0; i < kDidorFontPages; ++i)
        bitmap->setPageAdvance(i, static_cast<float>(m_fields.kerning));
    bitmap->setLineSpacing(0.0f);
    return m_face.get();
}

int QvFontDidor::GetHeight()
{
    // The larger of the height from the fields and the face's own; without a face only the field
    // counts.
    return m_face ? std::max(m_fields.height, m_face->getHeight()) : m_fields.height;
}

void QvFontDidor::SetKerning(int kerning)
{
    m_fields.kerning = kerning;
    KText *bitmap = BitmapFace();
    // Before preparation storing the value is enough, since GetTextFace passes it on; a prepared
    // face has to be told here.
    if (m_prepared && bitmap)
        for (int i = 0; i < kDidorFontPages; ++i)
            bitmap->setPageAdvance(i, static_cast<float>(kerning));
}

int QvFontDidor::GetLineGap()
{
    KTrueText *trueType = TrueTypeFace();
    const float gap = trueType ? trueType->getLineSpacing() : 0.0f;
    // Negative gaps and fonts without a TrueType face give 0, and fractions are cut: 2.7 becomes
    // 2.
    return gap > 0.0f ? static_cast<int>(gap) : 0;
}

int QvFontDidor::GetLineSpacing()
{
    if (!m_face)
        return GetHeight();
    // The face's own spacing may be negative, so the result is held at GetHeight or above: a face
    // height of 20 with spacing -3 gives 17, and 20 is returned.
    const float faceSpacing = static_cast<float>(m_face->getHeight()) + m_face->getLineSpacing();
    return static_cast<int>(std::max(faceSpacing, static_cast<float>(GetHeight())));
}

int QvFontDidor::StringWidth(const std::wstring &text)
{
    KTextFace *face = GetTextFace();
    if (!face)
        return -1;
    // The wide string is handed over as UTF-32, which relies on a wchar_t of four bytes.
    return static_cast<int>(face->getStringWidth(text.c_str(), 0.0f, 1.0f, K_ENCODING_UTF32));
}

int QvFontDidor::CharWidth(wchar_t character)
{
    // The cache spares the linear search through the glyphs on repeated calls. A glyph with
    // advance 10 and x offset -1 is stored as 9.
    auto cached = m_widthCache.find(character);
    if (cached != m_widthCache.end())
        return cached->second;
    auto glyph = std::find_if(m_fields.glyphs.begin(), m_fields.glyphs.end(),
                              [character](const KTextGlyph &g) { return g.code == static_cast<int32_t>(character); });
    if (glyph != m_fields.glyphs.end())
        return m_widthCache[character] = glyph->advance + glyph->xOffset;
    GetTextFace();
    // A character missing from a bitmap font is remembered as 0. The -1 for other fonts is not
    // cached, so a bitmap font loaded later can still answer.
    if (BitmapFace())
        return m_widthCache[character] = 0;
    return -1;
}

void QvFontDidor::SetPointSize(int points)
{
    // Bitmap fonts ignore the call and keep their size, as their glyphs are fixed pictures.
    if (KTrueText *trueType = TrueTypeFace()) {
        m_fields.size = points;
        trueType->setSize(points);
    }
}

CFontBase *QvFontDidor::Clone()
{
    return new QvFontDidor(*this);
}

bool QvFontDidor::IsValid()
{
    // GetTextFace has to run first, as it sets m_prepared; the result is false while a page image
    // is not ready.
    return GetTextFace() && m_prepared;
}

QvFontDidor *ToFontDidor(CFontBase *font)
{
    return dynamic_cast<QvFontDidor *>(font);
}

} // namespace QVCommon
