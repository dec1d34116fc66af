#pragma once
// A point emitter of textured, coloured, spinning square particles,
// configured from a property list. Gravity emitters (type 0) throw particles
// off with a speed in a direction, pulled by gravity and by radial and
// tangential acceleration; radius emitters (type 1) let them circle the
// emitter while their radius changes. Live particles stay packed at the
// front of one array allocated for the capacity, so emission and update
// never allocate. Times are in seconds, angles in degrees, colours 0..1.
#include "framework/common/fx/ParticleConfig.h"

#include <string>
#include <vector>

namespace QVCommon {

class Graphics;
class ISprite;

struct FxParticle {
    float x = 0.0f, y = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    float deltaR = 0.0f, deltaG = 0.0f, deltaB = 0.0f, deltaA = 0.0f;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    // Gravity emitters.
    float dirX = 0.0f, dirY = 0.0f;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    // Radius emitters (radians).
    float angle = 0.0f;
    float deltaAngle = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

class CFxParticleSystem {
public:
    enum EmitterType { Gravity = 0, Radius = 1 };
    enum PositionType { Free = 0, Relative = 1 };
    // The most particles a property list may ask for.
    static constexpr int kMaxCapacity = 100000;

    CFxParticleSystem() = default;
    virtual ~CFxParticleSystem();
    CFxParticleSystem(const CFxParticleSystem &) = delete;
    CFxParticleSystem &operator=(const CFxParticleSystem &) = delete;

    // Room for n particles; false (logged) for n outside 1..kMaxCapacity.
    virtual bool SetCapacity(int n);
    virtual void Update(int ms);
    virtual void Draw(Graphics *, float) {}
    virtual void BuildQuad(const FxParticle &, float, float) {}
    virtual void AfterUpdateHook() {}
    virtual int GetParticleTotal() { return totalParticles; }
    virtual void SetParticleTotal(int n) { totalParticles = n; }
    virtual ISprite *GetTexture() { return m_texture; }
    virtual void SetTexture(ISprite *texture);

    // A new system configured from the file; null when it cannot be opened.
    static CFxParticleSystem *CreateFromFile(const std::wstring &path);
    // False when the file cannot be opened.
    bool LoadConfig(const std::wstring &path);
    void ApplyConfig(const ParticleConfig &config);
    // Fills the record at the particle count with a new particle.
    void SpawnParticle(FxParticle &particle);

    int GetParticleCount() const { return particleCount; }
    const FxParticle *GetParticles() const { return m_particles.data(); }

    bool additive = false;
    float elapsed = 0.0f;
    float emitCounter = 0.0f;
    bool active = true;
    bool visible = true;
    bool transformDirty = false;

    float gravityX = 0.0f, gravityY = 0.0f;
    float speed = 0.0f, speedVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    bool rotationIsDir = false;

    float maxRadius = 0.0f, maxRadiusVar = 0.0f;
    float minRadius = 0.0f, minRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    float duration = -1.0f; // -1: emits for ever
    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    int emitterType = Gravity;

    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = 0.0f, endSizeVar = 0.0f; // end size -1: constant size
    float startColor[4] = {0, 0, 0, 0}, startColorVar[4] = {0, 0, 0, 0};
    float endColor[4] = {0, 0, 0, 0}, endColorVar[4] = {0, 0, 0, 0};
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;

    float emissionRate = 0.0f;
    int totalParticles = 0;
    int allocatedParticles = 0;
    int particleCount = 0;
    int particleIndex = 0;

    float spawnOriginX = 0.0f, spawnOriginY = 0.0f;
    float positionVarX = 0.0f, positionVarY = 0.0f;
    float sourceX = 0.0f, sourceY = 0.0f;
    int positionType = Free;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;

protected:
    // Grows or shrinks the particle array to n zeroed records.
    void ReallocateParticles(int n);

    std::vector<FxParticle> m_particles;
    ISprite *m_texture = nullptr;
};

} // namespace QVCommon
