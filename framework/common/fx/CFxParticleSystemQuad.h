#pragma once
// The particle system that keeps one textured quad per particle and draws
// all live ones in one indexed triangle batch.
#include "framework/common/fx/CFxParticleSystem.h"
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

class CFxParticleSystemQuad : public CFxParticleSystem {
public:
    bool SetCapacity(int n) override;
    void Update(int ms) override;
    // Nothing without a texture or before the first update.
    void Draw(Graphics *g, float alpha) override;
    void BuildQuad(const FxParticle &particle, float x, float y) override;
    void SetParticleTotal(int n) override;
    void SetTexture(ISprite *texture) override;

    // The texture (unchanged when it has the image's name) and the part of
    // it every quad shows.
    void SetTextureRegion(ISprite *image, const Rect &rect);
    // Emits again from the start; live particles die at the next update.
    void RestartEmission();

    const TexturedVertex *GetQuads() const { return m_quads.data(); }
    const int *GetIndices() const { return m_indices.data(); }
    bool UsesTransform() const { return m_useTransform; }

private:
    void PrepareTransform();
    void AllocateStorage();
    void BuildIndexList();
    void ComputeTexCoords(const Rect &rect);

    std::vector<TexturedVertex> m_quads;
    std::vector<int> m_indices;
    QvTransformDidor m_transform;
    bool m_useTransform = false;
    bool m_drawable = false;
    // The part of the texture every quad shows.
    Rect m_textureRegion;
};

} // namespace QVCommon
