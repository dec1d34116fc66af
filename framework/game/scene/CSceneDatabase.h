#pragma once
// The scenes of a running game: the top scenes loaded so far (each scene file
// is read the first time any scene of it is asked for, and its saved state is
// applied then), the allocator that owns every entry, and the scene graph.
// Entries are found by dotted path and lookup kind.
#include "framework/game/scene/CSceneGraph.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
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
    // A scene the game description declares is looked for only in its home
    // (itself or its parent), so that a namesake in another file never stands
    // in for it. A sub-scene that its loaded home scene lacks is null, and
    // nothing is read.
    CScene *GetScene(const std::wstring &name);
    // Reads the file that holds the scene; the scene or null. Each file is
    // read at most once: a file that does not load, or that lacks the scene,
    // is logged once and answers null from then on.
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
    // The file that holds the scene by the game description (the name itself
    // when there is no description to ask).
    std::wstring FileOf(const std::wstring &name) const;
    // Logs the scenes of a file just read that no lookup reaches: a name
    // declared twice in it, or one the description places elsewhere.
    void ReportShadowedScenes(CScene *top, const std::wstring &file) const;

    CGameContainer *m_container;
    std::unique_ptr<CEntryAllocator> m_allocator;
    std::vector<CScene *> m_topScenes;
    std::unique_ptr<CSceneGraph> m_graph;
    LoaderFactory m_loaderFactory;
    // Every file read so far with the top scene it gave (null when it gave none).
    std::map<std::wstring, CScene *> m_readFiles;
    // Names asked for and not found in their file, logged once.
    std::set<std::wstring> m_missingScenes;
};

// The game container that owns the entry's database; null for none (or no entry).
CGameContainer *GameContainerOf(const CEntryBase *entry);

} // namespace QVGame
