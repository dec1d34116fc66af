// The video kind: clips in both containers, the same bytes on every run,
// Movie elements in the manifest, refused options; the blob kind.
#include "tools/assetgen/tests/RunGenerator.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace assetgen;

// The definitions are generated twice into separate folders and compared file by file, so output
// that depends on the run or the folder shows up as a byte difference.
TEST(VideoEntry, ClipsAreTheSameOnEveryRunAndDeclaredAsMovies)
{
    // The braces make two clips of the first line: {0} in the path takes IDLE and then FLY. Half a
    // second at 8 frames a second is 4 frames, which keeps the test quick. The skulls definition
    // spans two literals with no newline between them, so its sound and subtitles belong to the
    // same line.
    const std::string def =
        "video VIDEO_OWL_{IDLE,FLY} video/owl_{0}_a.ogv 64x32 secs=0.5 fps=8 alpha=horizontal audio=tone looped\n"
        "video VIDEO_S26_SKULLS video/skulls.webm 48x32 secs=0.5 fps=8 codec=vp9 chroma=444 skipmode=skip "
        "sound=sg_skulls subtitles=SUB_1\n"
        "blob video/garbage.ogv from=garbage size=100\n";
    testsupport::TempDir first, second;
    std::vector<std::string> errors;
    ASSERT_TRUE(runGenerator(def, first.str(), errors)) << ::testing::PrintToString(errors);
    ASSERT_TRUE(runGenerator(def, second.str(), errors));
    for (const char *file : {"video/owl_IDLE_a.ogv", "video/owl_FLY_a.ogv", "video/skulls.webm", "video/garbage.ogv"}) {
        const std::string bytes = testsupport::readFile(first / file);
        EXPECT_EQ(bytes, testsupport::readFile(second / file)) << file;
        // Equality alone would also hold for two empty files.
        EXPECT_FALSE(bytes.empty()) << file;
    }
    // The opening bytes prove the container and not just the file extension: an Ogg page starts
    // with "OggS", a WebM file with the EBML header's id.
    EXPECT_EQ(testsupport::readFile(first / "video/owl_IDLE_a.ogv").substr(0, 4), "OggS");
    EXPECT_EQ(testsupport::readFile(first / "video/skulls.webm").substr(0, 4), "\x1A\x45\xDF\xA3");
    EXPECT_EQ(testsupport::readFile(first / "video/garbage.ogv").size(), 100u);

    const std::string manifest = testsupport::readFile(first / "properties/invariant/resources.xml");
    EXPECT_NE(manifest.find("<Movie id=\"VIDEO_OWL_FLY\" path=\"video/owl_FLY_a.ogv\" looped=\"1\" "
                            "alpha=\"horizontal\"/>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("<Movie id=\"VIDEO_S26_SKULLS\" path=\"video/skulls.webm\" skipmode=\"skip\" "
                            "sound=\"sg_skulls\" subtitles=\"SUB_1\"/>"),
              std::string::npos)
        << manifest;
}

TEST(VideoEntry, RefusesOptionsThatDoNotFit)
{
    // Each line is refused for the message beside it. For example, 100 seconds at 30 frames a
    // second would be 3000 frames, above the limit of 1023, and a width of 33 is odd.
    const std::pair<const char *, const char *> cases[] = {
        {"video V v.webm 32x32 codec=theora", "Theora clips are .ogv files"},
        {"video V v.ogv 32x32 codec=vp8", "Theora clips are .ogv files"},
        {"video V v.webm 32x32 chroma=422", "VP8 carries 4:2:0 chroma only"},
        {"video V v.ogv 33x32 alpha=horizontal", "an even size along its mask"},
        {"video V v.ogv 32x32 alpha=diagonal", "unknown value"},
        {"video V v.ogv 32x32 secs=100 fps=30", "1..1023 frames"},
        {"video V v.ogv", "expected: video <id> <path> <WxH>"},
        {"blob b.bin from=silence", "expected: blob"},
    };
    for (const auto &[def, message] : cases) {
        testsupport::TempDir out;
        std::vector<std::string> errors;
        EXPECT_FALSE(runGenerator(def, out.str(), errors)) << def;
        // The count is asserted because errors[0] is read next; a wrong count ends the test at
        // that case.
        ASSERT_EQ(errors.size(), 1u) << def;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
}
