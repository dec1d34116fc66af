#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/window/KWindow.h"
#include "framework/common/app/cursor_files.h"
#include "framework/common/app/program_icon.h"
#include "framework/common/app/screenshot_files.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/media/QvImageDidor.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/video/gl_window.h"

#include <gtest/gtest.h>
#include <filesystem>

using namespace QVCommon;
namespace fs = std::filesystem;

namespace {

struct GroupRecordingSoundManager : CSoundManagerBase {
    void PauseGroups(int mask) override { calls.push_back("pause " + std::to_string(mask)); }
    void ResumeGroups(int mask) override { calls.push_back("resume " + std::to_string(mask)); }
    std::vector<std::string> calls;
};

class ServicesApp : public QvAppBaseDidor {
public:
    ServicesApp()
    {
        m_window = window = new FakeWindow;
        m_soundManager = sound = new GroupRecordingSoundManager;
    }
    void EnableSound(bool paused) override { enableSound.push_back(paused); }

    FakeWindow *window;
    GroupRecordingSoundManager *sound;
    std::vector<bool> enableSound;
};

// Runs the test in a data folder of its own (the application enters the
// program's folder when it is made, so this comes after it).
class CursorDataFolder {
public:
    CursorDataFolder() : m_previous(fs::current_path()) { fs::current_path(m_dir.path()); }
    ~CursorDataFolder() { fs::current_path(m_previous); }
    CursorDataFolder(const CursorDataFolder &) = delete;
    CursorDataFolder &operator=(const CursorDataFolder &) = delete;

    void put(const std::string &name, const std::string &bytes)
    {
        fs::create_directories((m_dir / name).parent_path());
        testsupport::writeFile(m_dir / name, bytes);
    }
    void copyCursor(const std::string &name)
    {
        put("cursor/" + name, testsupport::readFile(fs::path(ADVENTURE_GAME_DIR) / "cursor" / name));
    }

private:
    testsupport::TempDir m_dir;
    fs::path m_previous;
};

} // namespace

// The next screenshot number is one above the highest "image<n>.png";
// folders and other names do not count, and neither does a number that
// could not be followed.
TEST(AppServices, ScreenshotNumbering)
{
    testsupport::TempDir dir;
    EXPECT_EQ(NextScreenshotNumber((dir / "missing").string()), 0);
    EXPECT_EQ(NextScreenshotNumber(dir.str()), 0);
    for (const char *name : {"image0.png", "image7.png", "notes.txt"})
        testsupport::writeFile(dir / name, "x");
    EXPECT_EQ(NextScreenshotNumber(dir.str()), 8);
    fs::create_directories(dir / "image40.png");
    for (const char *name : {"image12.jpg", "imageX.png", "image.png", "image-30.png", "image9.png.tmp",
                             "image2147483647.png", "image99999999999.png", "Image20.png"})
        testsupport::writeFile(dir / name, "x");
    EXPECT_EQ(NextScreenshotNumber(dir.str()), 8);
}

// A screenshot goes to "_screenshots" in the user data folder, which is made
// when missing, as a PNG numbered on from the highest there.
TEST(AppServices, ScreenshotIsSavedNumberedInTheUserFolder)
{
    testsupport::TempDir home;
    ScopedEnv dataHome("XDG_DATA_HOME", home.str());
    InitUserDataPath(L"Tessellaria", L"Shots");
    std::string folder = WStringToString(GetUserDataPath()) + "_screenshots";
    ServicesApp app;
    app.SaveScreenshot();
    EXPECT_TRUE(fs::is_directory(folder));
    testsupport::writeFile(fs::path(folder) / "image5.png", "x");
    app.SaveScreenshot();
    EXPECT_EQ(app.window->savedPaths, (std::vector<std::string>{folder + "/image0.png", folder + "/image6.png"}));
    EXPECT_EQ(app.window->savedFormat, 3);
    ForgetUserDataPath();
}

TEST(AppServices, BrightnessIsClampedAndVolumesAreStored)
{
    ServicesApp app;
    const std::pair<int, int> brightness[] = {{-5, 0}, {130, 100}, {70, 70}, {0, 0}};
    for (auto [value, stored] : brightness) {
        app.SetBrightness(value);
        EXPECT_EQ(app.GetBrightness(), stored) << value;
    }
    app.SetSoundVolume(130);
    app.SetMusicVolume(-4);
    EXPECT_EQ(app.GetSoundVolume(), 130);
    EXPECT_EQ(app.GetMusicVolume(), -4);
}

// Pausing pauses every sound group once, resuming resumes them once; the
// sound controller's switch follows every call.
TEST(AppServices, AudioPauseReachesTheSoundManagerOnce)
{
    ServicesApp app;
    app.SetAudioPaused(true);
    app.SetAudioPaused(true);
    EXPECT_TRUE(app.IsAudioPaused());
    app.SetAudioPaused(false);
    app.SetAudioPaused(false);
    EXPECT_EQ(app.sound->calls, (std::vector<std::string>{"pause -1", "resume -1"}));
    EXPECT_EQ(app.enableSound, (std::vector<bool>{true, true, false, false}));
}

// With the software cursor on, an id that has an image hides the system
// cursor (the frame presentation draws the image); an id without one shows
// its cursor file. Id 12 hides it; unknown ids keep the current cursor.
TEST(AppServices, SoftwareAndSystemCursors)
{
    ServicesApp app;
    CursorDataFolder data;
    data.copyCursor("hand.cur");
    data.copyCursor("nav.cur");
    LogFile log;
    QvImageDidor image;
    app.SetCursorImage(1, &image);
    app.SetCursorImage(13, &image); // no such id: ignored

    app.SetCursor(1);
    EXPECT_TRUE(isSystemCursorHidden());
    app.SetCursor(2);
    EXPECT_FALSE(isSystemCursorHidden());
    app.SetCursor(13);
    EXPECT_EQ(app.GetCursor(), 2);
    app.SetCursor(12);
    EXPECT_TRUE(isSystemCursorHidden());

    app.SetSoftwareCursor(false);
    EXPECT_FALSE(isSystemCursorHidden());
    app.SetCursor(1); // the image is not used now: the file is shown
    EXPECT_FALSE(isSystemCursorHidden());
    for (const std::string &line : log.lines())
        EXPECT_EQ(line.find("Unable to load cursor"), std::string::npos) << line;

    SetPlatformCode(kPlatformIOS);
    app.SetSoftwareCursor(true);
    EXPECT_FALSE(app.IsSoftwareCursor());
    SetPlatformCode(kPlatformDesktop);
}

// Cursor files that are missing, cut short or not cursors at all are logged
// and replaced by the id's system cursor; good files are shown.
TEST(AppServices, DamagedCursorFilesFallBackToSystemCursors)
{
    CursorDataFolder data;
    data.copyCursor("pointer.cur");
    std::string good = testsupport::readFile(fs::path(ADVENTURE_GAME_DIR) / "cursor/pointer.cur");
    LogFile log;
    const struct {
        const char *contents; // null: no file
        CursorSource source;
        const char *line;
    } cases[] = {
        {"good", CursorSource::File, nullptr},
        {nullptr, CursorSource::SystemFallback, "Unable to load cursor cursor/hand.cur. Error: 2."},
        {"cut", CursorSource::SystemFallback, "Unable to load cursor cursor/hand.cur. Error: 13."},
        {"text", CursorSource::SystemFallback, "Unable to load cursor cursor/hand.cur. Error: 13."},
        {"folder", CursorSource::SystemFallback, "Unable to load cursor cursor/hand.cur. Error: 5."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "missing");
        std::string bytes = !c.contents ? "" : std::string(c.contents) == "good" ? good
                            : std::string(c.contents) == "cut"                   ? good.substr(0, 100)
                                                                                 : "not a cursor";
        fs::remove("cursor/hand.cur");
        if (c.contents && std::string(c.contents) == "folder")
            fs::create_directory("cursor/hand.cur");
        else if (c.contents)
            data.put("cursor/hand.cur", bytes);
        size_t before = log.lines().size();
        EXPECT_EQ(ShowCursorFile(1), c.source);
        std::vector<std::string> lines = log.lines();
        if (c.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
        } else {
            EXPECT_EQ(lines.size(), before);
        }
    }
    EXPECT_EQ(ShowCursorFile(0), CursorSource::File);
    EXPECT_EQ(ShowCursorFile(12), CursorSource::SystemFallback); // no file for "no cursor"
    ASSERT_NE(FindCursorFile(11), nullptr);
    EXPECT_STREQ(FindCursorFile(11)->path, "cursor/ask.cur");
    EXPECT_EQ(FindCursorFile(11)->fallback, platform::SystemPointer::Help);
}

// The program's icon is a real picture with transparent corners, and the
// desktop's windows take it.
TEST(AppServices, ProgramIconBecomesTheWindowIcon)
{
    KImageData icon;
    ASSERT_TRUE(DecodeProgramIcon(icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
    EXPECT_EQ(icon.pixels[0] >> 24, 0u);
    EXPECT_EQ(icon.pixels[16 * 32 + 16] >> 24, 255u);

    platform::GLWindow window;
    ASSERT_TRUE(window.create(64, 64, 32, true, "icon"));
    EXPECT_TRUE(platform::setWindowIcon(window.handle(), icon.pixels, icon.width, icon.height));
    EXPECT_FALSE(platform::setWindowIcon(nullptr, icon.pixels, icon.width, icon.height));
}
