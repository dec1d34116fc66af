#pragma once
// An event of a scene object: when the object or its scene fires the event's
// kind and the event's conditions hold, it starts the actions it names.
#include "framework/game/scene/CEntryBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CAction;
class CCachedCondition;
class CCondition;
class CLogicPointer;

class CEvent : public CNamedEntryBase {
public:
    CEvent(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database);
    ~CEvent() override;

    // Every condition holds, evaluated with the argument unless it is empty.
    bool CheckConditions(const std::wstring &argument);
    // Starts the named actions; the number started.
    int Fire(const std::wstring &argument);
    // Whether one of the actions holds an operation of that kind and its own
    // conditions hold without argument; nothing runs.
    bool HasActionWithOperation(int operationKind);
    // Whether the event's conditions or its actions' conditions compare with
    // the name; holds tells whether one of them would accept it.
    bool UsesArgument(const std::wstring &name, bool &holds);
    // Appends a snapshot of each of its conditions.
    void CreateCachedConditions(std::vector<std::unique_ptr<CCachedCondition>> &snapshots);

    void AddCondition(CCondition *condition) { m_conditions.push_back(condition); }
    // A reference to an action by its full path (the event owns it).
    void AddAction(std::unique_ptr<CLogicPointer> action);

    int kind = 5;
    const std::vector<CCondition *> &GetConditions() const { return m_conditions; }
    const std::vector<std::unique_ptr<CLogicPointer>> &GetActions() const { return m_actions; }

private:
    CAction *ActionAt(size_t index);

    std::vector<CCondition *> m_conditions;
    std::vector<std::unique_ptr<CLogicPointer>> m_actions;
};

} // namespace QVGame
