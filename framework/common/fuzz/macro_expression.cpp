// Layout values from data files through the "%" macro table: expansion and
// both expression evaluators.
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CMacroTable.h"

#include <cstddef>
#include <cstdint>
#include <climits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built once and shared by all inputs; being const, it gives each input the same macros.
    static const QVCommon::CMacroTable table = [] {
        QVCommon::CMacroTable t(L"%");
        t.SetNumber(L"WINWIDTH", 1366);
        t.SetNumber(L"MIN", INT_MIN);
        t.SetNumber(L"MAX", INT_MAX);
        t.SetNumber(L"NEG", -1);
        // LANG names itself twice, so expansion without a limit would double at each level: 2, 4,
        // 8 copies.
        t.SetMacro(L"LANG", L"%LANG%%LANG%");
        return t;
    }();
    // The explicit size keeps zero bytes in the string and is needed because the input has no
    // terminator.
    const std::wstring text = QVCommon::StringToWString(std::string(reinterpret_cast<const char *>(data), size));
    int integer = 0;
    table.EvaluateInt(text, integer);
    double real = 0;
    table.EvaluateFloat(text, real);
    std::wstring expanded;
    table.Expand(text, &expanded);
    return 0;
}
