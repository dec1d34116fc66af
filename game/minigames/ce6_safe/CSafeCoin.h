#pragma once
// One coin of the coin safe. It lies in the tray as a flat picture; picked
// up, set into a place or flying, it is the raised picture, which turns
// about its middle. Each picture carries an additive copy of itself, its
// hover glow. A coin dropping into a place is drawn over the places' front
// mask for a moment and then sinks behind it; one thrown out of a place
// rises behind it and flies home over it.
//
// States: 0 in the tray, 1 settling (just picked up, or dropping into a
// place), 2 up (held, or standing in a place), 3 jumping to a place,
// 4 returning to the tray.
#include "framework/common/graphics/geometry.h"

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

class CSafePlace;

class CSafeCoin {
public:
    enum State { kInTray = 0, kSettling = 1, kUp = 2, kJumping = 3, kReturning = 4 };
    // How MoveTo goes: set into the place, jump into it in an arc, thrown
    // out of it home, or back home from the hand.
    enum MoveKind { kSetInto = 0, kJumpInto = 1, kThrowOut = 2, kReturnHome = 3 };
    static constexpr int kRaisedPivot = 55;
    static constexpr int kOnTopAfterSetMs = 200;
    static constexpr int kUnderMaskAfterThrowMs = 400;
    static constexpr int kPushMs = 200;
    static constexpr int kPushDepth = 10;

    // The sounds play through the owner, at the raised picture's x.
    CSafeCoin(QVGame::MinigameBase *owner, int index, int value, int trayX, int trayY);
    ~CSafeCoin();
    CSafeCoin(const CSafeCoin &) = delete;
    CSafeCoin &operator=(const CSafeCoin &) = delete;

    // The tray picture in the tray, the raised one while up; never while
    // the coin moves on its own.
    bool HitTest(int x, int y) const;
    void Update(int ms);
    void SetHover(bool on);
    void SetPicked();
    // place: the target place, or null for the tray.
    void MoveTo(CSafePlace *target, int kind);
    void Push();
    void FadeOut(int fadeMs, int delayMs);
    bool RaisedAtRest() const;
    // The tray picture in the tray, the raised one otherwise.
    void Draw(QVCommon::Graphics *g, float alpha) const;
    void DrawRaised(QVCommon::Graphics *g, float alpha) const;
    // The tray picture's middle, where the raised picture rests in the tray.
    QVCommon::Point Home() const;
    QVCommon::Point RaisedPosition() const;

    QVGame::MinigameBase *owner = nullptr;
    int index = 0;
    int value = 0;
    int trayX = 0;
    int trayY = 0;
    std::unique_ptr<QVCommon::CFxSprite> trayImage;
    std::unique_ptr<QVCommon::CFxSprite> raisedImage;
    // Children of the pictures above.
    QVCommon::CFxSprite *trayGlow = nullptr;
    QVCommon::CFxSprite *raisedGlow = nullptr;
    std::wstring jumpSound;
    std::wstring dropSound;
    CSafePlace *place = nullptr;
    int state = kInTray;
    bool hover = false;
    bool onTop = false;
    int timer = 0;
    bool pushed = false;

private:
    void PlayHere(const std::wstring &sound) const;
    void GlowsOff();
};

} // namespace Game
