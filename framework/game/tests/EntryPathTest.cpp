// Dotted entry paths: splitting, kinds, and names resolved relative to entries.
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

// Checks how dotted names are taken apart and how short ones are completed. Text is first split
// into parts and given a kind, then partial names are filled in from the entry they are seen from,
// and last the enclosing scenes behind such paths are looked up. The splitting and resolving tests
// run over tables and print the failing text. Tests that need entries build their own small
// SceneWorld, so none depends on another.
TEST(EntryPath, SplitsIntoAtMostThreePartsAndKnowsItsKind)
{
    struct Case {
        std::wstring text;
        std::vector<std::wstring> parts;
        int kind;
    };
    // Empty parts between dots are dropped, so ".S..obj." counts as two. Kind does not follow from
    // the number of kept parts: "a.b.c.d" keeps three yet is KindScene, not KindEntry.
    const Case cases[] = {
        {L"S_14_GATE.mask_niche.open", {L"S_14_GATE", L"mask_niche", L"open"}, CEntryPath::KindEntry},
        {L"S_14_GATE.mask_niche", {L"S_14_GATE", L"mask_niche"}, CEntryPath::KindObject},
        {L"S_14_GATE", {L"S_14_GATE"}, CEntryPath::KindScene},
        {L"", {}, CEntryPath::KindScene},
        {L"a.b.c.d", {L"a", L"b", L"c"}, CEntryPath::KindScene},
        {L".S..obj.", {L"S", L"obj"}, CEntryPath::KindObject},
        {L"...", {}, CEntryPath::KindScene},
    };
    for (const Case &c : cases) {
        const CEntryPath path(c.text);
        EXPECT_EQ(path.parts, c.parts) << c.text;
        EXPECT_EQ(path.kind, c.kind) << c.text;
        // The name is the last kept part, "c" for "a.b.c.d". The empty case is split off because
        // back() on an empty vector is undefined.
        EXPECT_EQ(path.GetName(), c.parts.empty() ? L"" : c.parts.back()) << c.text;
    }
    EXPECT_EQ(CEntryPath(L"S.o").GetEntryName(), L"");
    EXPECT_EQ(GetFirstPathPart(L"..a.b"), L"a");
    EXPECT_EQ(GetLastPathPart(L"a.b.."), L"b");
    EXPECT_EQ(GetLastPathPart(L"."), L"");
}

TEST(EntryPath, DebugNamesEndInDebug)
{
    // The underscore belongs to the suffix, so a bare "debug" does not count.
    EXPECT_TRUE(IsDebugName(L"door_debug"));
    EXPECT_TRUE(IsDebugName(L"_debug"));
    EXPECT_FALSE(IsDebugName(L"debug"));
    EXPECT_FALSE(IsDebugName(L"door_debug2"));
}

TEST(EntryPath, ResolvesNamesRelativeToTheEntry)
{
    SceneWorld world;
    CScene *gate = world.TopScene(L"S_14_GATE");
    CObject *niche = world.Object(gate, L"mask_niche");
    CObjectState *state = world.State(niche, L"closed");
    struct Case {
        CEntryBase *from;
        std::wstring name;
        int kind;
        std::wstring expected;
    };
    // The kind says how many parts are wanted, and only the missing front ones come from the
    // entry: for kind 2, "pruner.take" gains the scene, "open" the scene and object. A scene has
    // no object to lend, so "open" stays as it is; kind 3 gives an empty name.
    const Case cases[] = {
        {state, L"pruner.take", 2, L"S_14_GATE.pruner.take"},
        {state, L"open", 2, L"S_14_GATE.mask_niche.open"},
        {state, L"S_14_GATE.tongs.take", 2, L"S_14_GATE.tongs.take"},
        {state, L"pruner", 1, L"S_14_GATE.pruner"},
        {niche, L"S_2.weight", 1, L"S_2.weight"},
        {gate, L"S_2.pruner.take", 2, L"S_2.pruner.take"},
        {gate, L"open", 2, L"open"},
        {state, L"open", 3, L""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolveEntryName(c.from, c.name, c.kind), c.expected) << c.name << " kind " << c.kind;
    // Seen from a scene, a two-part name joins behind "S_14_GATE." and reads as three parts.
    EXPECT_EQ(CEntryPath(ResolveEntryName(gate, L"pruner.take", 2)).parts,
              (std::vector<std::wstring>{L"S_14_GATE", L"pruner", L"take"}));
    // Entries that are not named resolve nothing.
    CEntryBase plain(nullptr, nullptr);
    EXPECT_EQ(ResolveEntryName(&plain, L"x", 1), L"");
}

TEST(EntryPath, ParentSceneIsTheNearestEnclosingScene)
{
    SceneWorld world;
    CScene *top = world.TopScene(L"S_1");
    CScene *closeUp = world.SubScene(top, L"Z_1");
    CObject *key = world.Object(closeUp, L"key");
    EXPECT_EQ(top->GetParentScene(), nullptr);
    // The search starts above the entry itself, so a close-up scene answers with the scene around
    // it.
    EXPECT_EQ(closeUp->GetParentScene(), top);
    EXPECT_EQ(key->GetParentScene(), closeUp);
    EXPECT_EQ(key->GetRoot(), top);
    // The path begins at the nearest scene, Z_1, not at the root S_1.
    EXPECT_EQ(key->GetPathText(), L"Z_1.key");
}
