#pragma once
// A named list of operations that run one after another over time, started
// by events and by other operations; its conditions decide whether it starts.
// While running it may block its scene (Modal).
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CCachedCondition;
class CCondition;
class COperation;

class CAction : public CNamedEntryBase, public QVCommon::CProgressKeeper {
public:
    enum State { kIdle = 0, kRunning = 1, kFinished = 2 };

    CAction(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database);
    ~CAction() override;

    // Starts the action unless it runs; true when it is running afterwards.
    bool Execute(const std::wstring &argument, int flags);
    // Back to idle with every operation pending and the argument cleared.
    void Reset();
    void SetState(int state);
    bool CheckConditions(const std::wstring &argument);
    // Whether its conditions, or those of its operations, compare with the name.
    bool UsesArgument(const std::wstring &name);
    // Whether one of its operations is of that kind.
    bool HasOperation(int operationKind) const;
    // Appends a snapshot of each of its conditions.
    void CreateCachedConditions(std::vector<std::unique_ptr<CCachedCondition>> &snapshots);

    virtual void Update(int ms);
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void AddCondition(CCondition *condition) { m_conditions.push_back(condition); }
    void AddOperation(COperation *operation) { m_operations.push_back(operation); }
    const std::vector<CCondition *> &GetConditions() const { return m_conditions; }
    const std::vector<COperation *> &GetOperations() const { return m_operations; }

    bool IsRunning() const { return state == kRunning; }
    // Modal and running; an action started by hovering blocks only when its
    // Modal was given explicitly.
    bool IsBlocking() const { return IsRunning() && modal && (modalGiven || (flags & 1) == 0); }

    int state = kIdle;
    int elapsed = 0;
    int operationIndex = 0;
    bool restart = false;
    bool modal = false;
    bool modalGiven = false;
    // 1 when started by a hover event.
    int flags = 0;
    std::wstring argument;

private:
    // A restart is running inside Update; a second one within it waits a tick.
    bool m_restarting = false;
    std::vector<CCondition *> m_conditions;
    std::vector<COperation *> m_operations;
};

} // namespace QVGame
