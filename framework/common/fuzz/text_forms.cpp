// Points, rectangles, colours and lists as settings and layout files write
// them, read with the layout macro table in place.
#include "framework/common/util/string_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CMacroTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace QVCommon;
    // The table outlives a single input, so the first run installs it and later runs find it in
    // place. It has to be there before the readers below are called.
    if (!GetLayoutMacroTable()) {
        auto table = std::make_unique<CMacroTable>(L"%");
        table->SetNumber(L"WINWIDTH", 1366);
        table->SetNumber(L"WINHEIGHT", 768);
        SetLayoutMacroTable(std::move(table));
    }
    const std::wstring text = StringToWString(std::string(reinterpret_cast<const char *>(data), size));
    StringToPoint(text);
    StringToPointF(text);
    StringToRect(text);
    int extra = 0;
    StringToRectEx(text, &extra);
    StringToColor(text);
    // The list is compared with its own rewritten form, not with the input, because different
    // texts may give the same numbers. A list of 1 and 2 must come back as 1 and 2, else the trap
    // ends the process.
    const std::vector<int> numbers = StringToIntList(text);
    if (StringToIntList(IntListToString(numbers)) != numbers)
        __builtin_trap();
    ListToString(StringToList(text));
    return 0;
}
