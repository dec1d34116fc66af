// One engine-level frame drawn by the OpenGL renderer and by each Direct3D
// renderer over its GL-backed device: every Direct3D picture agrees with the
// OpenGL one in every pixel within a small tolerance. Each side's window and objects are made under its
// own renderer code and gone before the other side starts.
#include "FreeTypeReference.h"

#include "engine/core/KMatrix4.h"
#include "engine/core/factory.h"
#include "engine/image/KImageData.h"
#include "engine/text/KTextFace.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"
#include "engine/window/KPixelShader.h"
#include "engine/window/KWindow.h"
#include "engine/window/gl/KWindowGL.h"
#include "engine/window/window_picture.h"
#include "platform/d3d/gl_d3d8.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/d3d/runtime_loader.h"
#include "platform/fs/PathResolver.h"

#include "ScopedRendererCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kSpriteSide = 64;
// Either renderer rounds its 8-bit channels on its own way through the same GL.
constexpr int kChannelTolerance = 2;

// A gradient disc: colour varying with the texel, transparent outside.
std::vector<uint32_t> discPixels()
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kSpriteSide) * kSpriteSide);
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            const int dx = x - kSpriteSide / 2, dy = y - kSpriteSide / 2;
            const bool inside = dx * dx + dy * dy < 28 * 28;
            pixels[static_cast<size_t>(y) * kSpriteSide + x] =
                packPixel(static_cast<uint32_t>(x * 4), static_cast<uint32_t>(y * 4), 200,
                          inside ? 255u : static_cast<uint32_t>(x));
        }
    return pixels;
}

// The mask's green byte is the alpha: bands across the sprite.
std::vector<uint32_t> maskPixels()
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kSpriteSide) * kSpriteSide);
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x)
            pixels[static_cast<size_t>(y) * kSpriteSide + x] = packPixel(0, ((x / 8) % 2) ? 255u : 64u, 0);
    return pixels;
}

// A full-frame picture, split over textures by the built-in tile plan.
std::vector<uint32_t> backdropPixels()
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            pixels[static_cast<size_t>(y) * kFrameWidth + x] =
                packPixel(static_cast<uint32_t>(x * 255 / kFrameWidth), static_cast<uint32_t>(y * 255 / kFrameHeight),
                          static_cast<uint32_t>(((x / 16 + y / 16) % 2) ? 180 : 60));
    return pixels;
}

// One renderer's window with the frame's objects, and the frame it draws.
class ParitySide {
public:
    explicit ParitySide(int code)
    {
        m_window.reset(createKWindow(code));
        if (!m_window ||
            !m_window->createGameWindow(kFrameWidth, kFrameHeight, kFrameWidth, kFrameHeight, -1, true, "parity", 0))
            return;
        m_sprite.reset(createKGraphic());
        m_mask.reset(createKGraphic());
        m_backdrop.reset(createKGraphic());
        m_outer.reset(createKGraphic());
        m_inner.reset(createKGraphic());
        m_batch.reset(createKBatch());
        m_shader.reset(createKPixelShader());
        m_ready = m_sprite && m_sprite->loadPixels(m_disc.data(), kSpriteSide, kSpriteSide, true, true) && m_mask &&
                  m_mask->loadPixels(m_maskBands.data(), kSpriteSide, kSpriteSide, true, false) && m_backdrop &&
                  m_backdrop->loadPixels(m_backdropPixels.data(), kFrameWidth, kFrameHeight, true, false, true) &&
                  m_outer && m_outer->makeRenderTarget(256, 256, true, false, false) && m_inner &&
                  m_inner->makeRenderTarget(128, 128, true, true, false) && m_batch &&
                  m_batch->allocateVertices(300, 1) && m_shader &&
                  m_shader->loadShader(ADVENTURE_SOURCE_DIR "/data/shaders/desaturate_brightness_contrast.bin");
        if (m_ready) {
            m_text = std::make_unique<KTrueText>(kSans.c_str());
            m_text->setSize(22);
        }
    }
    ~ParitySide()
    {
        // The objects go before the window that owns their device; the text
        // batch is made for the renderer of the first face, so it goes too.
        m_text.reset();
        KTextFace::deleteSharedBatch();
        m_shader.reset();
        m_batch.reset();
        m_inner.reset();
        m_outer.reset();
        m_backdrop.reset();
        m_mask.reset();
        m_sprite.reset();
        m_window.reset();
    }
    bool ready() const { return m_ready; }

    // The frame's picture, 0xAABBGGRR, top row first.
    std::vector<uint32_t> picture()
    {
        drawFrame();
        int width = 0, height = 0;
        std::unique_ptr<uint32_t[]> read = readWindowPicture(m_window.get(), width, height);
        std::vector<uint32_t> pixels;
        if (read && width == kFrameWidth && height == kFrameHeight)
            pixels.assign(read.get(), read.get() + static_cast<size_t>(width) * height);
        return pixels;
    }

private:
    void drawFrame()
    {
        m_window->setViewTransform(0, 0, 0, 1, true);
        // The tiled walk over the whole frame, mirrored, from a negative start.
        m_backdrop->drawTiledImage(-24, -16, kFrameWidth - 24, kFrameHeight - 16, 0, 0, 0, 1, true, false, 0, 0);
        m_backdrop->drawTiledImageBlended(0, 0, kFrameWidth, kFrameHeight, 560, 400, 0, 0.25f, 0.8f, false, true, 0,
                                          0);
        drawBlits();
        drawShapes();
        drawLitBatch();
        drawNestedTargets();
        drawShaded();
        drawUnderScaledWorld();
        m_text->setColor(1.0f, 0.9f, 0.4f, 1.0f);
        m_text->drawString("Parity 0123 glyphs", 430, 520, 0, K_ENCODING_8BIT);
    }

    void drawBlits()
    {
        KGraphic &s = *m_sprite;
        s.drawImage(0, 0, kSpriteSide, kSpriteSide, 20, 20, false, false);
        s.drawImageBlended(0, 0, kSpriteSide, kSpriteSide, 100, 20, true, false);
        // Scaled draws sample smoothly: a point sample of a scale such as 1.5
        // lands on texel edges, where either renderer may take either texel.
        s.setSmoothFiltering(true);
        s.drawImageBlendedTransformed(0, 0, kSpriteSide, kSpriteSide, 180, 20, 90, 1.5f, 0.7f, false, true, 0, 0);
        s.drawImageStretched(8, 8, 56, 56, 300, 20, 420, 100, 0.9f, 0, false, false, 0, 0);
        s.setSmoothFiltering(false);
        s.setAlphaMode(0);
        s.drawImageBlended(0, 0, kSpriteSide, kSpriteSide, 440, 20, false, true);
        s.setAlphaMode(1);
        s.setBlitColor(1.0f, 0.5f, 0.25f, 0.75f);
        s.drawImageBlended(0, 0, kSpriteSide, kSpriteSide, 520, 20, false, false);
        s.setBlitColor(1, 1, 1, 1);
        s.drawImageMasked(0, 0, kSpriteSide, kSpriteSide, m_mask.get(), 0, 0, kSpriteSide, kSpriteSide, 600, 20, 664,
                          84, false, false);
        // A quad of the tiled picture across tile seams.
        m_backdrop->setSmoothFiltering(true);
        m_backdrop->drawImageQuad(100, 100, 700, 120, 680, 500, 120, 480, 20, 140, 260, 130, 250, 330, 30, 320);
        m_backdrop->setSmoothFiltering(false);
    }

    void drawShapes()
    {
        // Untextured primitives sit at whole coordinates on Direct3D, without
        // the blits' half-pixel shift: on pixel centres there, on pixel edges
        // on OpenGL. Axis-aligned fill edges come out alike (the top-left rule
        // settles the centres as OpenGL settles the edges); slanted edges and
        // lines land half a pixel apart. So the fills are axis-aligned, and the
        // lines and the point lie where both pick the same pixels: a quarter
        // off the rows and columns, the ends three quarters into a pixel.
        KGraphic &s = *m_sprite;
        s.fillRect(300, 140, 400, 200, 0.2f, 0.6f, 0.9f, 0.6f);
        s.fillQuad(420, 140, 520, 140, 520, 220, 420, 220, 0.9f, 0.3f, 0.1f, 1.0f);
        s.drawLine(300.75f, 230.25f, 520.75f, 230.25f, 1.0f, 1.0f, 1.0f, 1.0f);
        s.drawLine(300.25f, 250.75f, 300.25f, 300.75f, 0.0f, 1.0f, 0.0f, 1.0f);
        s.plotPixel(310.25f, 260.25f, 1.0f, 0.0f, 1.0f, 1.0f);
    }

    void drawLitBatch()
    {
        m_sprite->setSmoothFiltering(true);
        m_batch->beginBatch(m_sprite.get());
        for (int i = 0; i < 12; ++i) {
            const float x = 560.0f + static_cast<float>(i % 4) * 56.0f, y = 140.0f + static_cast<float>(i / 4) * 60.0f;
            m_batch->addImageTransformed(0, 0, kSpriteSide, kSpriteSide, x, y, 0, 0.75f, 0.8f, i % 2 == 1, false, 0,
                                         0);
            m_batch->addTriangle3DColored(0, 0, 64, 0, 0, 64, x, y + 30, 0, 1, 1, 0.5f, 0.5f, x + 40, y + 30, 0, 1,
                                          0.5f, 1, 0.5f, x, y + 58, 0, 1, 0.5f, 0.5f, 1);
        }
        m_batch->endBatch();
        m_sprite->setSmoothFiltering(false);
    }

    // A target drawn inside another: the inner one ended resumes the outer.
    // The outer one has no alpha, so drawn blended it covers what is below.
    void drawNestedTargets()
    {
        m_outer->beginRenderToTarget();
        m_sprite->fillRect(0, 0, 256, 256, 0.3f, 0.1f, 0.2f, 1.0f);
        m_inner->beginRenderToTarget();
        m_sprite->fillRect(0, 0, 128, 128, 0.1f, 0.4f, 0.1f, 1.0f);
        m_sprite->drawImageBlended(0, 0, kSpriteSide, kSpriteSide, 32, 32, false, false);
        m_inner->endRenderToTarget();
        m_inner->drawImageBlended(0, 0, 128, 128, 96, 96, false, false);
        m_sprite->drawImageBlended(0, 0, kSpriteSide, kSpriteSide, 10, 10, false, false);
        m_outer->endRenderToTarget();
        m_outer->drawImageBlended(0, 0, 256, 256, 20, 340, false, false);
        m_outer->setSmoothFiltering(true);
        m_outer->drawImageStretched(0, 0, 256, 256, 290, 340, 418, 468, 1.0f, 0, false, false, 0, 0);
    }

    void drawShaded()
    {
        const float shape[4] = {0.6f, 1.3f, 0.05f, 1.0f};
        const float flash[4] = {1.0f, 1.0f, 1.0f, 0.25f};
        m_window->setPixelShader(m_shader.get());
        m_window->setPixelShaderConstant(0, shape);
        m_window->setPixelShaderConstant(1, flash);
        m_sprite->drawImageBlended(0, 0, kSpriteSide, kSpriteSide, 440, 360, false, false);
        m_window->setPixelShader(nullptr);
    }

    // The game's transforms (a scene enlarged behind a close-up) reach the
    // window as its world matrix: a point-sampled draw under a scale of 4
    // about the top left samples each texel four times, at a quarter, three
    // quarters and between, never on a texel edge.
    void drawUnderScaledWorld()
    {
        KMatrix4 scale;
        scale.scaling(4.0f, 4.0f, 1.0f);
        m_window->applyWorldMatrix(scale);
        m_sprite->drawImage(16, 16, 32, 32, 150, 100, false, false);
        KMatrix4 identity;
        identity.identity();
        m_window->applyWorldMatrix(identity);
    }

    std::vector<uint32_t> m_disc = discPixels();
    std::vector<uint32_t> m_maskBands = maskPixels();
    std::vector<uint32_t> m_backdropPixels = backdropPixels();
    std::unique_ptr<KWindow> m_window;
    std::unique_ptr<KGraphic> m_sprite, m_mask, m_backdrop, m_outer, m_inner;
    std::unique_ptr<KBatch> m_batch;
    std::unique_ptr<KPixelShader> m_shader;
    std::unique_ptr<KTrueText> m_text;
    bool m_ready = false;
};

std::vector<uint32_t> framePicture(int code)
{
    ParitySide side(code);
    EXPECT_TRUE(side.ready()) << "renderer " << code << " could not make the frame's window and objects";
    return side.ready() ? side.picture() : std::vector<uint32_t>{};
}

struct LargestDifference {
    int amount = 0;
    int x = 0, y = 0, channel = 0;
    uint32_t ours = 0, theirs = 0;
};

LargestDifference largestDifference(const std::vector<uint32_t> &ours, const std::vector<uint32_t> &theirs)
{
    LargestDifference largest;
    for (size_t i = 0; i < ours.size(); ++i)
        for (int channel = 0; channel < 3; ++channel) {
            const int a = static_cast<int>((ours[i] >> (8 * channel)) & 0xFFu);
            const int b = static_cast<int>((theirs[i] >> (8 * channel)) & 0xFFu);
            if (std::abs(a - b) > largest.amount)
                largest = {std::abs(a - b), static_cast<int>(i % kFrameWidth), static_cast<int>(i / kFrameWidth),
                           channel, ours[i], theirs[i]};
        }
    return largest;
}

struct Direct3DRenderer {
    const char *name;
    int code;
    void (*offer)();
};

const Direct3DRenderer kDirect3DRenderers[] = {
    {"Direct3D 9", K_RENDERER_D3D9,
     [] { platform::d3d::offerDirect3D9(platform::d3d::Direct3D9Library{true, &platform::d3d::createGLDirect3D9}); }},
    {"Direct3D 8", K_RENDERER_D3D8,
     [] { platform::d3d::offerDirect3D8(platform::d3d::Direct3D8Library{true, &platform::d3d::createGLDirect3D8}); }},
};

TEST(RendererParity, EngineFrameMatchesOpenGL)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ScopedRendererCode rendererCode;
    platform::fs::dataPathResolver().addRoot(kFontFolder);
    platform::fs::dataPathResolver().addRoot(ADVENTURE_SOURCE_DIR "/data/shaders");
    const std::vector<uint32_t> openGL = framePicture(K_RENDERER_OPENGL);
    ASSERT_EQ(openGL.size(), static_cast<size_t>(kFrameWidth) * kFrameHeight);

    for (const Direct3DRenderer &renderer : kDirect3DRenderers) {
        SCOPED_TRACE(renderer.name);
        renderer.offer();
        const std::vector<uint32_t> direct3D = framePicture(renderer.code);
        platform::d3d::withdrawDirect3D();
        ASSERT_EQ(direct3D.size(), openGL.size());

        const LargestDifference largest = largestDifference(direct3D, openGL);
        std::printf("%s: largest channel difference %d at (%d, %d), channel %d: %08X, OpenGL %08X\n", renderer.name,
                    largest.amount, largest.x, largest.y, largest.channel, largest.ours, largest.theirs);
        EXPECT_LE(largest.amount, kChannelTolerance)
            << "at (" << largest.x << ", " << largest.y << ") channel " << largest.channel << ": " << renderer.name
            << " " << std::hex << largest.ours << ", OpenGL " << largest.theirs;
    }
}

} // namespace
