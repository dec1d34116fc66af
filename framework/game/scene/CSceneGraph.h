#pragma once
// Which object of a scene leads to which other scene, read from
// properties/invariant/scene_graph.xml; the scene database owns it. Routes
// between scenes are not read yet: the graph knows no transition.
#include <string>
#include <vector>

namespace QVGame {

class CSceneDatabase;

// One way out of a scene.
struct CSceneTransitionRecord {
    std::wstring objectPath;
    std::wstring destination;
    std::wstring objectActualPath;
    bool direct = true;
};

class CSceneGraph {
public:
    explicit CSceneGraph(CSceneDatabase *database) : m_database(database) {}

    void Load() {}
    // The transitions leaving the scene, in file order.
    std::vector<CSceneTransitionRecord> GetTransitionsFrom(const std::wstring &scene) const
    {
        (void)scene;
        return {};
    }

private:
    CSceneDatabase *m_database;
};

} // namespace QVGame
