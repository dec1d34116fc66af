// The game description: which file holds which scene, start scenes, and the
// information tree, with missing and malformed files.
#include "engine/tests/LogCapture.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/common/tests/DataFolder.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// Two Game elements and a second S_1 bring out the rules for duplicates: the later GlobalScene
// replaces the earlier one, whereas a scene name keeps its first record. The StartScene without a
// Chapter is the one found under the empty chapter name.
const char *kDescription = R"(<?xml version="1.0"?>
<Description>
  <Game GlobalScene="S_GLOBAL"/>
  <Scenes>
    <Scene Name="S_1" File="properties\scenes\s1.xml"/>
    <Scene Name="S_1" File="other.xml" Parent="X"/>
    <Scene Name="Z_1_DEEP" Parent="S_1"/>
    <Scene Name="S_2" File="s2.xml"/>
  </Scenes>
  <StartScene Chapter="ChapterSE" Name="S_1"/>
  <StartScene Name="S_2"/>
  <Game GlobalScene="S_GLOBAL2"/>
</Description>)";

// game_info.xml as the save-tree writer writes it.
void WriteInfo(const std::wstring &path)
{
    // Integers are stored as typed values, but a point, a rectangle and a colour go in as
    // comma-separated texts, which GetInfoPoint, GetInfoRect and GetInfoColor have to take apart.
    QVCommon::CDataContainer root(L"Root");
    QVCommon::CDataContainer *global = root.AddContainer(L"Global");
    global->SetInt(L"Version", 104);
    global->SetString(L"Title", L"text");
    QVCommon::CDataContainer *game = root.AddContainer(L"Game");
    game->SetInt(L"ModalObjects", 3);
    game->SetString(L"Layout", L"10,20");
    game->SetString(L"Box", L"1,2,30,40");
    game->SetString(L"Tint", L"9,8,7,6");
    // A failed ASSERT_TRUE returns from this helper alone; the calling test goes on without the
    // file.
    ASSERT_TRUE(root.Save(path));
}

} // namespace

TEST(SceneGameDescription, ReadsScenesStartScenesAndTheGlobalScene)
{
    DataFolder folder;
    folder.writeText("properties/invariant/game_desc.xml", kDescription);
    // No path is passed, so the text has to lie at the default place,
    // properties/invariant/game_desc.xml.
    const CGameDescription description;
    // The first of two scenes with one name stays.
    EXPECT_EQ(description.GetSceneFile(L"S_1"), L"properties\\scenes\\s1.xml");
    EXPECT_EQ(description.GetSceneParent(L"S_1"), L"");
    // A sub-scene at any depth names the top scene of its file.
    EXPECT_EQ(description.GetSceneParent(L"Z_1_DEEP"), L"S_1");
    // A sub-scene has no file of its own: a caller goes through GetSceneParent first and asks for
    // the file of S_1.
    EXPECT_EQ(description.GetSceneFile(L"Z_1_DEEP"), L"");
    EXPECT_TRUE(description.HasScene(L"Z_1_DEEP"));
    EXPECT_FALSE(description.HasScene(L"S_3"));
    EXPECT_EQ(description.GetStartScene(L"ChapterSE"), L"S_1");
    EXPECT_EQ(description.GetStartScene(L""), L"S_2");
    // A chapter without a StartScene answers empty; it does not fall back to S_2, the entry
    // without a chapter.
    EXPECT_EQ(description.GetStartScene(L"ChapterCE"), L"");
    EXPECT_EQ(description.GetGlobalScene(), L"S_GLOBAL2");
}

TEST(SceneGameDescription, ReadsTheInformationTreeByType)
{
    DataFolder folder;
    WriteInfo(L"game_info.xml");
    const CGameDescription description(L"", L"game_info.xml");
    // The edition code is the integer Version under Global, here 104.
    EXPECT_EQ(description.GetEditionCode(), 104);
    EXPECT_EQ(description.GetInfoInt(L"Game", L"ModalObjects"), 3);
    // A text read as an integer is 0, yet the key exists.
    EXPECT_EQ(description.GetInfoInt(L"Global", L"Title"), 0);
    EXPECT_TRUE(description.HasInfo(L"Global", L"Title"));
    EXPECT_FALSE(description.HasInfo(L"Global", L"Nothing"));
    EXPECT_EQ(description.GetInfoPoint(L"Game", L"Layout"), QVCommon::Point(10, 20));
    EXPECT_EQ(description.GetInfoRect(L"Game", L"Box"), QVCommon::Rect(1, 2, 30, 40));
    EXPECT_EQ(description.GetInfoColor(L"Game", L"Tint"), QVCommon::Color(9, 8, 7, 6));
    // A missing key gives a default rectangle, so a caller who must tell the two apart has to ask
    // HasInfo.
    EXPECT_EQ(description.GetInfoRect(L"Game", L"Missing"), QVCommon::Rect());
}

TEST(SceneGameDescription, MissingOrBrokenFilesAnswerEmptyWithALogLine)
{
    DataFolder folder;
    // S_1 is complete before the cut, but the checks below ask for S_2, so they leave open whether
    // entries read before the damage survive.
    folder.writeText("broken_desc.xml", "<Game><Scene Name=\"S_1\" File=\"a.xml\"/><Scene Name=");
    folder.writeText("broken_info.xml", "<!--QVL_XML_DATA_V2-->\n<Root><Global Version=\"1");
    struct Case {
        std::string description;
        std::string info;
    };
    for (const Case &c : {Case{"missing_desc.xml", "missing_info.xml"}, Case{"broken_desc.xml", "broken_info.xml"}}) {
        // The capture starts before the description is constructed, because reading the files is
        // what writes the log lines, and a new one per case keeps the first case's lines from
        // satisfying the second.
        LogCapture log;
        const CGameDescription description(std::filesystem::path(c.description).wstring(),
                                           std::filesystem::path(c.info).wstring());
        EXPECT_FALSE(description.HasScene(L"S_2")) << c.description;
        EXPECT_EQ(description.GetSceneFile(L"S_2"), L"");
        // Without an information tree the typed getters below still answer, with 0, an empty text
        // or a default colour.
        EXPECT_EQ(description.GetInfo(), nullptr);
        EXPECT_FALSE(description.HasInfo(L"Global", L"Version"));
        EXPECT_EQ(description.GetEditionCode(), 0);
        EXPECT_EQ(description.GetInfoString(L"Global", L"Version"), L"");
        EXPECT_EQ(description.GetInfoColor(L"Global", L"Version"), QVCommon::Color());
        EXPECT_TRUE(log.mentions("[GameDescription::ReadGameDesc] !!!")) << c.description;
        EXPECT_TRUE(log.mentions("[GameDescription::ReadGameInfo] !!! No game information")) << c.info;
    }
}
