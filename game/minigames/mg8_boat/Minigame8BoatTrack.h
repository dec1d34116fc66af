#pragma once
// The boat's river, a small perspective renderer of its own: a camera at a
// fixed height over the water moves forward through 49 segments, each of
// which may carry a block, a fog patch or the island in one of five lanes
// (-2 to 2, centres 0.9 apart) and reeds on both banks. Each update moves
// the camera, finds the segments in view and tests the nearest one for a
// collision; each draw paints the segments from far to near.
//
// Coordinates: x across the river, y down (the water is y = 0, the camera
// at -1.3), z along it; screen positions in the 1366-wide game screen.
#include <memory>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame8BoatTrack;

// What the track tells its game.
class Minigame8BoatTrackOwner {
public:
    virtual ~Minigame8BoatTrackOwner() = default;
    virtual void OnHit(int lane) = 0;
    // The current lane is still the old one.
    virtual void OnTurnStarted(int newLane) = 0;
    // Past the last block the arrows go.
    virtual void HideArrows() = 0;
};

struct Boat8Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Minigame8BoatSegment {
public:
    enum DrawKind { kPlain = 0, kFogPatch = 1, kWithCanes = 2 };
    enum ObstacleKind { kLastBlock = 7, kIsland = 8, kFog = 9 };
    static constexpr int kNoLane = -999;

    Minigame8BoatSegment(const Minigame8BoatTrack *owner, const Boat8Vector3 &nearEdgePoint,
                         const Boat8Vector3 &farEdgePoint, float segmentWidth);
    ~Minigame8BoatSegment();
    Minigame8BoatSegment(const Minigame8BoatSegment &) = delete;
    Minigame8BoatSegment &operator=(const Minigame8BoatSegment &) = delete;

    // Kinds 1 to 7 blocks with ripples, 8 the island, 9 a fog patch.
    void SetObstacle(int obstacleLane, int kind);
    // Variant 1: left cane 1, right 2; else left variant, right variant - 1.
    void SetCanes(int variant);
    void Project();
    void Draw(QVCommon::Graphics *g, float alpha);
    void DrawObstacle(QVCommon::Graphics *g, float alpha, float scale);
    void DrawCanes(QVCommon::Graphics *g, float alpha);
    // The obstacle's screen size relative to half the screen, from the last
    // projection.
    float ObstacleScale() const;

    const Minigame8BoatTrack *track;
    Boat8Vector3 nearEdge;
    Boat8Vector3 farEdge;
    float nearDepth = 0.0f;
    Boat8Vector3 obstacleOffset;
    Boat8Vector3 obstaclePosition;
    float obstacleX = 0.0f;
    float width;
    float corners[8] = {};
    bool visible = true;
    bool island = false;
    bool hit = false;
    std::unique_ptr<QVCommon::CFxSprite> obstacle;
    std::unique_ptr<QVCommon::CFxSprite> leftCane;
    std::unique_ptr<QVCommon::CFxSprite> rightCane;
    int lane = kNoLane;
    int kindOfObstacle = 0;
    bool solid = true;
    int drawKind = kPlain;
};

class Minigame8BoatTrack {
public:
    static constexpr float kLaneWidth = 0.9f;
    static constexpr float kSegmentLength = 1.8f;
    static constexpr float kSegmentWidth = 6.0f;
    static constexpr float kNearest = 0.02f;
    static constexpr float kFarthest = 40.0f;
    static constexpr int kScanLimit = 100;
    // From this first visible segment on the boat is steered home.
    static constexpr int kHomeStretch = 44;
    static constexpr int kFogOverlayDepth = 6;
    static constexpr float kTurnAmplitude = 0.0175f;
    static constexpr float kTurnLimit = 3.1415f;
    static constexpr float kTurnStart = 0.001f;
    static constexpr float kLimitSteady = 1.6f;
    static constexpr float kLimitOwnLaneTurning = 0.85f;
    static constexpr float kLimitNeighbourTurning = 0.3f;
    static constexpr float kLimitIsland = 20.0f;

    // Builds a new random river.
    Minigame8BoatTrack(float screenWidthValue, float screenHeightValue, Minigame8BoatTrackOwner *trackOwner,
                       float fieldOfViewDegrees);
    ~Minigame8BoatTrack();
    Minigame8BoatTrack(const Minigame8BoatTrack &) = delete;
    Minigame8BoatTrack &operator=(const Minigame8BoatTrack &) = delete;

    void Build();
    void Update(int ms);
    void UpdateVisibleRange(int ms);
    void CheckCollision();
    // Ignored during a change; clamped into -2..2.
    void SetTargetLane(int lane);
    void DrawSegments(QVCommon::Graphics *g, float alpha);
    void DrawFogOverlay(QVCommon::Graphics *g, float alpha);
    bool Turning() const { return lateralStep != 0.0f; }

    Minigame8BoatTrackOwner *owner;
    float fieldOfView;
    float screenWidth;
    float screenHeight;
    float centreXFraction = 0.5f;
    float centreYFraction = 0.327f;
    float focalX;
    float focalY;
    float turnStartX = 0.0f;
    float startDistance = 0.0f;
    float targetX = 0.0f;
    float finishDistance = 82.0f;
    float cameraX = 0.0f;
    float cameraY = -1.3f;
    float distance = 0.0f;
    float lateralAmplitude = 0.0f;
    float knockBack = 0.0f;
    int currentLane = 0;
    int targetLane = 0;
    bool finished = false;
    std::vector<std::unique_ptr<Minigame8BoatSegment>> segments;
    int segmentCount = 0;
    int firstVisible = -1;
    int endVisible = -1;
    float lateralStep = 0.0f;
    float forwardSpeed = 0.0014f;
    float turnPhase = 0.0f;
    float turnPhaseLimit = 0.0f;
};

} // namespace Game
