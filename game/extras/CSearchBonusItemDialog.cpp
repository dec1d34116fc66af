#include "game/extras/CSearchBonusItemDialog.h"

namespace Game {

CSearchBonusItemDialog::CSearchBonusItemDialog(QVGame::CGameContainer *container)
    : CGameDialogBase(L"SearchBonusItem", nullptr, true), m_container(container)
{
}

void CSearchBonusItemDialog::SetBonusItem(const std::wstring &name, int kind)
{
    m_bonusName = name;
    m_bonusKind = kind;
}

void CSearchBonusItemDialog::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    Close(false);
}

} // namespace Game
