/*
 * Runs a drag-and-drop picture puzzle, from scattering its pieces to fading in the finished
 * picture. Reset has to come first, because it builds the pieces that RevealPieces and
 * RestoreState then look up. Mouse handlers pick up, move and drop one held piece, while Update
 * turns snapping pieces into placed ones and moves the puzzle from playing through completing to
 * solved. The piece list is also the stacking order, back to front, so drawing, hit testing and
 * the saved text all follow it.
 */
#include "game/extras/MinigameAchievementPuzzle.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "game/play/picture_sprites.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Row i belongs to piece number i + 1. Targets are top-left corners in the same coordinates as the
// board, not relative to it.
struct PiecePlace {
    int x, y;   // target
    int dx, dy; // highlight offset
};

const PiecePlace kPiecePlaces[MinigameAchievementPuzzle::kPieceCount] = {
    {254, 534, -4, -1}, {559, 575, -6, 2},  {723, 456, -8, -9},  {828, 576, -1, 4},   {911, 536, -4, -15},
    {843, 397, -4, -8}, {894, 193, -8, -6}, {892, 64, -4, -5},   {668, 51, -4, -5},   {513, 63, -4, -1},
    {238, 53, 2, 0},    {205, 126, -4, 2},  {195, 397, -9, -6},  {458, 428, -9, -7},  {694, 314, 1, -14},
    {706, 155, -2, -8}, {585, 161, -7, -6}, {378, 191, -2, -2},  {307, 345, -7, 0},   {417, 336, -11, -10},
};

// With the 960 by 700 board at 200, 40, a remainder of 0 to 739 gives a start x of 220 to 959, and
// one of 0 to 479 gives a y of 60 to 539.
constexpr int kScatterInset = 20;
constexpr int kScatterMargin = 220;
// Equals two fade times, so the puzzle counts as solved only once the picture and then the logo
// have had time to fade in.
constexpr int kCompleteTime = 1000;
constexpr int kFadeTime = 500;

std::wstring PieceImage(int number, const wchar_t *suffix)
{
    return L"IMAGE_ACHIEVEMENTS_PUZZLE_P_" + std::to_wstring(number) + suffix;
}

// Clamps a top-left coordinate so the whole piece fits: a piece 100 wide on the board (low 200,
// extent 960) stays within 200 to 1060. The upper limit is applied last, so it wins if the piece
// is larger than the board.
int KeepInside(int value, int low, int size, int extent)
{
    if (value < low)
        value = low;
    if (value > low + extent - size)
        value = low + extent - size;
    return value;
}

// Stops at exactly 0, which the callers test for: 20 less 16 leaves 4, and another 16 gives 0
// rather than -12.
int CountDown(int timer, int ms)
{
    return timer > ms ? timer - ms : 0;
}

} // namespace

// Holds each piece number once. Reordering it changes which pieces a given count reveals.
const int MinigameAchievementPuzzle::kRevealOrder[kPieceCount] = {1,  6,  4,  2,  7,  9,  14, 10, 19, 8,
                                                                   11, 12, 13, 15, 16, 18, 5,  17, 20, 3};

// The number must be 1 to 20, as it indexes the place table without a check.
CAchievementPuzzlePiece::CAchievementPuzzlePiece(MinigameAchievementPuzzle *puzzle, int number)
    : targetX(kPiecePlaces[number - 1].x), targetY(kPiecePlaces[number - 1].y), number(number), m_puzzle(puzzle),
      m_image(LoadedPicture(PieceImage(number, L"_P"))), m_highlight(LoadedPicture(PieceImage(number, L"_A"))),
      m_heldImage(LoadedPicture(PieceImage(number, L"_N"))),
      m_highlightOffset(kPiecePlaces[number - 1].dx, kPiecePlaces[number - 1].dy)
{
    // Without a picture the size stays 0, and the piece is neither drawn nor hit.
    if (m_image) {
        width = m_image->GetWidth();
        height = m_image->GetHeight();
    }
}

void CAchievementPuzzlePiece::Draw(float alpha, QVCommon::Graphics *g, bool)
{
    if (!revealed || !m_image)
        return;
    g->SetColorizeImages(true);
    if (state == kLoose)
        g->SetColor(QVCommon::Color(180, 180, 180, static_cast<int>(alpha * 255.0f)));
    m_image->DrawXY(g, x, y);
    // The highlight picture has its own offset: piece 1 at 300, 300 gets its highlight at 296,
    // 299.
    if (hovered && m_highlight) {
        g->SetDrawMode(1);
        m_highlight->DrawXY(g, x + m_highlightOffset.x, y + m_highlightOffset.y);
        g->SetDrawMode(0);
    }
    g->SetColorizeImages(false);
}

void CAchievementPuzzlePiece::DrawHeld(float alpha, QVCommon::Graphics *g)
{
    if (!revealed)
        return;
    // A held piece that has already left the loose state is drawn like those on the board.
    if (state != kLoose) {
        Draw(alpha, g, true);
        return;
    }
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    if (m_heldImage)
        m_heldImage->DrawXY(g, x, y);
    g->SetColorizeImages(false);
}

void CAchievementPuzzlePiece::MoveTo(int px, int py)
{
    if (state != kLoose)
        return;
    const QVCommon::Rect &board = m_puzzle->board;
    x = KeepInside(px, board.x, width, board.width);
    y = KeepInside(py, board.y, height, board.height);
}

void CAchievementPuzzlePiece::PlaceOnTarget()
{
    x = targetX;
    y = targetY;
    state = kSnapping;
    // A zero timer lets the next Update mark the piece placed; TrySnap overwrites it afterwards to
    // delay that by the snap time.
    timer = duration = 0;
    hovered = false;
}

void CAchievementPuzzlePiece::TrySnap()
{
    if (state != kLoose)
        return;
    // Compares straight-line distance between corners: 20 across and 24 down is about 31.2 and
    // snaps, while exactly 32 does not.
    const float dx = static_cast<float>(x - targetX), dy = static_cast<float>(y - targetY);
    if (std::sqrt(dx * dx + dy * dy) >= kSnapDistance)
        return;
    PlaceOnTarget();
    timer = duration = kSnapTime;
}

bool CAchievementPuzzlePiece::HitTest(int px, int py) const
{
    return m_image && m_image->HitTest(px - x, py - y, 0);
}

MinigameAchievementPuzzle::MinigameAchievementPuzzle()
    : m_picture(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_ACHIEVEMENTS_PUZZLE_FULL", false)),
      m_logo(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_ACHIEVEMENTS_PUZZLE_LOGO", false))
{
    m_picture->SetPosition(91, 0);
    m_picture->SetAlpha(0.0f);
    m_logo->SetPosition(392, 4);
    m_logo->SetAlpha(0.0f);
}

MinigameAchievementPuzzle::~MinigameAchievementPuzzle() = default;

void MinigameAchievementPuzzle::Reset()
{
    m_pieces.clear();
    // The held pointer refers into the list just cleared, so it must be dropped too.
    m_held = nullptr;
    state = kIdle;
    timer = 0;
    for (int number = 1; number <= kPieceCount; ++number)
        m_pieces.push_back(std::make_unique<CAchievementPuzzlePiece>(this, number));
    for (auto &piece : m_pieces) {
        const int px = board.x + kScatterInset + QVCommon::Random() % (board.width - kScatterMargin);
        const int py = board.y + kScatterInset + QVCommon::Random() % (board.height - kScatterMargin);
        piece->x = KeepInside(px, board.x, piece->width, board.width);
        piece->y = KeepInside(py, board.y, piece->height, board.height);
    }
    if (state == kIdle)
        SetState(kPlaying, 0);
}

// Accepts only the next state in order, so repeated requests are harmless: Update asks for
// completing on every call once all pieces are placed, but the fades start once.
void MinigameAchievementPuzzle::SetState(int newState, int ms)
{
    if (newState != state + 1 || newState > kSolved)
        return;
    state = newState;
    timer = duration = ms;
    if (newState != kCompleting)
        return;
    for (auto &piece : m_pieces)
        if (piece->revealed)
            piece->hovered = false;
    m_picture->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFadeTime));
    auto *logoFade = new QVCommon::FxSpriteActionSequence;
    // The logo waits out the picture's fade, then starts its own.
    logoFade->AddAction(new QVCommon::FxSpriteActionWait(kFadeTime));
    logoFade->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFadeTime));
    m_logo->RunAction(logoFade);
}

// Searches by number because BringToFront reorders the list, so an index says nothing about which
// piece it holds.
CAchievementPuzzlePiece *MinigameAchievementPuzzle::FindPiece(int number) const
{
    for (const auto &piece : m_pieces)
        if (piece->number == number)
            return piece.get();
    return nullptr;
}

void MinigameAchievementPuzzle::RevealPieces(int count)
{
    // Everything is hidden first, so the count is a total, not an addition: 3 shows pieces 1, 6
    // and 4 only, and 0 or less shows none.
    for (auto &piece : m_pieces)
        piece->revealed = false;
    for (int i = 0; i < std::min(count, kPieceCount); ++i)
        if (CAchievementPuzzlePiece *piece = FindPiece(kRevealOrder[i]))
            piece->revealed = true;
}

// Splits at commas; for "1,6,4," the last comma leaves the start at the text's end, which ends the
// loop.
void MinigameAchievementPuzzle::RestoreState(const std::wstring &text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L',', start);
        if (end == std::wstring::npos)
            end = text.size();
        int number = 0;
        // A save edited by hand may name anything: only loose pieces in range move.
        if (QVCommon::StringToInt(text.substr(start, end - start), number) && number > 0 &&
            number <= static_cast<int>(m_pieces.size()))
            if (CAchievementPuzzlePiece *piece = FindPiece(number); piece && piece->state == CAchievementPuzzlePiece::kLoose)
                piece->PlaceOnTarget();
        start = end + 1;
    }
}

void MinigameAchievementPuzzle::PlaceAll()
{
    for (auto &piece : m_pieces)
        if (piece->state == CAchievementPuzzlePiece::kLoose)
            piece->PlaceOnTarget();
}

std::wstring MinigameAchievementPuzzle::GetStateString() const
{
    std::wstring text;
    // A piece still snapping is left out until Update has marked it placed. Numbers come in
    // stacking order, which RestoreState does not depend on.
    for (const auto &piece : m_pieces)
        if (piece->revealed && piece->state == CAchievementPuzzlePiece::kPlaced)
            text += std::to_wstring(piece->number) + L",";
    return text;
}

// Returns true for an empty list, but before Reset the state is idle and SetState refuses to jump
// to completing.
bool MinigameAchievementPuzzle::AllRevealedAndPlaced() const
{
    for (const auto &piece : m_pieces)
        if (!piece->revealed || piece->state != CAchievementPuzzlePiece::kPlaced)
            return false;
    return true;
}

void MinigameAchievementPuzzle::Update(int ms)
{
    if (timer > 0)
        timer = CountDown(timer, ms);
    if (timer == 0 && state == kCompleting)
        SetState(kSolved, 0);
    pressTime += ms;
    for (auto &piece : m_pieces) {
        if (piece->timer > 0)
            piece->timer = CountDown(piece->timer, ms);
        if (piece->state == CAchievementPuzzlePiece::kSnapping && piece->timer == 0)
            piece->state = CAchievementPuzzlePiece::kPlaced;
    }
    m_picture->Update(ms);
    m_logo->Update(ms);
    // Checked after the pieces have advanced, so the last one to settle starts completion in the
    // same call. Its 1000 ms begin to run down with the next Update.
    if (AllRevealedAndPlaced())
        SetState(kCompleting, kCompleteTime);
}

CAchievementPuzzlePiece *MinigameAchievementPuzzle::PieceAt(int x, int y) const
{
    // Walks from the end of the list, so the topmost of overlapping pieces wins. Settled pieces
    // are skipped and cannot be picked up again.
    for (size_t i = m_pieces.size(); i-- > 0;) {
        CAchievementPuzzlePiece *piece = m_pieces[i].get();
        if (piece == m_held || !piece->revealed || piece->state != CAchievementPuzzlePiece::kLoose)
            continue;
        if (piece->HitTest(x, y))
            return piece;
    }
    return nullptr;
}

void MinigameAchievementPuzzle::BringToFront(CAchievementPuzzlePiece *piece)
{
    auto found = std::find_if(m_pieces.begin(), m_pieces.end(), [piece](const auto &p) { return p.get() == piece; });
    if (found == m_pieces.end())
        return;
    // Only the owning pointer moves, not the piece itself, so raw pointers such as the held one
    // stay valid.
    std::unique_ptr<CAchievementPuzzlePiece> moved = std::move(*found);
    m_pieces.erase(found);
    m_pieces.push_back(std::move(moved));
}

bool MinigameAchievementPuzzle::MouseMove(int x, int y)
{
    if (state != kPlaying)
        return false;
    if (m_held) {
        // Keeps the piece centred under the pointer, as far as the board's edges allow.
        m_held->MoveTo(x - m_held->width / 2, y - m_held->height / 2);
        return true;
    }
    CAchievementPuzzlePiece *under = PieceAt(x, y);
    for (auto &piece : m_pieces)
        if (piece->revealed)
            piece->hovered = piece.get() == under;
    return false;
}

bool MinigameAchievementPuzzle::MouseDown(int x, int y, int, int)
{
    if (state != kPlaying || m_held)
        return false;
    m_held = PieceAt(x, y);
    if (!m_held)
        return false;
    pressTime = 0;
    // Centres the new piece on the pointer at once instead of waiting for the first movement.
    MouseMove(x, y);
    return true;
}

bool MinigameAchievementPuzzle::MouseUp(int, int, int, int)
{
    // A quick click picks the piece up; it follows the pointer until a later release.
    if (state != kPlaying || pressTime < kMinPressTime || !m_held)
        return false;
    // Snapping uses the piece's current position; raising it then leaves a dropped loose piece
    // above the others.
    m_held->TrySnap();
    BringToFront(m_held);
    m_held = nullptr;
    return false;
}

bool MinigameAchievementPuzzle::MouseDrag(int x, int y)
{
    if (state == kPlaying && m_held)
        m_held->MoveTo(x - m_held->width / 2, y - m_held->height / 2);
    return false;
}

void MinigameAchievementPuzzle::Draw(QVCommon::Graphics *g, int alpha)
{
    const float a = static_cast<float>(alpha) / 255.0f;
    g->SetClipRectR(board);
    // Placed pieces go under the full picture and are clipped to the board; loose and snapping
    // ones are drawn over it, then the held piece, then the logo.
    for (auto &piece : m_pieces)
        if (piece.get() != m_held && piece->state == CAchievementPuzzlePiece::kPlaced)
            piece->Draw(a, g, false);
    g->ClearClipRect();
    m_picture->DrawWithAlpha(g, true, a);
    for (auto &piece : m_pieces)
        if (piece.get() != m_held && piece->state != CAchievementPuzzlePiece::kPlaced)
            piece->Draw(a, g, false);
    if (m_held)
        m_held->DrawHeld(a, g);
    m_logo->DrawWithAlpha(g, true, a);
}

} // namespace Game
