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
class CGameContainer;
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
    // Joins the parts of a text split at "+", each replaced by the value of the
    // variable it names when there is one; a text without "+" stays as it is.
    std::wstring ExpandName(const std::wstring &text);

    // Names seen from the operation's action, looked up once per operation.
    CObject *ResolveObject(const std::wstring &name);
    CAction *ResolveAction(const std::wstring &name);
    CVariable *ResolveVariable(const std::wstring &name);
    CTrajectory *ResolveTrajectory(const std::wstring &name);
    CTaskBase *ResolveTask(const std::wstring &name);

    // The handlers of the kinds, called through Perform.
    void RunPause(int elapsed, bool starting, bool finishing);
    void RunChangeScene(int elapsed, bool starting, bool finishing);
    void RunExecuteAction(int elapsed, bool starting, bool finishing);
    void RunExecuteActionEx(int elapsed, bool starting, bool finishing);
    void RunExecuteRandomAction(int elapsed, bool starting, bool finishing);
    void RunStopAction(int elapsed, bool starting, bool finishing);
    void RunActivateTask(int elapsed, bool starting, bool finishing);
    void RunCompleteTaskObject(int elapsed, bool starting, bool finishing);
    void RunRemoveTaskObject(int elapsed, bool starting, bool finishing);
    void RunShowTextMessage(int elapsed, bool starting, bool finishing);
    void RunShowTutorialWindow(int elapsed, bool starting, bool finishing);
    void RunForbidTutorial(int elapsed, bool starting, bool finishing);
    void RunShowGetObjectWindow(int elapsed, bool starting, bool finishing);
    void RunAddInventoryItem(int elapsed, bool starting, bool finishing);
    void RunRemoveInventoryItem(int elapsed, bool starting, bool finishing);
    void RunClearInventory(int elapsed, bool starting, bool finishing);
    void RunShowObject(int elapsed, bool starting, bool finishing);
    void RunEnableObject(int elapsed, bool starting, bool finishing);
    void RunChangeObjectState(int elapsed, bool starting, bool finishing);
    void RunChangeVariableValue(int elapsed, bool starting, bool finishing);
    void RunCaptureObjectToCursor(int elapsed, bool starting, bool finishing);
    void RunClearCursorObject(int elapsed, bool starting, bool finishing);
    void RunRunMinigame(int elapsed, bool starting, bool finishing);
    void RunPlaySoundSample(int elapsed, bool starting, bool finishing);
    void RunStopSoundSample(int elapsed, bool starting, bool finishing);
    void RunChangeAmbientStatus(int elapsed, bool starting, bool finishing);
    void RunMoveObjectToPosition(int elapsed, bool starting, bool finishing);
    void RunMoveObjectByTrajectory(int elapsed, bool starting, bool finishing);
    void RunChangeTrajectoryPoint(int elapsed, bool starting, bool finishing);
    void RunPlayMusic(int elapsed, bool starting, bool finishing);
    void RunSuspendMusic(int elapsed, bool starting, bool finishing);
    void RunPostAchievementEvent(int elapsed, bool starting, bool finishing);
    void RunCompleteGame(int elapsed, bool starting, bool finishing);
    void RunAddBookRecord(int elapsed, bool starting, bool finishing);
    void RunShowHud(int elapsed, bool starting, bool finishing);
    void RunShowDialog(int elapsed, bool starting, bool finishing);
    void RunShowBookFlying(int elapsed, bool starting, bool finishing);
    void RunExecuteCustomCode(int elapsed, bool starting, bool finishing);
    void RunReadProperty(int elapsed, bool starting, bool finishing);
    void RunAdjustSceneSize(int elapsed, bool starting, bool finishing);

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
    // The object an argument names: the owner object when the argument is missing.
    CObject *TargetObject(size_t index);
    // The action an argument names: the own action when the argument is missing.
    CAction *TargetAction(size_t index);
    // The play screen of the scenes; null outside one.
    CGameContainer *Container() const;

    std::vector<CCondition *> m_conditions;
    std::vector<CVariable *> m_arguments;
    std::map<std::wstring, CObject *> m_objectNames;
    std::map<std::wstring, CAction *> m_actionNames;
    std::map<std::wstring, CVariable *> m_variableNames;
    std::map<std::wstring, CTrajectory *> m_trajectoryNames;
    std::map<std::wstring, CTaskBase *> m_taskNames;
};

} // namespace QVGame
