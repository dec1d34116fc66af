/*
 * Splits dotted names into tokens and builds full names from relative ones. ForEachToken does the
 * scanning for the constructor, Split, the token count and GetFirstPathPart, so these agree that
 * runs of dots separate and never yield empty tokens. ResolveEntryName takes the context from an
 * entry's path and leaves the joining to CombineEntryPath, which decides by token counts.
 */
#include "framework/game/scene/CEntryPath.h"

#include "framework/game/scene/CEntryBase.h"

namespace QVGame {

namespace {

// Getters return this by reference when a part is missing, so it has to outlive their calls.
const std::wstring kEmpty;

// Calls visit(begin, end) for each maximal run of characters other than the dot
// until it returns false; the number of runs visited.
template <typename Visit> int ForEachToken(const std::wstring &text, Visit visit)
{
    int count = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == L'.') {
            ++i;
            continue;
        }
        // For "a..b" the runs are [0, 1) and [3, 4), and the count is 2.
        const size_t start = i;
        while (i < text.size() && text[i] != L'.')
            ++i;
        // Counted before the visit, so the token at which the visitor stops is included.
        ++count;
        if (!visit(start, i))
            break;
    }
    return count;
}

int CountTokens(const std::wstring &text)
{
    return ForEachToken(text, [](size_t, size_t) { return true; });
}

const std::wstring &PartOrEmpty(const std::vector<std::wstring> &parts, size_t index)
{
    return index < parts.size() ? parts[index] : kEmpty;
}

} // namespace

// Every path of the scene files is made once: one pass takes the parts and the count.
CEntryPath::CEntryPath(const std::wstring &fullText) : text(fullText)
{
    parts.reserve(3);
    // The visitor goes on after the third part because the kind needs the full count: "a.b.c.d"
    // keeps a, b and c, but its four tokens make it a scene path.
    const int tokens = ForEachToken(fullText, [&](size_t begin, size_t end) {
        if (parts.size() < 3)
            parts.push_back(fullText.substr(begin, end - begin));
        return true;
    });
    kind = tokens == 2 ? KindObject : tokens == 3 ? KindEntry : KindScene;
}

int CEntryPath::DetectKind(const std::wstring &fullText)
{
    switch (CountTokens(fullText)) {
    case 2:
        return KindObject;
    case 3:
        return KindEntry;
    default:
        return KindScene;
    }
}

std::vector<std::wstring> CEntryPath::Split(const std::wstring &fullText)
{
    std::vector<std::wstring> parts;
    parts.reserve(3);
    ForEachToken(fullText, [&](size_t begin, size_t end) {
        parts.push_back(fullText.substr(begin, end - begin));
        // Ends the scan once the third part is stored; the count is not needed here.
        return parts.size() < 3;
    });
    return parts;
}

const std::wstring &CEntryPath::GetName() const
{
    // The last stored part, which for "a.b.c.d" is c, whereas GetLastPathPart gives d.
    return parts.empty() ? kEmpty : parts.back();
}

const std::wstring &CEntryPath::GetSceneName() const
{
    return PartOrEmpty(parts, 0);
}

const std::wstring &CEntryPath::GetObjectName() const
{
    return PartOrEmpty(parts, 1);
}

const std::wstring &CEntryPath::GetEntryName() const
{
    return PartOrEmpty(parts, 2);
}

std::wstring GetFirstPathPart(const std::wstring &text)
{
    std::wstring first;
    ForEachToken(text, [&](size_t begin, size_t end) {
        first = text.substr(begin, end - begin);
        return false;
    });
    return first;
}

std::wstring GetLastPathPart(const std::wstring &text)
{
    // Trailing dots are skipped first: in "a.b.." the last other character is at 2 and the dot
    // before it at 1, so the result is "b".
    const size_t end = text.find_last_not_of(L'.');
    if (end == std::wstring::npos)
        return std::wstring();
    const size_t dot = text.rfind(L'.', end);
    const size_t begin = dot == std::wstring::npos ? 0 : dot + 1;
    return text.substr(begin, end + 1 - begin);
}

bool IsDebugName(std::wstring_view name)
{
    constexpr std::wstring_view suffix = L"_debug";
    // The length is tested first because the unsigned subtraction would wrap for a shorter name.
    // The bare name "_debug" matches too.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

std::wstring ResolveEntryName(const CEntryBase *entry, const std::wstring &name, int kind)
{
    // The cast also gives null for a null entry, so that case ends in the empty string as well.
    const auto *named = dynamic_cast<const CNamedEntryBase *>(entry);
    if (!named)
        return std::wstring();
    const CEntryPath &path = named->GetPath();
    // Only the scene name serves as context, so an entry at "s.o.e" resolves "p" to "s.p".
    if (kind == CEntryPath::KindObject)
        return CombineEntryPath(path.GetSceneName(), name, kind);
    if (kind == CEntryPath::KindEntry)
        return CombineEntryPath(path.GetSceneName() + L"." + path.GetObjectName(), name, kind);
    return std::wstring();
}

std::wstring CombineEntryPath(const std::wstring &context, const std::wstring &name, int kind)
{
    const int contextTokens = CountTokens(context);
    const int nameTokens = CountTokens(name);
    if (kind == CEntryPath::KindObject && contextTokens == 1 && nameTokens == 1)
        return context + L"." + name;
    if (kind == CEntryPath::KindEntry) {
        // One part plus two, or two plus one, make the three an entry needs: "s" with "o.e" and
        // "s.o" with "e" both give "s.o.e".
        if ((contextTokens == 1 && nameTokens == 2) || (contextTokens == 2 && nameTokens == 1))
            return context + L"." + name;
        // The name brings its own object, so only the scene is taken from the context: "s.o" with
        // "p.e" gives "s.p.e".
        if (contextTokens == 2 && nameTokens == 2)
            return GetFirstPathPart(context) + L"." + name;
    }
    // Other combinations return the name untouched, which lets an already full name such as
    // "s.o.e" pass through.
    return name;
}

} // namespace QVGame
