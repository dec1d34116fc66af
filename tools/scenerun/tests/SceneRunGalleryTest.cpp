// The effects gallery: one object per effect kind of the scenes, played by
// the scenerun program with a fixed seed. Two runs with one seed give the
// same picture byte for byte, another seed rains elsewhere, and the picture
// shows the glow under the pointer, the glare's band, the rain, the
// lightning's flash, leaves, sparkles, dust motes, drops and drop dust, the
// banner pushed aside by the pointer, the statue's pieces flying off, the
// sign in its place after its flight, the portal twisted away, the gull
// stretched, the puddle's sparkles, the embers, a glint and the lantern
// leaning towards the pointer; at performance level 0 the brazier shows
// without its embers. Its first frame already shows leaves of both
// pictures spread over their square. The trace is the golden one and every
// kind was made.
// SCENERUN_WRITE_TRACES writes the trace instead (read it before committing).
#include "RunProgram.h"
#include "engine/image/image_codecs.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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
    // Red, green and blue of a pixel.
    std::array<int, 3> Colour(int x, int y) const
    {
        const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
        return {static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                static_cast<int>(pixel >> 16 & 0xFF)};
    }
    // Red, green and blue summed.
    int Brightness(int x, int y) const
    {
        const auto [r, g, b] = Colour(x, y);
        return r + g + b;
    }
    // Pixels of the rectangle whose colour passes the test.
    template <typename Test> int CountColoured(int left, int top, int right, int bottom, Test test) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += test(Colour(x, y));
        return count;
    }
    // Every other pixel of the rectangle (right and bottom edges excluded)
    // that is brighter than the level.
    int CountBrighter(int left, int top, int right, int bottom, int level) const
    {
        int count = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = left; x < right; x += 2)
                count += Brightness(x, y) > level;
        return count;
    }
    // Every other pixel of the rectangle that is brighter than the pixel of
    // its row at x by more than the margin (the back's gradient runs down).
    int CountBrighterThanRow(int left, int top, int right, int bottom, int x, int margin) const
    {
        int count = 0;
        for (int y = top; y < bottom; y += 2)
            for (int at = left; at < right; at += 2)
                count += Brightness(at, y) > Brightness(x, y) + margin;
        return count;
    }
    // The same for pixels that differ from it either way.
    int CountDifferingFromRow(int left, int top, int right, int bottom, int x, int margin) const
    {
        int count = 0;
        for (int y = top; y < bottom; y += 2)
            for (int at = left; at < right; at += 2)
                count += std::abs(Brightness(at, y) - Brightness(x, y)) > margin;
        return count;
    }
    // Pixels of the ring between the radii around the centre brighter than
    // the level.
    int CountBrighterInRing(int cx, int cy, int inner, int outer, int level) const
    {
        int count = 0;
        for (int y = cy - outer; y <= cy + outer; ++y)
            for (int x = cx - outer; x <= cx + outer; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                count += d >= inner * inner && d <= outer * outer && Brightness(x, y) > level;
            }
        return count;
    }
    // The first x from left on where the row differs from its pixel at left.
    int EdgeFrom(int left, int y) const
    {
        const int level = Brightness(left, y);
        int x = left;
        while (x < image.width && std::abs(Brightness(x, y) - level) <= 6)
            ++x;
        return x;
    }
};

// The gallery's picture and trace with a seed, into the folder, after its
// click list (or of its first frame, without the list); at the machine's
// performance level or the one given.
std::string RunGallery(const testsupport::TempDir &folder, const std::string &seed, const std::string &shot,
                       const std::string &level = "", bool firstFrame = false)
{
    std::vector<std::string> arguments = {"S_EFFECTS", "--data", kGallery, "--shot", (folder / shot).string(),
                                          "--seed",    seed};
    if (!firstFrame)
        arguments.insert(arguments.begin() + 1, kGallery + "/clicks/gallery.txt");
    if (!level.empty())
        arguments.insert(arguments.end(), {"--level", level});
    EXPECT_EQ(runProgram(folder, arguments), 0);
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
    // Small bright pictures over the flashed back: leaves over their square,
    // sparkles above the shelf, motes in the beam (right of the sphere's
    // spark), a burst of dust under the pipe.
    const int lit = shot.Brightness(760, 450) + 90;
    EXPECT_GT(shot.CountBrighter(280, 340, 540, 560, lit), 50) << "leaves";
    EXPECT_GT(shot.CountBrighter(560, 380, 680, 470, lit), 20) << "sparkles";
    EXPECT_GT(shot.CountBrighter(1020, 200, 1105, 420, lit), 10) << "dust";
    EXPECT_GT(shot.CountBrighter(20, 695, 130, 800, lit), 10) << "drop dust";
    // The statue's pieces have left its place and fly around it.
    EXPECT_EQ(shot.CountBrighter(890, 600, 970, 730, lit), 0) << "statue's place";
    EXPECT_GT(shot.CountBrighter(700, 420, 1000, 575, lit), 30) << "pieces";
    // The pointer's sweep pushed the banner's lower part to the right.
    EXPECT_GT(shot.EdgeFrom(645, 730), shot.EdgeFrom(645, 675) + 8) << "cloth";
    // The sign hangs in its place after its flight, a little brighter than the back.
    EXPECT_GT(shot.CountBrighterThanRow(495, 5, 605, 45, 615, 8), 500) << "sign";
    // The portal has twisted out of sight: its place shows the back.
    EXPECT_EQ(shot.CountDifferingFromRow(292, 562, 388, 688, 280, 12), 0) << "twist";
    // The gull's middle has swung down: its row just above the middle is
    // narrower than the undeformed picture's 92 pixels.
    int gullRow = 0;
    for (int x = 470; x < 610; ++x)
        gullRow += shot.Brightness(x, 712) > shot.Brightness(465, 712) + 60;
    EXPECT_LT(gullRow, 70) << "transform";
    // Sparkles on the puddle, embers above the brazier.
    EXPECT_GT(shot.CountBrighterThanRow(140, 745, 290, 790, 300, 90), 100) << "splash";
    EXPECT_GT(shot.CountBrighterThanRow(100, 280, 200, 358, 95, 90), 10) << "particles";
    // The first coin's glint flares beyond the coin's edge.
    EXPECT_GT(shot.CountBrighterInRing(445, 585, 27, 40, shot.Brightness(445, 533) + 40), 100) << "glint";
    // The lantern leans towards the pointer, 8 pixels left of its rest.
    EXPECT_LT(shot.EdgeFrom(770, 87), 805) << "mouse follow";

    // On the slowest machine the effects stop: the brazier shows without its embers.
    RunGallery(folder, "7", "slow.png", "0");
    const Picture slow((folder / "slow.png").string());
    ASSERT_EQ(slow.image.width, 1366);
    EXPECT_GT(slow.CountDifferingFromRow(125, 365, 185, 395, 205, 12), 200) << "brazier at level 0";
    EXPECT_EQ(slow.CountBrighterThanRow(100, 280, 200, 358, 95, 90), 0) << "embers at level 0";

    // From the first frame the leaves of each picture, the orange ellipse and
    // the green diamond (no other picture of the gallery has either colour
    // there), lie all over their square, down to its lower half: each
    // picture is drawn from its own texture and the leaves had their pre-run.
    RunGallery(folder, "7", "opening.png", "", true);
    const Picture opening((folder / "opening.png").string());
    ASSERT_EQ(opening.image.width, 1366);
    const auto orangeLeaf = [](const std::array<int, 3> &c) {
        return c[0] > 180 && c[0] - c[1] > 75 && c[1] - c[2] > 60;
    };
    const auto greenLeaf = [](const std::array<int, 3> &c) {
        return c[1] > 150 && c[1] - c[0] > 80 && c[1] - c[2] > 80;
    };
    EXPECT_GT(opening.CountColoured(260, 300, 560, 440, orangeLeaf), 100) << "orange leaves above";
    EXPECT_GT(opening.CountColoured(260, 440, 560, 555, orangeLeaf), 100) << "orange leaves below";
    EXPECT_GT(opening.CountColoured(260, 300, 560, 440, greenLeaf), 100) << "green leaves above";
    EXPECT_GT(opening.CountColoured(260, 440, 560, 555, greenLeaf), 100) << "green leaves below";

    // Every kind was made, none refused; the trace is the golden one.
    for (const char *kind :
         {"Lighting", "GridScene", "Rain", "Hover", "MouseFollow", "Glare", "Oscillation", "OscillationEnd",
          "ShaderStart", "ShaderEnd", "Grid", "Glint", "Leafs", "Sparkles", "Dust", "Drop", "Drop_dust", "Splash",
          "Twist", "Transform", "Cloth", "FlyIn", "Breaking", "Particles"})
        EXPECT_NE(trace.find(std::string("call Effects.CreateEffect(") + kind + ","), std::string::npos) << kind;
    EXPECT_EQ(trace.find("UnknownEffect"), std::string::npos);
    const std::string golden = kGallery + "/traces/gallery.txt";
    if (std::getenv("SCENERUN_WRITE_TRACES"))
        testsupport::writeFile(golden, trace);
    EXPECT_EQ(trace, testsupport::readFile(golden));
}
