#pragma once
// The records of a rune gate close-up: a rune under its cap, and a hotspot
// rectangle that shows a text or leads away.
//
// A rune's pictures come from one id ending in "ADD": the lit rune is the
// id itself, its red glow the id with "RED_ADD" for "ADD", and its cap the
// id less its last nine letters with "CAP_" and the id's fifth letter from
// the end (IMAGE_..._ZOOM1_RUNE1_ADD: IMAGE_..._ZOOM1_RUNE1_RED_ADD and
// IMAGE_..._ZOOM1_CAP_1). Cap kinds: 0 fades, 1 fades with a second cap
// fading in at the extra point, 2 slides to the extra point, 3 is hit by
// the rectangle (cap point, extra as width and height).
//
// States: 0 capped, 1 uncapping, 2 open, 3 lighting, 4 lit, 5 red flash,
// 6 flash.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
}

namespace Game {

struct ZoomHotspot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring textId;
    bool active = false;
    // 1: an exit.
    int kind = 0;
    int cursorAngle = 0;

    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

class ZoomRune {
public:
    enum State { kCapped = 0, kUncapping = 1, kOpen = 2, kLighting = 3, kLit = 4, kRedFlash = 5, kFlash = 6 };
    enum Light { kLightRed = 0, kLightOn = 1, kLightFlash = 2, kLightFlashToo = 3 };
    enum CapKind { kCapFades = 0, kCapWithSecond = 1, kCapSlides = 2, kCapByRect = 3 };
    static constexpr int kNoPoint = -99;
    static constexpr int kCapFadeMs = 500;
    static constexpr int kCapSlideMs = 300;

    ZoomRune(const std::wstring &runeImage, int capKind, int runeX, int runeY, int capX, int capY, int extraX,
             int extraY);
    ~ZoomRune();
    ZoomRune(const ZoomRune &) = delete;
    ZoomRune &operator=(const ZoomRune &) = delete;

    // The derived picture ids.
    static std::wstring RedGlowId(const std::wstring &runeImage);
    static std::wstring CapId(const std::wstring &runeImage);

    // Only from capped.
    void Open();
    // Enabled runes only: capped by the cap (or its rectangle), open or lit
    // by the glow's bounds even while it is transparent.
    bool IsHit(int x, int y);
    void Update(int ms);
    // Red, on and the two flashes; only red and the flashes act on a rune
    // that is neither open nor lit.
    void SetLight(int mode);
    // The lit rune flashes once: 1 in 300 ms, 200 ms, 0 in 200 ms.
    void Flash();
    bool IsOpenOrLit() const { return state == kOpen || state == kLit; }

    std::unique_ptr<QVCommon::CFxSprite> runeGlow;
    std::unique_ptr<QVCommon::CFxSprite> redGlow;
    std::unique_ptr<QVCommon::CFxSprite> cap;
    std::unique_ptr<QVCommon::CFxSprite> secondCap;
    int state = kCapped;
    int capHitMode = 0;
    bool enabled = false;
    int capKind;
    QVCommon::Point slideTarget;
    QVCommon::Rect capRect;
    int capX;
};

} // namespace Game
