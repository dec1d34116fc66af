#pragma once
// One torn note of the tower's map. It rests tilted on the pile, straightens
// while it is carried, flies to the place it is put on and either stays
// there (its right place: the scene plays the note's clip) or shakes and
// arcs home 200 pixels off the straight line. Its owner counts its timer
// down and moves it on when the timer is out.
//
// States: 0 home, 1 picked up, 2 carried, 3 dropping, 4 set, 5 wrong,
// 6 flying home, 7 finished.
#include "framework/common/xml/CProgressKeeper.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon
namespace QVGame {
class MinigameBase;
}

namespace Game {

class Minigame5MapPlace;

class Minigame5MapItem final : public QVCommon::CProgressKeeper {
public:
    enum State { kHome = 0, kPickedUp = 1, kCarried = 2, kDropping = 3, kSet = 4, kWrong = 5, kFlyingHome = 6,
                 kFinished = 7 };
    static constexpr int kPickUpMs = 300;
    static constexpr int kDropMs = 300;
    static constexpr int kShakeMs = 1000;
    // Note 2's picture hangs from its top edge: on its place it rests higher.
    static constexpr int kNoteTwoLift = 30;
    // The flight home arrives this long before its timer runs out.
    static constexpr int kFlightEarlyMs = 100;
    static constexpr float kFlightBulge = 200.0f;

    Minigame5MapItem(QVGame::MinigameBase *owner, int index, Minigame5MapPlace *correctPlace, int left, int top,
                     int pivotX, int pivotY);
    ~Minigame5MapItem();
    Minigame5MapItem(const Minigame5MapItem &) = delete;
    Minigame5MapItem &operator=(const Minigame5MapItem &) = delete;

    // Requests that do not fit the state are ignored.
    void SetState(int request, int ms);
    // From home or in flight only.
    void PickUp();
    // While picked up or carried.
    void DragTo(int x, int y);
    void SetPlace(Minigame5MapPlace *place);
    void Release();
    void SetHighlight(bool on);
    void Draw(float alpha, QVCommon::Graphics *g);
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    // Counts the timer down and moves on when it is out.
    void Tick(int ms);

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    float homeX;
    float homeY;
    float releaseX = 0.0f;
    float releaseY = 0.0f;
    Minigame5MapPlace *correctPlace;
    Minigame5MapPlace *currentPlace = nullptr;
    QVGame::MinigameBase *owner;
    int state = kHome;
    int timer = 0;
    int timerLength = 0;
    int index;
    bool highlighted = false;

private:
    void PlaySound(const wchar_t *event);
    void Straighten(int ms);
    void TiltBack(int ms);
    // The flight home takes a millisecond per pixel.
    int FlightMs() const;
    void StartFlightHome();
    void FlyAlongCurve();
};

} // namespace Game
