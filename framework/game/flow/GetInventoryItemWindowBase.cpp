/*
 * Paints an item's picture, scaled into a frame, over a background with labels and buttons, and
 * hides on a click. SetItem has to come before Show, which acts on the stored object: it hides the
 * object's current state and disables the object. Draw asks ShownState for the state to paint at
 * each call. The inherited alpha fades all the parts together, while the inherited state decides
 * whether the item's picture is drawn at all. The destructor releases the background and the
 * labels but leaves the object alone.
 */
#include "framework/game/flow/GetInventoryItemWindowBase.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/button_list.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CTransformParams.h"

#include <algorithm>
#include <vector>

namespace QVGame {

namespace {

void ShowPointer()
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(CursorImplBase::kPointer);
}

} // namespace

GetInventoryItemWindowBase::GetInventoryItemWindowBase(CGameContainer *owner)
    : CInSceneDialogBase(L"GetInventoryItem", owner)
{
    const PanelSettings layout(L"GetItemWnd");
    const std::wstring backImage = layout.Text(L"BackImage");
    if (QVCommon::SpriteManager *manager = QVCommon::GetSpriteManager(); manager && !backImage.empty())
        background = manager->GetImageSprite(backImage, true, true);
    backLocation = layout.Point(L"BackLocation");
    iconRect = layout.Rect(L"IconRect");
    // The frame is placed from backLocation, so that must be read first.
    iconRect.x = LayoutPlace(backLocation.x, iconRect.x);
    iconRect.y = LayoutPlace(backLocation.y, iconRect.y);
    buttons.resize(1, nullptr);
}

GetInventoryItemWindowBase::~GetInventoryItemWindowBase()
{
    if (background)
        background->Unload();
    for (QVCommon::UILabel *label : labels)
        delete label;
}

void GetInventoryItemWindowBase::SetItem(CObject *newObject, const std::wstring &newStateName)
{
    if (newObject)
        object = newObject;
    stateName = newStateName;
}

void GetInventoryItemWindowBase::Show()
{
    CInSceneDialogBase::Show();
    if (object) {
        // This is the state current at this moment; when stateName names another, the window
        // paints a different one from the one hidden here.
        if (CObjectState *current = object->GetCurrentState())
            current->SetVisible(false);
        object->SetEnabled(false);
    }
    ShowPointer();
}

void GetInventoryItemWindowBase::OnButtonPressed(int id)
{
    if (id == 0)
        Hide();
}

void GetInventoryItemWindowBase::MouseMove(int x, int y)
{
    CInSceneDialogBase::MouseMove(x, y);
    // Set again after the base has handled the move, so a kind chosen during that handling does
    // not last.
    ShowPointer();
}

void GetInventoryItemWindowBase::MouseUp(int x, int y, int button, int clicks)
{
    CInSceneDialogBase::MouseUp(x, y, button, clicks);
    // Position and mouse button are not looked at: any release asks the window to hide.
    Hide();
}

CObjectState *GetInventoryItemWindowBase::ShownState() const
{
    if (!object)
        return nullptr;
    return stateName.empty() ? object->GetCurrentState() : object->FindState(stateName);
}

// The smaller ratio fits both sides and keeps the proportions: a 200 x 50 picture in a 100 x 100
// frame gives 0.5 and 2, so 0.5. Small pictures are not enlarged, and an empty size gives 1
// instead of a division by zero.
float GetInventoryItemWindowBase::FitScale(int w, int h) const
{
    if (w <= 0 || h <= 0)
        return 1.0f;
    const float fit = std::min(static_cast<float>(iconRect.width) / static_cast<float>(w),
                               static_cast<float>(iconRect.height) / static_cast<float>(h));
    return fit < 1.0f ? fit : 1.0f;
}

void GetInventoryItemWindowBase::Draw(QVCommon::Graphics *g)
{
    CInSceneDialogBase::Draw(g);
    const float visibility = static_cast<float>(alpha) / 255.0f;
    if (background) {
        g->SetColorizeImages(true);
        g->SetColor({255, 255, 255, alpha});
        background->DrawXY(g, backLocation.x, backLocation.y);
        g->SetColorizeImages(false);
    }
    for (QVCommon::UILabel *label : labels)
        if (label && label->visible)
            label->Draw(g, label->x, label->y, visibility, true);
    // In any other state the item's picture is left out at once, while the background, labels and
    // buttons are still drawn at the current alpha.
    if (state == kAppearing || state == kShown) {
        if (CObjectState *shown = ShownState()) {
            shown->ResolveSize();
            const int w = shown->GetWidth(), h = shown->GetHeight();
            if (w > 0 && h > 0) {
                CTransformParams params;
                params.x = static_cast<float>(iconRect.x) + static_cast<float>(iconRect.width / 2);
                params.y = static_cast<float>(iconRect.y) + static_cast<float>(iconRect.height / 2);
                params.scaleX = params.scaleY = FitScale(w, h);
                params.a = alpha;
                std::vector<CTransformParams> chain{params};
                shown->DrawWithTransforms(g, chain, false, updateCount * 20);
            }
        }
    }
    DrawButtonList(buttons, g, visibility);
}

} // namespace QVGame
