#pragma once
// The owner of the minigames. Scene scripts ask it to show a minigame by id;
// the play screen updates, draws and feeds the active one and asks about it.
// The framework knows no minigame ids: a request for one is recorded and
// logged, and the game's manager makes its own. The active minigame is kept
// by the manager and may be set from outside (the game's manager, tests).
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/minigame/MinigameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CGameContainer;

class MinigameManagerBase : public QVCommon::IUpdateable,
                            public QVCommon::IDrawable,
                            public QVCommon::IMouseTarget,
                            public QVCommon::IKeyTarget,
                            public QVCommon::ISendMessageTarget,
                            public QVCommon::CProgressKeeper {
public:
    virtual ~MinigameManagerBase() = default;

    // Finds or creates the minigame of the id and shows it over the current scene.
    virtual void ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset);

    void SetContainer(CGameContainer *container) { m_container = container; }
    CGameContainer *GetContainer() const { return m_container; }
    // The manager owns the minigame from now on; null ends the active one.
    void SetActive(std::unique_ptr<MinigameBase> minigame) { m_active = std::move(minigame); }
    MinigameBase *GetActive() const { return m_active.get(); }

    // An active minigame that is not disposed.
    virtual bool HasActiveMinigame() const;
    virtual bool ActiveCapturesMouse(int x, int y) const;
    // The live minigame belongs to the play screen's main scene.
    virtual bool IsActiveInCurrentScene() const;
    // Live, skippable, not waiting for its item and not finished: the HUD
    // offers its skip button, which recharges while the skip timer runs.
    virtual bool CanSkipActive() const;
    // As CanSkipActive, with the skip timer run out: a skip now goes through.
    bool CanSkipActiveNow() const;
    // The live minigame's hint targets; false when it gives none.
    virtual bool GetHintTargets(std::vector<HintTargetRect> &targets) const;

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void KeyDown(int key) override;
    void KeyUp(int) override {}
    void KeyChar(wchar_t character) override;
    void SendMessage(int, int, int, int, const std::wstring *, QVCommon::ISendMessageResult *) override {}
    // Node "Minigames": nothing of the framework's own to keep.
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

protected:
    CGameContainer *m_container = nullptr; // not owned
    std::unique_ptr<MinigameBase> m_active;
};

} // namespace QVGame
