#pragma once
// The achievements as the play screen, the scene scripts, the minigames and
// the credits reach them: numbered events (code, value, text). The framework's
// manager only reports each event to the platform services; the game supplies
// the manager that keeps progress, awards and pop-ups.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>

namespace QVGame {

class CGameContainer;

class CAchievementManagerBase : public QVCommon::IUpdateable,
                                public QVCommon::IDrawable,
                                public QVCommon::CProgressKeeper,
                                public QVCommon::ISendMessageTarget {
public:
    void Update(int ms) override { (void)ms; }
    ~CAchievementManagerBase() override = default;
    virtual void SetGameContainer(CGameContainer *container) { m_container = container; }
    // Called with every mouse release of the play screen; never takes it.
    virtual bool ClosePopups(int x, int y, int button, int clicks);
    // Kept for the interface's shape; nothing calls it.
    virtual bool Reserved(int first, int second);
    virtual void HandleEvent(int code, int value, const std::wstring &text);
    virtual void ShowDialog() {}

    void Draw(QVCommon::Graphics *g) override { (void)g; }
    void Load(QVCommon::CDataContainer *node) override { (void)node; }
    void Save(QVCommon::CDataContainer *node) override { (void)node; }
    // Forwarded unchanged to the game container, when there is one.
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    CGameContainer *GetGameContainer() const { return m_container; }
    bool IsLoaded() const { return m_loaded; }

protected:
    bool m_loaded = false;
    CGameContainer *m_container = nullptr; // not owned
};

} // namespace QVGame
