#pragma once
// The owner of every minigame of a running game. Scene scripts ask it to
// show a minigame by id; it makes the minigame through its factory on first
// use, restores it from its copy of the "Minigames" save node, keeps it for
// the rest of the game and makes it the active one. The play screen updates,
// draws and feeds the active minigame through it and asks about it; a
// disposed (closed) active minigame gets nothing and answers nothing. The
// framework's factory knows no ids; the game's manager makes its own.
//
// Save node "Minigames": the string "ActiveMinigame" while the active
// minigame is live in the top scene, and one child per minigame id. Nodes of
// minigames not made in this run are kept as they were loaded.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/minigame/MinigameBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CDataContainer;
}

namespace QVGame {

class CGameContainer;

class MinigameManagerBase : public QVCommon::IMouseTarget,
                            public QVCommon::IKeyTarget,
                            public QVCommon::IUpdateable,
                            public QVCommon::IDrawable,
                            public QVCommon::CProgressKeeper,
                            public QVCommon::ISendMessageTarget {
public:
    // Height of the band at the bottom of the visible area that leaves a
    // full-screen minigame (the hint points there when the game gives none).
    static constexpr int kLeaveBand = 158;

    MinigameManagerBase();
    ~MinigameManagerBase() override;
    MinigameManagerBase(const MinigameManagerBase &) = delete;
    MinigameManagerBase &operator=(const MinigameManagerBase &) = delete;

    // Passed on to a live active minigame.
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    // The factory: a new minigame of the id, or null. The framework knows none.
    virtual MinigameBase *CreateMinigame(const std::wstring &id);
    virtual bool IsActiveHoldingItem() const;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // The root's "Minigames" node.
    void Load(QVCommon::CDataContainer *root) override;
    void Save(QVCommon::CDataContainer *root) override;
    void SendMessage(int, int, int, int, const std::wstring *, QVCommon::ISendMessageResult *) override {}

    // A new minigame of the id, restored from its saved node when there is
    // one (restored tells which); it replaces any minigame of the id.
    MinigameBase *GetOrCreateMinigame(const std::wstring &id, bool *restored);
    MinigameBase *FindMinigame(const std::wstring &id) const;
    // The scene operation "RunMinigame": makes or finds the minigame, resets
    // it when asked, when the data differs or when it is new and was not
    // restored, and shows it over the top scene.
    virtual void ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset);
    // The end of a minigame: 0 completed, 1 skipped (both posted), 2 not
    // solved (the screen's zoom is reset, nothing posted).
    void OnMinigameClosed(MinigameBase *minigame, int result);

    bool HasActiveMinigame() const;
    // Live, skippable, neither waiting for its item nor finished: the HUD
    // offers its skip button, which recharges while the skip timer runs.
    bool CanSkipActive() const;
    // As CanSkipActive, with the skip timer run out: a skip now goes through.
    bool CanSkipActiveNow() const;
    // Live and belonging to the play screen's top scene.
    bool IsActiveInCurrentScene() const;
    bool ActiveCapturesMouse(int x, int y) const;
    // A left release at the screen point leaves the live minigame.
    bool ActiveLeavesAt(int x, int y) const;
    // The live minigame's own targets; a full-screen one without any points
    // at the bottom band that leaves it, a window without any at nothing.
    bool GetHintTargets(std::vector<HintTargetRect> &targets) const;

    void SetContainer(CGameContainer *container) { Container = container; }

    CGameContainer *Container = nullptr; // not owned
    // The minigame shown last; it stays after it closed (then disposed).
    MinigameBase *ActiveMinigame = nullptr;
    std::map<std::wstring, std::unique_ptr<MinigameBase>> Minigames;
    std::unique_ptr<QVCommon::CDataContainer> SaveNode;

private:
    // The active minigame when it is live, else null.
    MinigameBase *Live() const;
    // A loaded active minigame that is closed but not disposed is disposed.
    void PutAwayClosedActive();
};

} // namespace QVGame
