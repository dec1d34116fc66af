#pragma once
// What the rune gate's six close-ups share: the open and close fades, the
// paper photo that flies in on the first visit and can be called up again,
// up to eight runes under caps (every cap off reveals them; then they must
// be entered in their order, and a wrong one turns them all red), five
// hotspots, the zoom border and two phases for swaying pictures. A close-up
// is no minigame: the rune gate owns one at a time and passes it its
// update, drawing and mouse input.
//
// States: 0 opening, 1 open, 2 closing, 3 closed, 4 the photo moves or is
// shown. Photo steps: -1 never shown, 0 at rest, 1 moving aside, 2 moving to
// the show point, 3 shown, 4 moving aside, 5 back to rest.
#include "framework/common/graphics/geometry.h"
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoomRune.h"

#include <array>
#include <memory>

namespace QVCommon {
class CDelayedSound;
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class CZoomBorderBase;
class MinigameBase;
} // namespace QVGame

namespace Game {

class Minigame14XZoomBase : public QVCommon::ISpriteVideoListener {
public:
    enum State { kOpening = 0, kOpen = 1, kClosing = 2, kClosed = 3, kPhoto = 4 };
    enum Change { kCapRemoved = 0, kTriedBeforeReveal = 1, kLitInOrder = 2 };
    static constexpr int kSlots = 25;
    // Slots from here on belong to a close-up that keeps pictures of its own there.
    static constexpr int kCloseUpSlots = 20;
    static constexpr int kMaxRunes = 8;
    static constexpr int kHotspots = 5;
    static constexpr int kFadeMs = 500;
    static constexpr float kFastPhaseStep = 0.15f;
    static constexpr float kSlowPhaseStep = 0.02f;
    static constexpr float kFullTurn = 6.283f;

    // The owner shows the black-bar texts; null in a test of a close-up alone.
    explicit Minigame14XZoomBase(QVGame::MinigameBase *owner);
    ~Minigame14XZoomBase() override;
    Minigame14XZoomBase(const Minigame14XZoomBase &) = delete;
    Minigame14XZoomBase &operator=(const Minigame14XZoomBase &) = delete;

    void OnVideoCompleted(const std::wstring &) override {}
    void OnVideoStarted(const std::wstring &) override {}
    void OnVideoLooped(const std::wstring &) override {}
    void OnVideoStopped(const std::wstring &) override {}

    // Alpha 0..1; nothing while closed.
    virtual void Draw(QVCommon::Graphics *g, float alpha) = 0;
    virtual void Update(int ms);
    virtual bool MouseUp(int x, int y, int button, int clicks);
    virtual bool MouseDown(int x, int y, int button, int clicks);
    virtual bool MouseMove(int x, int y);
    // Only from closed.
    virtual void Open();
    virtual void OnSolved() = 0;
    virtual void OnWrongOrder(int rune);
    virtual void OnRuneChanged(int index, int change) { (void)index, (void)change; }
    virtual void OnRuneLit(int index) { (void)index; }
    // A kind-0 hotspot shows its text.
    virtual void OnHotspotClicked(int index);
    // Where the hint points; when nothing qualifies, the close-up's frame.
    virtual bool GetHintRect(int *x, int *y, int *width, int *height);
    virtual bool CanClick(int x, int y) { (void)x, (void)y; return true; }

    // The drawing's fade: 1 - t/500 opening, t/500 closing, else 1.
    float Fade() const;
    // Half the screen's width, where the whole picture's sounds play.
    static int CentreX();
    ZoomRune *Rune(int index) const { return runes[static_cast<size_t>(index)].get(); }
    QVCommon::CFxSprite *PhotoHighlight() const;

    bool introShown = false;
    QVCommon::Point origin;
    bool runesRevealed = false;
    std::array<int, kMaxRunes> order{};
    int enteredCount = 0;
    QVGame::MinigameBase *owner;
    int timer = 0;
    int photoStep = -1;
    std::array<std::unique_ptr<QVCommon::CFxSprite>, kSlots> sprites;
    std::unique_ptr<QVCommon::CFxSprite> photo;
    QVCommon::Point photoRestPoint;
    QVCommon::Point photoAsidePoint;
    QVCommon::Point photoShowPoint;
    int state = kClosed;
    std::unique_ptr<QVGame::CZoomBorderBase> border;
    QVCommon::Rect frameRect;
    int requiredCount = 3;
    int runeCount = 3;
    float fastPhase = 0.0f;
    QVCommon::Point wobbleAnchor;
    float slowPhase = 0.0f;
    std::unique_ptr<QVCommon::CDelayedSound> delayedSound;
    std::array<ZoomHotspot, kHotspots> hotspots;
    std::array<std::unique_ptr<ZoomRune>, kMaxRunes> runes;

protected:
    void ShowCaption(const std::wstring &text) const;
    // The rune gate covers the screen: screen and close-up x are one.
    static void PlaySound(const std::wstring &sound, int x);
    void SetCursor(int kind, int angle = 0) const;
    // The close-up's drawing conventions.
    void DrawDarkening(QVCommon::Graphics *g, float alpha) const;
    void DrawRunes(QVCommon::Graphics *g, float alpha) const;
    // Its glow, red glow, cap and second cap.
    void DrawRune(QVCommon::Graphics *g, int index, float alpha) const;
    void DrawBorder(QVCommon::Graphics *g, float alpha) const;
    // The photo moves to the point over ms.
    void MovePhoto(const QVCommon::Point &to, int ms);
    void FlashAllRunes();

private:
    void UpdatePhotoSteps();
    void StartFirstShow();
    bool ClickRunes(int x, int y);
    void EnterRune(int index, int x);
    void UncapRune(int index, int x);
    bool UpdateHighlight(int x, int y, bool anywhere);
    void SetHint(const QVCommon::Rect &rect, int *x, int *y, int *width, int *height) const;
    // The rune the hint offers; null when none qualifies.
    ZoomRune *HintRune() const;
};

} // namespace Game
