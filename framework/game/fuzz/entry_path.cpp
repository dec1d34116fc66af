// Entry paths over arbitrary text: the input is a context path, a newline and
// a name. Joining and resolving give texts whose parts stay at most three.
#include "framework/common/util/string_helpers.h"
#include "framework/game/scene/CEntryBase.h"
#include "framework/game/scene/CEntryPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::wstring text = QVCommon::StringToWString(std::string(reinterpret_cast<const char *>(data), size));
    const size_t newline = text.find(L'\n');
    // The input "S.lamp", newline, "num" gives the context "S.lamp" and the name "num". Without a
    // newline the whole text is the context and the name is empty.
    const std::wstring context = text.substr(0, newline);
    const std::wstring name = newline == std::wstring::npos ? std::wstring() : text.substr(newline + 1);
    const QVGame::CNamedEntryBase entry(context, nullptr, nullptr);
    // Kind 3 lies outside the 0 to 2 that a parsed path may report, so the joining and resolving
    // code also meets an out-of-range kind.
    for (int kind = 0; kind < 4; ++kind) {
        const std::wstring joined = QVGame::CombineEntryPath(context, name, kind);
        const std::wstring resolved = QVGame::ResolveEntryName(&entry, name, kind);
        for (const std::wstring *path : {&joined, &resolved}) {
            const QVGame::CEntryPath parsed(*path);
            if (parsed.parts.size() > 3 || parsed.kind < 0 || parsed.kind > 2)
                abort();
            // A part that is empty or holds a dot would mean the split went wrong.
            for (const std::wstring &part : parsed.parts)
                if (part.empty() || part.find(L'.') != std::wstring::npos)
                    abort();
        }
    }
    QVGame::IsDebugName(name);
    // Both ways of finding the last part must agree, except when the context splits into three or
    // more parts.
    if (QVGame::GetLastPathPart(context) != QVGame::CEntryPath(context).GetName() &&
        QVGame::CEntryPath::Split(context).size() < 3)
        abort();
    return 0;
}
