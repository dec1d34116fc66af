#pragma once
// The four-sided bar under the swords. A click rolls it a quarter turn
// towards the player in 500 ms; the skip spins it onto its target face. Its
// three visible faces are meshes built every frame from eight box corners,
// turned about the bar's long axis and projected obliquely (each end leans
// outwards by a fifth of the depth, everything drops by a fifth of it).
// The pictures stay fixed to the physical faces: the front shows VAR_1,
// VAR_4, VAR_3, VAR_2 while the face counter reads 1 to 4.
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"

#include <array>
#include <string>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon
namespace QVGame {
class MinigameBase;
}

namespace Game {

struct SwordsBoardCorner {
    float x;
    float y;
    float z;
};

struct SwordsBoardPoint {
    float x;
    float y;
};

class Minigame5SwordsBoard {
public:
    static constexpr int kCorners = 8;
    static constexpr int kColumns = 11;
    static constexpr int kRows = 2;
    static constexpr int kStripVertices = kColumns * kRows;
    static constexpr int kClickRollMs = 500;
    static constexpr int kAutoRollMs = 980;
    static constexpr int kTargetFace = 4;
    enum Quadrant { kQuadrantA = 0, kQuadrantB = 1, kQuadrantC = 2, kQuadrantD = 3 };
    enum Strip { kTop = 0, kFront = 1, kBottom = 2 };
    using StripVertices = std::array<QVCommon::TexturedVertex, kStripVertices>;

    explicit Minigame5SwordsBoard(QVGame::MinigameBase *owner);
    ~Minigame5SwordsBoard();
    Minigame5SwordsBoard(const Minigame5SwordsBoard &) = delete;
    Minigame5SwordsBoard &operator=(const Minigame5SwordsBoard &) = delete;

    // A step of 0 ms, or one too long to leave a whole step in the roll,
    // finishes the roll at once.
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);
    // A quarter turn when the point is on the bar and it rests.
    bool Click(int x, int y);
    bool Contains(int x, int y) const;
    void SetHover(bool on);
    // One more full turn than the shortest way, ending on the target face;
    // asked during a click's turn, the spin carries that turn on.
    void RollToTarget();
    void ProjectCorners();
    void RotateCorners(float degrees);
    void BuildStrips();
    int GetQuadrant() const;
    // The picture index (0 for VAR_1) each strip shows in a quadrant.
    static int StripImage(int quadrant, int strip);

    int rollState = 0;
    int rollTimer = 0;
    int rollTimerFull = 0;
    int face = 1;
    int targetFace = kTargetFace;
    QVCommon::Rect clickRect{81, 327, 640, 85};
    QVCommon::CSpriteImage *highlight;
    std::array<QVCommon::CSpriteImage *, 4> faceImages;
    std::array<SwordsBoardCorner, kCorners> corners;
    std::array<SwordsBoardPoint, kCorners> projected{};
    std::array<StripVertices, 3> strips{};
    bool hover = false;
    QVGame::MinigameBase *owner;
    bool autoRoll = false;
    int autoTurns = 0;
    float angle = 0.0f;

private:
    void PlaySound(const wchar_t *event);
    void Turn(float delta);
    void FinishRoll();
    // A roll of ms that turns the bar by turn degrees in all.
    void StartRoll(int ms, float turn);
    // The turn in degrees a roll started now makes: a quarter, or the auto
    // roll's quarters.
    float NewRollTurn() const;
    // The turn the running roll makes in all; what it has made so far.
    float m_rollTurn = 0.0f;
    float m_rolled = 0.0f;
};

} // namespace Game
