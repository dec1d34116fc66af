/*
 * Turns a box-shaped bar about its long axis and draws its three visible sides as meshes. Click
 * and RollToTarget open a roll through StartRoll, and Update spreads that roll's turn over the
 * frames. Turn moves the angle and the eight corners together, because the angle picks which
 * corners form a strip while the corners decide where it lands on the screen. FinishRoll adds
 * whatever turn is still owed and clears rollState, so Update has to keep being called until then.
 */
#include "game/minigames/mg5_swords/Minigame5SwordsBoard.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"

#include <cmath>
#include <cstdlib>

namespace Game {

namespace {

// The axis lies close to the middle of the box's cross section, not exactly on it: a quarter turn
// takes corner 0 from y 405, z 0 to y 334, z -3.
constexpr float kAxisY = 368.0f;
constexpr float kAxisZ = 34.0f;
constexpr float kProjectionSplitX = 400.0f;
constexpr float kObliqueShare = 0.2f;
constexpr float kQuarterTurn = -90.0f;
constexpr float kFullTurn = -360.0f;
constexpr float kPi = 3.14159265358979323846f;
const wchar_t *const kSwordsBoardHighlight = L"IMAGE_5_TOWER_MG_BOARD_SEL";
const wchar_t *const kSwordsBoardFaces[4] = {L"IMAGE_5_TOWER_MG_VAR_1", L"IMAGE_5_TOWER_MG_VAR_2",
                                             L"IMAGE_5_TOWER_MG_VAR_3", L"IMAGE_5_TOWER_MG_VAR_4"};

// Per quadrant: the first edge of the top, front and bottom strip (each
// strip runs from that edge to the next one round the axis) and their
// pictures.
struct SwordsBoardQuadrantRow {
    // An edge is named by its left corner e, and its right end is corner e + 1. So {2, 4} runs
    // from corners 2 and 3 to corners 4 and 5.
    int edges[3][2];
    int images[3];
};
// An edge pair keeps its picture in whichever row it appears: {2, 4} has picture 3 as top, then
// front, then bottom in the first three rows. Break that and a side would swap its picture in the
// middle of a roll.
const SwordsBoardQuadrantRow kSwordsBoardQuadrants[4] = {
    {{{2, 4}, {4, 6}, {6, 0}}, {3, 0, 1}},
    {{{0, 2}, {2, 4}, {4, 6}}, {2, 3, 0}},
    {{{6, 0}, {0, 2}, {2, 4}}, {1, 2, 3}},
    {{{4, 6}, {6, 0}, {0, 2}}, {0, 1, 2}},
};

} // namespace

Minigame5SwordsBoard::Minigame5SwordsBoard(QVGame::MinigameBase *minigame)
    : highlight(QVGame::GetEffectImage(kSwordsBoardHighlight)),
      faceImages{QVGame::GetEffectImage(kSwordsBoardFaces[0]), QVGame::GetEffectImage(kSwordsBoardFaces[1]),
                 QVGame::GetEffectImage(kSwordsBoardFaces[2]), QVGame::GetEffectImage(kSwordsBoardFaces[3])},
      corners{{{80, 405, 0},
               {720, 405, 0},
               {80, 333, 0},
               {720, 333, 0},
               {80, 333, 74},
               {720, 333, 74},
               {80, 405, 74},
               {720, 405, 74}}},
      owner(minigame)
{
    // Gives a Draw before the first roll its projected points.
    ProjectCorners();
}

Minigame5SwordsBoard::~Minigame5SwordsBoard()
{
    QVGame::ReleaseEffectImage(kSwordsBoardHighlight);
    for (const wchar_t *id : kSwordsBoardFaces)
        QVGame::ReleaseEffectImage(id);
}

void Minigame5SwordsBoard::PlaySound(const wchar_t *event)
{
    QVGame::PlaySceneSound(event, QVGame::CurrentMinigameScreen().width / 2 + (owner ? owner->WindowX : 0));
}

void Minigame5SwordsBoard::ProjectCorners()
{
    // Corner 4 at x 80, y 333, z 74 lands on 65.2, 347.8; its right-hand partner at x 720 lands on
    // 734.8, 347.8.
    for (int i = 0; i < kCorners; ++i) {
        const SwordsBoardCorner &c = corners[static_cast<size_t>(i)];
        projected[static_cast<size_t>(i)] = {c.x < kProjectionSplitX ? c.x - kObliqueShare * c.z
                                                                      : c.x + kObliqueShare * c.z,
                                             c.y + kObliqueShare * c.z};
    }
}

void Minigame5SwordsBoard::RotateCorners(float degrees)
{
    // Turns the corners from where they stand, so it takes the step to add, not an angle counted
    // from rest.
    const float c = std::cos(degrees * kPi / 180.0f), s = std::sin(degrees * kPi / 180.0f);
    for (SwordsBoardCorner &corner : corners) {
        const float y = corner.y - kAxisY, z = corner.z - kAxisZ;
        corner.y = kAxisY + c * y - s * z;
        corner.z = kAxisZ + s * y + c * z;
    }
}

bool Minigame5SwordsBoard::Contains(int x, int y) const
{
    // The right and bottom borders are outside: x runs from 81 to 720, y from 327 to 411.
    return x >= clickRect.x && x < clickRect.x + clickRect.width && y >= clickRect.y &&
           y < clickRect.y + clickRect.height;
}

bool Minigame5SwordsBoard::Click(int x, int y)
{
    if (rollState != 0 || !Contains(x, y))
        return false;
    StartRoll(kClickRollMs, NewRollTurn());
    PlaySound(L"s_5_mg_roll");
    // The counter moves on when the roll starts and wraps from 4 to 1, so it names a resting face
    // only while rollState is 0.
    face = face % 4 + 1;
    return true;
}

void Minigame5SwordsBoard::RollToTarget()
{
    // Must be read before autoRoll is set below, since rollState alone does not tell a click's
    // turn from the spin.
    const bool clickRollRuns = rollState != 0 && !autoRoll;
    autoRoll = true;
    // With the target at 4 the difference counts forward quarters: from face 1 it is 3 + 4 = 7,
    // from face 4 just the full turn.
    autoTurns = std::abs(targetFace - face) + 4;
    // Example: a click on face 1 has set face to 2, so autoTurns is 6 and the whole way is 7
    // quarters, -630 degrees. With -30 already made, -600 are left.
    if (clickRollRuns) {
        // The counter already names the face the click turns to: the spin
        // goes on from where the bar stands, finishes that quarter turn on
        // its way and stops on the face the counter will name.
        StartRoll(kAutoRollMs, static_cast<float>(autoTurns + 1) * kQuarterTurn - m_rolled);
        return;
    }
    if (rollState != 0)
        return;
    StartRoll(kAutoRollMs, NewRollTurn());
    PlaySound(L"s_5_mg_roll");
}

void Minigame5SwordsBoard::StartRoll(int ms, float turn)
{
    rollState = 1;
    rollTimer = rollTimerFull = ms;
    m_rollTurn = turn;
    m_rolled = 0.0f;
}

void Minigame5SwordsBoard::SetHover(bool on)
{
    if (on && !hover)
        PlaySound(L"s_5_mg_bar_toggle");
    hover = on;
}

float Minigame5SwordsBoard::NewRollTurn() const
{
    return autoRoll ? static_cast<float>(autoTurns) * kQuarterTurn : kQuarterTurn;
}

void Minigame5SwordsBoard::Turn(float delta)
{
    m_rolled += delta;
    angle += delta;
    RotateCorners(delta);
    ProjectCorners();
    // Past a full turn the angle keeps what lies beyond it, so that the
    // quadrant stays the one the box stands in.
    if (angle <= kFullTurn)
        angle = std::fmod(angle, -kFullTurn);
}

void Minigame5SwordsBoard::FinishRoll()
{
    // Steps that did not add up to the whole turn (one long step, or none
    // at all) leave the bar showing the face its counter names.
    const float left = m_rollTurn - m_rolled;
    // The rest can have either sign, so steps that went too far are turned back.
    if (left != 0.0f)
        Turn(left);
    rollState = rollTimer = rollTimerFull = 0;
    // The spin does not count faces on its way, so the counter is set here.
    if (autoRoll)
        face = targetFace;
}

void Minigame5SwordsBoard::Update(int ms)
{
    if (rollTimer > 0)
        rollTimer = rollTimer > ms ? rollTimer - ms : 0;
    if (rollTimer == 0) {
        if (rollState != 0)
            FinishRoll();
        return;
    }
    if (rollState == 0)
        return;
    // Trims the roll to whole steps of this length: 500 ms in steps of 16 becomes 496.
    if (ms > 0 && rollTimerFull % ms != 0)
        rollTimerFull = rollTimer = rollTimerFull - rollTimerFull % ms;
    // One step is left out because the update that brings the timer to zero goes to FinishRoll.
    // 500 ms in steps of 10 gives 49 turns of about -1.84 degrees.
    const int steps = ms > 0 ? (rollTimerFull - ms) / ms : 0;
    if (steps <= 0)
        FinishRoll();
    else
        Turn(m_rollTurn / static_cast<float>(steps));
}

int Minigame5SwordsBoard::GetQuadrant() const
{
    // Rolls make the angle negative, hence the absolute value. A range includes its upper end, so
    // a bar resting at -90 is still in B, while 0 and angles beyond 270 fall to A.
    const float a = std::fabs(angle);
    if (a > 0.0f && a <= 90.0f)
        return kQuadrantB;
    if (a > 90.0f && a <= 180.0f)
        return kQuadrantC;
    if (a > 180.0f && a <= 270.0f)
        return kQuadrantD;
    return kQuadrantA;
}

int Minigame5SwordsBoard::StripImage(int quadrant, int strip)
{
    return kSwordsBoardQuadrants[quadrant].images[strip];
}

void Minigame5SwordsBoard::BuildStrips()
{
    const SwordsBoardQuadrantRow &row = kSwordsBoardQuadrants[GetQuadrant()];
    for (int strip = 0; strip < 3; ++strip) {
        // The first row of the front and bottom strips is raised one pixel, so they overlap the
        // strip they adjoin.
        const float lift = strip == kTop ? 0.0f : 1.0f;
        for (int r = 0; r < kRows; ++r) {
            const SwordsBoardPoint &from = projected[static_cast<size_t>(row.edges[strip][r])];
            const SwordsBoardPoint &to = projected[static_cast<size_t>(row.edges[strip][r] + 1)];
            const float span = std::fabs(from.x - to.x);
            for (int i = 0; i < kColumns; ++i) {
                QVCommon::TexturedVertex &v = strips[static_cast<size_t>(strip)][static_cast<size_t>(r * kColumns + i)];
                v.x = from.x + static_cast<float>(i) * span / 10.0f;
                v.y = r == 0 ? from.y - lift : from.y;
                v.u = static_cast<float>(i) / 10.0f;
                v.v = static_cast<float>(r);
                v.color = 0xFFFFFFFFu;
            }
        }
    }
}

void Minigame5SwordsBoard::Draw(QVCommon::Graphics *g)
{
    BuildStrips();
    const int quadrant = GetQuadrant();
    // The front goes last and so covers the others where they overlap.
    for (const int strip : {kTop, kBottom, kFront})
        if (QVCommon::CSpriteImage *image = faceImages[static_cast<size_t>(StripImage(quadrant, strip))])
            image->DrawMesh(g, strips[static_cast<size_t>(strip)].data(), kColumns, kRows, false);
    if (hover && rollState == 0 && highlight)
        for (const int strip : {kTop, kFront})
            highlight->DrawMesh(g, strips[static_cast<size_t>(strip)].data(), kColumns, kRows, false);
}

} // namespace Game
