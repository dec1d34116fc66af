/*
 * Reads a font description from XML into DidorFontFields, passing each image plane to a handler as
 * it is met. ReadDidorFont walks the elements and hands the same reader to ReadPlanes or
 * ReadTable, which consume it up to their closing element before the outer loop goes on. Numbers
 * are limited to their field's range on the way in. Unusable planes and glyphs are left out one by
 * one, whereas a plane refused by the handler ends the whole read.
 */
#include "framework/common/media/didor_font_file.h"

#include "engine/core/log.h"
#include "framework/common/xml/XMLReader.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace QVCommon {

const char *const kDidorFontLogPrefix = "QVCommon::QvFontDidor::ParseXMLFile :XML Font Loading Error:";

namespace {

// Glyph fields are 16 bits wide: a value from the file that does not fit is
// held at the nearest end instead of wrapping into a glyph somewhere else.
int16_t ToInt16(double value)
{
    // NaN fails both range checks below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    if (value <= INT16_MIN)
        return INT16_MIN;
    if (value >= INT16_MAX)
        return INT16_MAX;
    return static_cast<int16_t>(value);
}

// Offsets keep only their low 16 bits, sign-extended, as the format stores them.
int32_t LowSixteenBits(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamped before the cast, since converting a double outside the int32_t range is undefined.
    const double clamped = std::fmax(std::fmin(value, INT32_MAX), INT32_MIN);
    // 65534 becomes -2 and 40000 becomes -25536, while -3 stays -3.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(clamped) & 0xFFFF));
}

// A missing attribute leaves the field as the caller had it, so defaults set beforehand survive.
void ReadInt(const XMLElement &element, const wchar_t *name, int &field)
{
    if (element.HasAttribute(name))
        field = element.GetAttributeInt(name, 0);
}

void ReadFontAttributes(const XMLElement &element, DidorFontFields &fields)
{
    if (element.HasAttribute(L"ascent")) {
        const int ascent = element.GetAttributeInt(L"ascent", 0);
        // The stored ascent is 2 more than the file's, so 30 becomes 32; near INT_MAX it is held
        // there instead of overflowing.
        fields.ascent = ascent > INT_MAX - 2 ? INT_MAX : ascent + 2;
    }
    ReadInt(element, L"descent", fields.descent);
    ReadInt(element, L"kerning", fields.kerning);
    ReadInt(element, L"size", fields.size);
    if (element.HasAttribute(L"style"))
        fields.style = element.GetAttribute(L"style");
    if (element.HasAttribute(L"name"))
        fields.name = element.GetAttribute(L"name");
    ReadInt(element, L"height", fields.height);
    // Unlike the fields above, this one is set to 0 when its attribute is missing.
    fields.ascentPadding = element.GetAttributeInt(L"ascent_padding", 0);
}

bool IsEndOf(const XMLElement &element, const wchar_t *name)
{
    return element.kind == XMLElement::KindEndElement && element.name == name;
}

// The Plane elements up to the end of ImagePlanes; false when the handler
// refused one.
bool ReadPlanes(XMLReader &reader, const DidorPlaneHandler &onPlane)
{
    XMLElement element;
    // Also ends when the reader has no more elements, so a missing closing tag cannot keep the
    // loop running.
    while (reader.NextElement(element) && !IsEndOf(element, L"ImagePlanes")) {
        if (element.kind != XMLElement::KindStartElement || element.name != L"Plane")
            continue;
        if (!element.HasAttribute(L"id") || !element.HasAttribute(L"path"))
            continue;
        const int plane = element.GetAttributeInt(L"id", 0);
        // Keeps the handler's plane number within 0 to kDidorFontPages - 1.
        if (plane < 0 || plane >= kDidorFontPages)
            continue;
        if (!onPlane(plane, element.GetAttribute(L"path")))
            return false;
    }
    return true;
}

double ReadFloat(const XMLElement &element, const wchar_t *name)
{
    return element.HasAttribute(name) ? element.GetAttributeFloat(name, 0.0) : 0.0;
}

void ReadGlyph(const XMLElement &element, DidorFontFields &fields)
{
    KTextGlyph glyph;
    const std::wstring code = element.GetAttribute(L"code");
    // A record of code 0 would end the glyph table early.
    if (code.empty() || code[0] == 0) {
        logMessage("%s Glyph without character skipped", kDidorFontLogPrefix);
        return;
    }
    // Only the first character of the attribute counts; the rest is ignored.
    glyph.code = static_cast<int32_t>(code[0]);
    glyph.page = element.GetAttributeInt(L"graphic_id", 0);
    if (glyph.page < 0 || glyph.page >= kDidorFontPages) {
        logMessage("%s Glyph %d names page %d, which does not exist: the glyph is left out", kDidorFontLogPrefix,
                   glyph.code, glyph.page);
        return;
    }
    // The left and top edges round down and the right and bottom ones up, so that fractional edges
    // stay covered: 10.4 to 18.2 becomes 10 to 19.
    glyph.sx1 = ToInt16(std::floor(ReadFloat(element, L"sx1")));
    glyph.sy1 = ToInt16(std::floor(ReadFloat(element, L"sy1")));
    glyph.sx2 = ToInt16(std::ceil(ReadFloat(element, L"sx2")));
    glyph.sy2 = ToInt16(std::ceil(ReadFloat(element, L"sy2")));
    glyph.advance = ToInt16(std::ceil(ReadFloat(element, L"advance")));
    glyph.xOffset = LowSixteenBits(std::ceil(ReadFloat(element, L"x_offset")));
    glyph.yOffset = LowSixteenBits(std::ceil(ReadFloat(element, L"y_offset")));
    glyph.lineHeight = 0;
    // Glyphs are stored in file order, and repeated codes are not merged.
    fields.glyphs.push_back(glyph);
}

void ReadTable(XMLReader &reader, DidorFontFields &fields)
{
    XMLElement element;
    while (reader.NextElement(element) && !IsEndOf(element, L"FontTable"))
        if (element.kind == XMLElement::KindStartElement && element.name == L"Char")
            ReadGlyph(element, fields);
}

} // namespace

// Sections may come in any order. False means only that the handler refused a plane.
bool ReadDidorFont(XMLReader &reader, DidorFontFields &fields, const DidorPlaneHandler &onPlane)
{
    XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != XMLElement::KindStartElement)
            continue;
        if (element.name == L"DidorFont") {
            ReadFontAttributes(element, fields);
        } else if (element.name == L"ImagePlanes") {
            if (!ReadPlanes(reader, onPlane))
                return false;
        } else if (element.name == L"FontTable") {
            ReadTable(reader, fields);
        }
    }
    // A parse error is logged but still returns true, and the fields keep what was read before it.
    if (reader.HasError())
        logMessage("%s %ls (line %d of %s), the rest of the file is not read", kDidorFontLogPrefix,
                   reader.GetErrorMessage().c_str(), reader.GetLine(), reader.GetFileName().c_str());
    return true;
}

} // namespace QVCommon
