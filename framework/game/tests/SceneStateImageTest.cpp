// Object states over image sprites: size resolution, cells, pixel hit tests,
// cursor points and the image names objects hand to the inventory.
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

// The fixture adds a sheet of cells, a half-transparent picture and a scene to the sprite fixture.
// Tests build objects with ImageState and then ask their states directly; the scene is never
// entered.
class SceneStateImageTest : public SpriteFixture {
protected:
    SceneStateImageTest()
    {
        // 400 x 200 in 4 columns and 2 rows; 8 x 8 with an opaque left half
        // and a half-transparent right half.
        folder.writeFilled("gfx/sheet.png", 400, 200, 0xFF00FF00u);
        std::vector<uint32_t> halves = transparentPicture(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                halves[y * 8 + x] = x < 4 ? 0xFF0000FFu : 0x800000FFu;
        folder.writePicture("gfx/halves.png", 8, 8, halves);
        Declare("<Image id=\"IMAGE_SHEET\" path=\"gfx/sheet.png\" cols=\"4\" rows=\"2\"/>"
                "<Image id=\"IMAGE_HALVES\" path=\"gfx/halves.png\"/>");
        scene = world.TopScene(L"S");
    }

    // Makes a new object with a single state. A width and height of 0 leave the size to the image,
    // and hitTest is either a mode name or a rectangle such as "2,2,2,2".
    CObjectState *ImageState(const std::wstring &object, const std::wstring &image, int width, int height,
                             const std::wstring &hitTest = L"")
    {
        CObjectStateAttributes attributes = SceneWorld::Enabled(width, height);
        attributes.image = image;
        attributes.hitTest = ParseHitTest(hitTest);
        return world.State(world.Object(scene, object), L"idle", attributes);
    }

    SceneWorld world;
    CScene *scene = nullptr;
};

TEST_F(SceneStateImageTest, SizesComeFromTheImageCellUnlessGiven)
{
    CObjectState *free = ImageState(L"free", L"IMAGE_SHEET", 0, 0);
    free->LoadResources();
    // Comes after LoadResources because the size is taken from the picture: one cell of the sheet,
    // 400 / 4 = 100 by 200 / 2 = 100.
    free->ResolveSize();
    EXPECT_EQ(free->GetWidth(), 100);
    EXPECT_EQ(free->GetHeight(), 100);
    int width = 0, height = 0;
    free->GetFrameSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    int x = 0, y = 0;
    // The middle of the cell, 100 / 2 = 50 each way.
    free->GetCursorOffset(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 50);
    // A size worked out from the picture does not count as a change to the state.
    EXPECT_EQ(free->GetChangeBits(), 0);

    // One given side is enough to keep the image out of it: the height stays 0 and is not filled
    // in from the cell.
    CObjectState *given = ImageState(L"given", L"IMAGE_SHEET", 50, 0);
    given->LoadResources();
    given->ResolveSize();
    EXPECT_EQ(given->GetWidth(), 50);
    EXPECT_EQ(given->GetHeight(), 0);
}

TEST_F(SceneStateImageTest, PixelsDecideAlphaAndVisibleHits)
{
    CObjectState *alpha = ImageState(L"alpha", L"IMAGE_HALVES", 8, 8, L"Alpha");
    CObjectState *visible = ImageState(L"visible", L"IMAGE_HALVES", 8, 8, L"Visible");
    CObjectState *rect = ImageState(L"rect", L"IMAGE_HALVES", 8, 8, L"2,2,2,2");
    EXPECT_TRUE(alpha->HitTest(1, 1, true));
    // At x 6 the picture is half transparent, with an alpha of 0x80. That is enough for Alpha but
    // not for Visible.
    EXPECT_TRUE(alpha->HitTest(6, 1, true));
    EXPECT_FALSE(alpha->HitTest(9, 1, true));
    EXPECT_TRUE(visible->HitTest(1, 1, true));
    EXPECT_FALSE(visible->HitTest(6, 1, true));
    EXPECT_TRUE(rect->HitTest(3, 3, true));
    // The rectangle starts at 2 and is 2 wide, so it holds x 2 and 3; 4 is already outside.
    EXPECT_FALSE(rect->HitTest(4, 3, true));
    EXPECT_FALSE(alpha->IsEmpty());
}

TEST_F(SceneStateImageTest, StatesWithoutPicturesFallBackToTheirRectangle)
{
    CObjectState *missing = ImageState(L"missing", L"IMAGE_NONE", 10, 10);
    // The corner (10, 10) of a 10 by 10 rectangle still counts as a hit.
    EXPECT_TRUE(missing->HitTest(10, 10, true));
    EXPECT_EQ(missing->GetHitTest().mode, kHitRect);
    EXPECT_TRUE(missing->IsEmpty());

    CObjectStateAttributes text = SceneWorld::Enabled(30, 10);
    text.text = L"STR_SIGN";
    text.textFont = L"FONT_DEFAULT";
    // Counting from 0, three characters from position 2 of STR_SIGN are R, _ and S.
    text.textStart = 2;
    text.textLength = 3;
    // The state's alpha is passed on to the colour of its label.
    text.transform.a = 128;
    CObjectState *sign = world.State(world.Object(scene, L"sign"), L"idle", text);
    sign->LoadResources();
    EXPECT_EQ(sign->GetHitTest().mode, kHitRect);
    EXPECT_FALSE(sign->IsEmpty());
    // Without a text library the id stands for its text, cut to the part asked for.
    ASSERT_NE(sign->GetLabel(), nullptr);
    EXPECT_EQ(sign->GetLabel()->GetText(), L"R_S");
    EXPECT_EQ(sign->GetLabel()->color.a, 128);
}

TEST_F(SceneStateImageTest, ObjectsNameTheImagesOfTheirStates)
{
    CObject *key = world.Object(scene, L"key");
    CObjectStateAttributes first = SceneWorld::Enabled();
    first.image = L"IMAGE_SHEET";
    world.State(key, L"idle", first);
    CObjectStateAttributes cursor = SceneWorld::Enabled();
    cursor.image = L"IMAGE_HALVES";
    world.State(key, L"cursor", cursor);
    // The inventory takes the image of the idle state and the cursor that of the state named
    // cursor. There is nothing to name a flying image, so that one is empty.
    EXPECT_EQ(key->GetInventoryImage(), L"IMAGE_SHEET");
    EXPECT_EQ(key->GetCursorImage(), L"IMAGE_HALVES");
    EXPECT_EQ(key->GetFlyingImage(), L"");
    // Loading the picture must not alter the name that is handed out.
    key->FindState(L"cursor")->LoadResources();
    EXPECT_EQ(key->GetCursorImage(), L"IMAGE_HALVES");
}
