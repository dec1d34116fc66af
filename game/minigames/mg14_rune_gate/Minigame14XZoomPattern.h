#pragma once
// What the rune gate's six close-ups build and do alike, read from one table
// of their values: the frame's size and place, the runes' counts and order,
// the arrow that marks the exit once the runes are solved, the exit with its
// cursor angle, the text of the first visit, the photo and whether the
// pictures are clipped to the frame. Each close-up lists its pictures,
// runes and hotspots (relative to its origin) and the order they are drawn
// in; this class makes them, shows the first-visit text once, draws them
// over the darkened map and leaves by the exit once the arrow shows.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomBase.h"

#include <array>
#include <string>
#include <vector>

namespace Game {

struct CloseUpValues {
    int number;
    // 0 x 0: the size of the back picture, slot backSlot.
    int width;
    int height;
    int backSlot;
    int runeCount;
    int requiredCount;
    std::array<int, Minigame14XZoomBase::kMaxRunes> order;
    // -1: no arrow.
    int arrowSlot;
    QVCommon::Point arrowAnchor;
    int exitHotspot;
    int exitAngle;
    const wchar_t *firstText;
    bool hasPhoto;
    QVCommon::Point photoHighlightOffset;
    bool clipped;
    // The arrow waits this long more once it shows.
    int arrowExtraWaitMs;
};

// Close-up 1 to 6.
const CloseUpValues &RuneGateCloseUpValues(int number);

// An endless loop of: fade to 1 in rise ms, wait, fade to low in fall ms.
struct CloseUpPulse {
    int rise = 0;
    int wait = 0;
    int fall = 0;
    float low = 0.0f;
};

struct CloseUpPicture {
    CloseUpPicture(const wchar_t *id, int px, int py, bool add = false) : image(id), x(px), y(py), additive(add) {}
    // The pivot inside the picture, about which it sways.
    CloseUpPicture &Pivot(int px, int py)
    {
        pivoted = true;
        pivotX = px;
        pivotY = py;
        return *this;
    }
    CloseUpPicture &Pulse(int rise, int wait, int fall, float low)
    {
        pulse = {rise, wait, fall, low};
        return *this;
    }
    CloseUpPicture &Scale(float factor)
    {
        scale = factor;
        return *this;
    }

    const wchar_t *image;
    int x;
    int y;
    bool additive;
    float alpha = 1.0f;
    bool pivoted = false;
    int pivotX = 0;
    int pivotY = 0;
    float scale = 1.0f;
    CloseUpPulse pulse;
};

struct CloseUpRune {
    const wchar_t *image;
    int capKind;
    int runeX;
    int runeY;
    int capX;
    int capY;
    // A point, or a rectangle's size for a cap hit by its rectangle.
    int extraX;
    int extraY;
    bool enabled;
    int capHitMode;
    const wchar_t *capSound;
};

class Minigame14XZoomPattern : public Minigame14XZoomBase {
public:
    static constexpr int kExitCloseMs = 400;
    static constexpr int kArrowWaitMs = 1000;
    static constexpr int kArrowFadeMs = 500;
    static constexpr float kArrowShown = 0.9f;
    static constexpr int kArrowWobble = 3;
    // Draw-order entries from here on are runes.
    static constexpr int kRuneEntry = 100;

    void Draw(QVCommon::Graphics *g, float alpha) override;
    void Update(int ms) override;
    void OnSolved() override;
    void OnRuneChanged(int index, int change) override;
    void OnHotspotClicked(int index) override;

    const CloseUpValues &values;
    QVCommon::CFxSprite *Arrow() const;
    QVCommon::CFxSprite *Slot(int slot) const { return sprites[static_cast<size_t>(slot)].get(); }

protected:
    Minigame14XZoomPattern(QVGame::MinigameBase *owner, int number, const std::vector<CloseUpPicture> &pictures,
                           const std::vector<CloseUpRune> &runeRows, const std::vector<ZoomHotspot> &hotspotRows,
                           std::vector<int> drawOrder);

    // The swaying pictures take their angle or scale before the drawing.
    virtual void Sway() {}
    // Drawn after the listed pictures, inside the clip.
    virtual void DrawOnTop(QVCommon::Graphics *g, float alpha) { (void)g, (void)alpha; }
    void ShowFirstText();
    // Hotspots 0 to 2 read the text.
    void SetWayTexts(const wchar_t *text);
    void SetHotspotText(int index, const wchar_t *text) { hotspots[static_cast<size_t>(index)].textId = text; }
    // A relative move after a wait.
    static void MoveLater(QVCommon::CFxSprite *sprite, int waitMs, int dx, int dy, int ms);
    // A relative move and a fade out together, after a wait.
    static void MoveAndFadeLater(QVCommon::CFxSprite *sprite, int waitMs, int dx, int dy, int ms);
    static void FadeLater(QVCommon::CFxSprite *sprite, int waitMs, float alpha, int ms);

private:
    void DrawPhoto(QVCommon::Graphics *g, float alpha) const;

    std::vector<int> drawOrder;
    std::vector<const wchar_t *> capSounds;
};

} // namespace Game
