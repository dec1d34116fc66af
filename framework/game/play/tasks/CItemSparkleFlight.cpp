/*
 * Moves a group of particles along cubic Bézier curves and draws them. SetSources gives the start
 * points, Start derives each particle's timing and curve from them, Update runs the clocks down,
 * and Draw asks GetLook for each particle's place, size and opacity. Subclasses supply the end
 * points through ChooseTarget and may react when the fade-out begins.
 */
#include "framework/game/play/tasks/CItemSparkleFlight.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/play/scene_sound.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

constexpr int kAdditiveDrawMode = 1;

SparklePoint Mid(const SparklePoint &a, const SparklePoint &b)
{
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
}

// The unit normal of the line from s to t; none when the two meet.
SparklePoint UnitNormal(const SparklePoint &s, const SparklePoint &t)
{
    // From (0, 0) to (100, 0) the result is (0, 1). When both points meet, the zero vector avoids
    // a division by zero and leaves the curve unbent.
    const float nx = s.y - t.y, ny = t.x - s.x;
    const float length = std::sqrt(nx * nx + ny * ny);
    if (length <= 0.0f)
        return {};
    return {nx / length, ny / length};
}

} // namespace

CItemSparkleFlight::CItemSparkleFlight(const QVCommon::Point &origin, const QVCommon::Point &size)
    : m_origin(origin), m_size(size)
{
    // Without a sprite manager the image stays null: Draw then does nothing, while Update still
    // runs the flight to its end.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_image = sprites->GetImageSprite(kSparkleImage, true, true);
}

void CItemSparkleFlight::SetSources(std::vector<SparklePoint> sources)
{
    m_sources = std::move(sources);
    // The particles exist from here on, so a flight that is still idle is drawn resting at its
    // sources.
    m_particles.assign(m_sources.size(), Particle{});
    for (size_t i = 0; i < m_sources.size(); ++i)
        m_particles[i].source = m_sources[i];
}

void CItemSparkleFlight::Aim(const QVCommon::Point &origin, const QVCommon::Point &size)
{
    m_origin = origin;
    m_size = size;
    // Works during a flight too, since GetLook reads the target anew each time: the path then ends
    // at the new point.
    for (Particle &particle : m_particles)
        particle.target = ChooseTarget(false);
}

SparklePoint CItemSparkleFlight::RandomPointIn(const QVCommon::Point &origin, const QVCommon::Point &size)
{
    SparklePoint point{static_cast<float>(origin.x), static_cast<float>(origin.y)};
    // An empty side gives no number to take a remainder of: that side stays at the origin.
    if (size.x > 0)
        point.x += static_cast<float>(QVCommon::Random() % size.x);
    if (size.y > 0)
        point.y += static_cast<float>(QVCommon::Random() % size.y);
    return point;
}

void CItemSparkleFlight::Start(int ms)
{
    const int count = static_cast<int>(m_sources.size());
    m_particles.assign(m_sources.size(), Particle{});
    for (int i = 0; i < count; ++i) {
        Particle &particle = m_particles[static_cast<size_t>(i)];
        const SparklePoint &s = m_sources[static_cast<size_t>(i)];
        particle.source = s;
        particle.delay = QVCommon::Random() % kMaxDelay;
        particle.target = ChooseTarget(true);
        const SparklePoint m = Mid(s, particle.target);
        // The inner points lie at a quarter and three quarters of the line: from (0, 0) to (400,
        // 0) they are (100, 0) and (300, 0). GetLook bends them outwards later.
        particle.curve = {m, Mid(m, s), Mid(m, particle.target), s};
        particle.stagger = kStagger * i;
        // The staggers of the whole group are taken off for everyone, so all particles travel
        // equally long. With 40 particles and 3000 ms each gets 2000 ms; the last one waits 975 ms
        // and still fits.
        particle.travel = ms - kStagger * count;
    }
    // Must follow the loop, because it marks the new particles as fading in. It takes effect only
    // from idle, so a finished flight has to return to idle before it can play again.
    SetState(kPlaying, ms);
}

void CItemSparkleFlight::SetState(int requested, int ms)
{
    if (m_state == kIdle && requested == kPlaying) {
        m_state = kPlaying;
        m_timeLeft = m_timeTotal = ms;
        for (Particle &particle : m_particles)
            particle.fadingIn = true;
        // Cleared on each start so that OnFadeOutBegins can fire again.
        m_fadeOutAnnounced = false;
    } else if (m_state == kPlaying && requested == kDone) {
        m_state = kDone;
        m_timeLeft = m_timeTotal = 0;
    } else if (m_state == kDone && requested == kIdle) {
        m_state = kIdle;
        m_timeLeft = m_timeTotal = 0;
    }
}

void CItemSparkleFlight::Update(int ms)
{
    if (m_timeLeft > 0)
        m_timeLeft = std::max(0, m_timeLeft - ms);
    for (Particle &particle : m_particles) {
        // The fade-in runs for the whole group at once, even for particles still held back by
        // their stagger. One that waits 500 ms therefore appears at about 0.38 opacity, not at 0.
        if (particle.fadingIn) {
            if (particle.fadeIn > 0)
                particle.fadeIn -= ms;
            if (particle.fadeIn < 1) {
                particle.fadeIn = 0;
                particle.fadingIn = false;
            }
        }
    }
    for (Particle &particle : m_particles) {
        // Tied to the flight's clock, not the particle's own, so the group fades together. The
        // hook is called from inside the loop, hence not at all for a flight without particles.
        if (m_state == kPlaying && m_timeLeft <= kFadeTime) {
            particle.fadingOut = true;
            if (!m_fadeOutAnnounced) {
                m_fadeOutAnnounced = true;
                OnFadeOutBegins();
            }
        }
        if (particle.fadingOut) {
            if (particle.fadeOut > 0)
                particle.fadeOut -= ms;
            if (particle.fadeOut < 1) {
                particle.fadeOut = 0;
                particle.fadingOut = false;
            }
        }
    }
    for (Particle &particle : m_particles) {
        if (particle.stagger > 0)
            particle.stagger = std::max(0, particle.stagger - ms);
        // The tick that ends the stagger is also taken off the travel in full. Travel may fall
        // below 0; GetLook then sees the particle as past its end.
        if (particle.stagger == 0)
            particle.travel -= ms;
    }
    // Comes last so that the particles still get this tick before the state changes.
    if (m_state == kPlaying && m_timeLeft == 0)
        SetState(kDone, 0);
}

int CItemSparkleFlight::MoveSpan() const
{
    // Equals the travel Start gave each particle, so this value minus the remaining travel is the
    // time a particle has been under way.
    return m_timeTotal - kStagger * static_cast<int>(m_particles.size());
}

bool CItemSparkleFlight::GetLook(int i, float alphaFactor, Look &look) const
{
    if (m_state == kDone || i < 0 || i >= static_cast<int>(m_particles.size()))
        return false;
    const Particle &particle = m_particles[static_cast<size_t>(i)];
    if (particle.stagger > 0)
        return false;
    const SparklePoint &s = particle.source;
    // Size at the source grows with its x: 0.4 at -300, 0.7 at 0 and 1.6 at 900.
    const float base = 0.4f + 0.6f * (s.x + 300.0f) / 600.0f;
    // Fade-out is tested first and wins when a short flight has both fades running.
    if (particle.fadingOut)
        look.alpha = static_cast<float>(particle.fadeOut) / kFadeTime;
    else if (particle.fadingIn)
        look.alpha = 1.0f - static_cast<float>(particle.fadeIn) / kFadeTime;
    else
        look.alpha = alphaFactor;
    if (m_state != kPlaying) {
        look.position = s;
        look.size = base;
        return true;
    }
    const int elapsed = MoveSpan() - particle.travel;
    const int moveTime = MoveSpan() - kMoveMargin;
    // Also protects the division below: once the delay is over, only a positive moveTime gets past
    // this test. As the delay stays under 200 and the margin is 200, even the last particle leaves
    // before the flight ends.
    if (elapsed >= particle.delay + moveTime)
        return false;
    // With a span of 2000, moveTime is 1800; a delay of 100 and 1000 ms elapsed give p = 900 /
    // 1800 = 0.5. During the delay the particle stands at its source.
    const float p = elapsed < particle.delay ? 0.0f : static_cast<float>(elapsed - particle.delay) / moveTime;
    const float q = 1.0f - p;
    // Every particle reaches size 1 at its target: a base of 0.4 is 0.7 halfway.
    look.size = q * base + p;
    // The control points stand off the line toward the current target.
    const SparklePoint &t = particle.target;
    const SparklePoint n = UnitNormal(s, t);
    // The two points move to opposite sides, which makes the S. From (0, 0) to (400, 0) they
    // become (100, 150) and (300, -150), and at p = 0.5 the curve crosses the line at (200, 0).
    const SparklePoint c1{particle.curve[1].x + kCurveBend * n.x, particle.curve[1].y + kCurveBend * n.y};
    const SparklePoint c2{particle.curve[2].x - kCurveBend * n.x, particle.curve[2].y - kCurveBend * n.y};
    // The weights add up to 1; p = 0 gives the source and p = 1 the target.
    const float w0 = q * q * q, w1 = 3.0f * p * q * q, w2 = 3.0f * p * p * q, w3 = p * p * p;
    look.position = {w0 * s.x + w1 * c1.x + w2 * c2.x + w3 * t.x, w0 * s.y + w1 * c1.y + w2 * c2.y + w3 * t.y};
    return true;
}

void CItemSparkleFlight::Draw(QVCommon::Graphics *g, float alphaFactor)
{
    if (m_state == kDone || !g || !m_image || m_particles.empty())
        return;
    const float width = static_cast<float>(m_image->GetWidth());
    const float height = static_cast<float>(m_image->GetHeight());
    // These modes belong to the graphics object, not to the batch, so they are put back to 0 and
    // false after EndBatch; otherwise later drawing would inherit them.
    g->SetColorizeImages(true);
    g->SetDrawMode(kAdditiveDrawMode);
    m_image->BeginBatch(g);
    Look look;
    for (int i = 0; i < static_cast<int>(m_particles.size()); ++i) {
        if (!GetLook(i, alphaFactor, look))
            continue;
        // Opacity is cut to whole steps of 255 and clamped, so 0.5 is drawn as 127 / 255 and a
        // factor outside 0 to 1 does no harm.
        const int alpha = static_cast<int>(look.alpha * 255.0f);
        m_image->BatchAddQuad(g, 0.0f, 0.0f, width, height, look.position.x - width / 2.0f,
                              look.position.y - height / 2.0f, 0.0f, look.size,
                              static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f, false, false, 0.0f, 0.0f);
    }
    m_image->EndBatch(g);
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
}

CItemSparkleFlightPiece::CItemSparkleFlightPiece(ISparklePieceOwner *owner, const QVCommon::Point &origin,
                                                 const QVCommon::Point &size)
    : CItemSparkleFlight(origin, size), m_owner(owner)
{
}

SparklePoint CItemSparkleFlightPiece::PickTarget()
{
    const int reach = m_owner ? m_owner->GetTargetWidth() : 0;
    // A reveal of 10 or less would leave hardly any room to hit, so the band is then 20 wide: a
    // reach of 4 gives 20, one of 11 gives 11.
    m_band = QVCommon::Rect(m_origin.x, m_origin.y, reach > 10 ? reach : kNarrowBand, m_size.y);
    QVCommon::CSpriteImage *image = m_owner ? m_owner->GetSparkleTargetImage() : nullptr;
    QVCommon::Point point;
    for (int i = 0; i < kPickTries; ++i) {
        point = RandomOpaquePoint(image);
        // The band is in screen coordinates and the point in picture coordinates, so the origin is
        // added for the test only; the returned point stays relative.
        const int x = m_origin.x + point.x, y = m_origin.y + point.y;
        if (x >= m_band.x && x < m_band.x + m_band.width && y >= m_band.y && y < m_band.y + m_band.height)
            break;
    }
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

SparklePoint CItemSparkleFlightPiece::ChooseTarget(bool forStart)
{
    // The offset is picked against m_origin in both cases; only the corner it is added to differs,
    // the owner's cell at the start and the new origin after Aim.
    const SparklePoint offset = PickTarget();
    QVCommon::Point corner = m_origin;
    if (forStart && m_owner) {
        const QVCommon::Rect cell = m_owner->GetSparkleCellRect();
        corner = {cell.x, cell.y};
    }
    return {static_cast<float>(corner.x) + offset.x, static_cast<float>(corner.y) + offset.y};
}

SparklePoint CItemSparkleFlightRect::ChooseTarget(bool)
{
    return RandomPointIn(m_origin, m_size);
}

void CItemSparkleFlightRect::OnFadeOutBegins()
{
    // Reached once per start, from Update, and placed at the area's left edge.
    PlaySceneSound(kLandingSound, m_origin.x);
}

QVCommon::Point RandomOpaquePoint(QVCommon::CSpriteImage *image)
{
    if (!image)
        return {};
    int x = 0, y = 0;
    // The sprite's search is bounded: it walks the picture once at most.
    if (image->GetRandomPoint(&x, &y, QVCommon::CSpriteImage::HitAnyAlpha, true))
        return {x, y};
    return {image->GetWidth() / 2, image->GetHeight() / 2};
}

} // namespace QVGame
