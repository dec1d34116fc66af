#pragma once
// One sword of the tower's mechanism. It moves between slots horizontally
// first, then vertically, two milliseconds a pixel, swelling a little on its
// way; its position is its centre.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
} // namespace QVCommon
namespace QVGame {
class MinigameBase;
}

namespace Game {

class Minigame5SwordsItem {
public:
    static constexpr int kMsPerPixel = 2;
    static constexpr int kMoveMarginMs = 40;
    static constexpr int kPulseMs = 50;
    static constexpr float kPulseScale = 1.2f;

    // Both points are top-left corners; the sword stands at the start.
    Minigame5SwordsItem(QVGame::MinigameBase *owner, int index, const std::wstring &spriteId,
                        const std::wstring &highlightId, const QVCommon::Point &start, const QVCommon::Point &home);
    ~Minigame5SwordsItem();
    Minigame5SwordsItem(const Minigame5SwordsItem &) = delete;
    Minigame5SwordsItem &operator=(const Minigame5SwordsItem &) = delete;

    void MoveTo(const QVCommon::Point &point, int soundKind);
    // 1 starts a move while resting, 0 ends one while moving.
    void SetState(int request);
    // Stops any running action.
    void SetPosition(const QVCommon::Point &point);
    void Draw(QVCommon::Graphics *g, float alpha);
    bool IsMoving() const { return moveState != 0; }

    QVGame::MinigameBase *owner;
    int moveState = 0;
    int moveTimer = 0;
    int moveTimerFull = 0;
    int index;
    QVCommon::CSpriteImage *highlight;
    std::wstring highlightId;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    QVCommon::Point home;
    QVCommon::Point current;
    QVCommon::Point target;
    int soundKind = 0;
    bool hovered = false;
    bool isSelected = false;

private:
    void PlaySound(const wchar_t *kindOne, const wchar_t *other);
};

} // namespace Game
