// The Direct3D 8 texture over the scripted device, where its calls differ
// from the Direct3D 9 texture's.
#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/texture/d3d/KGraphicD3D9.h"

#include "ScriptedD3DTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace {

// Each renderer walks its own textures: a flush or a release of one leaves
// the other's alone.
TEST(D3DTextureClassLists, KeepEachRenderersTexturesApart)
{
    // Construction alone must put each texture in its class's list. Both lists have to be empty
    // beforehand, so a texture still alive from elsewhere would fail this too.
    KGraphicD3D d3d8;
    KGraphicD3D9 d3d9;
    const auto only = [](KObjectList &list, KObjectListable *texture) {
        return list.head == texture && texture->next() == nullptr;
    };
    EXPECT_TRUE(only(KGraphicD3D::liveObjects(), &d3d8));
    EXPECT_TRUE(only(KGraphicD3D9::liveObjects(), &d3d9));
}

class D3D8Texture : public ScriptedD3DTest<ScriptedD3D8Renderer> {
protected:
    // Reads back what the scripted device holds for a stage, so the tests check the state a draw
    // leaves rather than the calls that set it.
    DWORD stageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) { return d3d->stageStates[{stage, type}]; }
};

// Surface ids as the scripted device records them; 0 in a recorded call stands for no surface.
constexpr int64_t kD3D8BackBufferId = 1;
constexpr int64_t kD3D8WindowDepthId = 2;

// Direct3D 8 selects colour and depth together: a target without a depth
// surface of its own is drawn without any, and the window's comes back after.
TEST_F(D3D8Texture, SelectsEachTargetWithItsOwnDepthSurfaceOrNone)
{
    // targetAsksDepth is what makeRenderTarget is given, targetDepth what the target must end up
    // with. The third case parts the two: with no depth buffer in the window, a target that asks
    // for one is still made, but without it.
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
        // Each case gets a new window. The target is local to the loop body, so it is gone before
        // the next open closes this window.
        open(options);
        KGraphicD3D target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, c.targetAsksDepth));
        // Drops the calls made while opening the window and creating the target, so that the two
        // selections counted below belong to begin and end.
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
    // The two textures get different settings, so a state sent to the wrong stage shows: the
    // picture is smooth and repeats (wrap 1), the mask keeps point filtering and mirrors (wrap 2).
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
    // Clearing the calls leaves the draws alone, so the two are drawImage and drawImageMasked, one
    // each.
    ASSERT_EQ(d3d->draws.size(), 2u);
    EXPECT_EQ(stageState(1, D3DTSS_MAGFILTER), static_cast<DWORD>(D3DTEXF_POINT));
    EXPECT_EQ(stageState(1, D3DTSS_MINFILTER), static_cast<DWORD>(D3DTEXF_POINT));
    EXPECT_EQ(stageState(1, D3DTSS_ADDRESSU), static_cast<DWORD>(D3DTADDRESS_MIRROR));
    EXPECT_EQ(stageState(1, D3DTSS_ADDRESSV), static_cast<DWORD>(D3DTADDRESS_MIRROR));
    EXPECT_EQ(calls("SetVertexShader").back().args, (std::vector<int64_t>{D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2}))
        << "the vertex format through SetVertexShader";

    picture.drawImageTransformed(0, 0, 8, 8, 20, 20, 90.0f, 2.0f, false, false, 4.0f, 4.0f);
    EXPECT_EQ(calls("SetTransform").back().args, (std::vector<int64_t>{D3DTS_WORLD}));
    // A quarter turn at scale 2 puts 2 cos 90 = 0 and 2 sin 90 = 2 in the first row. The float
    // cosine need not be exactly 0, hence the tolerance.
    EXPECT_NEAR(d3d->transforms[D3DTS_WORLD].m[0][0], 0.0f, 1e-6f) << "rotated a quarter turn";
    EXPECT_FLOAT_EQ(d3d->transforms[D3DTS_WORLD].m[0][1], 2.0f);
}

TEST_F(D3D8Texture, BindsNothingForOtherUsers)
{
    const std::vector<uint32_t> pixels(16 * 16, 0xFF336699u);
    KGraphicD3D picture;
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 16, 16, true, true));
    // Loading the pixels records calls of its own; from here on a recorded call can only come from
    // bindTexture, enabling or disabling.
    d3d->calls.clear();
    for (const bool enable : {true, false})
        picture.bindTexture(1, enable, true);
    EXPECT_TRUE(d3d->calls.empty());
}

} // namespace
