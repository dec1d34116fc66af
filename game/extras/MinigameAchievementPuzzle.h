#pragma once
// The picture puzzle of the achievement page: 20 pieces, revealed one per
// award in a fixed order, dragged onto their places inside the board; a
// piece dropped within 32 pixels of its place snaps in. The placed pieces
// survive as a state text ("1,6,4,").
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class MinigameAchievementPuzzle;

class CAchievementPuzzlePiece {
public:
    enum State { kLoose = 0, kSnapping = 1, kPlaced = 2 };
    static constexpr float kSnapDistance = 32.0f;
    static constexpr int kSnapTime = 20;

    CAchievementPuzzlePiece(MinigameAchievementPuzzle *puzzle, int number);

    void Draw(float alpha, QVCommon::Graphics *g, bool held);
    void DrawHeld(float alpha, QVCommon::Graphics *g);
    // Loose pieces only, kept inside the board.
    void MoveTo(int x, int y);
    void TrySnap();
    // Put on its place at once (it counts as placed from the next update).
    void PlaceOnTarget();
    bool HitTest(int x, int y) const;

    int state = kLoose;
    int timer = 0, duration = 0;
    int x = 0, y = 0;
    int targetX, targetY;
    int width = 0, height = 0;
    bool hovered = false;
    bool revealed = true;
    int number;

private:
    MinigameAchievementPuzzle *m_puzzle;
    QVCommon::CSpriteImage *m_image, *m_highlight, *m_heldImage;
    QVCommon::Point m_highlightOffset;
};

class MinigameAchievementPuzzle {
public:
    enum State { kIdle = 0, kPlaying = 1, kCompleting = 2, kSolved = 3 };
    static constexpr int kPieceCount = 20;
    static constexpr int kMinPressTime = 200;
    static const int kRevealOrder[kPieceCount];

    MinigameAchievementPuzzle();
    virtual ~MinigameAchievementPuzzle();
    MinigameAchievementPuzzle(const MinigameAchievementPuzzle &) = delete;
    MinigameAchievementPuzzle &operator=(const MinigameAchievementPuzzle &) = delete;

    virtual bool IsSolved() { return state == kSolved; }
    virtual void Reset();
    virtual void Draw(QVCommon::Graphics *g, int alpha);
    virtual void Update(int ms);
    virtual bool MouseMove(int x, int y);
    virtual bool MouseDown(int x, int y, int button, int clicks);
    virtual bool MouseUp(int x, int y, int button, int clicks);
    virtual bool MouseDrag(int x, int y);

    void SetState(int newState, int ms);
    CAchievementPuzzlePiece *PieceAt(int x, int y) const;
    void BringToFront(CAchievementPuzzlePiece *piece);
    void PlaceAll();
    void RevealPieces(int count);
    void RestoreState(const std::wstring &text);
    std::wstring GetStateString() const;

    CAchievementPuzzlePiece *FindPiece(int number) const;
    const std::vector<std::unique_ptr<CAchievementPuzzlePiece>> &GetPieces() const { return m_pieces; }
    CAchievementPuzzlePiece *GetHeld() const { return m_held; }
    QVCommon::CFxSprite *GetPicture() const { return m_picture.get(); }
    QVCommon::CFxSprite *GetLogo() const { return m_logo.get(); }

    int state = kIdle;
    int timer = 0, duration = 0;
    const QVCommon::Rect board{200, 40, 960, 700};
    int pressTime = 0;

private:
    bool AllRevealedAndPlaced() const;

    std::unique_ptr<QVCommon::CFxSprite> m_picture, m_logo;
    std::vector<std::unique_ptr<CAchievementPuzzlePiece>> m_pieces;
    CAchievementPuzzlePiece *m_held = nullptr;
};

} // namespace Game
