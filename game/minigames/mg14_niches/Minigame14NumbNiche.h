#pragma once
// One of the six plates of the niche door. Pressed, it goes in over 400 ms
// and lights green or red 400 ms later with its sound; a right press holds
// it in after 900 ms, a wrong one pushes it out again (out after 1300 ms).
// A held plate released comes out after 1200 ms.
//
// States: 0 out, 1 held in, 2 coming out, 3 going in.
#include <memory>

namespace QVCommon {
class CDelayedSound;
class CFxSprite;
} // namespace QVCommon

namespace Game {

class Minigame14Numb;

class Minigame14NumbNiche {
public:
    enum State { kOut = 0, kHeld = 1, kComingOut = 2, kGoingIn = 3 };
    static constexpr int kSoundDelayMs = 400;

    Minigame14NumbNiche(int index, Minigame14Numb *owner);
    ~Minigame14NumbNiche();
    Minigame14NumbNiche(const Minigame14NumbNiche &) = delete;
    Minigame14NumbNiche &operator=(const Minigame14NumbNiche &) = delete;

    void Press(bool correct);
    // Only a held plate comes out.
    void Release();
    // Only a plate that is out or held can be hit, on its plate's picture
    // even while that is faded out.
    bool HitTest(int x, int y);
    void Update(int ms);
    void SetShown(bool shown, bool instant);

    int state = kOut;
    int index;
    bool hold = false;
    int soundX = 0;
    std::unique_ptr<QVCommon::CFxSprite> normal;
    std::unique_ptr<QVCommon::CFxSprite> hoverSprite;
    // Parent of the green and the red glow.
    std::unique_ptr<QVCommon::CFxSprite> pressed;
    QVCommon::CFxSprite *greenGlow = nullptr;
    QVCommon::CFxSprite *redGlow = nullptr;
    Minigame14Numb *owner;
    std::unique_ptr<QVCommon::CDelayedSound> delayedSound;
    bool hovered = false;

private:
    void PlaySound(const wchar_t *sound);
};

} // namespace Game
