/*
 * Turns scene names and dotted paths into live entries, loading scene files on demand. A path
 * lookup goes through GetScene, which searches the loaded top scenes and falls back to LoadScene;
 * that takes the file name from the game description, runs the loader and adds the result to the
 * top scenes. The map of read files and the set of missing names remember failures, so a repeated
 * request costs neither another read nor another log line. The entries handed out belong to the
 * allocator, so callers must not keep them longer than the database.
 */
#include "framework/game/scene/CSceneDatabase.h"

#include "engine/core/log.h"
#include "framework/common/util/logged_name.h"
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

#include <algorithm>

namespace QVGame {

CSceneDatabase::CSceneDatabase(CGameContainer *container)
    : m_container(container), m_allocator(std::make_unique<CEntryAllocator>(this)),
      m_graph(std::make_unique<CSceneGraph>(this)),
      m_loaderFactory([](CEntryAllocator *allocator) { return std::make_unique<CSceneLoader>(allocator); })
{
    // The graph makes references that carry this database, so it is read only once the members
    // above exist.
    m_graph->Load();
}

CSceneDatabase::~CSceneDatabase()
{
    // The graph goes before the allocator because its references may point at entries the
    // allocator owns. Resetting both here also ends the entries while the other members still
    // exist.
    m_graph.reset();
    m_allocator.reset();
}

namespace {

// Asked again at each lookup; without a controller it is null, and GetScene then treats the name
// as undeclared.
const CGameDescription *Description()
{
    const CController *controller = GetController();
    return controller ? controller->GetGameDescription() : nullptr;
}

} // namespace

CScene *CSceneDatabase::GetScene(const std::wstring &name)
{
    const CGameDescription *description = Description();
    const std::wstring parent = description ? description->GetSceneParent(name) : std::wstring();
    // The first declaration of the name says where the scene lives.
    const std::wstring home = description && description->HasScene(name) ? (parent.empty() ? name : parent)
                                                                          : std::wstring();
    // With B declared under A, home is A: if A is loaded its answer is final, even a null one; if
    // not, the loop runs out and LoadScene reads A's file. An undeclared name has an empty home
    // and is tried in the top scenes in list order.
    for (CScene *top : m_topScenes) {
        if (home.empty()) {
            if (CScene *found = top->FindScene(name))
                return found;
        } else if (top->GetName() == home) {
            return top->FindScene(name);
        }
    }
    return LoadScene(name);
}

std::wstring CSceneDatabase::FileOf(const std::wstring &name) const
{
    const CGameDescription *description = Description();
    if (!description)
        return name;
    const std::wstring parent = description->GetSceneParent(name);
    // A sub-scene maps to its parent's file, so a parent and its sub-scenes share one key in
    // m_readFiles.
    return description->GetSceneFile(parent.empty() ? name : parent);
}

CScene *CSceneDatabase::LoadScene(const std::wstring &name)
{
    const std::wstring file = FileOf(name);
    CScene *loaded = nullptr;
    const auto read = m_readFiles.find(file);
    if (read != m_readFiles.end()) {
        loaded = read->second;
    } else {
        const int gameMode = m_container ? m_container->GetGameMode().GetParam(CGameMode::kModeId) : 0;
        const std::wstring chapter = m_container ? m_container->GetChapter() : std::wstring();
        loaded = m_loaderFactory(m_allocator.get())->Load(name, gameMode, chapter);
        // A null result is stored too, which is what keeps a failing file from being read at each
        // request.
        m_readFiles.emplace(file, loaded);
        if (!loaded && !file.empty())
            logMessage("[SceneDatabase::LoadScene] !!! \"%s\" gives no scene; it is not read again.",
                       QVCommon::LoggedName(file).c_str());
        if (loaded) {
            ReportShadowedScenes(loaded, file);
            // A top scene of this name may already be listed, for instance through AddTopScene. It
            // then keeps its place, and the new one is neither listed nor given saved state.
            const bool known = std::any_of(m_topScenes.begin(), m_topScenes.end(),
                                           [&](const CScene *top) { return top->GetName() == loaded->GetName(); });
            if (!known) {
                // Listed before its state is restored, so that a lookup made during the restore
                // can find the scene in the list.
                m_topScenes.push_back(loaded);
                if (CContainerState *state = m_container ? m_container->GetContainerState() : nullptr)
                    state->RestoreScene(loaded);
            }
        }
    }
    CScene *scene = loaded ? loaded->FindScene(name) : nullptr;
    // The insert succeeds only for a name not yet in the set, which limits the message to one per
    // name.
    if (loaded && !scene && m_missingScenes.insert(name).second)
        logMessage("[SceneDatabase::LoadScene] !!! Scene %s is not in \"%s\".", QVCommon::LoggedName(name).c_str(),
                   QVCommon::LoggedName(file).c_str());
    return scene;
}

void CSceneDatabase::ReportShadowedScenes(CScene *top, const std::wstring &file) const
{
    const CGameDescription *description = Description();
    std::set<std::wstring> seen{top->GetName()};
    // Sub-scenes are pushed in reverse so that the stack yields them in declaration order, parents
    // before children. The order decides which of two namesakes counts as the first declaration
    // and which one is reported.
    std::vector<CScene *> pending(top->GetSubScenes().rbegin(), top->GetSubScenes().rend());
    while (!pending.empty()) {
        CScene *scene = pending.back();
        pending.pop_back();
        const std::wstring &name = scene->GetName();
        if (!seen.insert(name).second)
            logMessage("[SceneDatabase::LoadScene] !!! Scene %s is declared again in \"%s\"; the first "
                       "declaration is used.",
                       QVCommon::LoggedName(name).c_str(), QVCommon::LoggedName(file).c_str());
        else if (description && description->HasScene(name) && description->GetSceneParent(name) != top->GetName())
            logMessage("[SceneDatabase::LoadScene] !!! Scene %s in \"%s\" is declared elsewhere by the game "
                       "description; that one is used.",
                       QVCommon::LoggedName(name).c_str(), QVCommon::LoggedName(file).c_str());
        pending.insert(pending.end(), scene->GetSubScenes().rbegin(), scene->GetSubScenes().rend());
    }
}

// May read a scene file, since the scene part of the path goes through GetScene. Actions and
// variables need two steps, first the object and then the entry inside it; a failure at either
// step, or an unknown kind, gives null.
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
