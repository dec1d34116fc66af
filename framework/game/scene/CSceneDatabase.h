#pragma once
// The scenes of a running game: the top scenes loaded so far (each scene file
// is read the first time any scene of it is asked for, and its saved state is
// applied then), the allocator that owns every entry, and the scene graph.
// Entries are found by dotted path and lookup kind.
#include "framework/game/scene/CSceneGraph.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CEntryAllocator;
class CEntryBase;
class CEntryBase;
class CEntryPath;
class CGameContainer;
class CScene;
class CSceneLoader;

class CSceneDatabase {
public:
    // Makes the loader that reads one scene file (the scene loader unless replaced).
    using LoaderFactory = std::function<std::unique_ptr<CSceneLoader>(CEntryAllocator *)>;

    explicit CSceneDatabase(CGameContainer *container);
    ~CSceneDatabase();
    CSceneDatabase(const CSceneDatabase &) = delete;
    CSceneDatabase &operator=(const CSceneDatabase &) = delete;

    // A top scene or sub-scene by name, reading its file on the first request.
    // A sub-scene that its loaded home scene lacks is null, and nothing is read.
    CScene *GetScene(const std::wstring &name);
    // Reads the file that holds the scene; the scene or null.
    CScene *LoadScene(const std::wstring &name);

    // By full path and lookup kind: 0 scene, 1 object, 2 action, 3 variable,
    // 4 trajectory, 5 task; null when absent.
    CEntryBase *FindEntryByPath(const CEntryPath *path, int kind);
    CEntryBase *FindEntryByPath(const std::wstring &path, int kind);
    // A name relative to the context entry (kind 1 object, 2 entry of an object).
    CEntryBase *FindEntry(const std::wstring &name, const CEntryBase *context, int kind);
    CScene *FindSceneByPath(const std::wstring &path);
    std::vector<CSceneTransitionRecord> GetReachableScenes(const std::wstring &sceneName) const;

    CGameContainer *GetGameContainer() const { return m_container; }
    CEntryAllocator *GetAllocator() const { return m_allocator.get(); }
    CSceneGraph *GetSceneGraph() const { return m_graph.get(); }
    const std::vector<CScene *> &GetTopScenes() const { return m_topScenes; }
    // Registers a top scene made without a file (tests and tools build scenes in code).
    void AddTopScene(CScene *scene) { m_topScenes.push_back(scene); }

    void SetLoaderFactory(LoaderFactory factory) { m_loaderFactory = std::move(factory); }

private:
    CGameContainer *m_container;
    std::unique_ptr<CEntryAllocator> m_allocator;
    std::vector<CScene *> m_topScenes;
    std::unique_ptr<CSceneGraph> m_graph;
    LoaderFactory m_loaderFactory;
};

// The game container that owns the entry's database; null for none (or no entry).
CGameContainer *GameContainerOf(const CEntryBase *entry);

} // namespace QVGame
