#pragma once
// Turns one scene file into entries: scenes, objects, states, variables,
// actions, events, conditions, operations, trajectories, tasks and effects,
// all recorded in the database's entry allocator. One loader reads one file.
#include "framework/common/xml/XMLDocument.h"

#include <string>

namespace QVGame {

class CAction;
class CCondition;
class CEntryAllocator;
class CEntryBase;
class CEvent;
class CObject;
class CObjectState;
class COperation;
class CScene;
class CTaskBase;
class CTrajectory;

class CSceneLoader {
public:
    explicit CSceneLoader(CEntryAllocator *allocator) : m_allocator(allocator) {}
    virtual ~CSceneLoader() = default;

    // Reads the file that holds the scene (its parent's file for a sub-scene)
    // and returns the file's first top scene, or null.
    virtual CScene *Load(const std::wstring &sceneName, int gameMode, const std::wstring &chapter);

    // Whether an element's Chapter, Version and GameMode attributes let it in.
    bool IsIncluded(const QVCommon::XmlNode *element) const;

    // Element readers, each given the element and the entry that owns what it declares.
    void ReadScenes(const QVCommon::XmlNode *element, CScene *parent);
    void ReadScene(const QVCommon::XmlNode *element, CScene *parent);
    void ReadObjects(const QVCommon::XmlNode *element, CScene *scene);
    void ReadObject(const QVCommon::XmlNode *element, CScene *scene);
    void ReadChildObjects(const QVCommon::XmlNode *element, CObject *parent);
    void ReadChildObject(const QVCommon::XmlNode *element, CObject *parent);
    void ReadVariables(const QVCommon::XmlNode *element, CObject *object);
    void ReadStates(const QVCommon::XmlNode *element, CObject *object);
    void ReadState(const QVCommon::XmlNode *element, CObject *object);
    void ReadEffects(const QVCommon::XmlNode *element, CObjectState *state);
    void ReadEffect(const QVCommon::XmlNode *element, CObjectState *state);
    void ReadActions(const QVCommon::XmlNode *element, CObject *object);
    void ReadAction(const QVCommon::XmlNode *element, CObject *object);
    void ReadOperations(const QVCommon::XmlNode *element, CAction *action);
    void ReadOperation(const QVCommon::XmlNode *element, CAction *action);
    void ReadEvents(const QVCommon::XmlNode *element, CObject *object);
    void ReadEvent(const QVCommon::XmlNode *element, CObject *object);
    void ReadActionCondition(const QVCommon::XmlNode *element, CAction *action);
    void ReadOperationCondition(const QVCommon::XmlNode *element, COperation *operation);
    void ReadEventCondition(const QVCommon::XmlNode *element, CEvent *event);
    void ReadTrajectories(const QVCommon::XmlNode *element, CScene *scene);
    void ReadTrajectory(const QVCommon::XmlNode *element, CScene *scene);
    void ReadTrajectoryPoints(const QVCommon::XmlNode *element, CTrajectory *trajectory);
    void ReadTrajectoryPoint(const QVCommon::XmlNode *element, CTrajectory *trajectory);
    void ReadTasks(const QVCommon::XmlNode *element, CScene *scene);
    void ReadTask(const QVCommon::XmlNode *element, CScene *scene);
    void ReadTaskItems(const QVCommon::XmlNode *element, CTaskBase *task);
    void ReadTaskItem(const QVCommon::XmlNode *element, CTaskBase *task);
    void ReadProperties(const QVCommon::XmlNode *element, CEntryBase *entry);

protected:
    // An entry from the game's staff creator (the framework's when there is no
    // controller), recorded in the allocator; null when the creator makes none.
    CEntryBase *CreateCustomEntry(const std::wstring &name, CEntryBase *parent, int kind, const std::wstring &typeName);

    CEntryAllocator *m_allocator;
    CScene *m_firstTopScene = nullptr;
    int m_gameMode = 0;
    std::wstring m_gameModeName;
    std::wstring m_chapter;
    // The TaskType of the task whose items are being read.
    std::wstring m_taskType;
};

} // namespace QVGame
