#pragma once
// The base of the travel map ("Map"), kept by the game container for the
// whole game: the map's background, a close button (reports 1) and a
// zoom-out button (reports nothing), and a caption bar for short messages,
// which runs while the map is shown. The game's map adds the locations, the
// travelling and the drawing of the caption bar.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class BlackBarTextBase;
class CGameContainer;

class MapDialogBase : public CGameDialogBase {
public:
    enum Button { kClose = 0, kZoomOut = 1 };

    explicit MapDialogBase(IGameDialogListener *listener);
    // Unloads the background and deletes the caption bar.
    ~MapDialogBase() override;

    virtual void SetGameContainer(CGameContainer *container) { m_container = container; }
    // Every main scene entered; nothing in the base.
    virtual void OnSceneEntered(const std::wstring &) {}
    // The container's developer action 2; nothing in the base.
    virtual void DeveloperAction() {}

    using CGameDialogBase::Update;
    void Update(int ms) override;
    // The background marked idle, then the base's sprites.
    void ReleaseAnimations() override;
    // Backdrop, background, buttons.
    void Draw(QVCommon::Graphics *g) override;
    // The caption bar first, then the buttons.
    void MouseUp(int px, int py, int button, int clicks) override;
    // Close reports 1; either button closes with a fade.
    void OnButtonPressed(int id) override;

    BlackBarTextBase *GetCaptionBar() const { return m_captionBar.get(); }
    CGameContainer *GetGameContainer() const { return m_container; }
    QVCommon::CSpriteImage *GetBackground() const { return m_background; }

protected:
    std::unique_ptr<BlackBarTextBase> m_captionBar;
    QVCommon::CSpriteImage *m_background = nullptr;
    CGameContainer *m_container = nullptr;
};

} // namespace QVGame
