#include "testsupport/flowdemo/DemoHud.h"

#include "framework/common/ui/ControlSprites.h"
#include "framework/game/play/CGameContainer.h"

#include <string>

namespace flowdemo {

DemoHud::DemoHud()
{
    auto *diary = new QVCommon::UIButton(kDiary, this);
    diary->SetImages(L"IMAGE_UI_BTN_DIARY");
    diary->font = QVCommon::GetControlFont(L"FONT_BTNS");
    diary->SetColor({255, 220, 120, 255}, true, 6);
    diary->SetSounds(L"global_diary_toggle", L"global_button_toggle");
    diary->SetPosition(kDiaryX, kDiaryY);
    buttons.push_back(diary);
    appear = true;
}

void DemoHud::OnButtonPressed(int id)
{
    if (id == kDiary && container)
        container->ShowDialog(L"Book", std::wstring());
}

void DemoHud::SetDiaryRecordCount(int count)
{
    buttons[kDiary]->caption = count > 0 ? std::to_wstring(count) : std::wstring();
}

} // namespace flowdemo
