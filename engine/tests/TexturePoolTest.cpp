// Textures of freed images kept for the next image of the same size: what a
// kept texture held before never shows through.
#include "GLTestWindow.h"
#include "testsupport/PixelColours.h"

#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/texture/kept_textures.h"
#include "engine/texture/texture_pool.h"
#include "engine/window/texture_link.h"

#include <vector>

namespace {

class TexturePool : public GLTestWindow {
protected:
    // The downcast is unchecked, so this is only for images whose class really is KGraphicGL. The
    // name has to be read while the image still lives; the tests store it before they call
    // reset().
    static GLuint nameOf(const KGraphic &image) { return static_cast<const KGraphicGL &>(image).getTextureName(0); }
};

TEST_F(TexturePool, ATargetMadeOnAKeptTextureStartsTransparent)
{
    // The first target is filled with opaque red and freed, and the second is never drawn to. Any
    // red over the yellow window would therefore be left over from the first.
    std::unique_ptr<KGraphic> painter(createKGraphic());
    std::unique_ptr<KGraphic> first(createKGraphic());
    ASSERT_TRUE(first->makeRenderTarget(64, 64, true, true, false));
    first->beginRenderToTarget();
    painter->fillRect(0, 0, 64, 64, 1, 0, 0, 1);
    first->endRenderToTarget();
    const GLuint kept = nameOf(*first);
    first.reset();

    std::unique_ptr<KGraphic> second(createKGraphic());
    ASSERT_TRUE(second->makeRenderTarget(64, 64, true, true, false));
    // Without the same name the picture below would come from a fresh texture and prove nothing
    // about reuse, so the test stops here.
    ASSERT_EQ(nameOf(*second), kept) << "the freed target's texture is taken again";
    clearTo(kYellow);
    second->drawImageBlended(0, 0, 64, 64, 10, 10, false, false);
    // The image covers (10, 10) to (74, 74), so (40, 40) lies well inside it.
    EXPECT_TRUE(sameColour(pixelAt(40, 40), kYellow));
}

TEST_F(TexturePool, APictureUploadedIntoAKeptTextureShowsItsOwnPixels)
{
    std::unique_ptr<KGraphic> red = makeTexture(std::vector<uint32_t>(64 * 64, kRed), 64, 64);
    const GLuint kept = nameOf(*red);
    red.reset();
    std::unique_ptr<KGraphic> blue = makeTexture(std::vector<uint32_t>(64 * 64, kBlue), 64, 64);
    ASSERT_EQ(nameOf(*blue), kept);
    clearTo(kYellow);
    blue->drawImageBlended(0, 0, 64, 64, 10, 10, false, false);
    EXPECT_TRUE(sameColour(pixelAt(40, 40), kBlue));
}

TEST_F(TexturePool, KeepsAtMostItsBudgetAndNothingPastItsWindow)
{
    KTexturePool &pool = glTexturePool();
    {
        // The vector keeps all six images alive until the block ends. They are then freed
        // together, 6 x 16 MB, instead of each one taking over the texture of the one before.
        std::vector<std::unique_ptr<KGraphic>> images;
        for (int i = 0; i < 6; ++i) // 16 MB each
            images.push_back(makeTexture(std::vector<uint32_t>(2048 * 2048, kGreen), 2048, 2048));
    }
    EXPECT_GT(pool.keptCount(), 0u);
    EXPECT_LE(pool.keptBytes(), KTexturePool::kBudgetBytes);
    // The size and format match what was just freed, so only the null window can make this answer
    // 0.
    EXPECT_EQ(pool.take(nullptr, GL_TEXTURE_2D, GL_RGBA8, 2048, 2048), 0u);
}

// A kept texture that no picture took within its time goes at the next
// frame's end; one kept since then stays.
TEST_F(TexturePool, AKeptTextureGoesAtTheFirstFrameEndPastItsTime)
{
    KTexturePool &pool = glTexturePool();
    // Empties the pool first, so that the count of 1 below can only come from the two textures
    // given here.
    releaseKeptTextures();
    GLuint names[2] = {};
    glGenTextures(2, names);
    for (GLuint name : names) {
        // A name from glGenTextures becomes a texture only when it is first bound. Without this,
        // glIsTexture below would answer false even if nothing had been deleted.
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    const KTexturePool::Clock::time_point now = KTexturePool::Clock::now();
    // Dating the gift back by kKeptFor makes it due at the coming frame end without any waiting.
    pool.give(window(), names[0], GL_TEXTURE_2D, GL_RGBA8, 64, 64, now - KTexturePool::kKeptFor);
    pool.give(window(), names[1], GL_TEXTURE_2D, GL_RGBA8, 64, 64, now);

    glEndTextureFrame();
    EXPECT_EQ(pool.keptCount(), 1u);
    EXPECT_EQ(glIsTexture(names[0]), GL_FALSE);
    EXPECT_EQ(pool.take(window(), GL_TEXTURE_2D, GL_RGBA8, 64, 64), names[1]);
    // The pool has handed this name out again, so the test deletes it itself.
    glDeleteTextures(1, &names[1]);
}

// A game asked for memory back lets the kept textures go at once; pictures
// made after that get textures of their own.
TEST_F(TexturePool, LetsEveryKeptTextureGoWhenMemoryIsAskedBack)
{
    std::unique_ptr<KGraphic> red = makeTexture(std::vector<uint32_t>(64 * 64, kRed), 64, 64);
    const GLuint kept = nameOf(*red);
    red.reset();
    ASSERT_GT(glTexturePool().keptCount(), 0u);

    releaseKeptTextures();
    EXPECT_EQ(glTexturePool().keptCount(), 0u);
    EXPECT_EQ(glTexturePool().keptBytes(), 0u);
    EXPECT_EQ(glIsTexture(kept), GL_FALSE);

    // The new name is not compared with the old one, because GL may give a deleted name out again.
    std::unique_ptr<KGraphic> blue = makeTexture(std::vector<uint32_t>(64 * 64, kBlue), 64, 64);
    clearTo(kYellow);
    blue->drawImageBlended(0, 0, 64, 64, 10, 10, false, false);
    EXPECT_TRUE(sameColour(pixelAt(40, 40), kBlue));
}

} // namespace
