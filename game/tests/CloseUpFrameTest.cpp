// The game's close-up frame: its pieces stretched and placed around the
// close-up, the close button that waits for full size, and the styles.
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/tests/FrontEndFixture.h"
#include "game/play/CZoomBorder.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using Game::CZoomBorder;
using QVCommon::UIButton;

namespace {

// A piece's place and stretch as the test tables spell them out, so one row compares against all
// four values.
struct PieceLook {
    float x, y, scaleX, scaleY;
};

PieceLook LookOf(QVCommon::CFxSprite *piece)
{
    PieceLook look{};
    piece->GetPosition(&look.x, &look.y);
    piece->GetScale(&look.scaleX, &look.scaleY);
    return look;
}

void ClickAt(CZoomBorder &frame, int x, int y)
{
    frame.MouseDown(x, y, 0, 1);
    frame.MouseUp(x, y, 0, 1);
}

// The 1024 x 768 view of the logical screen, from x 171.
class NarrowFrameApp : public QVCommon::QvAppBaseDidor {
public:
    NarrowFrameApp()
    {
        SetScreenSize(1366, 800);
        m_gameRect = QVCommon::Rect(171, 0, 1024, 768);
    }
};

} // namespace

class GameCloseUpFrame : public FrontEndFixture {
protected:
    GameCloseUpFrame()
    {
        // The sizes feed the expected numbers below: an edge's scale is the close-up's length
        // divided by 64, and the corners and buttons are placed by their own width and height.
        // Changing a size here means changing those rows too.
        const struct {
            const char *id;
            int width, height;
        } pictures[] = {
            {"TAIL_UP", 64, 30},   {"TAIL_RIGHT", 30, 64}, {"TAIL_DOWN", 64, 23},   {"LEFT_UP", 60, 60},
            {"RIGHT_UP", 50, 40},  {"RIGHT_DOWN", 50, 40}, {"LEFT_DOWN", 60, 60},   {"BTN_CLOSE_N", 48, 48},
            {"BTN_CLOSE_NO_BORDER_N", 64, 64},
        };
        // The left edge's picture is missing: it is drawn nowhere and stretched never.
        std::string manifest;
        for (const auto &picture : pictures) {
            const std::string path = std::string("gfx/") + picture.id + ".png";
            folder.writeFilled(path, picture.width, picture.height, 0xFFC9A24Au);
            manifest += std::string("<Image id=\"IMAGE_UI_ZOOM_BORDER_") + picture.id + "\" path=\"" + path + "\"/>";
        }
        Setup(manifest, "", "", "");
    }
    // Walks the child list without a bounds check, so index must be below the number of children.
    QVCommon::CFxSprite *Piece(CZoomBorder &frame, size_t index)
    {
        auto piece = frame.GetFrame()->children.begin();
        std::advance(piece, index);
        return *piece;
    }
    QVCommon::CSpriteImage *Picture(const wchar_t *id)
    {
        return sprites->GetImageSprite(std::wstring(L"IMAGE_UI_ZOOM_BORDER_") + id, true, true);
    }
};

TEST_F(GameCloseUpFrame, EdgesStretchAlongTheCloseUpAndCornersStandOut)
{
    CZoomBorder frame(800, 500);
    // An assertion that stops the test, because Piece would step past the end of a shorter list.
    ASSERT_EQ(frame.GetFrame()->children.size(), 8u);
    // The order of the children is part of what is checked: edges at 0 to 3, then corners at 4 to
    // 7. The right-hand corners end 30 past the close-up, so x is 800 + 30 - 50 = 780; the lower
    // ones end 23 below it, so y is 483 for the 40 high picture and 463 for the 60 high one.
    const struct {
        size_t index;
        PieceLook look;
    } rows[] = {
        {0, {0, -30, 800.0f / 64, 1}},   // top edge
        {1, {800, 0, 1, 500.0f / 64}},   // right edge
        {2, {0, 500, 800.0f / 64, 1}},   // bottom edge
        {3, {0, 0, 1, 1}},               // left edge: no picture, no stretch
        {4, {-23, -30, 1, 1}},           // top-left corner
        {5, {830 - 50, -30, 1, 1}},      // top-right corner
        {6, {830 - 50, 500 - 40 + 23, 1, 1}},
        {7, {-23, 500 - 60 + 23, 1, 1}},
    };
    for (const auto &row : rows) {
        const PieceLook look = LookOf(Piece(frame, row.index));
        EXPECT_FLOAT_EQ(look.x, row.look.x) << row.index;
        EXPECT_FLOAT_EQ(look.y, row.look.y) << row.index;
        EXPECT_FLOAT_EQ(look.scaleX, row.look.scaleX) << row.index;
        EXPECT_FLOAT_EQ(look.scaleY, row.look.scaleY) << row.index;
    }

    // At full size the framed button sits 18 left of the right edge, its bottom 17 below the top edge.
    ImageRecordingGraphics g;
    // The half pixel shows that fractions are dropped: the button's 100.5 + 800 - 18 = 882.5 is
    // drawn at 882, and the corner's 100.5 - 23 = 77.5 at 77.
    frame.SetTransform(100.5f, 50.0f, 1.0f, 1.0f);
    frame.Update(10);
    frame.Draw(&g, 1.0f);
    EXPECT_EQ(g.PlacesOf(Picture(L"BTN_CLOSE_N")), std::vector<QVCommon::Rect>{QVCommon::Rect(882, 19, -1, -1)});
    EXPECT_EQ(g.PlacesOf(Picture(L"TAIL_UP")).size(), 1u);
    EXPECT_EQ(g.PlacesOf(Picture(L"LEFT_UP")), std::vector<QVCommon::Rect>{QVCommon::Rect(77, 20, -1, -1)});
    ClickAt(frame, 900, 40);
    EXPECT_TRUE(frame.WasClosePressed());
}

TEST_F(GameCloseUpFrame, WhileTheCloseUpGrowsTheButtonIsNeitherDrawnNorPressed)
{
    CZoomBorder frame(400, 300);
    ImageRecordingGraphics g;
    // Starts from a pressed button, so the check for the normal state proves that growing lets go
    // of a press already begun.
    frame.GetCloseButton()->SetState(UIButton::kPressed);
    frame.SetTransform(0.0f, 0.0f, 0.5f, 0.5f);
    frame.Draw(&g, 1.0f);
    EXPECT_EQ(frame.GetCloseButton()->state, UIButton::kNormal);
    EXPECT_TRUE(g.PlacesOf(Picture(L"BTN_CLOSE_N")).empty());
    EXPECT_FALSE(g.PlacesOf(Picture(L"TAIL_UP")).empty()) << "the frame grows with the close-up";
    // Aims 5 pixels inside the spot the button would take at full size, at (387, -26).
    ClickAt(frame, 400 - 18 + 5, 17 - 48 + 5);
    EXPECT_FALSE(frame.WasClosePressed());
}

TEST_F(GameCloseUpFrame, StylesHideTheButtonOrFreeItFromTheFrame)
{
    // The old app is destroyed first; a plain assignment would construct the new one while the old
    // one still existed.
    app.reset();
    app = std::make_unique<NarrowFrameApp>();
    // The manifest names its pictures by relative paths such as "gfx/TAIL_UP.png", which lie under
    // this folder.
    std::filesystem::current_path(folder.root());
    CZoomBorder frame(400, 300);
    frame.SetTransform(0.0f, 0.0f, 1.0f, 1.0f);
    frame.SetMode(2);
    EXPECT_EQ(frame.GetCloseButton()->state, UIButton::kHidden);
    ImageRecordingGraphics none;
    frame.Draw(&none, 1.0f);
    EXPECT_TRUE(none.pictures.empty());
    frame.SetMode(0);
    EXPECT_EQ(frame.GetCloseButton()->state, UIButton::kNormal);

    // Style "button": no frame, and the borderless button at the top right of the visible screen.
    frame.SetMode(1);
    // A fresh recorder, so the single picture counted comes from this draw alone.
    ImageRecordingGraphics g;
    frame.Draw(&g, 1.0f);
    ASSERT_EQ(g.pictures.size(), 1u);
    // The view's right edge is 171 + 1024 = 1195, not the screen's 1366, so the 64 wide button
    // starts at 1131 wherever the close-up lies.
    EXPECT_EQ(g.PlacesOf(Picture(L"BTN_CLOSE_NO_BORDER_N")),
              std::vector<QVCommon::Rect>{QVCommon::Rect(171 + 1024 - 64, 0, -1, -1)});
    ClickAt(frame, 1140, 10);
    EXPECT_TRUE(frame.WasClosePressed());
}
