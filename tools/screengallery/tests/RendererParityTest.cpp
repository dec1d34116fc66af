// A set of gallery shots that together draw every kind of thing the game
// draws, taken once on each renderer in a process of its own (the loader's
// choice holds for a process), on the same stepped clock and seeds: every
// Direct3D picture agrees with the OpenGL one in every channel of every
// pixel within a small tolerance. A picture that does not is kept beside
// the OpenGL one with a picture of the difference.
#include "tools/screengallery/tests/gallery_child.h"

#include "engine/image/KImageData.h"
#include "engine/image/image_codecs.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Together they draw every kind of thing the game draws.
const char *const kParityShots[] = {
    "main_menu",          // menus, the fog's lit triangles, fades
    "options",            // text and buttons
    "credits_rolling",    // text and buttons
    "message_box_yes_no", // a dimmed dialog
    "hud_full",           // a scene through its target, the HUD and its batch
    "closeup_frame",      // a close-up: targets nested
    "take_effect",        // the found-object mesh
    "carousel_turning",   // bent cards
    "mg_2_hex_play",      // a full-screen minigame target
    "ritual_room_glow",   // a shader with constants, particles
};

const char *const kParityGeometries[] = {"1366x800", "1024x768"};

// Either renderer rounds its 8-bit channels its own way through the same GL,
// as in the engine's frame.
constexpr int kParityTolerance = 2;

struct ParityRenderer {
    const char *option;
    const char *name;
};

// OpenGL first: the others are compared with it.
constexpr ParityRenderer kParityRenderers[] = {{"gl", "OpenGL"}, {"d3d9", "Direct3D 9"}, {"d3d8", "Direct3D 8"}};

std::string ShotList()
{
    std::string list;
    for (const char *shot : kParityShots)
        list += (list.empty() ? "" : ",") + std::string(shot);
    return list;
}

// Shots whose pixels beyond the tolerance may take the OpenGL pixel one row
// above or below, with the reason.
struct RowTie {
    const char *shot;
    const char *cause;
};

constexpr RowTie kRowTies[] = {
    // Behind a close-up the scene's picture is stretched, point-sampled, from
    // 800 rows to 880: every eleventh row's sample falls exactly on the edge
    // between two texel rows, and either renderer's rounding takes either row.
    {"closeup_frame", "the scene behind is stretched by 1.1, point-sampled"},
};

const RowTie *RowTieOf(const std::string &shot)
{
    for (const RowTie &tie : kRowTies)
        if (shot == tie.shot)
            return &tie;
    return nullptr;
}

const char *const kChannelNames[] = {"red", "green", "blue"};

int ChannelOf(uint32_t pixel, int channel)
{
    return static_cast<int>((pixel >> (8 * channel)) & 0xFFu);
}

// The largest difference of a colour channel (red, green, blue) of two pixels, and which channel.
int PixelDifference(uint32_t ours, uint32_t theirs, int *channel = nullptr)
{
    int largest = 0;
    for (int c = 0; c < 3; ++c) {
        const int amount = std::abs(ChannelOf(ours, c) - ChannelOf(theirs, c));
        if (amount > largest) {
            largest = amount;
            if (channel)
                *channel = c;
        }
    }
    return largest;
}

uint32_t PixelAt(const KImageData &image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

// Whether a pixel beyond the tolerance matches the OpenGL pixel a row away.
bool TakesARowAway(const KImageData &ours, const KImageData &theirs, int x, int y)
{
    for (int row : {y - 1, y + 1})
        if (row >= 0 && row < theirs.height &&
            PixelDifference(PixelAt(ours, x, y), PixelAt(theirs, x, row)) <= kParityTolerance)
            return true;
    return false;
}

struct ParityResult {
    // The largest difference of a pixel not let off, where it lies, both pixels.
    int amount = 0;
    int x = 0, y = 0, channel = 0;
    uint32_t ours = 0, theirs = 0;
    // The pixels beyond the tolerance let off as taking a row away.
    int rowTies = 0;
};

ParityResult ComparePictures(const KImageData &ours, const KImageData &theirs, bool rowTies)
{
    ParityResult result;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            int channel = 0;
            const int amount = PixelDifference(PixelAt(ours, x, y), PixelAt(theirs, x, y), &channel);
            if (amount > kParityTolerance && rowTies && TakesARowAway(ours, theirs, x, y))
                ++result.rowTies;
            else if (amount > result.amount)
                result = {amount, x, y, channel, PixelAt(ours, x, y), PixelAt(theirs, x, y), result.rowTies};
        }
    return result;
}

// Each channel's difference, made eight times brighter so that the small
// ones show; a pixel beyond the tolerance and not let off full white.
KImageData DifferencePicture(const KImageData &ours, const KImageData &theirs, bool rowTies)
{
    KImageData difference;
    if (!allocateImageData(difference, ours.width, ours.height))
        return difference;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const uint32_t a = PixelAt(ours, x, y), b = PixelAt(theirs, x, y);
            uint32_t pixel = 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel)
                pixel |= static_cast<uint32_t>(std::min(255, 8 * std::abs(ChannelOf(a, channel) - ChannelOf(b, channel))))
                         << (8 * channel);
            const bool beyond = PixelDifference(a, b) > kParityTolerance && !(rowTies && TakesARowAway(ours, theirs, x, y));
            difference.pixels[static_cast<size_t>(y) * static_cast<size_t>(ours.width) + static_cast<size_t>(x)] =
                beyond ? 0xFFFFFFFFu : pixel;
        }
    return difference;
}

bool WritePng(const KImageData &image, const fs::path &path)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!encodeImageData(image, K_IMAGE_PNG, bytes, size))
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes), static_cast<std::streamsize>(size));
    delete[] bytes;
    return static_cast<bool>(out);
}

// Where a failing picture is kept: a folder named after the test in the
// folder the test runs in.
fs::path KeptPicturesFolder()
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::current_path() / (std::string(test->test_suite_name()) + "." + test->name());
}

// The three pictures of a picture that differs, and the difference of the
// Direct3D one from the OpenGL one; the names of what was written.
std::string KeepPictures(const std::string &picture, const std::vector<testsupport::TempDir> &runs, size_t renderer,
                         const KImageData &direct3D, const KImageData &openGL, bool rowTies)
{
    const fs::path folder = KeptPicturesFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    std::string kept;
    for (size_t i = 0; i < runs.size(); ++i) {
        const fs::path to = folder / (picture + "_" + kParityRenderers[i].option + ".png");
        if (fs::copy_file(runs[i] / (picture + ".png"), to, fs::copy_options::overwrite_existing, error))
            kept += " " + to.string();
    }
    const fs::path difference = folder / (picture + "_" + kParityRenderers[renderer].option + "_difference.png");
    if (WritePng(DifferencePicture(direct3D, openGL, rowTies), difference))
        kept += " " + difference.string();
    return kept;
}

} // namespace

TEST(RendererParity, GalleryShotsMatchOpenGL)
{
    // Only this run's failures are kept.
    std::error_code error;
    fs::remove_all(KeptPicturesFolder(), error);
    // One renderer after the other: each run already draws its two geometries
    // in two games at once, and six sanitized games together would hold more
    // memory than a small build machine has.
    std::vector<testsupport::TempDir> runs(std::size(kParityRenderers));
    for (size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(gallery_test::RunGallery(runs[i].path(),
                                           {"--renderer", kParityRenderers[i].option, "--only", ShotList()}),
                  0)
            << kParityRenderers[i].name;

    for (const char *shot : kParityShots)
        for (const char *geometry : kParityGeometries) {
            const std::string picture = std::string(shot) + "_" + geometry;
            SCOPED_TRACE(picture);
            KImageData openGL;
            ASSERT_TRUE(gallery_test::ReadPng(runs[0] / (picture + ".png"), openGL));
            const RowTie *tie = RowTieOf(shot);
            for (size_t i = 1; i < runs.size(); ++i) {
                const char *name = kParityRenderers[i].name;
                KImageData direct3D;
                ASSERT_TRUE(gallery_test::ReadPng(runs[i] / (picture + ".png"), direct3D)) << name;
                ASSERT_EQ(direct3D.width, openGL.width) << name;
                ASSERT_EQ(direct3D.height, openGL.height) << name;
                const ParityResult result = ComparePictures(direct3D, openGL, tie != nullptr);
                std::printf("%s on %s: largest channel difference %d at (%d, %d), %s: %08X, OpenGL %08X",
                            picture.c_str(), name, result.amount, result.x, result.y, kChannelNames[result.channel],
                            result.ours, result.theirs);
                if (tie)
                    std::printf("; %d pixels take OpenGL's a row away (%s)", result.rowTies, tie->cause);
                std::printf("\n");
                if (result.amount > kParityTolerance)
                    ADD_FAILURE() << name << " differs by " << result.amount << " at (" << result.x << ", "
                                  << result.y << ") in " << kChannelNames[result.channel] << "; kept:"
                                  << KeepPictures(picture, runs, i, direct3D, openGL, tie != nullptr);
            }
        }
}
