/*
 * Keeps two linked stores: the emitter holds the visible motes, and paths holds the curve of each,
 * joined by mote id because a mote's index can change when another is removed. Update first
 * removes expired motes and moves the others, then at intervals tests them against the state's
 * shape, and last adds at most one new mote. Id 0 marks a free entry in both paths and leaving.
 * Positions stay in the state's own coordinates until Draw transforms them.
 */
#include "framework/game/effects/CEffectDust.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_random.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

// Tries for a new target at the asked distance from the last.
constexpr int kTargetTries = 101;

float Distance(const QVCommon::Vector2 &a, const QVCommon::Vector2 &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

CEffectDust::CEffectDust(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database), image(GetEffectImage(kDefaultImage)),
      emitter(std::make_unique<CSparkleSystem>(kMaxMotes))
{
}

CEffectDust::~CEffectDust()
{
    ReleaseEffectImage(m_imageId);
}

void CEffectDust::Restart()
{
    CEffectLogicBase::Restart();
    initialised = true;
    emitter = std::make_unique<CSparkleSystem>(kMaxMotes);
    emitter->active = true;
    // The cap matches the size of the emitter, the path records and the leaving list.
    targetCount = std::min(ArgumentInt(0), kMaxMotes);
    speed = static_cast<float>(ArgumentInt(1)) / 3.0f;
    distance = ArgumentInt(2);
    size = ArgumentCount() > 3 ? static_cast<float>(ArgumentInt(3)) / 100.0f : 1.0f;
    const std::wstring picture = ArgumentText(4);
    // The old picture is released under its own id before m_imageId changes, so that gets and
    // releases pair up. With no picture argument the present image is kept.
    if (!picture.empty()) {
        ReleaseEffectImage(m_imageId);
        m_imageId = picture;
        image = GetEffectImage(picture);
    }
    // Ids start at 1 because 0 means free.
    nextId = 1;
    leaving.fill(0);
    paths.fill(CDustPath());
    if (!ownerState)
        return;
    int r = 0, g = 0, b = 0, a = 0;
    ownerState->GetColor(r, g, b, a);
    // Only the alpha is cleared; the state's red, green and blue are kept.
    if (a != 0)
        ownerState->SetColor(r, g, b, 0);
}

CDustPath *CEffectDust::PathOf(int moteId)
{
    // Id 0 would otherwise match the first free record.
    if (moteId == 0)
        return nullptr;
    const auto found = std::find_if(paths.begin(), paths.end(), [moteId](const CDustPath &path) {
        return path.id == moteId;
    });
    return found != paths.end() ? &*found : nullptr;
}

bool CEffectDust::RandomShapePoint(QVCommon::Vector2 &point)
{
    int x = 0, y = 0;
    if (!ownerState || !ownerState->GetRandomLocalPoint(x, y, QVCommon::CSpriteImage::HitAnyAlpha))
        return false;
    point = QVCommon::Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Picks the mote's next target and shifts the three velocities along by one: control becomes
// start, end becomes control, and a new end is worked out. Birth and Step must therefore set the
// control velocity before they call it.
void CEffectDust::ChoosePath(CSparkleParticle &mote, CDustPath &path)
{
    // A factor of 0 marks a new path. Once drawn, the factor is kept, so a mote holds its pace and
    // size for life.
    const float u = path.factor != 0.0f ? path.factor : 0.5f + RandomUnit();
    const QVCommon::Vector2 from = path.target;
    QVCommon::Vector2 next = from;
    const float nearest = static_cast<float>(distance) / 3.0f, farthest = static_cast<float>(distance);
    // With distance 90, a point 30 to 90 away from the old target is accepted. If no try fits, the
    // last candidate is used anyway; if the shape gives no point at all, the target stays and the
    // new end velocity is zero.
    for (int tries = 0; tries < kTargetTries && ownerState; ++tries) {
        QVCommon::Vector2 candidate;
        if (!RandomShapePoint(candidate))
            break;
        next = candidate;
        const float away = Distance(candidate, from);
        if (away >= nearest && away <= farthest)
            break;
    }
    path.startVelocity = path.controlVelocity;
    path.controlVelocity = path.endVelocity;
    path.endVelocity =
        QVCommon::Vector2((next.x - from.x) * u * speed / 10.0f, (next.y - from.y) * u * speed / 10.0f);
    path.target = next;
    const QVCommon::Vector2 &control = path.controlVelocity;
    // Time to cover the way to the previous target at the control velocity, measured along x, or
    // along y when x has no speed. The new target shapes only the end velocity so far. A division
    // by zero gives infinity or NaN, and the negated comparison below catches NaN too.
    path.duration = control.x != 0.0f ? std::fabs((from.x - mote.x) / control.x)
                                      : std::fabs((from.y - mote.y) / control.y);
    // No speed, or a mote already level with its target: the path ends at
    // once and the next update picks another.
    if (!(path.duration > 0.0f) || !std::isfinite(path.duration))
        path.duration = 0.0f;
    path.factor = u;
    path.elapsed = 0.0f;
    // The mote rests for one update, as Step moves it by the old speed before it computes the new
    // one.
    mote.speedX = mote.speedY = 0.0f;
    // Factors from 0.5 to 1.5 give scales from 0 to size: 0.8 gives 0.3 times size. Larger motes
    // are thus also the faster ones.
    mote.scaleX = mote.scaleY = (u - 0.5f) * size;
}

void CEffectDust::Birth(const QVCommon::Vector2 &at)
{
    if (emitter->count >= kMaxMotes)
        return;
    // The record is found before the emitter is touched, so a mote is not added without a path.
    const auto free = std::find_if(paths.begin(), paths.end(), [](const CDustPath &path) { return path.id == 0; });
    if (free == paths.end())
        return;
    CSparkleParticle &mote = emitter->particles[emitter->count];
    mote = CSparkleParticle();
    mote.x = at.x;
    mote.y = at.y;
    mote.life = mote.timeLeft = static_cast<float>(120 + QVCommon::Random() % 120);
    mote.moteId = nextId++;
    mote.mote = this;
    CDustPath &path = *free;
    path = CDustPath();
    path.id = mote.moteId;
    if (!RandomShapePoint(path.target))
        path.target = at;
    // These velocities and the first target must be in place before ChoosePath, which moves them
    // to start and control and times the path by them.
    path.controlVelocity =
        QVCommon::Vector2(speed * (path.target.x - at.x) / 10.0f, speed * (path.target.y - at.y) / 10.0f);
    path.endVelocity = QVCommon::Vector2(path.controlVelocity.x + 2.0f, path.controlVelocity.y + 2.0f);
    path.brightness.minValue = 0.0f;
    path.brightness.maxValue = 255.0f;
    path.brightness.minDuration = 1000;
    path.brightness.maxDuration = 2000;
    ChoosePath(mote, path);
    mote.angle = 360.0f * RandomUnit();
    mote.red = mote.green = mote.blue = 255.0f;
    mote.spin = 5.0f + 5.0f * RandomUnit();
    // Counted last, once the mote in the slot behind the current end is complete.
    ++emitter->count;
}

void CEffectDust::Release(int index)
{
    // The id is read first, because the entry at index may belong to another mote after Remove.
    // Clearing leaving and the path record makes both places free again.
    const int id = emitter->particles[index].moteId;
    std::replace(leaving.begin(), leaving.end(), id, 0);
    if (CDustPath *path = PathOf(id))
        *path = CDustPath();
    emitter->Remove(index);
}

void CEffectDust::Step(int ms)
{
    if (!emitter->active) {
        emitter->count = 0;
        return;
    }
    const int before = emitter->count;
    // The index stays put after a release, since another mote may now be in that place.
    for (int i = 0; i < emitter->count;) {
        if (emitter->particles[i].timeLeft <= 0.0f)
            Release(i);
        else
            ++i;
    }
    // The check on before keeps an emitter that has not had a mote yet from being switched off.
    if (before > 0 && emitter->count == 0)
        emitter->active = false;
    const float dt = static_cast<float>(ms) / 1000.0f;
    for (int i = 0; i < emitter->count; ++i) {
        CSparkleParticle &mote = emitter->particles[i];
        CDustPath *path = PathOf(mote.moteId);
        if (!path)
            continue;
        path->brightness.Advance(ms);
        mote.x += mote.speedX * dt;
        mote.y += mote.speedY * dt;
        mote.angle += mote.spin * dt;
        mote.timeLeft -= dt;
        path->elapsed += dt;
        const float e = path->duration > 0.0f ? path->elapsed / path->duration : 1.0f;
        // The weights of a quadratic Bezier curve: halfway, at e = 0.5, they are 0.25, 0.5 and
        // 0.25. The multiplier h runs from 0.1 to 1.1 for factors from 0.5 to 1.5, so slow motes
        // still move.
        const float h = path->factor - 0.4f, a = (1.0f - e) * (1.0f - e), b = 2.0f * e * (1.0f - e), c = e * e;
        mote.speedX = h * (a * path->startVelocity.x + b * path->controlVelocity.x + c * path->endVelocity.x);
        mote.speedY = h * (a * path->startVelocity.y + b * path->controlVelocity.y + c * path->endVelocity.y);
        mote.alpha = path->brightness.value;
        if (e >= 1.0f) {
            // ChoosePath turns the control velocity into the next start velocity, so the mote's
            // current speed is passed in that way.
            path->controlVelocity = QVCommon::Vector2(mote.speedX, mote.speedY);
            ChoosePath(mote, *path);
        }
        const float age = std::fabs(mote.life - mote.timeLeft);
        // Replaces the flicker near both ends of the life: with 0.25 s left the alpha is 0.25 * 2
        // * 255 = 127.5.
        if (mote.timeLeft <= kFadeSeconds)
            mote.alpha = mote.timeLeft * 2.0f * 255.0f;
        if (age <= kFadeSeconds)
            mote.alpha = age * 2.0f * 255.0f;
    }
}

// Needs ownerState, which Update has checked before the call.
void CEffectDust::TestShape()
{
    for (int i = 0; i < emitter->count; ++i) {
        CSparkleParticle &mote = emitter->particles[i];
        // A mote already fading must be skipped, or each test would set its remaining time back to
        // 0.5 s and it would not expire.
        if (std::find(leaving.begin(), leaving.end(), mote.moteId) != leaving.end())
            continue;
        int x = QVCommon::TruncateToInt(mote.x), y = QVCommon::TruncateToInt(mote.y);
        ownerState->LocalToScreen(x, y);
        if (ownerState->HitTest(x, y, false))
            continue;
        mote.timeLeft = kFadeSeconds;
        const auto place = std::find(leaving.begin(), leaving.end(), 0);
        if (place != leaving.end())
            *place = mote.moteId;
    }
}

void CEffectDust::Update(int ms)
{
    // The first update only sets the effect up; its time is not simulated.
    if (!initialised) {
        Restart();
        return;
    }
    CEffectLogicBase::Update(ms);
    if (EffectPerformanceLevel() <= 0)
        return;
    Step(ms);
    if (!ownerState)
        return;
    if (elapsed % kShapeTestMs == 0)
        TestShape();
    QVCommon::Vector2 at;
    if (emitter->count < targetCount && RandomShapePoint(at) && (at.x != 0.0f || at.y != 0.0f))
        Birth(at);
}

void CEffectDust::Draw(QVCommon::Graphics *g)
{
    if (!g || !image || !ownerState || EffectPerformanceLevel() <= 0 || !emitter->active)
        return;
    QVCommon::QvTransform world;
    ownerState->GetWorldTransform(world, false);
    const QVCommon::Matrix3 &matrix = world.GetMatrix();
    const float width = static_cast<float>(image->GetWidth()), height = static_cast<float>(image->GetHeight());
    g->SetColorizeImages(true);
    g->SetDrawMode(ownerState->GetDrawMode());
    image->BeginBatch(g);
    for (int i = 0; i < emitter->count; ++i) {
        const CSparkleParticle &mote = emitter->particles[i];
        float x = 0.0f, y = 0.0f;
        // The state's transform places the mote's position only; the angle and scale drawn are the
        // mote's own.
        matrix.Apply(mote.x, mote.y, x, y);
        image->BatchAddQuad(g, 0.0f, 0.0f, width, height, x, y, mote.angle, mote.scaleX, mote.alpha / 255.0f, false,
                            false, 0.0f, 0.0f);
    }
    image->EndBatch(g);
    g->SetColorizeImages(false);
    g->SetDrawMode(0);
}

} // namespace QVGame
