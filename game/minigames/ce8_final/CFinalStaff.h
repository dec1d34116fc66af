#pragma once
// The player's staff: a picture with an inner copy that covers it and a
// looping magic glow on the copy. The outer sprite carries the place, the
// hover and the recoil; only the inner copy with its glow is drawn, and it
// sways on its own.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CFinalStaff {
public:
    static constexpr int kRecoilMs = 700;
    static constexpr int kRecoilReach = 100;
    static constexpr int kMagicLoopMs = 2160;

    CFinalStaff(const std::wstring &image, int x, int y, int pivotX, int pivotY);
    ~CFinalStaff();

    // The endless sway and hover.
    void StartIdle();
    // The recoil counts down, then the sprites run.
    void Update(int ms);
    void Recoil();
    // The x the recoil gives the staff for the time left, or the current x
    // when none runs.
    float RecoilX(float currentX) const;
    void Draw(QVCommon::Graphics *g, float alpha);

    std::unique_ptr<QVCommon::CFxSprite> staff;
    QVCommon::CFxSprite *innerStaff = nullptr;
    QVCommon::CFxSprite *magicLoop = nullptr;
    int restX;
    int restY;
    int recoilLeft = 0;
    int recoilLength = 0;
};

} // namespace Game
