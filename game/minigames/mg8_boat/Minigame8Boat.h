#pragma once
// The river ("MG_8_BOAT"), full screen: the player steers a rocking boat
// with two arrows through five lanes of a foggy river drawn in perspective,
// in the rain, towards the island. Each block run into costs one of three
// lives; the last one lost starts a new random river 550 ms later. A route
// map painted on the boat shows how far it has come. Reaching the island,
// the game waits 500 ms, starts "S_8_BOAT.back.exit_mg" and closes solved.
//
// Game states: 1 playing, 2 won (a short pause), 3 solved (closing). State 0
// is the contract's waiting for an item, which this game never enters.
#include "framework/common/graphics/geometry.h"
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace QVGame {
class CLeafsSystem;
}

namespace Game {

class Minigame8BoatRoute;

class Minigame8Boat : public MinigameWithStates,
                      public QVCommon::ISpriteVideoListener,
                      public Minigame8BoatTrackOwner {
public:
    enum GameStates { kWaiting = 0, kPlaying = 1, kWon = 2, kSolved = 3 };
    enum SpriteIndex { kBack = 0, kFarFog, kRipples1, kRipples2, kRipples3, kRipples4, kBoat, kLeft, kRight, kCount };
    static constexpr int kLives = 3;
    static constexpr int kResetDelayMs = 550;
    static constexpr int kWonPauseMs = 500;
    static constexpr int kSkipPauseMs = 1000;
    static constexpr int kBoatX = 704;
    static constexpr int kBoatY = 635;
    static constexpr int kRockTickMs = 10;
    static constexpr float kRockAmplitude = 2.0f;
    static constexpr float kBobAmplitude = 9.0f;
    static constexpr float kRiverWidth = 1366.0f;
    static constexpr float kFieldOfView = 60.0f;

    Minigame8Boat(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame8Boat() override;

    bool IsOutside(int, int) const override { return false; }
    void OnShow() override;
    void OnHide() override;
    bool IsFinished() const override { return GameState > kPlaying; }
    bool IsSolved() const override { return GameState == kSolved; }
    void Reset() override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    void UpdateGame(int ms) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    void Save(QVCommon::CDataContainer *node) override;

    void OnVideoCompleted(const std::wstring &clipId) override;

    void OnHit(int lane) override;
    void OnTurnStarted(int newLane) override;
    void HideArrows() override;

    // The part of the route strip's picture still to travel at the share t of
    // the river with the marker at `at`, and where the strip then stands;
    // false when nothing of it is left (or there is no picture).
    static bool RouteStripPart(float t, const QVCommon::Vector2 &at, int width, int height, QVCommon::Rect *source,
                               QVCommon::Point *place);
    // The share of the river covered, for the route map.
    float RouteShare() const;
    // The boat's pose from the rocking and bobbing: angle in [0, 360), y.
    float BoatAngle() const;
    float BoatY() const;

    std::array<QVCommon::CFxSprite *, kLives> LifeMarks{};
    QVCommon::CFxSprite *RouteStrip = nullptr;
    QVCommon::CFxSprite *RouteMarker = nullptr;
    std::unique_ptr<Minigame8BoatTrack> Track;
    std::unique_ptr<Minigame8BoatRoute> Route;
    int Lives = kLives;
    int ResetDelay = 0;
    float BobPhase = 0.0f;
    float RockPhase = 0.0f;
    float RockAmplitude = kRockAmplitude;
    float BobAmplitude = kBobAmplitude;
    float BackgroundX = 683.0f;
    float FogX = 666.0f;
    float LastShift = 0.0f;
    float ShiftFactor = 0.0f;
    float TiltFactor = 0.0f;
    std::unique_ptr<QVGame::CLeafsSystem> Rain;
protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Solved as at the island, after a longer pause.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return std::wstring(); }
    // Playing is saved as no state at all; a waiting boat would never leave.
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void MendLoadedState(int &state, int &time, int &timeFull) const override;

private:
    void MakeSprites();
    void RockAndBob();
    void Parallax();
    void PlaceRouteMarker();
    void DrawRouteStrip(QVCommon::Graphics *g);
    void CountDownResetDelay(int ms);
    QVCommon::CFxSprite *Sprite(int index) const { return Sprites[static_cast<size_t>(index)]; }

    // Milliseconds not yet turned into rocking ticks.
    int m_rockMs = 0;
    bool m_stateSaved = false;
};

} // namespace Game
