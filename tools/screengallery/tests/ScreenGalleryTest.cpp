// The gallery run as a developer runs it, headless, into a fresh folder:
// every shot of the table gives both pictures at their sizes, none of them
// one flat colour, and probes in the pictures find what each shot shows.
#include "tools/screengallery/shots.h"

#include "engine/image/KImageData.h"
#include "engine/image/image_codecs.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
    KImageData image;
    bool read = false;

    uint32_t At(int x, int y) const { return image.pixels[static_cast<size_t>(y) * image.width + x]; }
    bool Flat() const
    {
        for (size_t i = 1; i < image.pixelCount(); ++i)
            if (image.pixels[i] != image.pixels[0])
                return false;
        return true;
    }
};

Picture ReadPicture(const fs::path &path)
{
    Picture picture;
    const std::string bytes = testsupport::readFile(path);
    picture.read = !bytes.empty() && decodeImageData(picture.image, K_IMAGE_PNG,
                                                     reinterpret_cast<const unsigned char *>(bytes.data()),
                                                     bytes.size());
    return picture;
}

// Each channel within the tolerance of the expected colour 0xRRGGBB.
bool Near(uint32_t pixel, uint32_t rgb, int tolerance = 12)
{
    const int channels[][2] = {{static_cast<int>(pixel & 0xff), static_cast<int>(rgb >> 16 & 0xff)},
                               {static_cast<int>(pixel >> 8 & 0xff), static_cast<int>(rgb >> 8 & 0xff)},
                               {static_cast<int>(pixel >> 16 & 0xff), static_cast<int>(rgb & 0xff)}};
    for (const auto &channel : channels)
        if (std::abs(channel[0] - channel[1]) > tolerance)
            return false;
    return true;
}

// The colour 0xRRGGBB of a pixel under black of that opacity.
uint32_t UnderBlack(uint32_t pixel, int opacity)
{
    const auto channel = [opacity](uint32_t value) { return (value & 0xff) * (255 - opacity) / 255; };
    return channel(pixel) << 16 | channel(pixel >> 8) << 8 | channel(pixel >> 16);
}

int RunGallery(const fs::path &out)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(SCREENGALLERY_PROGRAM, "screengallery", out.c_str(), "--data", ADVENTURE_GAME_DIR,
              static_cast<char *>(nullptr));
        _exit(127);
    }
    return testsupport::exitStatusWithin(child, 280000);
}

} // namespace

TEST(ScreenGallery, WritesEveryShot)
{
    testsupport::TempDir out;
    ASSERT_EQ(RunGallery(out.path()), 0);

    const std::map<std::string, std::pair<int, int>> sizes = {{"1366x800", {1366, 800}}, {"1024x768", {1024, 768}}};
    std::map<std::string, Picture> pictures;
    for (const gallery::Shot &shot : gallery::Shots()) {
        for (const auto &[suffix, size] : sizes) {
            const std::string name = shot.name + "_" + suffix;
            SCOPED_TRACE(name);
            Picture picture = ReadPicture(out / (name + ".png"));
            ASSERT_TRUE(picture.read);
            EXPECT_EQ(picture.image.width, size.first);
            EXPECT_EQ(picture.image.height, size.second);
            EXPECT_FALSE(picture.Flat());
            pictures.emplace(name, std::move(picture));
        }
    }

    // The message box's window picture lies in the middle of the screen; the
    // narrow view shows the screen's middle 1024 columns.
    const uint32_t windowBack = 0x4a5a7c;
    EXPECT_TRUE(Near(pictures["message_box_ok_1366x800"].At(683, 460), windowBack));
    EXPECT_TRUE(Near(pictures["message_box_yes_no_1024x768"].At(512, 460), windowBack));

    // The message bar's strip hangs from the top edge beside the text, the
    // portrait stands at the right edge of what is seen.
    const uint32_t strip = 0x1e2536, portrait = 0x9ac0e0;
    EXPECT_TRUE(Near(pictures["message_bar_portrait_1366x800"].At(1200, 30), strip, 24));
    EXPECT_TRUE(Near(pictures["message_bar_portrait_1366x800"].At(1318, 20), portrait));
    EXPECT_TRUE(Near(pictures["message_bar_portrait_1024x768"].At(905, 30), strip, 24));
    EXPECT_TRUE(Near(pictures["message_bar_portrait_1024x768"].At(976, 20), portrait));
    // The ruler's close-up (700 x 480 from (333, 100)) has the frame's top
    // edge above it.
    const uint32_t frameEdge = 0x6a5030;
    EXPECT_TRUE(Near(pictures["closeup_frame_1366x800"].At(683, 85), frameEdge));
    EXPECT_TRUE(Near(pictures["closeup_frame_1024x768"].At(512, 85), frameEdge));

    // The goat's box opens the placeholder of its minigame: beside the window
    // the close-up is under black of opacity 168, the frame's top edge runs
    // above the window, and the help tab shows its 100 pixels ending at the
    // visible area's right edge (the narrow view starts 171 px into the screen).
    const uint32_t helpTab = 0xc9a24a;
    for (const auto &[suffix, left] : std::map<std::string, int>{{"1366x800", 0}, {"1024x768", 171}}) {
        SCOPED_TRACE(suffix);
        const Picture &shot = pictures["minigame_placeholder_" + suffix];
        const int right = shot.image.width;
        const uint32_t scene = pictures["closeup_button_" + suffix].At(200 - left, 400);
        EXPECT_TRUE(Near(shot.At(200 - left, 400), UnderBlack(scene, 168), 4));
        EXPECT_TRUE(Near(shot.At(800 - left, 236), frameEdge));
        EXPECT_TRUE(Near(shot.At(right - 4, 195), helpTab, 24));
        EXPECT_TRUE(Near(shot.At(right - 90, 195), helpTab, 24));
        EXPECT_FALSE(Near(shot.At(right - 101, 195), helpTab, 24));
    }
}
