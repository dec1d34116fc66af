// The main-object panel and its pieces, made by the game's factory: the
// spread count, the five states with the almost-complete action and the
// main object unlocked, main-object clicks refused until the strip is
// complete, the count picture revealed as a piece's objects arrive, and
// the piece's save node, also when saved again before the panel's layout.
#include "framework/common/xml/CDataContainer.h"
#include "game/tests/QuestPanelFixture.h"

#include <climits>

using namespace QVGame;

namespace {

// A second scene S_TWO of its own file, on a controller and container of its own.
class SecondScene {
public:
    SecondScene(const DataFolder &folder, const std::string &scene)
    {
        folder.writeText("r2.xml", scene);
        folder.writeText("game_desc2.xml", "<Description><Scenes><Scene Name=\"S_TWO\" File=\"r2.xml\"/>"
                                           "</Scenes></Description>");
        m_previous = GetController();
        m_controller = std::make_unique<CController>(
            std::make_unique<CGameDescription>(L"game_desc2.xml", L"game_info.xml"),
            std::make_unique<Game::CGameStaffCreator>());
        SetController(m_controller.get());
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        CScene *two = container->GetDatabase()->GetScene(L"S_TWO");
        task = two ? dynamic_cast<CTaskQuestMainObject *>(two->FindTask(L"t")) : nullptr;
    }
    ~SecondScene()
    {
        container.reset();
        SetController(m_previous);
    }

    std::unique_ptr<CGameContainer> container;
    CTaskQuestMainObject *task = nullptr;

private:
    CController *m_previous = nullptr;
    std::unique_ptr<CController> m_controller;
};

class MainObjectPanel : public QuestPanelFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(pieces, nullptr);
        pieces->Activate();
        pieces->Update(10); // lays the cells out
    }
    // The left piece once its first object has arrived and revealed its share.
    CTaskItemQuestMainObject *LeftHalfRevealed()
    {
        CTaskItemQuestMainObject *left = Piece(L"left");
        EXPECT_TRUE(pieces->OnObjectFound(Object(L"a")));
        Run(pieces, left->objects[0]->duration + 1500 + 100);
        return left;
    }
};

TEST_F(MainObjectPanel, TheMainItemLeavesTheStripAndTwoObjectPiecesSpreadTheCells)
{
    ASSERT_NE(pieces->GetMainItem(), nullptr);
    EXPECT_EQ(pieces->GetMainItem()->GetName(), L"whole");
    ASSERT_EQ(pieces->items.size(), 2u);
    // A third object element is left out.
    EXPECT_EQ(Piece(L"left")->objects.size(), 2u);
    // Three items, two pieces of two objects: 3 x 2 = 6, spread mode.
    EXPECT_EQ(pieces->spreadCount, 6);
    EXPECT_TRUE(pieces->IsSpreadMode());
    EXPECT_FALSE(pieces->CanScroll());
    // Cells of 85 x 85 (80 wide with their picture), the gap fills the area: 400 - 160.
    int w = 0, h = 0;
    Piece(L"left")->GetCellSize(w, h);
    EXPECT_EQ(h, 85);
    EXPECT_EQ(pieces->cellSpace, 400 - 2 * w);
    EXPECT_EQ(Piece(L"right")->cellX - Piece(L"left")->cellX, w + pieces->cellSpace);
}

TEST_F(MainObjectPanel, SpreadCountFollowsTheItemsAndTheirTwoObjectPieces)
{
    const struct {
        const char *items;
        int spread;
    } cases[] = {
        {R"(<m1 IsMain="1"><m/></m1><p1><a/><b/></p1><p2><c/><d/></p2><p3><e/><a/></p3>)", 12},
        {R"(<m1 IsMain="1"><m/></m1><p1><a/></p1><p2><c/></p2><p3><e/></p3>)", 0},
        {R"(<p1><a/><b/></p1>)", 1},
    };
    for (const auto &c : cases) {
        SecondScene two(folder, std::string(R"(<Scenes><S_TWO><Objects><a/><b/><c/><d/><e/><m/></Objects>)"
                                            R"(<Tasks><t TaskType="questmain"><TaskItems>)") +
                                    c.items + "</TaskItems></t></Tasks></S_TWO></Scenes>");
        ASSERT_NE(two.task, nullptr);
        two.task->Update(10);
        EXPECT_EQ(two.task->spreadCount, c.spread) << c.items;
    }
}

TEST_F(MainObjectPanel, AnEmptyStripWithoutMainItemPassesTwoAndThreeAtOnceAndEndsASecondLater)
{
    SecondScene two(folder, R"(<Scenes><S_TWO><Objects><back><Variables AlmostCompleteAction="0"/>
      <Actions><AlmostCompleteAction><Operations><ChangeVariableValue var="back.AlmostCompleteAction" value="1" op="+"/>
      </Operations></AlmostCompleteAction></Actions></back></Objects>
      <Tasks><t TaskType="questmain"><TaskItems/></t></Tasks></S_TWO></Scenes>)");
    CTaskQuestMainObject *task = two.task;
    ASSERT_NE(task, nullptr);
    CGameContainer &world = *two.container;
    task->Activate();
    task->Update(20);
    EXPECT_EQ(task->state, CTaskQuestMainObject::kFinishing);
    EXPECT_EQ(world.FindVariable(L"S_TWO.back.AlmostCompleteAction")->intValue, 1);
    EXPECT_EQ(Count(L"ho_1_item_drop"), 1);
    Run(task, 990);
    EXPECT_EQ(task->state, CTaskQuestMainObject::kFinishing);
    Run(task, 20);
    EXPECT_EQ(task->state, CTaskQuestMainObject::kDone);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_FALSE(task->IsActive());
    Run(task, 100);
    EXPECT_EQ(world.FindVariable(L"S_TWO.back.AlmostCompleteAction")->intValue, 1);
}

TEST_F(MainObjectPanel, TheMainObjectIsTakenOnlyOnceEveryPieceIsIn)
{
    CObject *main = Object(L"m");
    EXPECT_FALSE(main->GetCurrentState()->IsEnabled());
    EXPECT_FALSE(pieces->OnObjectFound(main));
    EXPECT_FALSE(pieces->HasObject(main));
    for (const wchar_t *name : {L"a", L"b", L"c", L"d"})
        ASSERT_TRUE(pieces->OnObjectFound(Object(name))) << name;
    // Neither piece is usable: each fades out once its objects are in, and leaves the strip.
    Run(pieces, 8000);
    EXPECT_TRUE(Piece(L"left")->IsCompleted());
    EXPECT_TRUE(Piece(L"right")->IsCompleted());
    EXPECT_EQ(pieces->state, CTaskQuestMainObject::kStripComplete);
    EXPECT_EQ(Runs(L"AlmostCompleteAction"), 1);
    EXPECT_TRUE(main->GetCurrentState()->IsEnabled());
    EXPECT_TRUE(pieces->HasObject(main));
    ASSERT_TRUE(pieces->OnObjectFound(main));
    Run(pieces, 6000);
    EXPECT_EQ(pieces->state, CTaskQuestMainObject::kDone);
    EXPECT_EQ(Runs(L"AlmostCompleteAction"), 1);
}

TEST_F(MainObjectPanel, EachArrivedObjectRevealsItsShareOfTheCountPicture)
{
    CTaskItemQuestMainObject *left = Piece(L"left");
    ASSERT_NE(left->countImage, nullptr);
    EXPECT_EQ(Piece(L"right")->countImage, nullptr);
    ASSERT_TRUE(pieces->OnObjectFound(Object(L"a")));
    EXPECT_EQ(left->currentFlight, 0);
    ASSERT_EQ(left->flights.size(), 2u);
    EXPECT_EQ(left->flights[0]->GetState(), CItemSparkleFlight::kPlaying);
    EXPECT_EQ(left->flights[0]->GetSourceCount(), 40);
    EXPECT_EQ(Count(L"ho_5_item_found"), 1);
    // Reported again: no second flight.
    EXPECT_TRUE(pieces->OnObjectFound(Object(L"a")));
    EXPECT_EQ(left->currentFlight, 0);
    // The object's own flight, then 40 x 25 + 500 ms of reveal: half the width.
    const int flight = left->objects[0]->duration;
    Run(pieces, flight + 1500 + 100);
    EXPECT_NEAR(left->revealedWidth, left->cellW / 2.0f, 1.5f);
    EXPECT_EQ(Count(L"ho_5_item_drop"), 1);
    ASSERT_TRUE(pieces->OnObjectFound(Object(L"b")));
    Run(pieces, left->objects[1]->duration + 1500 + 100);
    EXPECT_NEAR(left->revealedWidth, static_cast<float>(left->cellW), 1.5f);
}

TEST_F(MainObjectPanel, ThePieceSavesItsRevealAndAHalfRevealedOneComesBackHalfWay)
{
    CTaskItemQuestMainObject *left = LeftHalfRevealed();
    QVCommon::CDataContainer node(L"Tasks");
    left->Save(&node);
    QVCommon::CDataContainer *own = node.GetContainer(L"left");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetInt(L"MeshCurrent", -9), 0);
    EXPECT_EQ(own->GetInt(L"HalfRect", -9), left->cellW / 2);
    EXPECT_GT(own->GetInt(L"Rect", 0), 0);
    // A save from before the reveal ("Rect" 0) with one object found: half way.
    own->SetInt(L"Rect", 0);
    left->revealedWidth = 0.0f;
    left->Load(&node);
    EXPECT_EQ(static_cast<int>(left->revealedWidth), left->cellW / 2);
    // A flight index no piece has is brought back into range.
    own->SetInt(L"MeshCurrent", 1000);
    left->Load(&node);
    EXPECT_LT(left->currentFlight, 2);
}

// A damaged save can hold a reveal at the end of the int range, which a
// float holds only rounded beyond it: the piece takes it and saves it again
// at the int's end, never through an overflowing conversion.
TEST_F(MainObjectPanel, ARevealAtTheEndOfTheIntRangeIsSavedAtTheIntsEnd)
{
    CTaskItemQuestMainObject *left = LeftHalfRevealed();
    QVCommon::CDataContainer node(L"Tasks");
    left->Save(&node);
    QVCommon::CDataContainer *own = node.GetContainer(L"left");
    ASSERT_NE(own, nullptr);
    own->SetInt(L"Rect", INT_MAX);
    own->SetInt(L"HalfRect", INT_MAX);
    left->Load(&node);
    QVCommon::CDataContainer again(L"Tasks");
    left->Save(&again);
    ASSERT_NE(again.GetContainer(L"left"), nullptr);
    EXPECT_EQ(again.GetContainer(L"left")->GetInt(L"Rect"), INT_MAX);
    EXPECT_EQ(left->GetTargetWidth(), INT_MAX);
}

// The piece's node keeps its found objects beside its reveal; a game loaded
// and saved again before the panel's first update (quitting at once saves
// it) keeps both.
TEST_F(MainObjectPanel, APieceLoadedAndSavedBeforeItsPanelIsLaidOutKeepsItsObjectsAndReveal)
{
    CTaskItemQuestMainObject *left = LeftHalfRevealed();
    QVCommon::CDataContainer saved(L"Tasks");
    left->Save(&saved);
    const int halfRect = saved.GetContainer(L"left")->GetInt(L"HalfRect");
    ASSERT_GT(halfRect, 0);

    CGameContainer loaded(L"ChapterSE", 1);
    CScene *room = loaded.GetDatabase()->GetScene(L"S_ROOM");
    auto *fresh = dynamic_cast<CTaskQuestMainObject *>(room ? room->FindTask(L"pieces") : nullptr);
    ASSERT_NE(fresh, nullptr);
    auto *piece = dynamic_cast<CTaskItemQuestMainObject *>(fresh->FindItem(L"left"));
    ASSERT_NE(piece, nullptr);
    piece->Load(&saved);
    EXPECT_EQ(piece->GetMissingCount(), left->GetMissingCount());
    EXPECT_TRUE(piece->objects[0]->found);
    QVCommon::CDataContainer again(L"Tasks");
    piece->Save(&again);
    EXPECT_EQ(again.GetContainer(L"left")->GetInt(L"HalfRect"), halfRect);
    EXPECT_NE(again.GetContainer(L"left")->GetContainer(L"a"), nullptr);
}

} // namespace
