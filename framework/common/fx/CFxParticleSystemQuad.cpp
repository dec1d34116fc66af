/*
 * Turns the particles of the base system into textured squares and draws them in one indexed
 * batch. Quad i belongs to particle i, and because live particles stay packed at the front,
 * drawing takes just the leading part of the vertex array. Indices and texture coordinates are
 * written when storage or texture changes, while positions and colours are rewritten by BuildQuad
 * during each visible update. The corner order has to agree between BuildIndexList,
 * ComputeTexCoords and BuildQuad.
 */
#include "framework/common/fx/CFxParticleSystemQuad.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVCommon {

namespace {


// A channel 0..1 as a byte; values that drifted past the ends are held there.
uint32_t ChannelByte(float channel)
{
    // Without the clamp, a value outside one byte would spill into the neighbouring channels when
    // BuildQuad packs the colour.
    return static_cast<uint32_t>(std::clamp(TruncateToInt(channel * 255.0), 0, 255));
}

} // namespace

// The base call checks n and sets totalParticles, which the allocation below reads. Texture
// coordinates have to be filled in afterwards, as they are when ApplyConfig sets a texture.
bool CFxParticleSystemQuad::SetCapacity(int n)
{
    if (!CFxParticleSystem::SetCapacity(n))
        return false;
    AllocateStorage();
    BuildIndexList();
    return true;
}

// Each particle takes four vertices and six indices, so 100 particles need 400 and 600. Everything
// is blanked, live particles included; the indices and texture coordinates must be rebuilt
// afterwards.
void CFxParticleSystemQuad::AllocateStorage()
{
    const size_t total = static_cast<size_t>(std::max(totalParticles, 0));
    m_indices.assign(total * 6, 0);
    ReallocateParticles(totalParticles);
    TexturedVertex blank;
    blank.color = 0xFFFFFFFFu;
    m_quads.assign(total * 4, blank);
    allocatedParticles = totalParticles;
}

void CFxParticleSystemQuad::BuildIndexList()
{
    const int quads = static_cast<int>(m_indices.size() / 6);
    for (int i = 0; i < quads; ++i) {
        int *six = &m_indices[static_cast<size_t>(i) * 6];
        // Two triangles share the diagonal between corners 1 and 2. Quad 1, for example, gets 4,
        // 5, 6 and 7, 6, 5.
        six[0] = 4 * i;
        six[1] = 4 * i + 1;
        six[2] = 4 * i + 2;
        six[3] = 4 * i + 3;
        six[4] = 4 * i + 2;
        six[5] = 4 * i + 1;
    }
}

// Storage grows but never shrinks here. With 100 allocated, asking for 250 reallocates, a later 50
// keeps room for 250, and a request above kMaxCapacity ends up at 250. Emission restarts in every
// case, even when n is unchanged.
void CFxParticleSystemQuad::SetParticleTotal(int n)
{
    if (n > allocatedParticles && n <= kMaxCapacity) {
        totalParticles = n;
        AllocateStorage();
        BuildIndexList();
        ComputeTexCoords(m_textureRegion);
    }
    totalParticles = std::clamp(n, 0, allocatedParticles);
    RestartEmission();
}

void CFxParticleSystemQuad::SetTexture(ISprite *texture)
{
    auto *image = dynamic_cast<CSpriteImage *>(texture);
    SetTextureRegion(texture, Rect(0, 0, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0));
}

void CFxParticleSystemQuad::SetTextureRegion(ISprite *image, const Rect &rect)
{
    // An image with the same name keeps the stored pointer, but the region below is still
    // replaced. A null image clears the texture.
    if (!m_texture || !image || m_texture->GetName() != image->GetName())
        m_texture = image;
    m_textureRegion = rect;
    ComputeTexCoords(rect);
}

void CFxParticleSystemQuad::ComputeTexCoords(const Rect &rect)
{
    auto *texture = dynamic_cast<CSpriteImage *>(m_texture);
    float wide = static_cast<float>(texture ? texture->GetWidth() : rect.width);
    float high = static_cast<float>(texture ? texture->GetHeight() : rect.height);
    // An empty texture has no coordinates to speak of.
    if (wide <= 0.0f)
        wide = 1.0f;
    if (high <= 0.0f)
        high = 1.0f;
    // Pixels become fractions of the texture: a region at x 32, 32 wide, in a texture 128 wide
    // runs from 0.25 to 0.5.
    const float left = static_cast<float>(rect.x) / wide, right = left + static_cast<float>(rect.width) / wide;
    const float top = static_cast<float>(rect.y) / high, bottom = top + static_cast<float>(rect.height) / high;
    // Every allocated quad: a total lowered and raised again shows them all.
    const size_t quads = m_quads.size() / 4;
    for (size_t i = 0; i < quads; ++i) {
        TexturedVertex *quad = &m_quads[i * 4];
        quad[0].u = left;
        quad[0].v = bottom;
        quad[1].u = right;
        quad[1].v = bottom;
        quad[2].u = left;
        quad[2].v = top;
        quad[3].u = right;
        quad[3].v = top;
    }
}

// The particles stay counted until Update removes them. A full system therefore emits nothing in
// the next update, which only clears the old particles out.
void CFxParticleSystemQuad::RestartEmission()
{
    active = true;
    elapsed = 0.0f;
    for (int i = 0; i < particleCount; ++i)
        m_particles[static_cast<size_t>(i)].timeToLive = 0.0f;
}

// Free particles carry no source offset in their vertices, so the transform supplies one; Relative
// vertices already include the source. Draw shows nothing until m_drawable has been set here.
void CFxParticleSystemQuad::PrepareTransform()
{
    m_useTransform = false;
    if (positionType == Free) {
        m_transform.Reset();
        m_transform.Scale(scaleX, scaleY);
        m_transform.RotateDeg(rotation);
        m_transform.Translate(-sourceX, -sourceY);
        m_useTransform = m_drawable = true;
    } else if (positionType == Relative && transformDirty) {
        m_transform.Reset();
        m_transform.Scale(scaleX, scaleY);
        m_transform.RotateDeg(rotation);
        m_transform.Translate(0.0f, 0.0f);
        m_useTransform = m_drawable = true;
    } else {
        m_drawable = true;
    }
}

void CFxParticleSystemQuad::Update(int ms)
{
    // This must run before the base update, which clears the transformDirty flag read here.
    PrepareTransform();
    CFxParticleSystem::Update(ms);
}

void CFxParticleSystemQuad::BuildQuad(const FxParticle &p, float x, float y)
{
    if (static_cast<size_t>(particleIndex) * 4 + 4 > m_quads.size())
        return;
    TexturedVertex *quad = &m_quads[static_cast<size_t>(particleIndex) * 4];
    // Alpha takes the top byte, then red, green and blue: opaque red is 0xFFFF0000.
    const uint32_t colour = ChannelByte(p.a) << 24 | ChannelByte(p.r) << 16 | ChannelByte(p.g) << 8 | ChannelByte(p.b);
    const float h = p.size * 0.5f;
    const float corners[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
    // The sign is flipped, so a positive rotation turns the other way. With size 10 and rotation
    // 90, the corner (-5, -5) moves to (-5, 5).
    const float r = -p.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i][0], dy = corners[i][1];
        if (p.rotation == 0.0f) {
            quad[i].x = x + dx;
            quad[i].y = y + dy;
        } else {
            quad[i].x = dx * c - dy * s + x;
            quad[i].y = dx * s + dy * c + y;
        }
        quad[i].color = colour;
    }
}

void CFxParticleSystemQuad::Draw(Graphics *g, float)
{
    auto *texture = dynamic_cast<CSpriteImage *>(m_texture);
    if (!g || !m_drawable || !texture)
        return;
    if (m_useTransform)
        g->PushTransform(&m_transform);
    if (additive)
        g->SetDrawMode(1);
    // Two triangles per live particle; the vertex count covers the whole total, though only the
    // leading quads are indexed.
    texture->DrawTrianglesTex(g, m_quads.data(), particleCount * 2, totalParticles * 4, m_indices.data(), false);
    if (additive)
        g->SetDrawMode(0);
    if (m_useTransform)
        g->PopTransform();
}

} // namespace QVCommon
