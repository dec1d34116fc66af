// The game's item-received window: it opens itself with its button and
// labels at the layout's places, and its description ends with the name of
// the item, made once.
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/tests/FrontEndFixture.h"
#include "framework/game/tests/SceneWorld.h"
#include "game/play/GetInventoryItemWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Game::GetInventoryItemWindow;

// Each test calls Open with its own BackLocation and then reads the window's public parts. The
// window comes last in Open, once the strings, layout and world it is tested with are there.
class GameItemWindow : public FrontEndFixture {
protected:
    void Open(const std::string &backLocation)
    {
        Setup("",
              "<STR_GREAT_JOB_HEADER Data=\"Well done!\"/><STR_GREAT_JOB_DESC Data=\"You found: \"/>"
              "<STR_GREAT_JOB_CLOSE Data=\"Click to go on.\"/><STR_RUNE Data=\"the rune\"/>"
              "<STR_GEM Data=\"the gem\"/>",
              "",
              "<GetItemWnd BackLocation=\"" + backLocation +
                  "\" IconRect=\"250,90,100,100\" TextHeaderRect=\"20,20,560,40\" "
                  "TextHeaderColor=\"255,246,220,255\" TextDescRect=\"20,210,560,100\" "
                  "TextCloseRect=\"200,330,200,50\"/>");
        world = std::make_unique<SceneWorld>(std::make_unique<QVGame::CGameDescription>(L"", L"game_info.xml"));
        QVGame::CScene *scene = world->TopScene(L"S_ROOM");
        rune = Item(scene, L"rune", L"STR_RUNE");
        gem = Item(scene, L"gem", L"STR_GEM");
        window = std::make_unique<GetInventoryItemWindow>(nullptr);
    }
    // Releases the window before the world whose items SetItem handed to it, the same order the
    // members' reverse destruction would give.
    ~GameItemWindow() override
    {
        window.reset();
        world.reset();
    }
    // The display name is a string table key, not the shown text: STR_RUNE turns up in the
    // description as "the rune".
    QVGame::CObject *Item(QVGame::CScene *scene, const wchar_t *name, const wchar_t *displayName)
    {
        QVGame::CObject *object = world->Object(scene, name);
        world->State(object, L"idle", SceneWorld::Enabled(40, 40));
        object->FinishLoad(displayName, L"", L"");
        return object;
    }
    // Labels go by index: 0 is the header, 1 the description, 2 the closing line.
    std::wstring Description() const { return window->GetLabel(1)->GetText(); }

    std::unique_ptr<SceneWorld> world;
    std::unique_ptr<GetInventoryItemWindow> window;
    QVGame::CObject *rune = nullptr;
    QVGame::CObject *gem = nullptr;
    RecordingGraphics g;
};

TEST_F(GameItemWindow, ItOpensItselfWithItsButtonAndLabelsPlacedFromTheWindowsCorner)
{
    Open("400,200");
    // No call to show the window comes before this; constructing it is enough to start its
    // appearance.
    EXPECT_EQ(window->state, QVGame::CInSceneDialogBase::kAppearing);
    // The button sits 527 right of and 76 below the window's corner: 400 + 527 = 927 and 200 + 76
    // = 276.
    EXPECT_EQ(window->GetButton()->x, 927);
    EXPECT_EQ(window->GetButton()->y, 276);
    const QVCommon::UILabel *header = window->GetLabel(0);
    EXPECT_EQ(header->GetText(), L"Well done!");
    // Only the corner is added to TextHeaderRect: 20 + 400 and 20 + 200, with the 560 x 40 size
    // unchanged.
    EXPECT_EQ(QVCommon::Rect(header->x, header->y, header->width, header->height), QVCommon::Rect(420, 220, 560, 40));
    EXPECT_EQ(header->color, QVCommon::Color(255, 246, 220, 255));
    EXPECT_EQ(header->justification, 0);
    EXPECT_EQ(window->GetLabel(2)->GetText(), L"Click to go on.");
    EXPECT_FLOAT_EQ(window->GetLabel(2)->scale, 0.8f);
    EXPECT_EQ(window->GetLabel(2)->x, 600);
}

TEST_F(GameItemWindow, TheDescriptionEndsWithTheItemsNameAndIsMadeOnce)
{
    Open("400,200");
    // Without an item it stays the plain text.
    window->Draw(&g);
    EXPECT_EQ(Description(), L"You found: ");
    // A draw without an item must not count as building the text, or the rune set next would never
    // get its name in.
    EXPECT_FALSE(window->IsDescriptionBuilt());

    window->SetItem(rune, L"");
    window->Draw(&g);
    EXPECT_EQ(Description(), L"You found: the rune");
    // The text was built with the rune, so a later item leaves it alone.
    window->SetItem(gem, L"");
    window->Draw(&g);
    EXPECT_EQ(Description(), L"You found: the rune");
}

TEST_F(GameItemWindow, AFarOffLayoutStaysFarOffInsteadOfOverflowing)
{
    // One step inside each end of the int range on the negative side and right at it on the
    // positive, so adding 527 to x would overflow. Places are held within 1000000 either way
    // instead.
    Open("2147483647,-2147483647");
    EXPECT_EQ(window->GetButton()->x, 1000000);
    EXPECT_EQ(window->GetButton()->y, -1000000);
    EXPECT_EQ(window->GetLabel(0)->x, 1000000);
    EXPECT_EQ(window->GetIconRect().x, 1000000);
    EXPECT_TRUE(
        log.contains("[PanelSettings] !!! A place 2147483647 + 527 lies far off the screen; it is held at 1000000."));
}
