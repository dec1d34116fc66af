// The OpenGL window's driver rules over made-up driver answers: which
// capabilities an extension list gives, software renderers, the texture
// size, and the requirements that refuse a driver.
#include "engine/window/KWindow.h"
#include "engine/window/gl/gl_driver.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Any non-null address serves as the answer for a loaded entry point. It is the address of an int,
// so such pointers may be compared with null but must not be called.
int g_entryPoint;

// A driver that has every entry point, and one that has none.
void *everyEntryPoint(const char *)
{
    return &g_entryPoint;
}

void *noEntryPoint(const char *)
{
    return nullptr;
}

// A driver without the core framebuffer entry points: only the EXT ones.
void *extFramebuffersOnly(const char *name)
{
    const std::string entry = name;
    // The first letter is left out so that both framebuffer and Framebuffer match, and likewise
    // for renderbuffer. glGenFramebuffers gets null here, while glGenFramebuffersEXT and unrelated
    // names such as glActiveTexture get an address.
    const bool framebuffer = entry.find("ramebuffer") != std::string::npos || entry.find("enderbuffer") != std::string::npos;
    // The size check keeps size() - 3 from wrapping round on shorter names, which would make
    // compare() throw.
    const bool ext = entry.size() > 3 && entry.compare(entry.size() - 3, 3, "EXT") == 0;
    return framebuffer && !ext ? nullptr : &g_entryPoint;
}

bool renderTargetsWork()
{
    return true;
}

bool renderTargetsFail()
{
    return false;
}

const char *const kAll = "GL_ARB_multitexture GL_EXT_texture_rectangle GL_ARB_vertex_buffer_object "
                         "GL_ARB_shading_language_100 GL_ARB_shader_objects GL_ARB_fragment_program "
                         "GL_ARB_framebuffer_object";

// The entry points are process-wide: put back what the real window loaded.
class GLDriverTest : public ::testing::Test {
protected:
    ~GLDriverTest() override { glEntryPoints() = m_saved; }

private:
    // Copied while the fixture is constructed, before the test body lets readGLDriver() fill the
    // table.
    KGLEntryPoints m_saved = glEntryPoints();
};

} // namespace

TEST_F(GLDriverTest, CapabilitiesAndRulesFollowTheDriversAnswers)
{
    struct Case {
        const char *label;
        KGLDriverAnswers answers;
        // expected
        bool accelerated;
        int maxTextureSize;
        // clampToEdge is a number, not a flag: the rows expect 0 for version 1.1 without an edge
        // clamp extension, 1 for 1.1.0 with the SGIS one, and 2 from version 1.4 on.
        KGLCapabilities caps;
        std::vector<std::string> lines; // log lines that must be there
    };
    const auto answers = [](const char *version, const char *vendor, const char *renderer, const char *extensions,
                            int maxTexture, bool swap, KGLLoader loader) {
        KGLDriverAnswers a;
        a.version = version;
        a.vendor = vendor;
        a.renderer = renderer;
        a.extensions = extensions;
        a.maxTextureSize = maxTexture;
        a.swapControl = swap;
        a.loader = loader;
        return a;
    };
    // Null strings and a texture size of 0 fall back to version 1 and 1024. When extensions are
    // listed but nothing loads, rectangle textures remain, while multitexture, vertex buffers,
    // render targets and shaders are dropped. Both Microsoft rows log the software rendering line,
    // yet the one whose renderer is Direct3D stays accelerated. In the last row the core
    // framebuffer names fail to load and render targets still come from the EXT ones.
    const Case cases[] = {
        {"everything", answers("2.1 Mesa", "Mesa", "llvmpipe", kAll, 8192, true, everyEntryPoint), true, 8192,
         KGLCapabilities{true, true, true, 2, true, true, true},
         {"OpenGL: system supports version 2.1", "OpenGL: display adapter is 'Mesa' 'llvmpipe'",
          "OpenGL: display adapter supports 8192x8192 textures"}},
        {"nothing", answers(nullptr, nullptr, nullptr, nullptr, 0, false, noEntryPoint), true, 1024,
         KGLCapabilities{}, {"OpenGL: system supports version 1", "OpenGL: display adapter supports 1024x1024 textures"}},
        {"listed but not loadable", answers("1.1", "X", "Y", kAll, 2048, false, noEntryPoint), true, 2048,
         KGLCapabilities{true, false, false, 0, false, false, false}, {}},
        {"software renderer", answers("1.1.0", "Microsoft Corporation", "GDI Generic", "GL_SGIS_texture_edge_clamp",
                                      1024, false, everyEntryPoint),
         false, 1024, KGLCapabilities{false, false, false, 1, false, false, false},
         {"OpenGL: driver seems to do software rendering"}},
        {"Microsoft's layer over another", answers("1.4", "Microsoft Corporation", "Direct3D", "GL_EXT_texture_edge_clamp",
                                                   4096, true, everyEntryPoint),
         true, 4096, KGLCapabilities{false, true, false, 2, false, false, false},
         {"OpenGL: driver seems to do software rendering"}},
        // Pixel shaders need all three extensions; a whole word each.
        {"partial shaders", answers("1.5", "V", "R", "GL_ARB_fragment_program GL_ARB_shader_objects_extra",
                                    2048, false, everyEntryPoint),
         true, 2048, KGLCapabilities{false, false, false, 2, false, false, false}, {}},
        {"older framebuffers", answers("2.0", "V", "R", "GL_ARB_framebuffer_object GL_EXT_framebuffer_object", 2048,
                                       false, extFramebuffersOnly),
         true, 2048, KGLCapabilities{false, false, false, 2, true, false, false}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        // False asks for the full report that c.lines is checked against; the second read below
        // passes true for the silent probe. The capture has to exist before this call to catch the
        // lines.
        const KGLDriver driver = readGLDriver(c.answers, false);
        EXPECT_EQ(driver.accelerated, c.accelerated);
        EXPECT_EQ(driver.maxTextureSize, c.maxTextureSize);
        EXPECT_EQ(driver.caps.nonSquareTextures, c.caps.nonSquareTextures);
        EXPECT_EQ(driver.caps.swapControl, c.caps.swapControl);
        EXPECT_EQ(driver.caps.multitexture, c.caps.multitexture);
        EXPECT_EQ(driver.caps.clampToEdge, c.caps.clampToEdge);
        EXPECT_EQ(driver.caps.renderTargets, c.caps.renderTargets);
        EXPECT_EQ(driver.caps.vertexBuffers, c.caps.vertexBuffers);
        EXPECT_EQ(driver.caps.fragmentPrograms, c.caps.fragmentPrograms);
        // readGLDriver() also fills the process-wide table, which must agree with the capability.
        // The row with nothing follows one that loaded everything, so a pointer left over from the
        // row before would fail here, as would one loaded without its extension being listed.
        EXPECT_EQ(glEntryPoints().genFramebuffers != nullptr, c.caps.renderTargets);
        for (const std::string &line : c.lines)
            EXPECT_TRUE(log.contains(line)) << line << "\n" << log.text();
        // The acceleration probe reads the same and says nothing.
        LogCapture quiet;
        EXPECT_EQ(readGLDriver(c.answers, true).accelerated, c.accelerated);
        EXPECT_TRUE(quiet.lines().empty()) << quiet.text();
    }
}

TEST_F(GLDriverTest, RequirementsRefuseSmallTexturesAndBrokenRenderTargets)
{
    struct Case {
        int maxTexture, minTexture;
        uint32_t flags;
        // The first row pairs a failing test with flags 0 and still expects success and an empty
        // log: the outcome counts when K_REQUIRE_RENDER_TARGETS is set.
        bool (*renderTargets)();
        bool met;
        std::vector<std::string> lines;
    } const cases[] = {
        {1024, 512, 0, renderTargetsFail, true, {}},
        {512, 512, K_REQUIRE_RENDER_TARGETS, renderTargetsWork, true, {}},
        {256, 512, 0, renderTargetsWork, false, {"OpenGL: minimum requirement of 512x512 textures not met, ERROR"}},
        {2048, 512, K_REQUIRE_RENDER_TARGETS, renderTargetsFail, false,
         {"OpenGL: render target test failed", "OpenGL: GL extensions: GL_X GL_Y",
          "OpenGL: minimum requirement of render targets support not met, ERROR"}},
    };
    for (const Case &c : cases) {
        LogCapture log;
        EXPECT_EQ(checkGLRequirements(c.maxTexture, c.minTexture, c.flags, c.renderTargets, "GL_X GL_Y"), c.met)
            << c.maxTexture << " " << c.flags;
        // Whole lists are compared, so the order counts, and rows that are met must log nothing.
        EXPECT_EQ(log.lines(), c.lines);
    }
}
