/*
 * Runs the demo's HUD: it makes three corner buttons, tells what lies under a point, and turns
 * presses into calls on the container or the controller. The inherited mode decides whether the
 * hint button gives a hint or skips a minigame, and which panel is tested for the strip. Update
 * keeps that button's caption and state in step with the mode, the hint and the skip charge.
 */
#include "testsupport/flowdemo/DemoHud.h"

#include "framework/common/ui/ControlSprites.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/tasks/CTaskQuest.h"

#include <string>

namespace flowdemo {

DemoHud::DemoHud()
{
    // The pushes have to follow the Button enum (0, 1, 2), because the rest of the class uses the
    // ids as indexes into buttons.
    buttons.push_back(MakeCornerButton(kDiary, L"IMAGE_UI_BTN_DIARY", kDiaryX, L"global_diary_toggle"));
    buttons.push_back(MakeCornerButton(kHint, L"IMAGE_UI_BTN_HINT", kHintX, L"global_button_click"));
    buttons.push_back(MakeCornerButton(kMenu, L"IMAGE_UI_BTN_MENU", kMenuX, L"global_button_click"));
    buttons[kHint]->caption = QVGame::GetLocalText(L"STR_DEMO_HINT");
    buttons[kMenu]->caption = QVGame::GetLocalText(L"STR_DEMO_MENU");
    appear = true;
}

QVCommon::UIButton *DemoHud::MakeCornerButton(int id, const std::wstring &images, int x, const std::wstring &click)
{
    auto *button = new QVCommon::UIButton(id, this);
    button->SetImages(images);
    button->font = QVCommon::GetControlFont(L"FONT_BTNS");
    button->SetColor({255, 220, 120, 255}, true, 6);
    button->SetColor({150, 150, 150, 255}, true, QVCommon::UIButton::kDisabled);
    button->SetSounds(click, L"global_button_toggle");
    button->SetPosition(x, kButtonsY);
    return button;
}

int DemoHud::IsPointOnButtons(int x, int y)
{
    // The base's answer wins; the strip is tried only when the base found nothing, the HUD is
    // shown and there is a container.
    const int code = CHudBase::IsPointOnButtons(x, y);
    if (code != kHitNothing || !IsShown() || !container)
        return code;
    // Modes 0 and 1 ask the inventory and mode 3 asks the active task, provided it is a
    // CTaskQuest. In any other mode quest stays null and the base's code is returned.
    if (mode == 0 || mode == 1) {
        QVGame::CInventoryBase *inventory = container->GetInventory();
        return inventory && inventory->HitTest(x, y) ? kHitStrip : code;
    }
    auto *quest = mode == 3 ? dynamic_cast<QVGame::CTaskQuest *>(container->GetActiveTask()) : nullptr;
    return quest && quest->IsPointInCellsArea(x, y) ? kHitStrip : code;
}

bool DemoHud::HintReady() const
{
    // A missing container or hint counts as not ready, which keeps the button disabled outside
    // skip mode.
    const QVGame::CHint *hint = container ? container->GetHint() : nullptr;
    return hint && hint->IsReady();
}

void DemoHud::OnButtonPressed(int id)
{
    if (!container)
        return;
    if (id == kDiary) {
        container->ShowDialog(L"Book", std::wstring());
    } else if (id == kHint && SkipMode()) {
        // Tested before the hint, so in mode 1 a press never spends a hint, even when one is
        // ready.
        container->SkipMinigame();
    } else if (id == kHint && HintReady()) {
        container->UseHint();
    } else if (id == kMenu) {
        if (QVGame::CController *controller = QVGame::GetController())
            controller->ShowGameMenu();
    }
}

void DemoHud::SetDiaryRecordCount(int count)
{
    // A count of zero or less clears the caption instead of showing a 0.
    buttons[kDiary]->caption = count > 0 ? std::to_wstring(count) : std::wstring();
}

void DemoHud::Update(int ms)
{
    CHudBase::Update(ms);
    QVCommon::UIButton *hint = buttons[kHint];
    hint->caption = QVGame::GetLocalText(SkipMode() ? L"STR_DEMO_SKIP" : L"STR_DEMO_HINT");
    // Skip mode waits for skipCharge to reach 0, the other modes for the hint. The button goes
    // back to normal only from disabled; setting it every tick would wipe out any other state it
    // is in, such as held.
    if (SkipMode() ? skipCharge > 0.0f : !HintReady())
        hint->SetState(QVCommon::UIButton::kDisabled);
    else if (hint->state == QVCommon::UIButton::kDisabled)
        hint->SetState(QVCommon::UIButton::kNormal);
}

} // namespace flowdemo
