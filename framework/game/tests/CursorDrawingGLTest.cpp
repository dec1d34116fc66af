// The game cursor drawn on a real OpenGL window (headless) and read back:
// each kind puts the point of its picture that its drawing rules anchor on
// the pointer, whether the kind leans (the hand and the magnifier) or pulses
// (the walk-away arrow that hangs from its corner). Every picture here is
// clear but for a dot on its anchor.
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/game/flow/CursorImplBase.h"

#include <memory>
#include <string>

using QVGame::CursorImplBase;

namespace {

constexpr int kSide = 64;
constexpr int kPointerX = 80, kPointerY = 60;

struct Anchored {
    const char *id;
    int kind;
    int angle; // set before the kind: only the walk-away arrow keeps it
    int anchorX, anchorY;
};

const Anchored kAnchored[] = {
    {"IMAGE_CURSOR_POINTER", CursorImplBase::kPointer, 0, kSide / 2, kSide / 2},
    {"IMAGE_CURSOR_HAND", CursorImplBase::kHand, 0, 0, 17},
    {"IMAGE_CURSOR_ZOOM", CursorImplBase::kZoom, 0, 0, 17},
    {"IMAGE_CURSOR_GEARS", CursorImplBase::kGears, 0, kSide / 2, kSide / 2},
    {"IMAGE_CURSOR_ASK", CursorImplBase::kAsk, 0, kSide / 2, kSide / 2},
    {"IMAGE_CURSOR_CHANGE_SCENE_UP_LEFT", CursorImplBase::kGoAway, 320, 0, 0},
};

class CursorDrawingGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        folder = std::make_unique<DataFolder>();
        std::string manifest = "<ResourceManifest><Resources id=\"cursor\">";
        for (const Anchored &picture : kAnchored) {
            const std::string path = std::string("gfx/") + picture.id + ".png";
            folder->writePicture(path, kSide, kSide, DotAt(picture.anchorX, picture.anchorY));
            manifest += std::string("<Image id=\"") + picture.id + "\" path=\"" + path + "\"/>";
        }
        folder->writeText("resources.xml", manifest + "</Resources></ResourceManifest>");
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
    }
    void TearDown() override
    {
        QVCommon::g_spriteManager = nullptr;
        sprites.reset();
        QVCommon::SetSpriteResources(nullptr);
        GraphicsOnGL::TearDown();
        folder.reset();
    }

    // A clear picture with a white dot of three pixels a side on the point
    // (cut where the point lies on an edge).
    static std::vector<uint32_t> DotAt(int x, int y)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide, 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (x + dx >= 0 && x + dx < kSide && y + dy >= 0 && y + dy < kSide)
                    pixels[static_cast<size_t>(y + dy) * kSide + x + dx] = kWhite;
        return pixels;
    }

    // Where the dot was drawn: the middle of the window's lit pixels,
    // weighted by their light.
    static bool DotCentre(double &x, double &y)
    {
        double sum = 0, sumX = 0, sumY = 0;
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                const double light = static_cast<double>(pixelAt(px, py) & 0xff);
                sum += light;
                sumX += light * px;
                sumY += light * py;
            }
        if (sum <= 0)
            return false;
        x = sumX / sum;
        y = sumY / sum;
        return true;
    }

    std::unique_ptr<DataFolder> folder;
    QVCommon::ResourceManager resources;
    std::unique_ptr<QVCommon::SpriteManager> sprites;
};

} // namespace

TEST_F(CursorDrawingGL, EachKindPutsItsAnchorOnThePointer)
{
    CursorImplBase cursor(false);
    cursor.mouseX = kPointerX;
    cursor.mouseY = kPointerY;
    for (const Anchored &picture : kAnchored) {
        SCOPED_TRACE(picture.id);
        cursor.SetAngle(picture.angle);
        cursor.SetCursorKind(picture.kind);
        clearTo(kBlack);
        cursor.Draw(screen.get(), 1.0f);
        double x = 0, y = 0;
        ASSERT_TRUE(DotCentre(x, y)) << "nothing drawn";
        // The dot's middle is the anchor's pixel centre, half a pixel in.
        EXPECT_NEAR(x, kPointerX + 0.5, 1.5);
        EXPECT_NEAR(y, kPointerY + 0.5, 1.5);
    }
}
