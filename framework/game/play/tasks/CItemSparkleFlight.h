#pragma once
// A swarm of sparkles that flies from the pixels of a found object into a
// task item: each particle waits its turn (25 ms after the one before it and
// a random delay), fades in, follows an S-shaped curve to its target and
// fades out with the whole flight's last 1300 ms. The two kinds of flight
// differ only in how they choose the targets (see the subclasses below).
#include "framework/common/graphics/geometry.h"

#include <array>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

struct SparklePoint {
    float x = 0.0f;
    float y = 0.0f;
};

class CItemSparkleFlight {
public:
    enum State { kIdle = 0, kPlaying = 1, kDone = 2 };

    static constexpr int kFadeTime = 1300;
    static constexpr int kStagger = 25;
    static constexpr int kMaxDelay = 200;
    // Particles leave their curve this long before the flight's end.
    static constexpr int kMoveMargin = 200;
    // How far the curve's control points stand off the straight line.
    static constexpr float kCurveBend = 150.0f;
    static constexpr const wchar_t *kSparkleImage = L"IMAGE_PARTICLE_SPARKLE";

    CItemSparkleFlight(const QVCommon::Point &origin, const QVCommon::Point &size);
    virtual ~CItemSparkleFlight() = default;
    CItemSparkleFlight(const CItemSparkleFlight &) = delete;
    CItemSparkleFlight &operator=(const CItemSparkleFlight &) = delete;

    // The particles' start points on screen; set before Start.
    void SetSources(std::vector<SparklePoint> sources);
    // A new target area; every particle's end point is chosen again (the
    // curve's stored points stay where Start put them).
    void Aim(const QVCommon::Point &origin, const QVCommon::Point &size);
    // Chooses delays and targets, lays the curves and plays for ms.
    void Start(int ms);
    // idle -> playing (times ms), playing -> done, done -> idle; others ignored.
    void SetState(int requested, int ms);
    void Update(int ms);
    // Additive, in one batch; alphaFactor 0..1 scales particles that are not fading.
    void Draw(QVCommon::Graphics *g, float alphaFactor);

    int GetState() const { return m_state; }
    int GetSourceCount() const { return static_cast<int>(m_sources.size()); }
    int GetTimeLeft() const { return m_timeLeft; }
    const QVCommon::Point &GetOrigin() const { return m_origin; }
    const QVCommon::Point &GetSize() const { return m_size; }

    // Where particle i stands now and how large and opaque it is drawn;
    // false when it is not drawn now.
    struct Look {
        SparklePoint position;
        float size = 1.0f;
        float alpha = 1.0f;
    };
    bool GetLook(int i, float alphaFactor, Look &look) const;
    // For tests and the benchmark: particle i's delay and end point.
    int GetDelay(int i) const { return m_particles[static_cast<size_t>(i)].delay; }
    SparklePoint GetTarget(int i) const { return m_particles[static_cast<size_t>(i)].target; }

protected:
    // A particle's end point; forStart tells Start's choice from Aim's.
    virtual SparklePoint ChooseTarget(bool forStart) = 0;
    // Called once per start when the first particle begins to fade out.
    virtual void OnFadeOutBegins() {}
    // origin + (Random mod w, Random mod h); the origin itself for an empty size.
    static SparklePoint RandomPointIn(const QVCommon::Point &origin, const QVCommon::Point &size);

    QVCommon::Point m_origin;
    QVCommon::Point m_size;

private:
    struct Particle {
        SparklePoint source;
        SparklePoint target;
        // M, (M + S) / 2, (M + T) / 2 and S, M being the midpoint of S and T at the start.
        std::array<SparklePoint, 4> curve{};
        int delay = 0;
        int stagger = 0;
        int travel = 0;
        int fadeIn = kFadeTime;
        int fadeOut = kFadeTime;
        bool fadingIn = false;
        bool fadingOut = false;
    };

    int MoveSpan() const;

    int m_state = kIdle;
    int m_timeLeft = 0;
    int m_timeTotal = 0;
    bool m_fadeOutAnnounced = false;
    std::vector<SparklePoint> m_sources;
    std::vector<Particle> m_particles;
    QVCommon::CSpriteImage *m_image = nullptr;
};

// Lets a piece's flight ask its item where the particles may land.
class ISparklePieceOwner {
public:
    // The width of the picture revealed so far (or the whole cell).
    virtual int GetTargetWidth() const = 0;
    // The picture whose opaque pixels the particles aim at; may be null.
    virtual QVCommon::CSpriteImage *GetSparkleTargetImage() const = 0;
    virtual QVCommon::Rect GetSparkleCellRect() const = 0;

protected:
    ~ISparklePieceOwner() = default;
};

// The flight into a main-object piece: particles land on opaque pixels of
// the piece's picture inside the band at the cell's left that the revealed
// width covers.
class CItemSparkleFlightPiece : public CItemSparkleFlight {
public:
    static constexpr int kPickTries = 50;
    static constexpr int kNarrowBand = 20;

    CItemSparkleFlightPiece(ISparklePieceOwner *owner, const QVCommon::Point &origin, const QVCommon::Point &size);

    // A point of the owner's picture (relative to its top-left), preferably
    // one inside the band; the last one tried when none lands there.
    SparklePoint PickTarget();
    const QVCommon::Rect &GetBand() const { return m_band; }

protected:
    SparklePoint ChooseTarget(bool forStart) override;

private:
    ISparklePieceOwner *m_owner;
    QVCommon::Rect m_band;
};

// The flight into a rectangle (a quest-mod item's cell or finish area): the
// particles land anywhere in it, and the landing sound plays when the swarm
// begins to fade out.
class CItemSparkleFlightRect : public CItemSparkleFlight {
public:
    static constexpr const wchar_t *kLandingSound = L"ho_5_item_drop";

    using CItemSparkleFlight::CItemSparkleFlight;

protected:
    SparklePoint ChooseTarget(bool forStart) override;
    void OnFadeOutBegins() override;
};

// A random pixel of the picture with some opacity, relative to its top-left,
// found within a bounded search; the picture's centre when it has none (or
// (0, 0) without a picture).
QVCommon::Point RandomOpaquePoint(QVCommon::CSpriteImage *image);

} // namespace QVGame
