#pragma once
// The choice between the main story and the bonus chapter ("ChapterMenu"):
// two cards over the darkened main menu. A card grows under the pointer and
// a click on it answers 1 (main story) or 2 (bonus chapter) at once; a click
// beside the cards fades the menu out without an answer. Until the selected
// profile has the extras the bonus card is locked: chained and padlocked,
// the padlock shaking each time the pointer reaches it, and a click on it
// does nothing. The menu stays alive when it leaves the stage: the main
// menu owns it.
//
// In developer mode (flag bits 0x1 and 0x8) Insert unlocks the bonus card.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace Game {

class ChapterMenu : public QVGame::CGameDialogBase {
public:
    enum Hover { kNoCard = -1, kMainStory = 2, kBonus = 3 };
    enum Sprite { kMainStoryCard = 0, kMainStoryActive = 1, kBonusCard = 2, kBonusActive = 3, kChain = 4 };
    enum Label { kMainStoryTitle = 0, kBonusTitle = 1, kMainStoryDescription = 2, kBonusDescription = 3 };
    static constexpr float kRestScale = 0.95f;
    static constexpr float kHoverScale = 1.0f;
    static constexpr int kHoverMs = 250;
    // A title drops this far when its card has grown fully.
    static constexpr int kTitleDrop = 12;
    static constexpr int kChainClipWidth = 250;
    static constexpr int kChainClipHeight = 175;

    explicit ChapterMenu(QVGame::IGameDialogListener *listener);

    // A darker backdrop than a dialog's.
    QVCommon::Color GetShadeColor() override;
    // Also gives the pointer back.
    void Close(bool immediately) override;
    // As a click beside the cards: the menu fades out.
    void OnCancelKey() override { Close(false); }
    void MouseMove(int px, int py) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void Draw(QVCommon::Graphics *g) override;
    void KeyDown(int key) override;

    bool IsUnlocked() const { return m_unlocked; }
    int GetHovered() const { return m_hovered; }
    const std::vector<QVCommon::CFxSprite *> &GetSprites() const { return m_sprites; }
    QVCommon::CFxSprite *GetPadlock() const { return m_padlock; }

private:
    void BuildLayout();
    void ClearLayout();
    // Grows a card at rest, or shrinks one that is not; anything else stays.
    static void ScaleForHover(QVCommon::CFxSprite *sprite, bool grow);
    void ShakePadlock();
    // A title follows its card's scale and drops as the card grows.
    void DrawTitle(QVCommon::Graphics *g, int label, int card);

    bool m_unlocked = false;
    int m_hovered = kNoCard;
    QVCommon::CFxSprite *m_padlock = nullptr; // a child of the chain
};

} // namespace Game
