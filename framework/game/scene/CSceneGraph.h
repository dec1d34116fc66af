#pragma once
// Which object of a scene leads to which other scene, read once from
// properties/invariant/scene_graph.xml; the scene database owns it. It answers
// the play screen's two questions: the first step from one scene towards
// another with the number of steps (only over transitions whose objects are
// usable now), and the ways out of a scene.
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CLogicPointer;
class CSceneDatabase;

// One way out of a scene, as the navigation list shows it.
struct CSceneTransitionRecord {
    std::wstring objectPath;
    std::wstring destination;
    std::wstring objectActualPath;
    bool direct = true;
};

class CSceneGraph {
public:
    struct Node;

    struct Transition {
        Transition();
        ~Transition();
        bool direct = true;
        // The object whose use performs the transition, and an optional
        // second object that must also be usable.
        std::unique_ptr<CLogicPointer> object;
        std::unique_ptr<CLogicPointer> objectActual;
        Node *source = nullptr;
        Node *destination = nullptr;
    };

    struct Node {
        std::wstring name;
        int index = 0;
        std::vector<Transition *> outgoing;
        // Scratch depth of the route search.
        int best = kUntouched;
    };

    static constexpr int kUntouched = INT_MAX;
    static constexpr const wchar_t *kGraphFile = L"properties/invariant/scene_graph.xml";

    explicit CSceneGraph(CSceneDatabase *database);
    ~CSceneGraph();
    CSceneGraph(const CSceneGraph &) = delete;
    CSceneGraph &operator=(const CSceneGraph &) = delete;

    // Reads the graph file at its fixed place.
    void Load() { LoadFile(kGraphFile); }
    // Reads a graph file. A file that cannot be opened leaves the graph empty;
    // a damaged one too, and no route is answered; both are logged.
    void LoadFile(const std::wstring &path);

    // The node of that scene, made (isolated) when the file never named it.
    Node *GetNode(const std::wstring &scene);
    // The transitions of a shortest usable route, first step first; empty when
    // there is none or the graph is not loaded.
    void FindRoute(const std::wstring &from, const std::wstring &to, std::vector<Transition *> &path);
    // The object path to use first on the way from one scene to another and
    // the number of steps (0 and empty when there is no usable route). With a
    // close-up open over the scene the first step's ObjectActual is answered.
    std::wstring GetNextStep(const std::wstring &from, const std::wstring &closeUp, const std::wstring &to,
                             int *steps);
    // The ways out of the scene in file order, without those leading back to it.
    std::vector<CSceneTransitionRecord> GetTransitionsFrom(const std::wstring &scene) const;
    // Whether the transition's object (and its ObjectActual) shows an enabled
    // current state; resolving may load scenes. Paths that name no object pass.
    bool IsPassable(Transition *transition);

    bool IsLoaded() const { return m_loaded; }
    const std::vector<std::unique_ptr<Transition>> &GetTransitions() const { return m_transitions; }

private:
    void Clear();
    bool Search(Node *start, Node *target, std::vector<Transition *> &path);
    // Whether the transition is known to be blocked without resolving anything.
    bool IsKnownBlocked(Transition *transition);

    CSceneDatabase *m_database;
    std::vector<std::unique_ptr<Transition>> m_transitions;
    std::map<std::wstring, std::unique_ptr<Node>> m_nodes;
    int m_nodeCount = 0;
    bool m_loaded = false;
};

} // namespace QVGame
