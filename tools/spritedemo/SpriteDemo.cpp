/*
 * Generates a small data folder, loads it through the framework's managers and draws one fixed
 * picture from it. RenderSpriteDemo owns the temporary folder and the working directory: it has
 * WriteDemoData fill the folder, lets RenderIn draw and save, then restores and cleans up.
 * RenderIn sets up the application, the manifest and the global sprite manager in that order, and
 * calls the Draw functions one after another on a single Graphics. Animations are advanced by
 * fixed amounts instead of a real clock, so their state does not depend on how fast the demo runs.
 */
#include "tools/spritedemo/SpriteDemo.h"

#include "engine/core/factory.h"
#include "engine/image/KImageData.h"
#include "engine/image/image_codecs.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxParticleSystem.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CFxSpriteActionDescription.h"
#include "framework/common/fx/CSpriteLayout.h"
#include "framework/common/fx/CVoronoiDiagram.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/CSpriteImageAnimation.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_drawing.h"
#include "framework/common/util/random_and_platform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace QVCommon;

namespace spritedemo {

namespace {

namespace fs = std::filesystem;

// The font the generated sample data also uses.
const char *const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Does only the part of application start-up that drawing needs: a window and the image, font and
// resource managers, stored in the members inherited from the base class.
class DemoApp : public QvAppBaseDidor {
public:
    DemoApp()
    {
        SetScreenSize(kWidth, kHeight);
        // In the application's order: a Direct3D renderer opens only when
        // --renderer asked the loader to offer it.
        for (int code : {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL}) {
            m_window = createKWindow(code);
            if (m_window && m_window->createGameWindow(kWidth, kHeight, kWidth, kHeight, -1, true, "spritedemo", 0))
                break;
            // A window that could not be opened is dropped and the pointer cleared, so after the
            // loop a null m_window means that no renderer worked. RenderIn checks for that.
            delete m_window;
            m_window = nullptr;
        }
        if (m_window)
            m_window->setViewTransform(0, 0, 0, 1, false);
        m_imageManager = new ImageManager;
        m_fontManager = new FontManager;
        m_resourceManager = new ResourceManager;
    }
};

// Red goes in the lowest byte and alpha in the highest: Rgba(255, 128, 0) is 0xFF0080FF. The casts
// come before the shifts so that an alpha of 255 does not overflow a signed int.
uint32_t Rgba(int r, int g, int b, int a = 255)
{
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

// Makes the parent folders first. Binary mode matters because WritePicture sends encoded PNG bytes
// through here too.
bool WriteText(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Asks pixel for the colour of each position, row by row, and encodes the result as PNG; false
// when allocating, encoding or writing fails.
bool WritePicture(const fs::path &path, int width, int height, const std::function<uint32_t(int, int)> &pixel)
{
    KImageData record;
    if (!allocateImageData(record, width, height))
        return false;
    record.hasAlpha = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            record.pixels[y * width + x] = pixel(x, y);
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!encodeImageData(record, getImageFormat(".png"), bytes, size))
        return false;
    // The size is passed explicitly because PNG data contains zero bytes, which would end a plain
    // C string early.
    const bool written = WriteText(path, std::string(reinterpret_cast<char *>(bytes), size));
    // The encoder's buffer belongs to the caller and is released whether or not the write
    // succeeded.
    delete[] bytes;
    return written;
}

// Inside a disc of that radius around the picture's centre.
bool InDisc(int x, int y, int side, double radius)
{
    // Adding 0.5 measures from the pixel's centre, which keeps the disc symmetric: with a side of
    // 128, columns 63 and 64 both lie 0.5 from the middle.
    const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
    return dx * dx + dy * dy <= radius * radius;
}

// The hub is nested in the wheel, at the wheel's own position. The spin covers 180 degrees in 1000
// ms, the rate on which the pose drawn by DrawLayout depends.
const char *const kLayout = R"(<Demo><SpriteLayout>
  <Sprites>
    <wheel Image="IMAGE_DEMO_WHEEL" CenterX="64" CenterY="64" X="150" Y="300">
      <hub Image="IMAGE_DEMO_HUB" X="0" Y="0" CenterX="16" CenterY="16" DrawMode="Add"/>
    </wheel>
  </Sprites>
  <Actions>
    <spin><Loop><RotateTo Angle="180" Duration="1000"/></Loop></spin>
  </Actions>
  <Bindings>
    <start><wheel Action="spin"/></start>
  </Bindings>
</SpriteLayout></Demo>
)";

const char *const kBurst = R"(<plist><dict>
  <key>maxParticles</key><integer>300</integer>
  <key>particleLifespan</key><real>1.5</real>
  <key>emissionRate</key><real>0</real>
  <key>duration</key><real>0.5</real>
  <key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
  <key>speed</key><real>90</real><key>speedVariance</key><real>30</real>
  <key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.8</real>
  <key>finishColorBlue</key><real>0.3</real><key>finishColorAlpha</key><real>1</real>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>IMAGE_DEMO_GLINT</string>
</dict></plist>
)";

// Swaps red and blue of what it draws.
const char *const kSwapShader = "!!ARBfp1.0\n"
                                "TEMP c;\n"
                                "TEX c, fragment.texcoord[0], texture[0], 2D;\n"
                                "MUL c, c, fragment.color;\n"
                                "MOV result.color, c.bgra;\n"
                                "END\n";

// Keeps going after a failed write and reports the failure at the end through ok. The ids in the
// manifest and the file paths must match the names the Draw functions ask for.
bool WriteDemoData(const fs::path &root)
{
    bool ok = WritePicture(root / "gfx/picture.png", 96, 96, [](int x, int y) {
        // The picture is 96 pixels wide, so the white border covers 0 to 3 and 92 to 95 on both
        // axes.
        const bool border = x < 4 || y < 4 || x >= 92 || y >= 92;
        return border ? Rgba(255, 255, 255) : Rgba(255, 128, 0);
    });
    const uint32_t frames[4] = {Rgba(220, 40, 40), Rgba(40, 200, 40), Rgba(40, 80, 230), Rgba(230, 220, 40)};
    for (int n = 1; n <= 4; ++n)
        ok &= WritePicture(root / ("gfx/run_" + std::to_string(n) + ".png"), 48, 48,
                           [&](int, int) { return frames[n - 1]; });
    ok &= WritePicture(root / "gfx/wheel.png", 128, 128, [](int x, int y) {
        if (!InDisc(x, y, 128, 62))
            return Rgba(0, 0, 0, 0);
        // A white spoke runs from the centre to the right edge, 11 rows high (59 to 69). Without
        // it the turn of a plain grey disc could not be seen.
        return x >= 64 && std::abs(y - 64) <= 5 ? Rgba(255, 255, 255) : Rgba(90, 90, 90);
    });
    // The hub is drawn with DrawMode Add over the wheel's grey of 90, and its blue of 165 is
    // chosen to fill up exactly: 90 + 165 = 255.
    ok &= WritePicture(root / "gfx/hub.png", 32, 32,
                       [](int x, int y) { return InDisc(x, y, 32, 14) ? Rgba(0, 0, 165) : Rgba(0, 0, 0, 0); });
    ok &= WritePicture(root / "gfx/glint.png", 16, 16, [](int x, int y) {
        const double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8) / 8;
        // Alpha falls off linearly from the centre and is 0 from a distance of 8 pixels on, which
        // keeps the corners clear. Pixel (8, 8) has d of about 0.088 and gets alpha 232.
        return Rgba(255, 255, 255, d >= 1 ? 0 : static_cast<int>(255 * (1 - d)));
    });
    ok &= WritePicture(root / "gfx/front.png", 120, 80, [](int, int) { return Rgba(40, 190, 90); });
    ok &= WritePicture(root / "gfx/back.png", 120, 80, [](int, int) { return Rgba(200, 60, 200); });
    std::string frameIds;
    for (int n = 1; n <= 4; ++n)
        frameIds += "<Image id=\"IMAGE_DEMO_RUN_" + std::to_string(n) + "\" path=\"gfx/run_" + std::to_string(n) +
                    ".png\"/>";
    // The text is joined, not formatted, so the %d stays in the id as written, and DrawImages asks
    // for it in that form. The four numbered frames it stands for are listed as images of their
    // own.
    ok &= WriteText(root / "properties/invariant/resources.xml",
                    "<ResourceManifest><Resources id=\"demo\">"
                    "<Image id=\"IMAGE_DEMO_PICTURE\" path=\"gfx/picture.png\"/>"
                    "<Image id=\"IMAGE_DEMO_RUN_%d\" path=\"!program\" total=\"4\" anim=\"loop\" framedelay=\"100\"/>" +
                        frameIds +
                        "<Image id=\"IMAGE_DEMO_WHEEL\" path=\"gfx/wheel.png\"/>"
                        "<Image id=\"IMAGE_DEMO_HUB\" path=\"gfx/hub.png\"/>"
                        "<Image id=\"IMAGE_DEMO_GLINT\" path=\"gfx/glint.png\"/>"
                        "<Image id=\"IMAGE_DEMO_FRONT\" path=\"gfx/front.png\"/>"
                        "<Image id=\"IMAGE_DEMO_BACK\" path=\"gfx/back.png\"/>"
                        "<Font id=\"FONT_DEMO\" path=\"fonts/demo.ttf\" size=\"20\"/>"
                        "</Resources></ResourceManifest>");
    ok &= WriteText(root / "layout.xml", kLayout);
    ok &= WriteText(root / "effects/burst.plist", kBurst);
    ok &= WriteText(root / "shaders/demo_swap.bin", kSwapShader);
    std::error_code error;
    fs::create_directories(root / "fonts", error);
    // The copy sets error afresh, so the check below sees its result; a fonts folder that could
    // not be made shows up here as well. A missing font leaves ok unchanged, since the other parts
    // can be drawn without it.
    fs::copy_file(kFontFile, root / "fonts/demo.ttf", error);
    if (error)
        std::fprintf(stderr, "spritedemo: no font at %s; the text box stays empty\n", kFontFile);
    return ok;
}

void DrawImages(Graphics &g, SpriteManager &sprites)
{
    sprites.GetImageSprite(L"IMAGE_DEMO_PICTURE", true, true)->DrawXY(&g, kImageRegion.x, kImageRegion.y);
    // The caller's clock at 150 ms shows the second frame.
    QvTransform centre;
    // Half of the 48-pixel frame is 24, so the origin moves to the middle of the region, (164,
    // 44).
    centre.Translate(static_cast<float>(kAnimationRegion.x + 24), static_cast<float>(kAnimationRegion.y + 24));
    // The manifest gives a frame delay of 100 ms, so 150 ms falls in the second frame, the green
    // one.
    sprites.GetImageSprite(L"IMAGE_DEMO_RUN_%d", true, true)->DrawAnimTransformed(&g, &centre, 150, 0, 0);
}

void DrawText(Graphics &g, SpriteManager &sprites)
{
    const Rect box(kTextRegion.x, kTextRegion.y, kTextRegion.width, kTextRegion.height);
    g.SetColor(Color(110, 120, 150, 255));
    g.DrawRect(box.x, box.y, box.width, box.height);
    g.SetColor(Color(255, 255, 255, 255));
    sprites.GetFontSprite(L"FONT_DEMO")
        ->DrawTextInRect(&g, box, L"Every picture here is drawn by name, and this text is fitted into its box.",
                         -1, 0, 0, 1.0f, false, true);
}

void DrawTarget(Graphics &g, SpriteManager &sprites)
{
    CSpriteRenderTarget *target = sprites.GetRenderTargetSprite(L"DEMO_TARGET", 120, 80, true);
    // When the target cannot be drawn into, BeginRender gives null, and the fills and the matching
    // EndRender are skipped together.
    if (Graphics *into = target->BeginRender()) {
        into->SetColor(Color(0, 0, 255, 255));
        into->FillRect(0, 0, 120, 80);
        into->SetColor(Color(255, 255, 255, 255));
        // The white bar lies left of the middle, so the picture shows which way the target was
        // turned.
        into->FillRect(10, 10, 30, 60);
        target->EndRender();
    }
    QvTransform turn;
    // The turn comes before the move so that the target rotates about its own origin and then
    // lands on the middle of its region, (620, 100).
    turn.RotateDeg(20);
    turn.Translate(static_cast<float>(kTargetRegion.x + kTargetRegion.width / 2),
                   static_cast<float>(kTargetRegion.y + kTargetRegion.height / 2));
    // The shader is meant for this one draw: it turns the blue fill red and leaves the white bar
    // white. Without the Pop it would stay on the stack for the parts drawn later.
    PixelShaderStack::Push(PixelShaderCache::Get(L"shaders/demo_swap"));
    target->DrawWithTransform(&g, &turn, 0, 0);
    PixelShaderStack::Pop();
}

void DrawLayout(Graphics &g)
{
    CSpriteLayout layout;
    layout.Load(L"layout.xml");
    // Starts the actions of every binding, whatever its event name. The count checks come first
    // because operator[] would insert an empty entry for an unknown name, which would then be
    // dereferenced.
    for (const auto &[name, pairs] : layout.bindings)
        for (const auto &[action, sprite] : pairs)
            if (layout.spritesByName.count(sprite) && layout.descriptions.count(action))
                layout.spritesByName[sprite]->RunAction(layout.descriptions[action]->CreateAction());
    // Twenty-five steps of 20 ms make 500 ms, half of the 1000 ms half turn, so the wheel stands
    // at 90 degrees with its spoke pointing up.
    for (int ms = 0; ms < 500; ms += 20)
        layout.Update(20);
    for (CFxSprite *sprite : layout.sprites)
        sprite->Draw(&g);
}

void DrawParticles(Graphics &g)
{
    // The caller owns the system. When the file cannot be loaded, the region is left empty and the
    // rest of the picture is still drawn.
    std::unique_ptr<CFxParticleSystem> burst(CFxParticleSystem::CreateFromFile(L"effects/burst.plist"));
    if (!burst)
        return;
    burst->positionType = CFxParticleSystem::Relative;
    burst->sourceX = static_cast<float>(kParticleRegion.x + kParticleRegion.width / 2);
    burst->sourceY = static_cast<float>(kParticleRegion.y + kParticleRegion.height / 2);
    // The burst has to be advanced before its single draw, as no update has run on it yet. Thirty
    // steps of 30 bring it to 900.
    for (int step = 0; step < 30; ++step)
        burst->Update(30);
    burst->Draw(&g, 1.0f);
}

void DrawFlip(Graphics &g, SpriteManager &sprites)
{
    const Point at(kFlipRegion.x, kFlipRegion.y);
    // Both cards share one position, so the flip turns in place. At 250 of 1000 the back card is
    // still the one showing, folded to half its 120-pixel width.
    DrawSpriteFlip(&g, sprites.GetImageSprite(L"IMAGE_DEMO_FRONT", true, true),
                   sprites.GetImageSprite(L"IMAGE_DEMO_BACK", true, true), at, at, 250, 1000);
}

void DrawVoronoi(Graphics &g)
{
    // The fixed seed gives the same twelve sites on each run.
    SeedRandom(12);
    std::vector<VoronoiPoint> sites;
    for (int i = 0; i < 12; ++i)
        sites.push_back({static_cast<double>(kVoronoiRegion.x + Random() % kVoronoiRegion.width),
                         static_cast<double>(kVoronoiRegion.y + Random() % kVoronoiRegion.height)});
    std::unique_ptr<CVoronoiDiagram> diagram(CVoronoiDiagram::Build(sites));
    // Edges can reach beyond the region, so they are clipped to it; the saved state is restored
    // below to keep the clip from affecting later drawing.
    g.PushState();
    g.ClipRect(kVoronoiRegion.x, kVoronoiRegion.y, kVoronoiRegion.width, kVoronoiRegion.height);
    g.SetColor(Color(120, 230, 255, 255));
    for (const CVoronoiEdge *edge : diagram->edges)
        if (edge->IsComplete())
            g.DrawLine(static_cast<int>(edge->vertexA.x), static_cast<int>(edge->vertexA.y),
                       static_cast<int>(edge->vertexB.x), static_cast<int>(edge->vertexB.y));
    g.SetColor(Color(255, 90, 90, 255));
    for (const VoronoiPoint &site : sites)
        g.FillRect(static_cast<int>(site.x) - 2, static_cast<int>(site.y) - 2, 5, 5);
    g.PopState();
    g.SetColor(Color(110, 120, 150, 255));
    g.DrawRect(kVoronoiRegion.x, kVoronoiRegion.y, kVoronoiRegion.width, kVoronoiRegion.height);
}

// The order matters: the application creates the window and the managers, the manifest makes the
// ids known, and only then can sprites be asked for by name.
bool RenderIn(const fs::path &root, const fs::path &output)
{
    DemoApp app;
    KWindow *window = app.GetWindow();
    if (!window) {
        std::fprintf(stderr, "spritedemo: no window (set SDL_VIDEODRIVER=offscreen)\n");
        return false;
    }
    // The application object enters the executable's folder: the data is here.
    fs::current_path(root);
    if (!app.GetResourceManager()->ParseResourcesFile(L"properties/invariant/resources.xml")) {
        std::fprintf(stderr, "spritedemo: the demo manifest could not be read\n");
        return false;
    }
    auto sprites = std::make_unique<SpriteManager>();
    // The global only borrows the manager; it is cleared below before the manager is destroyed, so
    // it does not dangle.
    g_spriteManager = sprites.get();
    {
        // The inner block destroys the Graphics before the back buffer is saved and before the
        // sprites go.
        std::unique_ptr<Graphics> g(CreateGraphics(nullptr));
        g->PrepareTarget();
        g->SetColor(Color(30, 34, 48, 255));
        g->FillRect(0, 0, kWidth, kHeight);
        DrawImages(*g, *sprites);
        DrawText(*g, *sprites);
        DrawTarget(*g, *sprites);
        DrawLayout(*g);
        DrawParticles(*g);
        DrawFlip(*g, *sprites);
        DrawVoronoi(*g);
        g->PrepareTarget();
    }
    const bool saved = window->saveBackBuffer(output.string().c_str(), getImageFormat(".png"), kWidth, kHeight);
    g_spriteManager = nullptr;
    sprites.reset();
    if (!saved)
        std::fprintf(stderr, "spritedemo: %s could not be written\n", output.string().c_str());
    return saved;
}

} // namespace

bool RenderSpriteDemo(const std::string &outputPath)
{
    // Made absolute before RenderIn changes the working folder. A relative name would otherwise
    // end up in the temporary folder and be deleted with it.
    const fs::path output = fs::absolute(outputPath);
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "spritedemo-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "spritedemo: no temporary folder\n");
        return false;
    }
    const fs::path root = pattern;
    bool ok = WriteDemoData(root);
    if (!ok)
        std::fprintf(stderr, "spritedemo: the demo data could not be written\n");
    else
        ok = RenderIn(root, output);
    // Reached after success and failure alike. The process leaves the temporary folder before it
    // is removed, and the caller gets its working folder back.
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return ok;
}

} // namespace spritedemo
