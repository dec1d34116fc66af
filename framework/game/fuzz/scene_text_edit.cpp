// Bytes as a scene file's text through the level editor's checked read, then
// a handful of state attributes rewritten: no crash; a rewrite changes only
// the attributes of one start tag and leaves the text UTF-8 that reads back;
// a refused text stays refused (empty, nothing found, nothing saved).
#include "framework/common/util/string_helpers.h"
#include "framework/game/editor/scene_text_file.h"
#include "framework/game/editor/scene_text_search.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Paths of the sample and the fixtures, and one made of the first element
// names the text holds.
std::vector<std::wstring> PathsFor(const std::wstring &text)
{
    std::vector<std::wstring> paths = {L"S_2_STREET.hex_crystal.normal", L"S_1_BARN.back.day", L"S_1_BARN.mg_part1",
                                       L"S_SHAPES.door.open", L"S_SHAPES.lamp.day", L"S_SHAPES"};
    std::vector<std::wstring> names;
    for (size_t at = text.find(L'<'); at != std::wstring::npos && names.size() < 4; at = text.find(L'<', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && (std::iswalnum(text[end]) || text[end] == L'_'))
            ++end;
        if (end > at + 1)
            names.push_back(text.substr(at + 1, end - at - 1));
    }
    if (names.size() >= 4)
        paths.push_back(names[1] + L"." + names[2] + L"." + names[3]);
    return paths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::wstring text;
    const char *problem = QVGame::DecodeSceneText(std::string_view(reinterpret_cast<const char *>(data), size), text);
    if (problem && !text.empty())
        abort();
    if (problem && QVGame::WriteSceneText(L"scene.xml", text))
        abort(); // an empty text is never written
    for (const std::wstring &path : PathsFor(text)) {
        for (const wchar_t *name : {L"X", L"HintX", L"Width", L"Angle"}) {
            QVGame::TextSpan head;
            const bool found = QVGame::FindStateHead(text, path, head);
            std::wstring edited = text;
            const bool rewritten = QVGame::RewriteStateAttribute(edited, path, name, L"-1234");
            if (problem && rewritten)
                abort();
            if (rewritten && !found)
                abort();
            if (!rewritten) {
                if (edited != text)
                    abort();
                continue;
            }
            const size_t tail = text.size() - head.end;
            if (edited.size() < head.start + tail || edited.compare(0, head.start, text, 0, head.start) != 0 ||
                edited.compare(edited.size() - tail, tail, text, head.end, tail) != 0)
                abort();
            if (edited.find(L"-1234", head.start) == std::wstring::npos)
                abort();
            std::wstring again;
            if (QVGame::DecodeSceneText(QVCommon::WStringToString(edited), again) || again != edited)
                abort();
            text = edited;
        }
    }
    return 0;
}
