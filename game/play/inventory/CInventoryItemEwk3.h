#pragma once
// An item of the game's inventory: drawn in a frame that it shrinks to fit
// (it never grows), with a plus badge while its own close-up (a scene named
// like its cell) still holds something to do, dimmed to a fifth while that
// close-up is open, and with its name on a tooltip strip while hovered.
// The two checks ask the play screen every 40th and every 10th update, each
// item from an update of its own (the counter starts at random), so the
// items of a full panel do not all ask at once.
#include "framework/game/play/hints/HintStepList.h"
#include "framework/game/play/inventory/CInventoryItem.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
class UICaptionBar;
} // namespace QVCommon

namespace Game {

class CInventoryItemEwk3 : public QVGame::CInventoryItem {
public:
    static constexpr int kHasUsePeriod = 40;
    static constexpr int kCloseUpPeriod = 10;
    // Scene targets of that scene only.
    static constexpr int kHintFlags = QVGame::kStepsKept;
    static constexpr float kDimmed = 0.2f;
    static constexpr float kTooltipScale = 0.65f;
    // The frame is this much wider and taller than the picture it holds.
    static constexpr int kFrameInset = 4;
    // The badge's place from the frame's top-left corner.
    static constexpr int kBadgeX = 77;
    static constexpr int kBadgeY = -2;

    CInventoryItemEwk3(QVGame::CInventoryCell *cell, const std::wstring &name);
    ~CInventoryItemEwk3() override;

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;
    void DrawTooltip(QVCommon::Graphics *g) override;
    // In the cell (resting or hovered): the frame, the item fitted into it,
    // dimmed while its close-up is open, and the badge; otherwise the
    // framework's drawing.
    void DrawInCell(QVCommon::Graphics *g, float alpha, bool withFrame);
    // Whether the close-up named like the cell still offers a hint target.
    void UpdatePlusBadge();
    // Whether a scene named like the cell is open.
    void UpdateCloseUpOpen();
    bool RestsInCell() const { return state == kResting || state == kHovered; }

    QVCommon::CFxSprite *plusBadge = nullptr; // owned
    QVCommon::CFxSprite *frame = nullptr;     // owned
    std::unique_ptr<QVCommon::UICaptionBar> tooltip;
    int updateCounter = -1;
    bool hasUse = false;
    bool closeUpOpen = false;

private:
    // min(1, room in the frame / picture size); 1 when a size is unknown.
    float FitScale(int frameWidth, int frameHeight) const;
};

} // namespace Game
