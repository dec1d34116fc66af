/*
 * Reads the transitions between scenes into a graph of nodes and answers routes over it. A route
 * search skips only transitions already known to be blocked, treating unresolved ones as open, so
 * that searching does not load scenes. GetNextStep then resolves the first step alone and gives up
 * the route if that step is not usable now. Nodes and transitions point at each other with raw
 * pointers and are owned by two containers that Clear empties together. The best depths in the
 * nodes are shared scratch data, so two searches must not overlap.
 */
#include "framework/game/scene/CSceneGraph.h"

#include "engine/core/log.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>

namespace QVGame {

using QVCommon::XMLElement;
using QVCommon::XMLReader;

namespace {

// The name of the element that encloses a start element, from its path.
std::wstring EnclosingName(const std::wstring &path)
{
    // For a path ending in "/Graph" this gives "Graph"; a path without a slash is itself the name.
    const size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool IsResolved(const std::unique_ptr<CLogicPointer> &reference)
{
    // An absent reference counts as resolved, since there is nothing left to load for it.
    return !reference || reference->IsResolved();
}

// For a reference that resolves to an object: 1 when its current state is
// there and enabled, else 0; -1 for anything else.
int ObjectUsability(CLogicPointer &reference)
{
    auto *object = dynamic_cast<CObject *>(reference.Get());
    if (!object)
        return -1;
    const CObjectState *state = object->GetCurrentState();
    return state && state->IsEnabled() ? 1 : 0;
}

} // namespace

CSceneGraph::Transition::Transition() = default;
CSceneGraph::Transition::~Transition() = default;

CSceneGraph::CSceneGraph(CSceneDatabase *database) : m_database(database) {}

CSceneGraph::~CSceneGraph() = default;

void CSceneGraph::Clear()
{
    // Each container holds raw pointers into the other, so clearing just one would leave dangling
    // links. The counter restarts so that node indices begin at 0 again.
    m_transitions.clear();
    m_nodes.clear();
    m_nodeCount = 0;
}

void CSceneGraph::LoadFile(const std::wstring &path)
{
    Clear();
    XMLReader reader;
    if (!reader.OpenFile(path)) {
        logMessage("[SceneGraph::Load] !!! %ls; no routes between scenes.", reader.GetErrorMessage().c_str());
        return;
    }
    reader.SetReportPaths(true);
    XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != XMLElement::KindStartElement || element.name != L"Transition" ||
            EnclosingName(element.path) != L"Graph")
            continue;
        auto transition = std::make_unique<Transition>();
        transition->object = std::make_unique<CLogicPointer>(element.GetAttribute(L"Object"), kLookupObject, m_database);
        if (element.HasAttribute(L"ObjectActual"))
            transition->objectActual =
                std::make_unique<CLogicPointer>(element.GetAttribute(L"ObjectActual"), kLookupObject, m_database);
        transition->direct = element.GetAttributeBool(L"Direct", true);
        transition->source = GetNode(element.GetAttribute(L"Src"));
        transition->destination = GetNode(element.GetAttribute(L"Dest"));
        // Appending keeps the file order, which the route search and GetTransitionsFrom both
        // follow.
        transition->source->outgoing.push_back(transition.get());
        m_transitions.push_back(std::move(transition));
    }
    if (reader.HasError()) {
        logMessage("[SceneGraph::Load] !!! %s, line %d: %ls; no routes between scenes.", reader.GetFileName().c_str(),
                   reader.GetLine(), reader.GetErrorMessage().c_str());
        // Transitions read before the error are dropped as well, so a half-read graph gives no
        // routes.
        Clear();
        m_loaded = false;
        return;
    }
    m_loaded = true;
}

CSceneGraph::Node *CSceneGraph::GetNode(const std::wstring &scene)
{
    // The lookup inserts an empty slot for a new name, which is filled at once. Nodes are held by
    // pointer, so the address returned stays valid until Clear.
    std::unique_ptr<Node> &node = m_nodes[scene];
    if (!node) {
        node = std::make_unique<Node>();
        node->name = scene;
        node->index = m_nodeCount++;
    }
    return node.get();
}

bool CSceneGraph::IsPassable(Transition *transition)
{
    const int object = ObjectUsability(*transition->object);
    // The answer -1, a path that names no object, passes here, and for the second object it is
    // ignored; only a found object without an enabled current state blocks.
    bool result = object != 0;
    if (transition->objectActual) {
        const int actual = ObjectUsability(*transition->objectActual);
        if (actual >= 0)
            result = result && actual == 1;
    }
    return result;
}

bool CSceneGraph::IsKnownBlocked(Transition *transition)
{
    // Both references are checked first because IsPassable resolves them, which may load scenes.
    // An unresolved transition therefore counts as not known to be blocked.
    return IsResolved(transition->object) && IsResolved(transition->objectActual) && !IsPassable(transition);
}

// With S to A, A to B, B to T and S to T in that order, the search first finds three steps and
// sets the target's best to 3. Back at S, the direct transition offers depth 1, so the path is
// replaced by that single step.
bool CSceneGraph::Search(Node *start, Node *target, std::vector<Transition *> &path)
{
    // The depth-first search with each scene's best depth, run on a stack of
    // its own so that a chain of any length needs no deep recursion. A frame
    // that found the target hands its step back to the frame below; the route
    // is collected last step first and turned round at the end.
    struct Frame {
        Node *node;
        size_t next = 0;
        bool found = false;
    };
    std::vector<Frame> stack;
    start->best = 0;
    stack.push_back({start});
    bool returned = false; // what the frame just left answered
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const int depth = static_cast<int>(stack.size()) - 1;
        if (returned) {
            // The index has already moved past the transition used for the descent, hence the
            // minus one.
            path.push_back(frame.node->outgoing[frame.next - 1]);
            frame.found = true;
            returned = false;
        }
        bool descended = false;
        bool reachedTarget = false;
        while (frame.next < frame.node->outgoing.size()) {
            Transition *transition = frame.node->outgoing[frame.next++];
            Node *next = transition->destination;
            // Only a strictly shallower visit goes on, which ends cycles and, among equally short
            // routes, keeps the one found first. With from equal to to, the target starts at 0 and
            // the path stays empty.
            if (next->best <= depth + 1 || IsKnownBlocked(transition))
                continue;
            if (next == target) {
                target->best = depth + 1;
                path.assign(1, transition);
                reachedTarget = true;
                // No other transition of this scene can reach the target in fewer steps, so the
                // frame is done.
                break;
            }
            next->best = depth + 1;
            // The push may move the stack's storage and invalidate the frame reference, so the
            // loop is left at once.
            stack.push_back({next});
            descended = true;
            break;
        }
        if (descended)
            continue;
        // An earlier find in this frame still counts when its later transitions lead nowhere
        // better.
        returned = reachedTarget || stack.back().found;
        stack.pop_back();
    }
    std::reverse(path.begin(), path.end());
    return returned;
}

void CSceneGraph::FindRoute(const std::wstring &from, const std::wstring &to, std::vector<Transition *> &path)
{
    path.clear();
    Node *start = GetNode(from);
    Node *target = GetNode(to);
    if (!m_loaded)
        return;
    // Depths left by the previous search would make this one skip scenes, so they are reset each
    // time.
    for (auto &entry : m_nodes)
        entry.second->best = kUntouched;
    Search(start, target, path);
}

std::wstring CSceneGraph::GetNextStep(const std::wstring &from, const std::wstring &closeUp, const std::wstring &to,
                                      int *steps)
{
    std::vector<Transition *> path;
    FindRoute(from, to, path);
    bool usable = !path.empty();
    for (Transition *transition : path)
        usable = usable && !IsKnownBlocked(transition);
    // Only the first step is resolved here, which may load its scenes. Later steps may still prove
    // unusable when they are reached, so the step count is provisional.
    usable = usable && IsPassable(path.front());
    if (steps)
        *steps = usable ? static_cast<int>(path.size()) : 0;
    if (!usable)
        return std::wstring();
    const Transition *first = path.front();
    // The first step's main object belongs to the scene under the close-up. Without an
    // ObjectActual the text is empty although steps still holds the length of the route.
    if (!closeUp.empty() && closeUp != from)
        return first->objectActual ? first->objectActual->GetPath().text : std::wstring();
    return first->object->GetPath().text;
}

std::vector<CSceneTransitionRecord> CSceneGraph::GetTransitionsFrom(const std::wstring &scene) const
{
    std::vector<CSceneTransitionRecord> records;
    // A plain find is used so that asking about an unknown scene adds no node.
    const auto found = m_nodes.find(scene);
    if (found == m_nodes.end())
        return records;
    for (const Transition *transition : found->second->outgoing) {
        if (transition->destination == found->second.get())
            continue;
        records.push_back({transition->object->GetPath().text, transition->destination->name,
                           transition->objectActual ? transition->objectActual->GetPath().text : std::wstring(),
                           transition->direct});
    }
    return records;
}

} // namespace QVGame
