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
    return testsupport::exitStatusWithin(child, 1100000);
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
    // The menus and dialogs: a point of each that only its own picture has,
    // in the whole screen; the narrow view is 171 columns to the left and,
    // for what is centred in the visible part, 16 rows higher.
    const uint32_t dialogBack = 0x3a3450, checkedBox = 0xe8c860, emptyBox = 0x3a3428;
    const struct {
        const char *shot;
        int x;
        int y;
        bool centredInView;
        uint32_t rgb;
    } probes[] = {
        {"main_menu", 1128, 732, false, 0x2a3446},               // the player's button
        {"main_menu_voice_choice", 351, 540, false, dialogBack}, // the voice window
        {"main_menu_voice_choice", 621, 402, false, emptyBox},   // no voice chosen
        {"voice_choice", 621, 402, false, checkedBox},           // the female voice chosen
        {"chapter_menu_locked", 423, 200, false, 0x4a5a7a},      // the main story's card, wide
        {"chapter_menu_unlocked_hover", 943, 200, false, 0x6a4a5a}, // the bonus card, grown
        {"pause_menu_full", 506, 395, false, dialogBack},
        {"difficulty_casual", 463, 130, true, 0x2e4050},         // the description's frame
        {"difficulty_casual", 488, 525, true, 0x161e28},         // the hint time's box
        {"difficulty_custom_no_hints", 488, 525, true, 0x22303e}, // no box without hints
        {"options", 463, 420, false, dialogBack},
        {"options_over_pause_menu", 463, 360, false, dialogBack}, // 60 pixels higher
        {"profiles_list", 353, 485, false, dialogBack},
    };
    for (const auto &probe : probes) {
        SCOPED_TRACE(probe.shot);
        EXPECT_TRUE(Near(pictures[std::string(probe.shot) + "_1366x800"].At(probe.x, probe.y), probe.rgb));
        const int narrowY = probe.centredInView ? probe.y - 16 : probe.y;
        EXPECT_TRUE(Near(pictures[std::string(probe.shot) + "_1024x768"].At(probe.x - 171, narrowY), probe.rgb));
    }
    // The chapter menu's cards overlap in the narrow layout: the main card at x 438.
    EXPECT_TRUE(Near(pictures["chapter_menu_locked_1024x768"].At(438 - 171, 200), 0x4a5a7a));
    // The orange note under a taken name.
    const auto orangeIn = [](const Picture &picture, int left) {
        for (int y = 444; y < 444 + 49; ++y)
            for (int x = left; x < left + 527; ++x)
                if (Near(picture.At(x, y), 0xff5c09, 40))
                    return true;
        return false;
    };
    EXPECT_TRUE(orangeIn(pictures["profile_create_taken_1366x800"], 419));
    EXPECT_TRUE(orangeIn(pictures["profile_create_taken_1024x768"], 419 - 171));
}
