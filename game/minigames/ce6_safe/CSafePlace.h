#pragma once
// One lock place of the coin safe: its glow, drawn while a held coin is
// over it, and whether a coin stands in it.
//
// Place states: 0 taken, 1 free, 2 offered (free, and a target while a coin
// is held).
#include "framework/common/graphics/geometry.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CSafePlace {
public:
    enum State { kTaken = 0, kFree = 1, kOffered = 2 };
    static constexpr const wchar_t *kGlowImage = L"IMAGE_CE_6_AIR_BALLOON_MG_PLACE_ADD";

    CSafePlace(int x, int y);
    ~CSafePlace();
    CSafePlace(const CSafePlace &) = delete;
    CSafePlace &operator=(const CSafePlace &) = delete;

    // Where a coin set here comes to stand (its centre).
    QVCommon::Point Target() const;
    bool HitTest(int x, int y) const;
    void DrawIfLit(QVCommon::Graphics *g, float alpha) const;

    std::unique_ptr<QVCommon::CFxSprite> glow;
    int x = 0;
    int y = 0;
    bool lit = false;
    int state = kFree;
};

} // namespace Game
