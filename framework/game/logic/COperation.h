#pragma once
// One step of an action, of one of 41 kinds, with positional arguments read
// in attribute order and conditions of its own. It runs over its duration:
// starting is signalled by an elapsed time of 0, finishing by its remaining
// time reaching 0.
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CAction;
class CCachedCondition;
class CCondition;
class CObject;
class CTaskBase;
class CTrajectory;
class CVariable;

class COperation : public CNamedEntryBase, public QVCommon::CProgressKeeper {
public:
    enum State { kPending = 0, kRunning = 1, kDone = 2 };
    using Handler = void (COperation::*)(int elapsed, bool starting, bool finishing);

    COperation(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database);
    ~COperation() override;

    virtual void ExecuteCustomCode(int elapsed, bool starting, bool finishing);
    virtual void Perform(int elapsed, bool starting, bool finishing);
    virtual void Update(int ms);

    void SelectHandler(int kind);
    // State changes made by the running action: start with the full duration,
    // skip (conditions failed), back to pending.
    void Start();
    void Skip();
    void ResetToPending();
    bool CheckConditions(const std::wstring &argument);
    // Appends a snapshot of each of its conditions.
    void CreateCachedConditions(std::vector<std::unique_ptr<CCachedCondition>> &snapshots);
    int GetIntArg(size_t index) const;
    std::wstring GetStringArg(size_t index) const;
    CObject *GetOwnerObject() const;
    CAction *GetAction() const;

    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void AddCondition(CCondition *condition) { m_conditions.push_back(condition); }
    void AddArgument(CVariable *argument) { m_arguments.push_back(argument); }
    const std::vector<CCondition *> &GetConditions() const { return m_conditions; }
    const std::vector<CVariable *> &GetArguments() const { return m_arguments; }

    Handler handler = nullptr;
    int time = 0;
    int duration = 0;
    int state = kPending;
    int remaining = 0;
    int kind = -1;

protected:
    std::vector<CCondition *> m_conditions;
    std::vector<CVariable *> m_arguments;
    std::map<std::wstring, CObject *> m_objectNames;
    std::map<std::wstring, CAction *> m_actionNames;
    std::map<std::wstring, CVariable *> m_variableNames;
    std::map<std::wstring, CTrajectory *> m_trajectoryNames;
    std::map<std::wstring, CTaskBase *> m_taskNames;
};

} // namespace QVGame
