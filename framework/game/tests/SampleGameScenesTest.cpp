// The sample game's scenes through the real scene database and loader: every
// described scene loads from the game folder without an error line, in its
// place under its top scene; a damaged scene file gives no scene and a log
// line, and the other files keep loading.
#include "engine/tests/LogCapture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/tests/SampleGameFiles.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

std::unique_ptr<CGameDescription> GameDescription()
{
    return std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                              L"properties/invariant/game_info.xml");
}

} // namespace

TEST(SampleGameScenes, EveryDescribedSceneLoadsWithoutAnErrorLine)
{
    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    const samplegame::SampleGameFiles files;
    LogCapture log;
    SceneWorld world(GameDescription());
    ASSERT_FALSE(files.Description().empty());
    for (const auto &described : files.Description()) {
        SCOPED_TRACE(QVCommon::WStringToString(described.name));
        CScene *scene = world.db()->GetScene(described.name);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetName(), described.name);
        const auto *parent = dynamic_cast<const CScene *>(scene->GetParent());
        EXPECT_EQ(parent ? parent->GetName() : std::wstring(), described.parent);
    }
    // What the conditional attributes and the "_debug" suffix leave out of
    // the main story in the easy mode.
    EXPECT_EQ(world.db()->FindEntryByPath(L"S_1_BARN.note_ce", kLookupObject), nullptr);
    EXPECT_EQ(world.db()->FindEntryByPath(L"S_1_BARN.lamp_debug", kLookupObject), nullptr);
    EXPECT_NE(world.db()->FindEntryByPath(L"S_1_BARN.lamp_easy", kLookupObject), nullptr);
    EXPECT_NE(world.db()->FindEntryByPath(L"S_GLOBAL.ce_only", kLookupObject), nullptr);
    // Each scene but the global one (never shown) is entered in turn, its
    // entry scripts running.
    for (const auto &described : files.Description()) {
        if (described.name != L"S_GLOBAL") {
            EXPECT_NE(world.container->ChangeScene(described.name, nullptr, nullptr, nullptr), nullptr)
                << QVCommon::WStringToString(described.name);
        }
    }
    EXPECT_EQ(log.text().find("!!!"), std::string::npos) << log.text();
}

TEST(SampleGameScenes, ADamagedSceneFileGivesNoSceneAndTheOthersLoad)
{
    const std::filesystem::path game = ADVENTURE_GAME_DIR;
    const std::string street = testsupport::readFile(game / "scenes/s02_street.xml");
    DataFolder copy;
    for (const char *file : {"properties/invariant/game_desc.xml", "properties/invariant/game_info.xml",
                             "scenes/s01_barn.xml"})
        copy.writeText(file, testsupport::readFile(game / file));
    copy.writeText("scenes/s02_street.xml", street.substr(0, street.size() / 2));

    LogCapture log;
    SceneWorld world(GameDescription());
    EXPECT_EQ(world.db()->GetScene(L"S_2_STREET"), nullptr);
    EXPECT_NE(log.text().find("[XMLDocument::LoadFile] !!! scenes/s02_street.xml"), std::string::npos) << log.text();
    ASSERT_NE(world.db()->GetScene(L"S_1_BARN_GOAT"), nullptr);
    EXPECT_EQ(world.db()->GetScene(L"S_1_BARN_GOAT")->GetParent(), world.db()->GetScene(L"S_1_BARN"));
    EXPECT_EQ(testsupport::readFile(game / "scenes/s02_street.xml"), street);
}
