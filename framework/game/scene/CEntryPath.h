#pragma once
// The dotted address of a scene entry: "scene", "scene.object" or
// "scene.object.entry". Scripts, operations, the play screen and the save tree
// all name entries this way; the path is split once and never changes.
#include <string>
#include <string_view>
#include <vector>

namespace QVGame {

class CEntryBase;

class CEntryPath {
public:
    // What a path of that many dot-separated tokens addresses.
    enum Kind { KindScene = 0, KindObject = 1, KindEntry = 2 };

    explicit CEntryPath(const std::wstring &fullText = L"");

    // 2 tokens: an object path, 3: an entry path, any other count: a scene path.
    static int DetectKind(const std::wstring &fullText);
    // The first three tokens; runs of dots separate, so no token is empty.
    static std::vector<std::wstring> Split(const std::wstring &fullText);

    const std::wstring &GetName() const;       // the last part
    const std::wstring &GetSceneName() const;  // the first part
    const std::wstring &GetObjectName() const; // the second part
    const std::wstring &GetEntryName() const;  // the third part

    std::wstring text;
    std::vector<std::wstring> parts;
    int kind = KindScene;
};

// The first or last dot-separated token of any text, empty when there is none.
std::wstring GetFirstPathPart(const std::wstring &text);
std::wstring GetLastPathPart(const std::wstring &text);
// Names ending in "_debug" belong to developer builds and are skipped when loading.
bool IsDebugName(std::wstring_view name);

// The full dotted name of a name written relative to an entry: kind 1 an
// object of the entry's scene, kind 2 an entry of the entry's object. Empty
// for other kinds and for entries without a path.
std::wstring ResolveEntryName(const CEntryBase *entry, const std::wstring &name, int kind);
// The joining rule behind ResolveEntryName: the name is put behind the context
// only when together they give the number of parts its kind needs.
std::wstring CombineEntryPath(const std::wstring &context, const std::wstring &name, int kind);

} // namespace QVGame
