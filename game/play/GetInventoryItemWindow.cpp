/*
 * Fills the framework window's button and label slots with the game's own, placed from the
 * window's reference point, and opens it. The item is not needed at construction: each Draw first
 * tries to complete the description, which succeeds once the base class's object is set.
 */
#include "game/play/GetInventoryItemWindow.h"

#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/scene/CObject.h"

namespace Game {

namespace {

const wchar_t *const kDescriptionKey = L"STR_GREAT_JOB_DESC";
// The close button's place from the window's reference point.
constexpr int kButtonX = 527;
constexpr int kButtonY = 76;

struct ItemWindowLabel {
    const wchar_t *cacheName;
    const wchar_t *settings; // the keys' common start in "GetItemWnd"
    const wchar_t *text;
    float scale;
};

// The order matters: row i fills label i, and BuildDescription relies on the description being at
// index 1. The table must have at least as many rows as the window has labels.
const ItemWindowLabel kLabels[] = {
    {L"giw_header", L"TextHeader", L"STR_GREAT_JOB_HEADER", 1.0f},
    {L"giw_desc", L"TextDesc", kDescriptionKey, 1.0f},
    {L"giw_close", L"TextClose", L"STR_GREAT_JOB_CLOSE", 0.8f},
};

} // namespace

GetInventoryItemWindow::GetInventoryItemWindow(QVGame::CGameContainer *container)
    : GetInventoryItemWindowBase(container)
{
    auto *button = new QVCommon::UIButton(0, this);
    button->SetImages(L"IMAGE_UI_ITEM_WINDOW_BTN");
    button->SetPosition(QVGame::LayoutPlace(backLocation.x, kButtonX), QVGame::LayoutPlace(backLocation.y, kButtonY));
    button->SetHitTestMode(0);
    button->SetSounds(L"global_button_click", L"global_button_toggle");
    buttons.front() = button;

    const QVGame::PanelSettings layout(L"GetItemWnd");
    for (size_t i = 0; i < labels.size(); ++i) {
        const ItemWindowLabel &row = kLabels[i];
        // Each label reads three settings that share this start, such as TextHeaderRect,
        // TextHeaderFont and TextHeaderColor.
        const std::wstring key = row.settings;
        const QVCommon::Rect rect = layout.Rect(key + L"Rect");
        auto *label = new QVCommon::UILabel(row.cacheName, layout.Text(key + L"Font"), rect.width, rect.height, false);
        label->SetColor(layout.Color(key + L"Color"));
        label->SetText(QVGame::GetLocalText(row.text));
        label->SetHorizontalAlign(0);
        label->SetScale(row.scale);
        label->x = QVGame::LayoutPlace(backLocation.x, rect.x);
        label->y = QVGame::LayoutPlace(backLocation.y, rect.y);
        labels[i] = label;
    }
    // Comes last, when the button and all labels are in place.
    Show();
}

void GetInventoryItemWindow::BuildDescription()
{
    // Without an item the flag stays false, so the next Draw tries again. Once built, the text
    // stays even if the object changes later.
    if (m_descriptionBuilt || !object)
        return;
    // The two texts are joined with nothing between them, so any space has to come from the texts
    // themselves.
    labels[1]->SetText(QVGame::GetLocalText(kDescriptionKey) + QVGame::GetLocalText(object->GetDisplayName()));
    m_descriptionBuilt = true;
}

void GetInventoryItemWindow::Draw(QVCommon::Graphics *g)
{
    BuildDescription();
    GetInventoryItemWindowBase::Draw(g);
}

} // namespace Game
