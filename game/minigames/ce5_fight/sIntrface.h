#pragma once
// The duel's control panel at the bottom of the screen: four slots, one per
// dummy, each showing a shield, a sword, nothing or a cross; two buttons that
// fill the slots in order (left a shield, right a sword); the cursor under
// the acting dummy's slot; and the health bar of four quarters with the
// bright line that slides over a lost quarter.
//
// The panel keeps no rules: a slot's answer is the visibility of its
// symbols, a defeated dummy the visibility of its cross.
#include "framework/common/ui/UIButton.h"

#include <array>
#include <memory>

namespace QVCommon {
class CDelayedSound;
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class sIntrface final : public QVCommon::IUIButtonListener {
public:
    enum Answer { kNoAnswer = 0, kShieldAnswer = 1, kSwordAnswer = 2 };
    enum ButtonId { kLeftButton = 0, kRightButton = 1 };
    static constexpr int kSlotCount = 4;
    static constexpr int kFullHealth = 4;
    static constexpr float kBarWidth = 223.0f;
    static constexpr int kSlotStep = 55;
    static constexpr int kShieldSymbolStep = 53;
    static constexpr int kCursorMs = 400;
    static constexpr int kBarShrinkMs = 400;
    static constexpr int kLineFadeMs = 800;
    static constexpr int kRefillMs = 1000;

    sIntrface(int x, int y);
    ~sIntrface();
    sIntrface(const sIntrface &) = delete;
    sIntrface &operator=(const sIntrface &) = delete;

    // Inactive: buttons off. Active: the start sound, slot 0, buttons on,
    // symbols cleared. Crosses go only when asked.
    void SetActive(bool active, bool clearCrosses);
    void MoveCursor(int slot);
    void OnButtonPressed(int id) override;
    void OnButtonHover(int) override {}
    // Presses a button under the point; the click comes on release.
    bool MouseDown(int x, int y);
    void MarkDefeated(int slot);
    // True when health reached 0.
    bool LoseHealth(int delay);
    void RestoreHealth();
    // The stop sound, the plate, the cursor, the health tree and the line.
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);

    int Answer(int slot) const;
    bool IsCrossed(int slot) const;
    int CurrentSlot() const { return currentSlot; }
    int Health() const { return health; }
    QVCommon::UIButton &Button(int id) { return id == kLeftButton ? *leftButton : *rightButton; }
    QVCommon::CFxSprite *Cursor() const { return cursor.get(); }
    QVCommon::CFxSprite *HealthBar() const { return healthBar; }
    QVCommon::CFxSprite *LossLine() const { return lossLine.get(); }
    QVCommon::CFxSprite *Cross(int slot) const { return crosses[static_cast<size_t>(slot)].get(); }
    QVCommon::CFxSprite *SwordSymbol(int slot) const { return swordSymbols[static_cast<size_t>(slot)].get(); }
    QVCommon::CFxSprite *ShieldSymbol(int slot) const { return shieldSymbols[static_cast<size_t>(slot)].get(); }
    QVCommon::CFxSprite *Plate() const { return menu.get(); }

private:
    using SlotSprites = std::array<std::unique_ptr<QVCommon::CFxSprite>, kSlotCount>;

    std::unique_ptr<QVCommon::CDelayedSound> cursorStop;
    std::unique_ptr<QVCommon::CFxSprite> menu;
    std::unique_ptr<QVCommon::CFxSprite> cursor;
    SlotSprites crosses;
    SlotSprites swordSymbols;
    SlotSprites shieldSymbols;
    std::unique_ptr<QVCommon::CFxSprite> healthBack;
    QVCommon::CFxSprite *healthBar = nullptr; // a child of the back
    std::unique_ptr<QVCommon::CFxSprite> lossLine;
    int currentSlot = 0;
    int cursorRestX;
    int cursorRestY;
    int health = kFullHealth;
    std::unique_ptr<QVCommon::UIButton> leftButton;
    std::unique_ptr<QVCommon::UIButton> rightButton;
};

} // namespace Game
