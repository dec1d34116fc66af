#pragma once
// One book of the library's shelf. A move fades it out where it stands,
// shows it at its new slot's x and fades it in; it belongs to its new slot
// only when the move is over. A glow marks it while it stands in the slot
// that wants it, a highlight while it is hovered or selected.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class MinigameBase;
}

namespace Game {

class ShelfSlot;

class ShelfBook {
public:
    static constexpr int kMoveMs = 1000;
    static constexpr int kGlowFadeMs = 300;
    static constexpr int kGlowOutMs = 200;
    static constexpr int kHighlightX = 4;

    // Stands in the slot as its book.
    ShelfBook(QVGame::MinigameBase &owner, const std::wstring &image, int id, int y, ShelfSlot *slot);
    ~ShelfBook();
    ShelfBook(const ShelfBook &) = delete;
    ShelfBook &operator=(const ShelfBook &) = delete;

    // The glow for a right book, then its slot's light.
    void UpdateLight();
    // 1 from rest: leaves for the target; 0 while moving: arrives there.
    void SetMoving(int on, int time);
    // A player's move: a selected book is let go first.
    void MoveTo(ShelfSlot *slot);
    void SetHover(bool on);
    void SetSelected(bool on);
    void Flash(int delay);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float m);
    bool Hit(int x, int y) const;
    bool StandsRight() const;

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    QVCommon::CFxSprite *glow = nullptr;
    QVCommon::CFxSprite *highlight = nullptr;
    int moving = 0;
    int timer = 0;
    int timerFull = 0;
    bool visible = true;
    bool hovered = false;
    bool selected = false;
    int id;
    ShelfSlot *slot;
    ShelfSlot *target = nullptr;
    int y;
    bool swapPartner = false;

private:
    void PlayAtBook(const wchar_t *sound) const;

    QVGame::MinigameBase &owner;
};

} // namespace Game
