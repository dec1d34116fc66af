#pragma once
// One picked-up thing in an inventory cell, made from a scene object (or a
// script's item path, or the save). It flies into its cell when added, rises
// under the pointer with its tooltip, flies to the pointer when taken,
// follows it while held and flies back when released; each leg has its
// sound. Only the top item of a cell is shown, updated and hit-tested.
//
// States: 0 resting in the cell, 1 hovered, 2 flying to the pointer, 3 flying
// back to the cell, 4 flying in from the scene object, 5 flying in from a
// rectangle (the item window's icon), 6 held on the pointer.
// Type: 1 an ordinary item, 2 a travel item (its name is a scene's name).
#include "framework/common/fx/CDirtyTransform.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/play/inventory/CFlyPath.h"

#include <memory>
#include <string>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CInventoryCell;

class CInventoryItem : public QVCommon::IMouseTarget,
                       public QVCommon::IUpdateable,
                       public QVCommon::IDrawableAlpha,
                       public QVCommon::CProgressKeeper,
                       public QVCommon::CDirtyTransform {
public:
    enum State { kResting = 0, kHovered = 1, kTaking = 2, kReturning = 3, kFlyingIn = 4, kFlyingInFromRect = 5,
                 kHeld = 6 };
    enum Type { kOrdinary = 1, kTravel = 2 };
    static constexpr int kHoverTime = 250;
    static constexpr int kHoverFadeTime = 125;
    static constexpr float kTakeSpeed = 1.4f;
    static constexpr float kReturnSpeed = 1.5f;
    static constexpr float kFlyInSpeed = 1.3f;

    CInventoryItem(CInventoryCell *cell, const std::wstring &itemName);
    ~CInventoryItem() override;
    CInventoryItem(const CInventoryItem &) = delete;
    CInventoryItem &operator=(const CInventoryItem &) = delete;

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int, int, int, int) override {}
    void MouseDrag(int, int) override {}
    virtual void DrawFlyingIn(QVCommon::Graphics *g);
    virtual void DrawHeld(QVCommon::Graphics *g);
    virtual void DrawTooltip(QVCommon::Graphics *g);
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;
    // The flight step: the flight chases the pointer or follows the cell.
    void Recompute(int ms) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    // Takes the pictures and colours and fits the picture into the cell.
    void Init(int type, const std::wstring &objName, const std::wstring &displayId, const std::wstring &icon,
              int cellW, int cellH, int cursorW, int cursorH, int objX, int objY);
    // Init's last step, for a new item and a loaded one alike: the cell
    // width and scales from the picture and the sizes. An item that draws
    // itself in its own way sizes itself here too.
    virtual void FitInCell();
    // Only the moves of the state table; the others are ignored.
    void SetState(int request, int time);
    void StartTake(bool animate);
    void ReturnToCell(bool animate);
    // Both answer the flight's duration; only from state 0 do they change the state.
    int FlyFromObject();
    int FlyFromRect(const QVCommon::Rect &rect);
    // Only while resting or hovered; edges included.
    bool HitTest(int x, int y) const;
    QVCommon::Rect GetRect() const;

    // Hovered, or resting while the hover fades out.
    bool IsLifted() const { return state == kHovered || (state == kResting && stateTime > 0); }
    CInventoryCell *GetCell() const { return cell; }
    const std::wstring &GetItemName() const { return itemName; }
    const CFlyPath *GetFlight() const { return flight.get(); }

    CInventoryCell *cell;
    std::wstring objName;
    std::wstring itemName;
    std::wstring displayId;
    std::wstring displayText;
    QVCommon::CSpriteImage *image = nullptr;
    QVCommon::CSpriteFont *font = nullptr;
    QVCommon::Color tooltipColor;
    QVCommon::Color countColor;
    int objX = 0;
    int objY = 0;
    std::unique_ptr<CFlyPath> flight;
    int count = -1;
    int max = -1;
    int x = 0;
    int y = 0;
    int cellW = 0;
    int cellH = 0;
    float cellScale = 1.0f;
    int pointerX = 0;
    int pointerY = 0;
    int cursorW = 0;
    int cursorH = 0;
    float cursorScale = 1.0f;
    int state = kResting;
    int stateTime = 0;
    int alpha = 255;
    int lift = 255;
    int animTime = 0;
    int type = kOrdinary;

protected:
    // The picture's cel size; zeros without a picture.
    void PictureSize(int &w, int &h) const;
    // The picture centred on (px, py) at that scale, white at that opacity.
    void DrawPicture(QVCommon::Graphics *g, float px, float py, float scale, int opacity, int timeMs) const;
    void PlaySound(const wchar_t *event, int screenX) const;
    void EnterTaking(int time);

private:
    void ReplaceFlight(QVCommon::Point start, QVCommon::Point end, float startScale, float endScale, float speed);
    void DrawCount(QVCommon::Graphics *g) const;
};

} // namespace QVGame
