// The effects gallery: one object per effect kind of the scenes, played by
// the scenerun program with a fixed seed. Two runs with one seed give the
// same picture byte for byte, another seed rains elsewhere, and the picture
// shows the glow under the pointer, the glare's band, the rain and the
// lightning's flash; the trace is the golden one and every kind was made.
// SCENERUN_WRITE_TRACES writes the trace instead (read it before committing).
#include "RunProgram.h"
#include "engine/image/image_codecs.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using scenerun_test::runProgram;

const std::string kGallery = std::string(SCENERUN_FIXTURES) + "/effects";

// A decoded PNG; empty when it cannot be read.
struct Picture {
    KImageData image;

    explicit Picture(const std::string &path)
    {
        const std::string bytes = testsupport::readFile(path);
        decodeImageData(image, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    }
    // Red, green and blue summed.
    int Brightness(int x, int y) const
    {
        const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
        return static_cast<int>((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF));
    }
};

// The gallery's picture and trace with a seed, into the folder.
std::string RunGallery(const testsupport::TempDir &folder, const std::string &seed, const std::string &shot)
{
    EXPECT_EQ(runProgram(folder, {"S_EFFECTS", kGallery + "/clicks/gallery.txt", "--data", kGallery, "--shot",
                                  (folder / shot).string(), "--seed", seed}),
              0);
    return testsupport::readFile(folder / "out.txt");
}

} // namespace

TEST(SceneRun, EffectsGallery)
{
    testsupport::TempDir folder;
    const std::string trace = RunGallery(folder, "7", "first.png");
    RunGallery(folder, "7", "second.png");
    RunGallery(folder, "8", "other.png");
    const std::string first = testsupport::readFile(folder / "first.png");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, testsupport::readFile(folder / "second.png"));

    const Picture shot((folder / "first.png").string()), other((folder / "other.png").string());
    const Picture back(kGallery + "/gfx/back.png");
    ASSERT_EQ(shot.image.width, 1366);
    ASSERT_EQ(other.image.width, 1366);
    // Another seed: the rain (top left, 480 x 330) falls elsewhere.
    int differing = 0, drops = 0;
    for (int y = 0; y < 330; y += 2)
        for (int x = 0; x < 480; x += 2) {
            differing += shot.Brightness(x, y) != other.Brightness(x, y);
            drops += shot.Brightness(x, y) > shot.Brightness(470, 320) + 120;
        }
    EXPECT_GT(differing, 0);
    EXPECT_GT(drops, 10) << "rain drops";
    // The glow lights the opener's middle, under the pointer, far above its corner.
    EXPECT_GT(shot.Brightness(640, 120), shot.Brightness(563, 63) + 150) << "glow";
    // A band of light crosses the plate.
    int darkest = 765, brightest = 0;
    for (int x = 1064; x < 1296; ++x) {
        darkest = std::min(darkest, shot.Brightness(x, 110));
        brightest = std::max(brightest, shot.Brightness(x, 110));
    }
    EXPECT_GT(brightest, darkest + 150) << "glare band";
    // The flash brightens the plain back far beyond its picture.
    EXPECT_GT(shot.Brightness(760, 450), back.Brightness(760, 450) + 100) << "flash";

    // Every kind was made, none refused; the trace is the golden one.
    for (const char *kind : {"Lighting", "GridScene", "Rain", "Hover", "MouseFollow", "Glare", "Oscillation",
                             "OscillationEnd", "ShaderStart", "ShaderEnd", "Grid", "Glint"})
        EXPECT_NE(trace.find(std::string("call Effects.CreateEffect(") + kind + ","), std::string::npos) << kind;
    EXPECT_EQ(trace.find("UnknownEffect"), std::string::npos);
    const std::string golden = kGallery + "/traces/gallery.txt";
    if (std::getenv("SCENERUN_WRITE_TRACES"))
        testsupport::writeFile(golden, trace);
    EXPECT_EQ(trace, testsupport::readFile(golden));
}
