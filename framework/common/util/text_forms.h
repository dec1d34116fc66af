#pragma once
// The comma-separated text forms of points ("x,y"), rectangles ("x,y,w,h",
// optionally with a fifth value), colours ("r,g,b,a") and lists, as settings
// files, layout nodes and save trees write them. Positions and sizes go
// through the "%" layout macro evaluator; colours and integer lists are plain
// numbers. Empty fields vanish (",," separates two values) and spaces stay
// inside values. A text with the wrong number of values gives the zero value;
// a value that does not parse leaves its field 0.
#include "framework/common/graphics/geometry.h"

#include <string>
#include <vector>

namespace QVCommon {

Point StringToPoint(const std::wstring &text);
Vector2 StringToPointF(const std::wstring &text);
Rect StringToRect(const std::wstring &text);
// extra (when given) receives the fifth value, 100 when there are only four,
// 0 when the text is not a rectangle.
Rect StringToRectEx(const std::wstring &text, int *extra);
Color StringToColor(const std::wstring &text);
// Values that do not parse are left out.
std::vector<int> StringToIntList(const std::wstring &text);
std::vector<std::wstring> StringToList(const std::wstring &text);
std::wstring IntListToString(const std::vector<int> &list);
std::wstring ListToString(const std::vector<std::wstring> &list);

} // namespace QVCommon
