// The sprite manager's registry: names, kinds, the high-quality list, and the
// idle accounting on the application's own ticks.
#include "framework/common/sprites/CSpriteImageAnimation.h"
#include "framework/common/sprites/SpriteManager.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/tests/TestWindow.h"
#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace QVCommon;

TEST_F(SpriteFixture, OneSpritePerNameWhateverTheKindAskedFor)
{
    Declare("<Image id=\"IMAGE_A\" path=\"a.png\"/><Font id=\"FONT_A\" path=\"a.ttf\" size=\"10\"/>");
    CSpriteImage *image = sprites->GetImageSprite(L"IMAGE_A", true, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(sprites->GetImageSprite(L"IMAGE_A", false, true), image);
    EXPECT_EQ(sprites->FindSprite(L"IMAGE_A"), image);
    // A name keeps the kind it was first created with: asking for another kind gives null and
    // neither replaces the sprite nor registers a second one, so the count below stays 2.
    EXPECT_EQ(sprites->GetFontSprite(L"IMAGE_A"), nullptr);
    EXPECT_EQ(sprites->GetRenderTargetSprite(L"IMAGE_A", 8, 8, true), nullptr);
    CSpriteFont *font = sprites->GetFontSprite(L"FONT_A");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(sprites->GetImageSprite(L"FONT_A", true, true), nullptr);
    EXPECT_EQ(sprites->GetSpriteCount(), 2u);
    // Nothing loads before the first use.
    EXPECT_FALSE(image->IsLoaded());
    EXPECT_FALSE(font->IsLoaded());
}

TEST_F(SpriteFixture, PercentDMakesAFrameAnimationOnlyForResourceIds)
{
    Declare("<Image id=\"IMAGE_RUN_%d\" path=\"!program\" total=\"12\" anim=\"loop\" framedelay=\"10\"/>");
    EXPECT_NE(dynamic_cast<CSpriteImageAnimation *>(sprites->GetImageSprite(L"IMAGE_RUN_%d", true, true)), nullptr);
    CSpriteImage *file = sprites->GetImageSprite(L"gfx/run_%d.png", true, false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(dynamic_cast<CSpriteImageAnimation *>(file), nullptr);
    // A video sprite needs the video layer, which is not installed.
    EXPECT_EQ(sprites->GetVideoSprite(L"VIDEO", L"clip.ogv", true, nullptr), nullptr);
    // A refused request must not leave its name registered.
    EXPECT_EQ(sprites->FindSprite(L"VIDEO"), nullptr);
}

TEST_F(SpriteFixture, OnlyTopLevelSpritesMarkedExactlyTrueAreHighQuality)
{
    // Only a.png meets every condition. b and c spell the value differently, d sits one level too
    // deep, e is false, f follows the closed root, and g is in a Sprites element that is itself
    // nested.
    folder.writeText("properties/invariant/sprites.xml",
                     "<Sprites><Sprite Name=\"a.png\" HQ=\"true\"/><Sprite Name=\"b.png\" HQ=\"True\"/>"
                     "<Sprite Name=\"c.png\" HQ=\"1\"/><Group><Sprite Name=\"d.png\" HQ=\"true\"/></Group>"
                     "<Sprite Name=\"e.png\" HQ=\"false\"/></Sprites>"
                     "<Sprite Name=\"f.png\" HQ=\"true\"/><Other><Sprites><Sprite Name=\"g.png\" HQ=\"true\"/>"
                     "</Sprites></Other>");
    Declare("");
    // An entry that does not qualify gives a null pointer rather than a pointer to false, e.png
    // included; hence the null check before the dereference below.
    for (const wchar_t *name : {L"b.png", L"c.png", L"d.png", L"e.png", L"f.png", L"g.png"})
        EXPECT_EQ(sprites->FindSpriteHq(name), nullptr) << name;
    ASSERT_NE(sprites->FindSpriteHq(L"a.png"), nullptr);
    EXPECT_TRUE(*sprites->FindSpriteHq(L"a.png"));
}

TEST_F(SpriteFixture, AMalformedSpriteListIsLoggedAndKeepsWhatCameBefore)
{
    // The capture has to exist before Declare, or a message logged while the list is read would be
    // missed.
    imagetest::LogCapture log;
    // The closing tag Wrong does not match Sprites, so reading stops there: a.png is already
    // stored, b.png is never reached.
    folder.writeText("properties/invariant/sprites.xml",
                     "<Sprites><Sprite Name=\"a.png\" HQ=\"true\"/></Wrong><Sprite Name=\"b.png\" HQ=\"true\"/>");
    Declare("");
    EXPECT_NE(sprites->FindSpriteHq(L"a.png"), nullptr);
    EXPECT_EQ(sprites->FindSpriteHq(L"b.png"), nullptr);
    EXPECT_TRUE(log.mentions("[SpriteManager::LoadSpriteList] "));
}

namespace {

// The application over a window that opens nothing, in the test's data
// folder; the test drives its fixed ticks itself.
class TickingApp : public CQvAppBase {
public:
    explicit TickingApp(const std::filesystem::path &data) : m_data(data)
    {
        SetGameFolderName(L"Sprite Test");
        m_window = new TestWindow;
        // This changes the directory of the whole process; relative paths opened afterwards
        // resolve in the data folder.
        std::filesystem::current_path(m_data);
    }
    void InitHook() override
    {
        // Set once more so that the base hook starts in the data folder even if the directory has
        // changed since construction.
        std::filesystem::current_path(m_data);
        CQvAppBase::InitHook();
    }
    Graphics *GetGraphics() { return m_graphics; }

private:
    std::filesystem::path m_data;
};

class IdleTimeline : public ::testing::Test {
protected:
    // The members, app included, are already constructed when this body runs, but the files still
    // exist before a test calls Init.
    IdleTimeline()
    {
        g_useRenderBuffer = false;
        for (const char *name : {"drawn", "idle", "marked", "later"})
            data.writeFilled(std::string("gfx/") + name + ".png", 4, 4, 0xFF0000FFu);
        std::filesystem::copy_file(std::filesystem::path(ADVENTURE_GAME_DIR) / "fonts" / "DejaVuSans.ttf",
                                   data.root() / "font.ttf");
        data.writeText("properties/invariant/resources.xml",
                       "<ResourceManifest><Resources id=\"ui\">"
                       "<Image id=\"DRAWN\" path=\"gfx/drawn.png\"/><Image id=\"IDLE\" path=\"gfx/idle.png\"/>"
                       "<Image id=\"MARKED\" path=\"gfx/marked.png\"/><Image id=\"LATER\" path=\"gfx/later.png\"/>"
                       "<Font id=\"FONT\" path=\"font.ttf\" size=\"12\"/></Resources></ResourceManifest>");
    }

    // The shut-down hook deletes the sprite manager the start-up hook made.
    ~IdleTimeline() override { app.ShutdownHook(); }

    // Fixed ticks of the application, drawing DRAWN after each.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            app.Update();
            // Drawing after every tick keeps DRAWN from accruing enough idle time to unload. The
            // pointer starts null, so a test must set it before the first call.
            drawn->DrawXY(app.GetGraphics(), 0, 0);
        }
    }

    // The order counts: the environment variable and the data folder are set up before app, which
    // takes the folder's path, and app is destroyed before them.
    FakeTextures textures;
    testsupport::TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home / "data").string()};
    DataFolder data;
    TickingApp app{data.root()};
    CSpriteImage *drawn = nullptr;
};

} // namespace

// An accounting step runs every tenth tick (100 ms) and every tenth step
// hands each sprite 1000 ms; image and font sprites unload past 30000 ms.
TEST_F(IdleTimeline, UndrawnSpritesUnloadAtThe31stSecondAndTheDrawnOneStays)
{
    ASSERT_TRUE(app.Init());
    SpriteManager *manager = GetSpriteManager();
    ASSERT_NE(manager, nullptr);
    drawn = manager->GetImageSprite(L"DRAWN", true, true);
    CSpriteImage *idle = manager->GetImageSprite(L"IDLE", true, true);
    CSpriteFont *font = manager->GetFontSprite(L"FONT");
    // This call and the next load the picture and the font; without them the loaded count of 3
    // below would not be reached.
    ASSERT_TRUE(idle->IsReady());
    ASSERT_GT(font->GetLineHeight(), 0);

    // 3000 ticks make 30 rounds of 1000 ms, so the idle time is 30000, which is not yet past the
    // limit. The next 100 ticks bring it to 31000.
    Ticks(3000);
    EXPECT_TRUE(idle->IsLoaded());
    EXPECT_TRUE(font->IsLoaded());
    EXPECT_EQ(manager->GetLoadedSpriteCount(), 3u);
    Ticks(100);
    EXPECT_FALSE(idle->IsLoaded());
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_TRUE(drawn->IsLoaded());
    EXPECT_EQ(manager->GetLoadedSpriteCount(), 1u);
    // The next use loads again.
    EXPECT_EQ(idle->GetPixel(0, 0), Color(0xFF, 0, 0, 0xFF));
    EXPECT_TRUE(idle->IsLoaded());
}

TEST_F(IdleTimeline, MarkIdleUnloadsAtTheNextSecondUnlessDrawnFirstAndPausedAudioAccruesNothing)
{
    ASSERT_TRUE(app.Init());
    SpriteManager *manager = GetSpriteManager();
    drawn = manager->GetImageSprite(L"DRAWN", true, true);
    CSpriteImage *marked = manager->GetImageSprite(L"MARKED", true, true);
    CSpriteImage *later = manager->GetImageSprite(L"LATER", true, true);
    ASSERT_TRUE(marked->IsReady());
    ASSERT_TRUE(later->IsReady());

    // Drawing after the mark cancels it, so MARKED survives the next second while LATER, marked
    // but not drawn, does not.
    marked->MarkIdle();
    marked->DrawXY(app.GetGraphics(), 0, 0);
    later->MarkIdle();
    Ticks(100);
    EXPECT_TRUE(marked->IsLoaded());
    EXPECT_FALSE(later->IsLoaded());

    // Unloads only what was not drawn since the last step.
    later->DrawXY(app.GetGraphics(), 0, 0);
    // The draw has just loaded LATER again. MARKED was last drawn before the 100 ticks, so the
    // purge takes it at once, without waiting for a tick.
    manager->PurgeIdleSprites();
    EXPECT_TRUE(later->IsLoaded());
    EXPECT_FALSE(marked->IsLoaded());

    ASSERT_TRUE(marked->IsReady());
    marked->ClearIdleTime();
    app.SetAudioPaused(true);
    // 5000 ticks are 50 seconds, well past the 30 second limit, so MARKED would be gone if paused
    // time counted. After resuming, 100 ticks add one round of 1000 ms to the cleared idle time.
    Ticks(5000);
    EXPECT_TRUE(marked->IsLoaded());
    EXPECT_EQ(marked->GetIdleTime(), 0);
    app.SetAudioPaused(false);
    Ticks(100);
    EXPECT_EQ(marked->GetIdleTime(), 1000);
}
