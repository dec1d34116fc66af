#pragma once
// The game's item-received window: the framework's window with a close
// button, a header, a description that ends with the received item's name,
// and a closing hint. It opens itself as it is made; the labels' places,
// sizes, fonts and colours come from the section "GetItemWnd".
#include "framework/game/flow/GetInventoryItemWindowBase.h"

namespace Game {

class GetInventoryItemWindow : public QVGame::GetInventoryItemWindowBase {
public:
    explicit GetInventoryItemWindow(QVGame::CGameContainer *container);

    // Completes the description with the item's name, once, as soon as the
    // window has an item.
    void BuildDescription();
    void Draw(QVCommon::Graphics *g) override;

    bool IsDescriptionBuilt() const { return m_descriptionBuilt; }
    const QVCommon::UILabel *GetLabel(size_t index) const { return labels.at(index); }
    const QVCommon::UIButton *GetButton() const { return buttons.front(); }

private:
    bool m_descriptionBuilt = false;
};

} // namespace Game
