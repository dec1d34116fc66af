/*
 * Runs a point emitter: property values become settings, and each update spawns, ages, moves and
 * discards particles. LoadConfig hands a loaded ParticleConfig to ApplyConfig, which sets the
 * capacity first and the texture last. Update then drives the rest: it calls SpawnParticle while
 * the emission clock allows and passes each surviving particle to the virtual BuildQuad, where a
 * derived class can turn it into vertices. The live particles are the first particleCount records
 * of m_particles, and emission, removal and drawing all rely on that packing.
 */
#include "framework/common/fx/CFxParticleSystem.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxParticleSystemQuad.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/random_and_platform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVCommon {

namespace {


// A uniform value in [-1, 1], drawn anew for every use.
float RandomMinus1To1()
{
    return static_cast<float>(static_cast<double>(Random()) / 2147483647.0) * 2.0f - 1.0f;
}

// The result lies within variance of base: 90 with a variance of 10 gives 80 to 100. A zero
// variance still takes a draw from Random().
float Varied(float base, float variance)
{
    return base + variance * RandomMinus1To1();
}

// A texture name with a dot or a path separator is a picture file.
bool IsFileName(const std::wstring &name)
{
    return name.find_first_of(L"./\\") != std::wstring::npos;
}

} // namespace

// Unload goes to whatever sprite is registered under the texture's name, and nothing happens when
// the name is no longer registered. The texture object must still exist at this point, because its
// name is read through m_texture.
CFxParticleSystem::~CFxParticleSystem()
{
    if (m_texture && GetSpriteManager()) {
        if (ISprite *registered = GetSpriteManager()->FindSprite(m_texture->GetName()))
            registered->Unload();
    }
}

// The caller owns the returned system and must delete it.
CFxParticleSystem *CFxParticleSystem::CreateFromFile(const std::wstring &path)
{
    auto *system = new CFxParticleSystemQuad;
    if (!system->LoadConfig(path)) {
        delete system;
        return nullptr;
    }
    return system;
}

// The file is read into a local config first, so a failed load leaves the current settings
// untouched.
bool CFxParticleSystem::LoadConfig(const std::wstring &path)
{
    ParticleConfig config;
    if (!config.Load(path))
        return false;
    ApplyConfig(config);
    return true;
}

// Live particles are overwritten too. A zeroed record has no time to live, so if it is still
// counted the next visible Update drops it.
void CFxParticleSystem::ReallocateParticles(int n)
{
    m_particles.assign(static_cast<size_t>(std::max(n, 0)), FxParticle());
}

// A refused request changes nothing. An accepted one also resets the emitter and position types,
// so callers must choose those afterwards.
bool CFxParticleSystem::SetCapacity(int n)
{
    if (n <= 0 || n > kMaxCapacity) {
        logMessage("[CFxParticleSystem::SetCapacity] %d particles refused; a system holds 1 to %d.", n, kMaxCapacity);
        return false;
    }
    totalParticles = n;
    ReallocateParticles(n);
    allocatedParticles = n;
    active = true;
    positionType = Free;
    emitterType = Gravity;
    transformDirty = false;
    return true;
}

void CFxParticleSystem::SetTexture(ISprite *texture)
{
    if (texture != m_texture)
        m_texture = texture;
}

void CFxParticleSystem::ApplyConfig(const ParticleConfig &config)
{
    // This has to come first: SetCapacity puts emitterType back to Gravity, and the default
    // emission rate below needs totalParticles.
    SetCapacity(config.Int(L"maxParticles"));
    angle = config.Real(L"angle");
    angleVar = config.Real(L"angleVariance");
    duration = config.Real(L"duration");
    const wchar_t *const channels[] = {L"Red", L"Green", L"Blue", L"Alpha"};
    for (int c = 0; c < 4; ++c) {
        const std::wstring channel = channels[c];
        startColor[c] = config.Real(L"startColor" + channel);
        startColorVar[c] = config.Real(L"startColorVariance" + channel);
        endColor[c] = config.Real(L"finishColor" + channel);
        endColorVar[c] = config.Real(L"finishColorVariance" + channel);
    }
    startSize = config.Real(L"startParticleSize");
    startSizeVar = config.Real(L"startParticleSizeVariance");
    endSize = config.Real(L"finishParticleSize");
    endSizeVar = config.Real(L"finishParticleSizeVariance");
    sourceX = config.Real(L"sourcePositionx");
    sourceY = config.Real(L"sourcePositiony");
    positionVarX = config.Real(L"sourcePositionVariancex");
    positionVarY = config.Real(L"sourcePositionVariancey");
    startSpin = config.Real(L"rotationStart");
    startSpinVar = config.Real(L"rotationStartVariance");
    endSpin = config.Real(L"rotationEnd");
    endSpinVar = config.Real(L"rotationEndVariance");
    emitterType = config.Int(L"emitterType");
    // Just the group of settings for the chosen emitter is read; the other group keeps its earlier
    // values.
    if (emitterType == Gravity) {
        gravityX = config.Real(L"gravityx");
        gravityY = config.Real(L"gravityy");
        speed = config.Real(L"speed");
        speedVar = config.Real(L"speedVariance");
        radialAccel = config.Real(L"radialAcceleration");
        radialAccelVar = config.Real(L"radialAccelVariance");
        tangentialAccel = config.Real(L"tangentialAcceleration");
        tangentialAccelVar = config.Real(L"tangentialAccelVariance");
        rotationIsDir = config.Int(L"rotationIsDir") == 1;
    } else if (emitterType == Radius) {
        maxRadius = config.Real(L"maxRadius");
        maxRadiusVar = config.Real(L"maxRadiusVariance");
        minRadius = config.Real(L"minRadius");
        minRadiusVar = 0.0f;
        rotatePerSecond = config.Real(L"rotatePerSecond");
        rotatePerSecondVar = config.Real(L"rotatePerSecondVariance");
    } else {
        // An unknown emitter leaves life, rate, blending and texture unset.
        return;
    }
    life = config.Real(L"particleLifespan");
    lifeVar = config.Real(L"particleLifespanVariance");
    emissionRate = config.Real(L"emissionRate");
    // Without a rate, the system emits just fast enough to stay full: 100 particles living 2
    // seconds give 50 per second.
    if (emissionRate == 0.0f)
        emissionRate = static_cast<float>(totalParticles) / life;
    additive = config.Int(L"blendFuncDestination") == 1;
    const std::wstring texture = config.Text(L"textureFileName");
    if (!texture.empty() && GetSpriteManager()) {
        // An image that is not ready is not set, so the earlier texture, if there is one, stays in
        // place.
        ISprite *image = GetSpriteManager()->GetImageSprite(texture, true, !IsFileName(texture));
        if (image && image->IsReady())
            SetTexture(image);
    }
}

// Start and end values are drawn once, and the difference is stored as a change per second: a size
// going from 10 to 30 over 2 seconds grows by 10 per second. A lifetime of zero makes these
// divisions infinite or NaN, but Update removes such a particle before it applies any change. The
// record may be a dead particle's, and the fields of the other emitter type are left as they were.
void CFxParticleSystem::SpawnParticle(FxParticle &p)
{
    p.timeToLive = std::max(0.0f, Varied(life, lifeVar));
    p.x = Varied(spawnOriginX, positionVarX);
    p.y = Varied(spawnOriginY, positionVarY);

    float start[4], end[4];
    for (int c = 0; c < 4; ++c)
        start[c] = std::clamp(Varied(startColor[c], startColorVar[c]), 0.0f, 1.0f);
    for (int c = 0; c < 4; ++c)
        end[c] = std::clamp(Varied(endColor[c], endColorVar[c]), 0.0f, 1.0f);
    p.r = start[0];
    p.g = start[1];
    p.b = start[2];
    p.a = start[3];
    p.deltaR = (end[0] - start[0]) / p.timeToLive;
    p.deltaG = (end[1] - start[1]) / p.timeToLive;
    p.deltaB = (end[2] - start[2]) / p.timeToLive;
    p.deltaA = (end[3] - start[3]) / p.timeToLive;

    p.size = std::max(0.0f, Varied(startSize, startSizeVar));
    // The marker is compared with the configured end size, before any variance is added.
    if (endSize == -1.0f) {
        p.deltaSize = 0.0f;
    } else {
        const float finalSize = std::max(0.0f, Varied(endSize, endSizeVar));
        p.deltaSize = (finalSize - p.size) / p.timeToLive;
    }

    const float spinStart = Varied(startSpin, startSpinVar);
    const float spinEnd = Varied(endSpin, endSpinVar);
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / p.timeToLive;

    // The start point records where the source was at birth, so that Update can keep a Relative
    // particle in place when the source moves later.
    if (positionType == Free) {
        p.startX = 0.0f;
        p.startY = 0.0f;
    } else if (positionType == Relative) {
        p.startX = sourceX;
        p.startY = sourceY;
    }

    const float a = Varied(angle, angleVar) * std::numbers::pi_v<float> / 180.0f;
    if (emitterType == Gravity) {
        const float s = Varied(speed, speedVar);
        p.dirX = std::cos(a) * s;
        p.dirY = std::sin(a) * s;
        p.radialAccel = Varied(radialAccel, radialAccelVar);
        p.tangentialAccel = Varied(tangentialAccel, tangentialAccelVar);
        // Taking x before y measures the angle from the positive y axis: a direction of (0, 1)
        // gives 0 and (1, 0) gives -90. This replaces the random start angle once, and
        // deltaRotation still turns the particle afterwards.
        if (rotationIsDir)
            p.rotation = std::atan2(p.dirX, p.dirY) * -180.0f / std::numbers::pi_v<float>;
    } else {
        p.radius = Varied(maxRadius, maxRadiusVar);
        const float endRadius = Varied(minRadius, minRadiusVar);
        // As with the end size, -1 is looked for in the configured value and means a constant
        // radius.
        p.deltaRadius = minRadius == -1.0f ? 0.0f : (endRadius - p.radius) / p.timeToLive;
        p.angle = a;
        p.deltaAngle = Varied(rotatePerSecond, rotatePerSecondVar) * std::numbers::pi_v<float> / 180.0f;
    }
}

void CFxParticleSystem::Update(int ms)
{
    const float dt = static_cast<float>(ms) * 0.001f;
    if (active && emissionRate != 0.0f) {
        // Seconds between two particles. At 50 per second this is 0.02, so a 50 ms update spawns
        // two and carries about 0.01 over to the next one.
        const float rate = 1.0f / emissionRate;
        // The counter stands still while the system is full, so no backlog builds up to burst out
        // once slots come free.
        if (particleCount < totalParticles) {
            emitCounter += dt;
            while (emitCounter > rate && particleCount < totalParticles) {
                SpawnParticle(m_particles[static_cast<size_t>(particleCount)]);
                ++particleCount;
                emitCounter -= rate;
            }
        }
        elapsed += dt;
        // Only emission ends here; particles already alive live out their time.
        if (duration != -1.0f && elapsed > duration) {
            active = false;
            elapsed = duration;
            emitCounter = 0.0f;
        }
    }

    const float currentX = positionType == Relative ? sourceX : 0.0f;
    const float currentY = positionType == Relative ? sourceY : 0.0f;
    // A hidden system freezes its particles, which neither age nor move, while the emission above
    // goes on until the capacity is reached.
    if (visible) {
        particleIndex = 0;
        while (particleIndex < particleCount) {
            FxParticle &p = m_particles[static_cast<size_t>(particleIndex)];
            p.timeToLive -= dt;
            // The index stays put after a removal, because the particle moved into this slot has
            // not been updated yet in this pass.
            if (p.timeToLive <= 0.0f) {
                // The last live particle takes this one's place.
                if (particleIndex != particleCount - 1)
                    p = m_particles[static_cast<size_t>(particleCount - 1)];
                --particleCount;
                continue;
            }
            if (emitterType == Gravity) {
                float radialX = 0.0f, radialY = 0.0f;
                // A particle exactly at the origin has no radial direction, and dividing by its
                // zero length would give NaN.
                if (p.x != 0.0f || p.y != 0.0f) {
                    const float length = std::sqrt(p.x * p.x + p.y * p.y);
                    radialX = p.x / length;
                    radialY = p.y / length;
                }
                // The radial direction turned by a quarter: a particle at (3, 4) has (0.6, 0.8) as
                // radial and (-0.8, 0.6) as tangential direction.
                const float tangentialX = -radialY, tangentialY = radialX;
                const float ax = radialX * p.radialAccel + tangentialX * p.tangentialAccel + gravityX;
                const float ay = radialY * p.radialAccel + tangentialY * p.tangentialAccel + gravityY;
                // Velocity changes before position, so this step's acceleration already affects
                // this step's movement.
                p.dirX += ax * dt;
                p.dirY += ay * dt;
                p.x += p.dirX * dt;
                p.y += p.dirY * dt;
            } else {
                p.angle += p.deltaAngle * dt;
                p.radius += p.deltaRadius * dt;
                // The position comes from angle and radius alone, so the spawn position and its
                // variance have no effect on radius emitters.
                p.x = -std::cos(p.angle) * p.radius;
                p.y = -std::sin(p.angle) * p.radius;
            }
            p.r += p.deltaR * dt;
            p.g += p.deltaG * dt;
            p.b += p.deltaB * dt;
            p.a += p.deltaA * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;

            float drawX = p.x, drawY = p.y;
            // For a Relative particle the source cancels out, leaving x + startX. Born at source
            // 100 with x at 5, it is drawn at 5 - (130 - 100) + 130 = 105 after the source has
            // moved to 130. A Free particle keeps x unchanged, as its start and current terms are
            // zero.
            if (positionType == Free || positionType == Relative) {
                drawX -= currentX - p.startX;
                drawY -= currentY - p.startY;
            }
            if (positionType == Relative) {
                drawX += sourceX;
                drawY += sourceY;
            }
            // BuildQuad finds its slot through particleIndex, so the index may advance only after
            // the call.
            BuildQuad(p, drawX, drawY);
            ++particleIndex;
        }
    }
    transformDirty = false;
    AfterUpdateHook();
}

} // namespace QVCommon
