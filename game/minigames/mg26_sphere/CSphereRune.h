#pragma once
// One rune of the rune sphere. It grows in at its slot and drifts about it;
// hovered it lights its highlight, clicked wrong it flashes red, and sent to
// the sphere it waits a quarter of its flight, turns and shrinks onto its
// place in the ring and fades. A rune that is no target shrinks away where
// it stands.
//
// States: 0 idle, 1 busy (after a wrong click or while changing slots),
// 2 flying into the sphere, 3 placed for good.
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
class IFxSpriteActionBase;
} // namespace QVCommon

namespace Game {

class CRuneLevel;

class CSphereRune {
public:
    enum State { kIdle = 0, kBusy = 1, kFlying = 2, kPlaced = 3 };
    struct Offset {
        int x;
        int y;
    };

    // highlight and glow are measured from the picture's top-left corner.
    CSphereRune(CRuneLevel *level, const std::wstring &image, int x, int y, Offset highlight, Offset glow);
    ~CSphereRune();
    CSphereRune(const CSphereRune &) = delete;
    CSphereRune &operator=(const CSphereRune &) = delete;

    void SetTarget(int x, int y, float angle, float scaleX, float scaleY);
    void Update(int ms);
    // Below 1 ms at once.
    void Appear(int ms);
    void Vanish(int ms);
    void MoveToSlot(int x, int y);
    void FlyToTarget(int ms);
    void OnWrong();
    // The rune and its glow and blue light; the highlight while hovered, the
    // red layer while busy.
    void Draw(QVCommon::Graphics *g, float alpha) const;
    int ScreenX() const;

    QVCommon::CFxSprite *sprite = nullptr;
    QVCommon::CFxSprite *glow = nullptr;
    QVCommon::CFxSprite *blue = nullptr;
    QVCommon::CFxSprite *highlight = nullptr;
    QVCommon::CFxSprite *redLayer = nullptr;
    int state = kIdle;
    int timer = 0;
    int timeFull = 0;
    bool hovered = false;
    CRuneLevel *level = nullptr;
    int targetX = 0;
    int targetY = 0;
    float targetAngle = 0.0f;
    float targetScaleX = 0.0f;
    float targetScaleY = 0.0f;
    int slotX = 0;
    int slotY = 0;
    bool startSoundPending = false;

private:
    // The endless drift about the point: spline keys every 2000 ms within a
    // quarter of the picture's size, back at the point after 12000 ms.
    QVCommon::IFxSpriteActionBase *Drift(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
};

} // namespace Game
