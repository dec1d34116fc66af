#pragma once
// The achievements as the play screen and the scene scripts reach them, in
// least form: the achievement manager keeps the events it receives (in order)
// and has no pop-ups or dialog of its own. Its subsystem replaces it.
#include "framework/common/xml/CProgressKeeper.h"

#include <string>
#include <vector>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CGameContainer;

class CAchievementManagerBase : public QVCommon::CProgressKeeper {
public:
    struct Event {
        int code;
        int value;
        std::wstring text;
    };

    virtual ~CAchievementManagerBase() = default;
    virtual void HandleEvent(int code, int value, const std::wstring &text);
    virtual void ShowDialog() {}
    // Whether a pop-up took the click.
    virtual bool ClosePopups(int x, int y, int button, int clicks);
    virtual void Update(int ms) { (void)ms; }
    virtual void Draw(QVCommon::Graphics *g) { (void)g; }
    void SetGameContainer(CGameContainer *container) { m_container = container; }
    void Load(QVCommon::CDataContainer *node) override { (void)node; }
    void Save(QVCommon::CDataContainer *node) override { (void)node; }

    const std::vector<Event> &GetEvents() const { return m_events; }
    // The events received with that code, in order.
    std::vector<Event> EventsWithCode(int code) const;
    int GetPlayTime() const { return m_playTime; }

protected:
    CGameContainer *m_container = nullptr; // not owned
    std::vector<Event> m_events;
    int m_playTime = 0;
};

} // namespace QVGame
