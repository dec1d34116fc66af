#pragma once
// The bonus-item close-up ("SearchBonusItem") in its least form: it keeps
// which bonus item it was opened for and closes on a click. The collections
// screens replace it with the close-up that shows the item in its scene.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <string>

namespace QVGame {
class CGameContainer;
}

namespace Game {

class CSearchBonusItemDialog : public QVGame::CGameDialogBase {
public:
    // Kind 0: an owl, whose scene object is the name followed by ".owl_for_achiev".
    enum BonusKind { kOwl = 0, kFigure = 1 };

    // Deleted by the stage once it has closed.
    explicit CSearchBonusItemDialog(QVGame::CGameContainer *container);

    void SetBonusItem(const std::wstring &name, int kind);
    void MouseUp(int px, int py, int button, int clicks) override;

    QVGame::CGameContainer *GetGameContainer() const { return m_container; }
    const std::wstring &GetBonusName() const { return m_bonusName; }
    int GetBonusKind() const { return m_bonusKind; }

private:
    QVGame::CGameContainer *m_container;
    std::wstring m_bonusName;
    int m_bonusKind = kOwl;
};

} // namespace Game
