/*
 * Converts between comma-separated text and points, rectangles, colours and lists. The parsers cut
 * the text with StringToList and the fixed-size forms check the number of fields before converting
 * them. Integer points and rectangles read their fields as expressions, while float points,
 * colours and integer lists read plain numbers. In the other direction, integers become strings
 * first and ListToString joins them.
 */
#include "framework/common/util/text_forms.h"

#include "framework/common/util/string_helpers.h"

#include <algorithm>
#include <string_view>

namespace QVCommon {

namespace {

// The result has one entry per field even when a field does not parse, so callers that have
// checked the field count can index it directly.
std::vector<int> expressions(const std::vector<std::wstring> &fields)
{
    std::vector<int> values;
    for (const std::wstring &field : fields) {
        int value = 0;
        ParseIntExpression(field, value);
        values.push_back(value);
    }
    return values;
}

// An optional "-" and decimal digits: a field that no macro can hide in and
// that reads as its expression would.
bool isPlainDecimal(std::wstring_view field)
{
    // A lone "-" is empty after this and fails the test below.
    if (!field.empty() && field.front() == L'-')
        field.remove_prefix(1);
    return !field.empty() && std::all_of(field.begin(), field.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

} // namespace

Point StringToPoint(const std::wstring &text)
{
    // Most points in data are two plain numbers: read in place, they spare
    // the split into strings and the expression reader.
    const std::wstring_view whole(text);
    // Only the first comma counts here. For "1,2,3" the second part is "2,3", which is not plain
    // digits, so the split below finds three fields and gives the zero point. ",5,6" also falls
    // through, loses its empty field and gives (5, 6).
    const size_t comma = whole.find(L',');
    if (comma != std::wstring_view::npos) {
        const std::wstring_view x = whole.substr(0, comma), y = whole.substr(comma + 1);
        Point point;
        if (isPlainDecimal(x) && isPlainDecimal(y) && StringToInt(x, point.x) && StringToInt(y, point.y))
            return point;
    }
    const std::vector<std::wstring> fields = StringToList(text);
    if (fields.size() != 2)
        return Point();
    const std::vector<int> v = expressions(fields);
    return Point(v[0], v[1]);
}

Vector2 StringToPointF(const std::wstring &text)
{
    const std::vector<std::wstring> fields = StringToList(text);
    if (fields.size() != 2)
        return Vector2();
    double x = 0.0;
    double y = 0.0;
    // Unlike StringToPoint, this evaluates no expressions; "1.5,abc" gives (1.5, 0).
    StringToDouble(fields[0], x);
    StringToDouble(fields[1], y);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

Rect StringToRect(const std::wstring &text)
{
    const std::vector<std::wstring> fields = StringToList(text);
    if (fields.size() != 4)
        return Rect();
    const std::vector<int> v = expressions(fields);
    return Rect(v[0], v[1], v[2], v[3]);
}

Rect StringToRectEx(const std::wstring &text, int *extra)
{
    const std::vector<std::wstring> fields = StringToList(text);
    if (fields.size() != 4 && fields.size() != 5) {
        if (extra)
            *extra = 0;
        return Rect();
    }
    const std::vector<int> v = expressions(fields);
    // "1,2,3,4" stores 100 and "1,2,3,4,0" stores 0, so a stored 0 alone does not tell a bad text
    // from an explicit zero.
    if (extra)
        *extra = v.size() == 5 ? v[4] : 100;
    return Rect(v[0], v[1], v[2], v[3]);
}

Color StringToColor(const std::wstring &text)
{
    const std::vector<std::wstring> fields = StringToList(text);
    if (fields.size() != 4)
        return Color();
    // Needs no initial values, because StringToInt sets 0 when it fails.
    int channel[4];
    for (size_t i = 0; i < 4; ++i)
        StringToInt(fields[i], channel[i]);
    return Color(channel[0], channel[1], channel[2], channel[3]);
}

std::vector<int> StringToIntList(const std::wstring &text)
{
    std::vector<int> values;
    for (const std::wstring &field : StringToList(text)) {
        int value;
        // Skipping a bad field moves later values forward: "1,x,3" gives {1, 3}.
        if (StringToInt(field, value))
            values.push_back(value);
    }
    return values;
}

std::vector<std::wstring> StringToList(const std::wstring &text)
{
    return SplitString(text, L",");
}

std::wstring IntListToString(const std::vector<int> &list)
{
    std::vector<std::wstring> texts;
    for (int value : list)
        texts.push_back(IntToString(value));
    return ListToString(texts);
}

// Entries are joined without escaping, so one that is empty or holds a comma does not survive
// StringToList: {"a", "", "b"} becomes "a,,b" and reads back as two entries.
std::wstring ListToString(const std::vector<std::wstring> &list)
{
    std::wstring text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += L",";
        text += list[i];
    }
    return text;
}

} // namespace QVCommon
