#include "framework/game/scene/CSceneDatabase.h"

#include "framework/game/flow/CController.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneLoader.h"
#include "framework/game/scene/CTrajectory.h"

namespace QVGame {

CSceneDatabase::CSceneDatabase(CGameContainer *container)
    : m_container(container), m_allocator(std::make_unique<CEntryAllocator>(this)),
      m_graph(std::make_unique<CSceneGraph>(this)),
      m_loaderFactory([](CEntryAllocator *allocator) { return std::make_unique<CSceneLoader>(allocator); })
{
    m_graph->Load();
}

CSceneDatabase::~CSceneDatabase()
{
    m_graph.reset();
    m_allocator.reset();
}

CScene *CSceneDatabase::GetScene(const std::wstring &name)
{
    const CController *controller = GetController();
    const std::wstring parent = controller ? controller->GetGameDescription()->GetSceneParent(name) : std::wstring();
    bool homeLoaded = false;
    for (CScene *top : m_topScenes) {
        if (!parent.empty() && parent == top->GetName())
            homeLoaded = true;
        if (CScene *found = top->FindScene(name))
            return found;
    }
    return homeLoaded ? nullptr : LoadScene(name);
}

CScene *CSceneDatabase::LoadScene(const std::wstring &name)
{
    const int gameMode = m_container ? m_container->GetGameMode().GetParam(CGameMode::kModeId) : 0;
    const std::wstring chapter = m_container ? m_container->GetChapter() : std::wstring();
    CScene *loaded = m_loaderFactory(m_allocator.get())->Load(name, gameMode, chapter);
    if (!loaded)
        return nullptr;
    for (CScene *top : m_topScenes) {
        if (top->GetName() == loaded->GetName())
            return loaded->FindScene(name);
    }
    m_topScenes.push_back(loaded);
    if (CContainerState *state = m_container ? m_container->GetContainerState() : nullptr)
        state->RestoreScene(loaded);
    return loaded->FindScene(name);
}

CEntryBase *CSceneDatabase::FindEntryByPath(const CEntryPath *path, int kind)
{
    if (!path)
        return nullptr;
    CScene *scene = GetScene(path->GetSceneName());
    if (!scene)
        return nullptr;
    switch (kind) {
    case kLookupScene:
        return scene;
    case kLookupObject:
        return scene->FindObject(path->GetName());
    case kLookupAction:
    case kLookupVariable: {
        CObject *object = scene->FindObject(path->GetObjectName());
        if (!object)
            return nullptr;
        if (kind == kLookupAction)
            return object->FindAction(path->GetEntryName());
        return object->FindVariable(path->GetEntryName());
    }
    case kLookupTrajectory:
        return scene->FindTrajectory(path->GetName());
    case kLookupTask:
        return scene->FindTask(path->GetName());
    default:
        return nullptr;
    }
}

CEntryBase *CSceneDatabase::FindEntryByPath(const std::wstring &path, int kind)
{
    const CEntryPath parsed(path);
    return FindEntryByPath(&parsed, kind);
}

CEntryBase *CSceneDatabase::FindEntry(const std::wstring &name, const CEntryBase *context, int kind)
{
    return FindEntryByPath(ResolveEntryName(context, name, kind), kind);
}

CScene *CSceneDatabase::FindSceneByPath(const std::wstring &path)
{
    return dynamic_cast<CScene *>(FindEntryByPath(path, kLookupScene));
}

std::vector<CSceneTransitionRecord> CSceneDatabase::GetReachableScenes(const std::wstring &sceneName) const
{
    return m_graph->GetTransitionsFrom(sceneName);
}

CGameContainer *GameContainerOf(const CEntryBase *entry)
{
    CSceneDatabase *database = entry ? entry->GetDatabase() : nullptr;
    return database ? database->GetGameContainer() : nullptr;
}

} // namespace QVGame
