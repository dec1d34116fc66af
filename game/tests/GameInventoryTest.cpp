// The game's inventory: items fitted into their frames, the plus badge from
// the play screen's hint targets, dimming while the item's close-up is open,
// the name strip, the composite cells and the spread of the items' checks.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/UICaptionBar.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/play/inventory/CInventoryCellEwk3.h"
#include "game/play/inventory/CInventoryEwk3.h"
#include "game/play/inventory/CInventoryItemEwk3.h"
#include "game/tests/HudFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using Game::CInventoryCellEwk3;
using Game::CInventoryItemEwk3;

namespace {

// The play screen with hint targets the test decides, per scene name.
class HintTargetsContainer : public QVGame::CGameContainer {
public:
    HintTargetsContainer() : CGameContainer(L"ChapterSE", 1) {}
    // Each request is noted before it is answered, so a test can see who was asked even when the
    // answer is empty. Looking up a scene the test has not set adds an empty list for it, which
    // means there is nothing to do there.
    std::vector<std::wstring> CollectHintTargets(const std::wstring &scene, bool keptList, int flags) override
    {
        asked.emplace_back(scene, keptList, flags);
        return targets[scene];
    }
    std::map<std::wstring, std::vector<std::wstring>> targets;
    // Scene, keptList and flags of the requests, in the order they came; front() is the first one.
    std::vector<std::tuple<std::wstring, bool, int>> asked;
};

} // namespace

// The inventory pointer stays null until StartInventory has run, so a test calls that before Add
// or Update. Items and pictures seen here through raw pointers belong to the game's own objects,
// not to the fixture.
class GameInventory : public HudFixture {
protected:
    // Registers the pictures the items look up by name, so it has to run before the first Add.
    // With withFrame false the border picture is not registered by this call, which gives the
    // frameless case.
    void StartInventory(bool withFrame = true)
    {
        Start();
        if (withFrame)
            Picture("IMAGE_UI_BORDER_ITEM", 84, 84);
        Picture("IMAGE_UI_PLUS", 20, 20);
        Picture("IMAGE_BIG", 90, 90);
        Picture("IMAGE_SMALL", 40, 40);
        for (const char *part : {"orb_1", "orb_2", "orb_3", "part_orb_1_inv", "part_orb_2_inv", "part_orb_3_inv",
                                 "part_orb_4_inv", "part_orb_5_inv", "shield_inv", "sword_inv"})
            Picture(std::string("IMAGE_") + part, 40, 40);
        for (const char *piece : {"LEFT", "MID", "RIGHT"})
            Picture(std::string("IMAGE_UI_TOOLTIP_SMALL_") + piece, 12, 36);
        inventory = dynamic_cast<Game::CInventoryEwk3 *>(container->GetInventory());
        ASSERT_NE(inventory, nullptr);
    }
    std::unique_ptr<QVGame::CGameContainer> MakeContainer() override
    {
        // The raw pointer is taken before ownership goes to the caller. It lets a test change the
        // answers later, but is valid only as long as the container lives.
        auto made = std::make_unique<HintTargetsContainer>();
        targets = made.get();
        return made;
    }
    // An item of that cell, made from the object, resting in its cell.
    CInventoryItemEwk3 *Add(const std::wstring &cell, const std::wstring &object, const std::wstring &icon)
    {
        // The object name feeds both the path and the caption: "key" becomes the path S_ROOM.key
        // and the name STR_key, which the name strip test expects.
        inventory->AddItemByPath(cell, L"S_ROOM." + object, L"STR_" + object, icon);
        // The newest item is the last of its cell, so adding twice to one cell returns the upper
        // item the second time.
        auto *item = dynamic_cast<CInventoryItemEwk3 *>(inventory->FindCell(cell)->GetItems().back());
        EXPECT_NE(item, nullptr);
        return item;
    }
    // Takes milliseconds but moves in whole steps of 20: Update(100) makes five updates, and
    // Update(30) would make two.
    void Update(int ms)
    {
        for (int t = 0; t < ms; t += 20)
            inventory->Update(20);
    }
    // The objects whose pictures were drawn, in order.
    static std::vector<std::string> DrawnParts(const ImageRecordingGraphics &g)
    {
        // Pictures are matched by image pointer, so anything not registered in s_partSprites, such
        // as a frame, is passed over. The order is that of drawing, not of the map.
        std::vector<std::string> parts;
        for (const ImageRecordingGraphics::Picture &picture : g.pictures)
            for (const auto &[name, sprite] : s_partSprites)
                if (sprite && sprite->GetImage() == picture.image)
                    parts.push_back(name);
        return parts;
    }

    Game::CInventoryEwk3 *inventory = nullptr;
    HintTargetsContainer *targets = nullptr;
    // Static because DrawnParts is, so the entries outlive a single test and a single row. A test
    // has to fill it with the pictures of its current items before it reads DrawnParts.
    static inline std::map<std::string, QVCommon::CSpriteImage *> s_partSprites;
};

TEST_F(GameInventory, ItemsShrinkIntoTheirFrameButNeverGrow)
{
    struct Row {
        bool frame;
        const wchar_t *icon;
        float scale;
        int cellWidth;
    };
    // The 90 pixel picture is brought down to 80 inside the 84 pixel frame, while the 40 pixel one
    // already fits and keeps scale 1. Without a frame nothing limits the picture, so the cell
    // takes its full 90.
    const Row rows[] = {{true, L"IMAGE_BIG", 80.0f / 90.0f, 84}, {true, L"IMAGE_SMALL", 1.0f, 84},
                        {true, L"", 1.0f, 84}, {false, L"IMAGE_BIG", 1.0f, 90}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.frame << " " << QVCommon::WStringToString(row.icon));
        StartInventory(row.frame);
        CInventoryItemEwk3 *item = Add(L"key", L"key", row.icon);
        ClipRecordingGraphics g;
        item->Draw(&g, 1.0f);
        EXPECT_FLOAT_EQ(item->cellScale, row.scale);
        // The row without an icon checks the scale alone; its cellWidth is not compared.
        if (row.icon[0] != L'\0') {
            EXPECT_EQ(item->cellW, row.cellWidth);
        }
    }
}

// The lower item of a stack is neither updated nor drawn, yet a game saved
// and loaded again must write the same widths: every item is as wide as its
// frame from the moment it is made or loaded.
TEST_F(GameInventory, AStackKeepsItsFrameWidthThroughASaveAndALoad)
{
    StartInventory();
    CInventoryItemEwk3 *lower = Add(L"3_sword", L"sword_1", L"IMAGE_BIG");
    // Checked before any update or draw: the width is already the frame's 84, not the picture's
    // 90.
    EXPECT_EQ(lower->cellW, 84);
    Update(100);
    Add(L"3_sword", L"sword_2", L"IMAGE_BIG");
    QVCommon::CDataContainer saved(L"3_sword");
    inventory->FindCell(L"3_sword")->Save(&saved);

    // This cell is made apart from the one the inventory holds, so the test owns it and frees it.
    const std::unique_ptr<QVGame::CInventoryCell> loaded(inventory->CreateCell(L"3_sword"));
    loaded->Load(&saved);
    // Saved straight after loading, with no update or draw between, so a correct width can only
    // come from the load itself.
    QVCommon::CDataContainer savedAgain(L"3_sword");
    loaded->Save(&savedAgain);
    // Both items of the stack must be in the save, or the loop below could pass without looking at
    // the lower one.
    ASSERT_EQ(saved.Children().size(), 2u);
    for (const auto &[name, item] : saved.Children()) {
        SCOPED_TRACE(QVCommon::WStringToString(name));
        const QVCommon::CDataContainer *again = savedAgain.GetContainer(name);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(item->GetInt(L"CellW"), 84);
        EXPECT_EQ(again->GetInt(L"CellW"), 84);
    }
}

TEST_F(GameInventory, TheBadgeShowsWhileTheItemsCloseUpHasSomethingToDo)
{
    StartInventory();
    targets->targets[L"S_ROOM"] = {L"1:S_ROOM.lever:"};
    // The cell and the object's path both name S_ROOM, the scene whose targets were set above.
    CInventoryItemEwk3 *item = Add(L"S_ROOM", L"ruler", L"IMAGE_BIG");
    inventory->Update(20);
    ASSERT_FALSE(targets->asked.empty());
    EXPECT_EQ(targets->asked.front(), std::make_tuple(std::wstring(L"S_ROOM"), true, 9));
    EXPECT_TRUE(item->hasUse);

    ClipRecordingGraphics g;
    item->Draw(&g, 1.0f);
    auto *badge = dynamic_cast<QVCommon::CSpriteImage *>(item->plusBadge->GetImage());
    const std::vector<QVCommon::Rect> places = g.PlacesOf(badge);
    ASSERT_EQ(places.size(), 1u);
    // Taking off 42, half the 84 pixel frame, leads from the item's middle to the frame's left and
    // top edges. The badge stands 77 right of the one and 2 above the other: for an item at x 100
    // that is 135.
    EXPECT_EQ(places[0].x, item->x - 42 + 77);
    EXPECT_EQ(places[0].y, item->y - 42 - 2);

    // The close-up done, the badge goes within 40 updates.
    targets->targets[L"S_ROOM"].clear();
    Update(40 * 20);
    EXPECT_FALSE(item->hasUse);
}

TEST_F(GameInventory, AnItemDimsWhileItsCloseUpIsOpen)
{
    StartInventory();
    CInventoryItemEwk3 *item = Add(L"S_ROOM", L"ruler", L"IMAGE_BIG");
    QVCommon::CSpriteImage *picture = item->image;
    // Draws into a fresh recorder each time and gives the alpha of the item's own picture,
    // skipping the frame. The -1 means it was not drawn at all, which no real alpha can be
    // mistaken for.
    const auto alphaDrawn = [&] {
        ClipRecordingGraphics g;
        item->Draw(&g, 1.0f);
        const std::vector<ImageRecordingGraphics::Picture> &drawn = g.pictures;
        for (const ImageRecordingGraphics::Picture &p : drawn)
            if (picture && p.image == picture->GetImage())
                return p.alpha;
        return -1;
    };
    Update(200);
    EXPECT_EQ(alphaDrawn(), 255);
    ASSERT_NE(container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr), nullptr);
    // Ten updates are enough for the whole fade; 51 is a fifth of the full 255.
    Update(10 * 20);
    EXPECT_EQ(alphaDrawn(), 51);
}

TEST_F(GameInventory, TheNameStripLivesWhileTheItemIsHovered)
{
    StartInventory();
    CInventoryItemEwk3 *item = Add(L"key", L"key", L"IMAGE_SMALL");
    ClipRecordingGraphics g;
    // The pointer is put on the item's own position, then 500 pixels to the side, well outside its
    // 84 pixel cell. The strip is looked for again only after an update has followed the move
    // away.
    item->MouseMove(item->x, item->y);
    ASSERT_EQ(item->state, QVGame::CInventoryItem::kHovered);
    item->DrawTooltip(&g);
    ASSERT_NE(item->tooltip, nullptr);
    EXPECT_EQ(item->tooltip->fullText, L"STR_key");
    EXPECT_FLOAT_EQ(item->tooltip->textScale, 0.65f);
    item->MouseMove(item->x + 500, item->y);
    inventory->Update(20);
    EXPECT_EQ(item->tooltip, nullptr);
}

TEST_F(GameInventory, TheOrbShowsThePartsItHolds)
{
    StartInventory();
    struct Row {
        std::vector<const char *> held;
        std::vector<std::string> drawn;
    };
    // Added out of order on purpose: part_orb_3_inv comes first here, yet orb_1 is expected to be
    // drawn first, so the drawing order must not follow the order of adding.
    const std::vector<const char *> six = {"part_orb_3_inv", "orb_1",          "part_orb_1_inv",
                                           "part_orb_2_inv", "part_orb_4_inv", "part_orb_5_inv"};
    std::vector<const char *> eight = six;
    eight.insert(eight.end(), {"orb_2", "orb_3"});
    std::vector<const char *> nine = eight;
    nine.push_back("shield_inv");
    std::vector<const char *> ten = nine;
    ten.push_back("part_orb_1_inv");
    // Up to six parts are drawn as they are. With orb_2 and orb_3 added only orb_2 shows, with the
    // shield as well only orb_3, and a second part_orb_1_inv leaves nothing drawn.
    const Row rows[] = {
        {{"part_orb_2_inv"}, {"part_orb_2_inv"}},
        {six, {"orb_1", "part_orb_1_inv", "part_orb_2_inv", "part_orb_3_inv", "part_orb_4_inv", "part_orb_5_inv"}},
        {eight, {"orb_2"}},
        {nine, {"orb_3"}},
        {ten, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.held.size());
        // Each row starts from an empty cell, or its parts would pile on those of the row before.
        inventory->Clear();
        for (const char *part : row.held) {
            const std::wstring name = QVCommon::StringToWString(part);
            CInventoryItemEwk3 *item = Add(CInventoryCellEwk3::kTempleOrb, name, L"IMAGE_" + name);
            // Every row holds all the parts of the row before it, so each entry an earlier row
            // wrote is replaced by the new item's picture.
            s_partSprites[part] = item->image;
        }
        auto *cell = dynamic_cast<CInventoryCellEwk3 *>(inventory->FindCell(CInventoryCellEwk3::kTempleOrb));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->composite);
        // Every part stands at the cell's place.
        for (QVGame::CInventoryItem *item : cell->GetItems())
            EXPECT_EQ(QVCommon::Point(item->x, item->y), QVCommon::Point(cell->GetItems().front()->x,
                                                                         cell->GetItems().front()->y));
        ClipRecordingGraphics g;
        cell->Draw(&g, 1.0f);
        EXPECT_EQ(DrawnParts(g), row.drawn);
    }
}

// The frame is opaque: the stacked parts of a composite cell share one
// frame under them all, or each part's frame would hide the parts below.
TEST_F(GameInventory, ACompositeCellDrawsOneFrameUnderAllItsParts)
{
    StartInventory();
    const struct {
        const wchar_t *cell;
        std::vector<const char *> held;
    } rows[] = {
        {CInventoryCellEwk3::kHallAmmunition, {"sword_inv", "shield_inv"}},
        {CInventoryCellEwk3::kTempleOrb, {"orb_1", "part_orb_1_inv", "part_orb_2_inv"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QVCommon::WStringToString(row.cell));
        inventory->Clear();
        // Names left by the other cell or by another test would otherwise still be matched and
        // could upset the count of drawn parts.
        s_partSprites.clear();
        // A set, so the count below works whether the items share one frame image or have one
        // each.
        std::set<QVCommon::CImageBase *> frames;
        for (const char *part : row.held) {
            const std::wstring name = QVCommon::StringToWString(part);
            CInventoryItemEwk3 *item = Add(row.cell, name, L"IMAGE_" + name);
            s_partSprites[part] = item->image;
            auto *frame = dynamic_cast<QVCommon::CSpriteImage *>(item->frame->GetImage());
            ASSERT_NE(frame, nullptr);
            frames.insert(frame->GetImage());
        }
        auto *cell = dynamic_cast<CInventoryCellEwk3 *>(inventory->FindCell(row.cell));
        ASSERT_NE(cell, nullptr);
        ClipRecordingGraphics g;
        cell->Draw(&g, 1.0f);
        EXPECT_EQ(DrawnParts(g).size(), row.held.size());
        ASSERT_FALSE(g.pictures.empty());
        EXPECT_TRUE(frames.count(g.pictures.front().image)) << "the frame comes first";
        EXPECT_EQ(std::count_if(g.pictures.begin(), g.pictures.end(),
                                [&](const ImageRecordingGraphics::Picture &p) { return frames.count(p.image) > 0; }),
                  1)
            << "one frame for the whole stack";
    }
}

TEST_F(GameInventory, ItemsCheckOnUpdatesOfTheirOwn)
{
    StartInventory();
    // A fixed seed makes the items' random counters the same on each run, so the last check cannot
    // fail by chance.
    QVCommon::SeedRandom(7);
    std::vector<CInventoryItemEwk3 *> items;
    // One cell each, since an item lying under another in a stack gets no updates.
    for (int i = 0; i < 8; ++i)
        items.push_back(Add(L"cell_" + std::to_wstring(i), L"thing", L"IMAGE_SMALL"));
    inventory->Update(20);
    std::set<int> counters;
    for (const CInventoryItemEwk3 *item : items) {
        EXPECT_GE(item->updateCounter, 1);
        EXPECT_LE(item->updateCounter, 100);
        counters.insert(item->updateCounter);
    }
    // Two different values are enough; if all eight were equal, the items would do their checks on
    // the same update.
    EXPECT_GT(counters.size(), 1u);
}
