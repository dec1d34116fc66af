#pragma once
// The play-through robot, a developer's tool: once started it plays the game
// by itself, taking its moves from the hint system and clicking through the
// application's injected input like a player, gets past dialogs, item
// windows and stuck minigames, logs what it does in its run folder under the
// user data folder and saves a snapshot before it enters a scene for the
// first time. A mode object decides when the run is over.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CBenderPlayerAction;
class CBenderPlayerMode;
class CBenderPlayerStep;
class CGameContainer;
class CHint;

class CBenderPlayer : public QVCommon::IUpdateable, public QVCommon::IDrawable, public QVCommon::ISendMessageTarget {
public:
    static constexpr int kIdleMs = 300;
    static constexpr int kSkipCooldownTicks = 5;
    // The search for the top scene asks for its own targets, the HUD's hint and the minigame's.
    static constexpr int kPlanFlags = 7;
    static constexpr int kPanelLineAboveBottom = 138;

    CBenderPlayer();
    ~CBenderPlayer() override;
    CBenderPlayer(const CBenderPlayer &) = delete;
    CBenderPlayer &operator=(const CBenderPlayer &) = delete;

    void Update(int ms) override;
    // Stages of the game that need clicking through; none here.
    virtual bool HandleGameStage() { return false; }
    // Answers the tutorial question "no" when it is on top.
    virtual bool HandleTutorialAsk();
    virtual void SetContext(CGameContainer *container, CHint *hint);
    // Starting makes the run folder and log on the first start; a stop puts
    // an endless mode in place. Nothing when the robot already is as asked.
    virtual void Start(bool active, int kind, int value, const std::wstring &text);
    virtual bool IsActive() const { return m_active; }

    // The robot draws nothing.
    void Draw(QVCommon::Graphics *) override {}
    // With subtype 0 the text is a serialised step and is queued; value 1
    // clears the queue first.
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    // One line appended to the run's log; nothing before the first start.
    void Log(const std::wstring &text);
    // Asks the hint system for the top scene's steps and queues them; false
    // when there is nothing to do (or a minigame that can be skipped runs).
    bool Plan();
    void QueueStep(const CBenderPlayerStep &step);
    void ClearQueue();
    // Starts the first action that has not started, unless one still runs.
    void StartNextAction();

    CGameContainer *GetContainer() const { return m_container; }
    CHint *GetHint() const { return m_hint; }
    CBenderPlayerMode *GetMode() const { return m_mode.get(); }
    const std::wstring &GetRunFolder() const { return m_runFolder; }
    const std::wstring &GetLogPath() const { return m_logPath; }
    int GetPanelLine() const { return m_panelLine; }
    void SetPanelLine(int line) { m_panelLine = line; }
    int GetIdleX() const { return m_idleX; }
    int GetIdleY() const { return m_idleY; }
    int GetFailures() const { return m_failures; }
    int GetCooldown() const { return m_cooldown; }
    const std::vector<std::unique_ptr<CBenderPlayerAction>> &GetQueue() const { return m_actions; }

protected:
    void SetIdlePoint(int x, int y)
    {
        m_idleX = x;
        m_idleY = y;
    }
    // A click in the middle of the scene.
    static void ClickSceneMiddle();

private:
    bool HasUnfinishedAction() const;
    // The steps of the idle branch of Update, once 300 ms passed without work.
    void HandleIdle();
    bool IsItemWindowOrPageFlightShown() const;
    bool CanSkipMinigame() const;
    bool IsMinigameBusy() const;
    bool ShouldClickIdlePoint() const;
    // Developer action 0 (a hint at once) when the developer flags allow it.
    void ShowHintNowIfDeveloper();
    void OpenRunFolder();

    CGameContainer *m_container = nullptr; // not owned
    CHint *m_hint = nullptr;               // not owned
    std::vector<std::unique_ptr<CBenderPlayerAction>> m_actions;
    CBenderPlayerAction *m_current = nullptr;
    int m_idleTime = 0;
    int m_failures = 0;
    int m_cooldown = 0;
    bool m_active = false;
    std::unique_ptr<CBenderPlayerMode> m_mode;
    std::wstring m_runFolder;
    std::wstring m_logPath;
    int m_idleX = 0;
    int m_idleY = 31;
    int m_panelLine = 0;
};

} // namespace QVGame
