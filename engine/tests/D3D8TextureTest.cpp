// The Direct3D 8 texture over the scripted device, and what both Direct3D
// textures must do alike while their call forms differ.
#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/texture/d3d/KGraphicD3D9.h"

#include "LogCapture.h"
#include "ScriptedD3DWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace {

template <class Renderer> class D3DTextureOfEitherRenderer : public ::testing::Test {
protected:
    using Graphic = typename Renderer::Graphic;

    void open(const ScriptedD3D9WindowOptions &options)
    {
        window.reset();
        window = std::make_unique<ScriptedD3DWindow<Renderer>>(d3d, options);
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    std::vector<RecordedCall> calls(const std::string &name) const { return d3d.stateConst().callsNamed(name); }
    static std::string prefixed(const std::string &text) { return std::string(Renderer::kLogPrefix) + ": " + text; }

    typename Renderer::Scripted d3d;
    std::unique_ptr<ScriptedD3DWindow<Renderer>> window = std::make_unique<ScriptedD3DWindow<Renderer>>(d3d);
};

using BothD3DRenderers = ::testing::Types<ScriptedD3D9Renderer, ScriptedD3D8Renderer>;
TYPED_TEST_SUITE(D3DTextureOfEitherRenderer, BothD3DRenderers);

TYPED_TEST(D3DTextureOfEitherRenderer, RefusesATargetWhoseSurfaceCannotBeHad)
{
    this->d3d->script.failingCalls.insert("GetSurfaceLevel");
    typename TestFixture::Graphic target;
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_FALSE(target.isRenderTarget());
    target.beginRenderToTarget();
    EXPECT_TRUE(this->calls("SetRenderTarget").empty()) << "nothing to select";
    EXPECT_FALSE(this->window->renderingToTarget);

    this->d3d->script.failingCalls.clear();
    EXPECT_TRUE(target.makeRenderTarget(64, 64, true, true, false)) << "the texture went with the refusal";
    EXPECT_TRUE(target.isRenderTarget());
}

TYPED_TEST(D3DTextureOfEitherRenderer, LogsUnderItsOwnPrefix)
{
    LogCapture log;
    typename TestFixture::Graphic target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    target.beginRenderToTarget();
    TestFixture::Graphic::endFrame();
    EXPECT_TRUE(log.contains(TestFixture::prefixed("missing endRenderToTarget")));
    EXPECT_FALSE(this->window->renderingToTarget);

    this->d3d->script.failingCalls.insert("GetBackBuffer");
    TestFixture::Graphic::attachWindow(this->window.get());
    const std::vector<std::string> lines = log.lines();
    const std::string failure = TestFixture::prefixed("GetBackBuffer returned 0x");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.rfind(failure, 0) == 0 && line.ends_with(", ERROR");
    }));
}

// Each renderer walks its own textures: a flush or a release of one leaves
// the other's alone.
TEST(D3DTextureClassLists, KeepEachRenderersTexturesApart)
{
    KGraphicD3D d3d8;
    KGraphicD3D9 d3d9;
    const auto only = [](KObjectList &list, KObjectListable *texture) {
        return list.head == texture && texture->next() == nullptr;
    };
    EXPECT_TRUE(only(KGraphicD3D::liveObjects(), &d3d8));
    EXPECT_TRUE(only(KGraphicD3D9::liveObjects(), &d3d9));
}

class D3D8Texture : public ::testing::Test {
protected:
    void open(const ScriptedD3D9WindowOptions &options)
    {
        window.reset();
        window = std::make_unique<ScriptedD3D8Window>(d3d, options);
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    std::vector<RecordedCall> calls(const std::string &name) const { return d3d.stateConst().callsNamed(name); }
    DWORD stageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) { return d3d->stageStates[{stage, type}]; }

    platform::d3d::ScriptedD3D8 d3d;
    std::unique_ptr<ScriptedD3D8Window> window = std::make_unique<ScriptedD3D8Window>(d3d);
};

constexpr int64_t kD3D8BackBufferId = 1;
constexpr int64_t kD3D8WindowDepthId = 2;

// Direct3D 8 selects colour and depth together: a target without a depth
// surface of its own is drawn without any, and the window's comes back after.
TEST_F(D3D8Texture, SelectsEachTargetWithItsOwnDepthSurfaceOrNone)
{
    struct Case {
        bool windowDepth, targetAsksDepth, targetDepth;
    };
    const Case cases[] = {
        {true, false, false},
        {true, true, true},
        {false, true, false},
        {false, false, false},
    };
    for (const Case &c : cases) {
        ScriptedD3D9WindowOptions options;
        options.usesDepthBuffer = c.windowDepth;
        open(options);
        KGraphicD3D target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, c.targetAsksDepth));
        d3d->calls.clear();
        target.beginRenderToTarget();
        target.endRenderToTarget();
        const auto selected = calls("SetRenderTarget");
        ASSERT_EQ(selected.size(), 2u);
        EXPECT_NE(selected[0].args[0], kD3D8BackBufferId);
        EXPECT_NE(selected[0].args[0], 0);
        if (c.targetDepth) {
            EXPECT_NE(selected[0].args[1], 0) << "the target's own depth surface";
            EXPECT_NE(selected[0].args[1], kD3D8WindowDepthId);
        } else {
            EXPECT_EQ(selected[0].args[1], 0) << "no depth buffer while drawing the target";
        }
        EXPECT_EQ(selected[1].args, (std::vector<int64_t>{kD3D8BackBufferId, c.windowDepth ? kD3D8WindowDepthId : 0}))
            << "the back buffer with the window's depth surface, or none";
        EXPECT_TRUE(calls("SetDepthStencilSurface").empty());
    }
}

TEST_F(D3D8Texture, SetsFilterAndAddressAsStageStatesOnBothStages)
{
    const std::vector<uint32_t> pixels(16 * 16, 0xFF336699u);
    KGraphicD3D picture, mask;
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 16, 16, true, true));
    ASSERT_TRUE(mask.loadPixels(pixels.data(), 16, 16, true, true));
    picture.setSmoothFiltering(true);
    picture.setTextureWrap(1);
    mask.setTextureWrap(2);

    picture.drawImage(0, 0, 8, 8, 0, 0, false, false);
    for (D3DTEXTURESTAGESTATETYPE filter : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER, D3DTSS_MIPFILTER})
        EXPECT_EQ(stageState(0, filter), static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(stageState(0, D3DTSS_ADDRESSU), static_cast<DWORD>(D3DTADDRESS_WRAP));
    EXPECT_EQ(stageState(0, D3DTSS_ADDRESSV), static_cast<DWORD>(D3DTADDRESS_WRAP));

    d3d->calls.clear();
    picture.drawImageMasked(0, 0, 8, 8, &mask, 0, 0, 8, 8, 10, 10, 18, 18, false, false);
    ASSERT_EQ(d3d->draws.size(), 2u);
    EXPECT_EQ(stageState(1, D3DTSS_MAGFILTER), static_cast<DWORD>(D3DTEXF_POINT));
    EXPECT_EQ(stageState(1, D3DTSS_MINFILTER), static_cast<DWORD>(D3DTEXF_POINT));
    EXPECT_EQ(stageState(1, D3DTSS_ADDRESSU), static_cast<DWORD>(D3DTADDRESS_MIRROR));
    EXPECT_EQ(stageState(1, D3DTSS_ADDRESSV), static_cast<DWORD>(D3DTADDRESS_MIRROR));
    EXPECT_EQ(calls("SetVertexShader").back().args,
              (std::vector<int64_t>{D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2}))
        << "the vertex format through SetVertexShader";

    picture.drawImageTransformed(0, 0, 8, 8, 20, 20, 90.0f, 2.0f, false, false, 4.0f, 4.0f);
    EXPECT_EQ(calls("SetTransform").back().args, (std::vector<int64_t>{D3DTS_WORLD}));
    EXPECT_NEAR(d3d->transforms[D3DTS_WORLD].m[0][0], 0.0f, 1e-6f) << "rotated a quarter turn";
    EXPECT_FLOAT_EQ(d3d->transforms[D3DTS_WORLD].m[0][1], 2.0f);
}

TEST_F(D3D8Texture, BindsNothingForOtherUsers)
{
    const std::vector<uint32_t> pixels(16 * 16, 0xFF336699u);
    KGraphicD3D picture;
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 16, 16, true, true));
    d3d->calls.clear();
    for (const bool enable : {true, false})
        picture.bindTexture(1, enable, true);
    EXPECT_TRUE(d3d->calls.empty());
}

} // namespace
