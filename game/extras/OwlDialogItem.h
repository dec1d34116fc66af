#pragma once
// One slot of the owl window: an owl or a collectible figure, locked until
// its scene is visited, then findable (a growing tooltip with the location
// and the teleport hint), then collected.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class CSpriteFont;
class CSpriteImage;
class Graphics;
class UICaptionBar;
} // namespace QVCommon

namespace Game {

struct OwlSlotPoint {
    int x = 0, y = 0;
};

// What one "Owl" or "Collectible" element gives, locations already in
// screen coordinates and texts localised.
struct OwlSlotDescription {
    int kind = 0; // 0 owl, 1 collectible
    int id = 0;
    std::wstring lockImage, completeImage, hoverImage, tooltipImage;
    OwlSlotPoint lock, complete, hover, tooltip;
    std::wstring sceneName, zoomName;
    std::wstring captionText;  // the localised "ToolTipMessage"
    std::wstring locationText; // the localised "LocationName"
};

class OwlDialogItem {
public:
    enum Kind { kOwl = 0, kCollectible = 1 };
    enum State { kLocked = 0, kFound = 1, kCollected = 2 };
    static constexpr int kTooltipGrowTime = 500;

    explicit OwlDialogItem(const OwlSlotDescription &description);
    ~OwlDialogItem();
    OwlDialogItem(const OwlDialogItem &) = delete;
    OwlDialogItem &operator=(const OwlDialogItem &) = delete;

    std::wstring GetSceneName() const { return m_description.sceneName; }
    std::wstring GetZoomName() const { return m_description.zoomName; }
    const OwlSlotDescription &GetDescription() const { return m_description; }

    void Update(int ms);
    void Draw(float alpha, QVCommon::Graphics *g);
    void DrawTooltip(QVCommon::Graphics *g);
    // Locked: the lock picture's pixels; found: its rectangle; collected: never.
    bool HitTest(int x, int y);
    // The locked slot's caption bar; sets the tooltip flag in every case.
    void ShowCaption();
    void HideCaption();
    bool HasCaption() const { return m_caption != nullptr; }
    // Where the grown tooltip picture lands (for tests and drawing).
    void TooltipPlace(int &x0, int &y0, int &width, int &height) const;

    int kind;
    int state = kLocked;
    int id;
    int tooltipTimer = 0, tooltipTime = 0;
    bool glow = false;
    bool tooltip = false;

private:
    void DrawCaption(QVCommon::Graphics *g);
    void DrawFoundTooltip(QVCommon::Graphics *g);

    OwlSlotDescription m_description;
    std::unique_ptr<QVCommon::CFxSprite> m_lock, m_complete, m_hover, m_tooltipSprite;
    std::unique_ptr<QVCommon::UICaptionBar> m_caption;
    QVCommon::CSpriteFont *m_font;
    std::wstring m_teleportText;
    int m_lockWidth = 0, m_lockHeight = 0;
};

} // namespace Game
