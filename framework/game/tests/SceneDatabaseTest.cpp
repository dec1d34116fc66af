// The scene database: lookups by path and kind, and reading each file once.
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CSceneLoader.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/tests/SceneWorld.h"
#include "framework/common/tests/DataFolder.h"
#include "engine/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

using namespace QVGame;

namespace {

// Reads a "file" by building its scenes in code; counts the reads.
class FakeLoader : public CSceneLoader {
public:
    FakeLoader(CEntryAllocator *allocator, std::map<std::wstring, int> &reads)
        : CSceneLoader(allocator), m_reads(reads)
    {
    }
    CScene *Load(const std::wstring &sceneName, int, const std::wstring &) override
    {
        const CGameDescription *description = GetController()->GetGameDescription();
        const std::wstring parent = description->GetSceneParent(sceneName);
        const std::wstring file = description->GetSceneFile(parent.empty() ? sceneName : parent);
        if (file.empty())
            return nullptr;
        ++m_reads[file];
        if (file == L"bad.xml")
            return nullptr;
        CSceneDatabase *db = m_allocator->GetDatabase();
        // Every file holds its top scene with one object and one close-up "<top>_ZOOM".
        const std::wstring top = parent.empty() ? sceneName : parent;
        auto *scene = m_allocator->Add(new CScene(top, nullptr, db));
        auto *zoom = m_allocator->Add(new CScene(top + L"_ZOOM", scene, db));
        scene->AddSubScene(zoom);
        // The first file also holds a close-up named like the second file's scene.
        if (file == L"s1.xml")
            scene->AddSubScene(m_allocator->Add(new CScene(L"S_2", scene, db)));
        auto *door = m_allocator->NewObject(top + L".door", scene);
        scene->AddObject(door);
        door->AddVariable(m_allocator->NewVariable(top + L".door.count", door));
        door->AddAction(m_allocator->New<CAction>(top + L".door.open", door));
        scene->AddTrajectory(m_allocator->New<CTrajectory>(top + L".path", scene));
        return scene;
    }

private:
    std::map<std::wstring, int> &m_reads;
};

std::unique_ptr<CGameDescription> Description(const DataFolder &folder)
{
    folder.writeText("game_desc.xml", R"(<Game GlobalScene="G">
  <Scene Name="S_1" File="s1.xml"/>
  <Scene Name="S_1_ZOOM" Parent="S_1"/>
  <Scene Name="S_1_MISSING" Parent="S_1"/>
  <Scene Name="S_2" File="s2.xml"/>
  <Scene Name="S_BAD" File="bad.xml"/>
  <Scene Name="S_1" File="other.xml"/>
</Game>)");
    return std::make_unique<CGameDescription>(L"game_desc.xml", L"");
}

} // namespace

class SceneDatabaseTest : public ::testing::Test {
protected:
    SceneDatabaseTest() : world(Description(folder))
    {
        world.db()->SetLoaderFactory(
            [this](CEntryAllocator *allocator) { return std::make_unique<FakeLoader>(allocator, reads); });
    }

    DataFolder folder;
    SceneWorld world;
    std::map<std::wstring, int> reads;
};

TEST_F(SceneDatabaseTest, ReadsEachFileOnceAndFindsSubScenesInIt)
{
    CScene *zoom = world.db()->GetScene(L"S_1_ZOOM");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetName(), L"S_1_ZOOM");
    EXPECT_EQ(world.db()->GetScene(L"S_1"), zoom->GetParent());
    EXPECT_EQ(world.db()->GetScene(L"S_1_ZOOM"), zoom);
    EXPECT_EQ(reads[L"s1.xml"], 1);
    // The home scene is loaded and lacks it: null without reading.
    EXPECT_EQ(world.db()->GetScene(L"S_1_MISSING"), nullptr);
    EXPECT_EQ(reads[L"s1.xml"], 1);
    // Unknown names read nothing.
    EXPECT_EQ(world.db()->GetScene(L"NOWHERE"), nullptr);
    EXPECT_EQ(reads.size(), 1u);
    EXPECT_EQ(world.db()->GetTopScenes().size(), 1u);
}

TEST_F(SceneDatabaseTest, FindsEntriesByPathAndKind)
{
    CSceneDatabase *db = world.db();
    EXPECT_EQ(db->FindSceneByPath(L"S_2")->GetName(), L"S_2");
    EXPECT_EQ(dynamic_cast<CObject *>(db->FindEntryByPath(L"S_2.door", kLookupObject))->GetName(), L"door");
    EXPECT_NE(dynamic_cast<CAction *>(db->FindEntryByPath(L"S_2.door.open", kLookupAction)), nullptr);
    // A variable comes back as its entry part and casts back to the variable.
    CEntryBase *entry = db->FindEntryByPath(L"S_2.door.count", kLookupVariable);
    auto *variable = dynamic_cast<CVariable *>(entry);
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(static_cast<CEntryBase *>(variable), entry);
    EXPECT_NE(dynamic_cast<CTrajectory *>(db->FindEntryByPath(L"S_2.path", kLookupTrajectory)), nullptr);
    EXPECT_EQ(db->FindEntryByPath(L"S_2.door.open", kLookupVariable), nullptr);
    EXPECT_EQ(db->FindEntryByPath(L"S_2.door", 9), nullptr);
    EXPECT_EQ(db->FindEntryByPath(static_cast<const CEntryPath *>(nullptr), kLookupScene), nullptr);
    // Relative names from an entry; kinds other than 1 and 2 find nothing.
    CObject *door = dynamic_cast<CObject *>(db->FindEntryByPath(L"S_2.door", kLookupObject));
    EXPECT_NE(db->FindEntry(L"open", door, kLookupAction), nullptr);
    EXPECT_EQ(db->FindEntry(L"S_2", door, kLookupScene), nullptr);
    EXPECT_EQ(reads[L"s2.xml"], 1);
}

// A file that gives no scene is read and logged once, however often its
// scenes are asked for (as a script's reference would, every tick).
TEST_F(SceneDatabaseTest, AFileThatDoesNotLoadIsReadOnce)
{
    LogCapture log;
    for (int tick = 0; tick < 50; ++tick)
        EXPECT_EQ(world.db()->FindEntryByPath(L"S_BAD.door", kLookupObject), nullptr);
    EXPECT_EQ(reads[L"bad.xml"], 1);
    EXPECT_EQ(log.count("bad.xml"), 1) << log.text();
}

// The game description's first declaration says where a scene lives: a
// close-up of another file named like it never stands in for it, and both
// the second declaration and the namesake are logged.
TEST_F(SceneDatabaseTest, TheFirstDeclarationWins)
{
    CScene *first = world.db()->GetScene(L"S_1");
    ASSERT_NE(first, nullptr);
    CScene *second = world.db()->GetScene(L"S_2");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsSubScene());
    EXPECT_EQ(reads[L"s2.xml"], 1);
    EXPECT_EQ(reads[L"other.xml"], 0);
}

TEST(SceneDescriptionDuplicates, AreLoggedOnce)
{
    DataFolder folder;
    LogCapture log;
    Description(folder);
    EXPECT_EQ(log.count("Scene S_1 is declared again"), 1) << log.text();
    SceneWorld world(Description(folder));
    world.db()->SetLoaderFactory([](CEntryAllocator *allocator) {
        static std::map<std::wstring, int> reads;
        return std::make_unique<FakeLoader>(allocator, reads);
    });
    world.db()->GetScene(L"S_1");
    EXPECT_EQ(log.count("Scene S_2 in \"s1.xml\" is declared elsewhere"), 1) << log.text();
}
