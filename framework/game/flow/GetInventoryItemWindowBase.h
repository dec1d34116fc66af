#pragma once
// The item-received window: the picture of a scene object the player has
// just obtained, fitted into an icon frame on a background, closed by the
// next click once shown. The object leaves the scene as the window shows.
// The game's window adds its button (id 0 closes) and labels. Layout from
// the section "GetItemWnd".
#include "framework/common/graphics/geometry.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"

#include <array>
#include <string>

namespace QVCommon {
class CSpriteImage;
class UILabel;
} // namespace QVCommon

namespace QVGame {

class CObjectState;

class GetInventoryItemWindowBase : public CInSceneDialogBase {
public:
    explicit GetInventoryItemWindowBase(CGameContainer *container);
    ~GetInventoryItemWindowBase() override;

    // A null object keeps the earlier one; the state name is always replaced.
    void SetItem(CObject *object, const std::wstring &stateName) override;
    void Show() override;
    void OnButtonPressed(int id) override;
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Draw(QVCommon::Graphics *g) override;

    CObject *GetObject() const { return object; }
    const std::wstring &GetStateName() const { return stateName; }
    const QVCommon::Rect &GetIconRect() const { return iconRect; }
    // The state drawn in the icon: the named one, else the current one.
    CObjectState *ShownState() const;
    // The scale that fits a w x h picture into the icon (1 when it fits).
    float FitScale(int w, int h) const;

    // Read by the item-received operation while it waits: set, the window
    // counts as closing. Clear in the base.
    bool secondFlag = false;

protected:
    CObject *object = nullptr;
    std::wstring stateName;
    QVCommon::CSpriteImage *background = nullptr;
    QVCommon::Point backLocation;
    QVCommon::Rect iconRect;
    std::array<QVCommon::UILabel *, 3> labels{}; // owned, filled by the game's window
};

} // namespace QVGame
