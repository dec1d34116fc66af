#pragma once
// The dialog "BookFlying" that hosts the flying diary page: it takes a
// record from the script operation, shows it large over a dimmed play
// screen, and goes when the page has flown or faded away. The backdrop
// follows the page's opacity. The game container keeps it for the whole game.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>

namespace QVGame {

class CBookFlying;
class CGameContainer;

class BookFlyingDialogBase : public CGameDialogBase {
public:
    explicit BookFlyingDialogBase(IGameDialogListener *listener);
    ~BookFlyingDialogBase() override;

    virtual void SetGameContainer(CGameContainer *container) { m_container = container; }
    // True when a page of the record started: the caller then shows the dialog.
    virtual bool ShowRecord(const std::wstring &id, bool fly);
    // Hidden at once, which pops the dialog; a page still in flight is dropped.
    virtual void Hide();

    using CGameDialogBase::Update;
    void Update(int ms) override;
    // The paper sound, then the dialog's fade in.
    void OnAddedToManager() override;
    void Draw(QVCommon::Graphics *g) override;
    // A click sends a fully shown page away.
    void MouseUp(int px, int py, int button, int clicks) override;
    // The page's opacity, not the dialog's fade.
    float GetVisibility() override { return m_visibility; }

    CBookFlying *GetLayer() const { return m_layer.get(); }
    CGameContainer *GetGameContainer() const { return m_container; }
    bool GetFly() const { return m_fly; }

protected:
    std::unique_ptr<CBookFlying> m_layer;
    bool m_fly = false;
    CGameContainer *m_container = nullptr;
};

} // namespace QVGame
