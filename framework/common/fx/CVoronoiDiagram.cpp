#include "framework/common/fx/CVoronoiDiagram.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace QVCommon {

namespace {

constexpr double kEpsilon = 1e-10;

// Beach-line nodes: leaves are arcs (one site each), inner nodes the
// breakpoints between the arcs of their left and right subtrees. An inner
// node stands for the boundary between the last arc of its left subtree and
// the first of its right one, whatever the tree's shape, so the tree is kept
// balanced by rotations: sites along a line would otherwise make it a chain.
struct CVoronoiNode {
    virtual ~CVoronoiNode() = default;
    CVoronoiNode *parent = nullptr;
    CVoronoiNode *left = nullptr;
    CVoronoiNode *right = nullptr;
    // Levels of the subtree, 1 for a leaf.
    int height = 1;
};

struct CVoronoiCircleEvent;

struct CVoronoiDataNode : CVoronoiNode {
    explicit CVoronoiDataNode(const VoronoiPoint &s) : site(s) {}
    VoronoiPoint site;
    // The circle event pending for this arc, if any.
    CVoronoiCircleEvent *pending = nullptr;
};

struct CVoronoiEdgeNode : CVoronoiNode {
    CVoronoiEdgeNode(CVoronoiEdge *e, bool f) : edge(e), flipped(f) {}
    CVoronoiEdge *edge;
    bool flipped;
};

struct CVoronoiEvent {
    virtual ~CVoronoiEvent() = default;
    virtual double X() const = 0;
    virtual double Y() const = 0;
};

struct CVoronoiDataEvent : CVoronoiEvent {
    explicit CVoronoiDataEvent(const VoronoiPoint &s) : site(s) {}
    double X() const override { return site.x; }
    double Y() const override { return site.y; }
    VoronoiPoint site;
};

// The distance of a site to a circle centre, in double precision: in single
// precision an event that is due can look as if it had passed and be lost.
double Distance(const VoronoiPoint &a, const VoronoiPoint &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct CVoronoiCircleEvent : CVoronoiEvent {
    CVoronoiCircleEvent(CVoronoiDataNode *n, CVoronoiDataNode *l, CVoronoiDataNode *r, const VoronoiPoint &c)
        : node(n), leftNode(l), rightNode(r), centre(c), y(Snap10(c.y + Distance(n->site, c)))
    {
    }
    double X() const override { return centre.x; }
    double Y() const override { return y; }

    CVoronoiDataNode *node;
    CVoronoiDataNode *leftNode;
    CVoronoiDataNode *rightNode;
    VoronoiPoint centre;
    double y;
    bool valid = true;
    // Still in the sweep's map of pending events.
    bool listed = false;
};

// A min-heap of events by y, then x.
class BinaryPriorityQueue {
public:
    virtual ~BinaryPriorityQueue() = default;
    void Push(CVoronoiEvent *event)
    {
        m_heap.push_back(event);
        size_t i = m_heap.size() - 1;
        while (i > 0 && Compare(i, (i - 1) / 2) < 0) {
            std::swap(m_heap[i], m_heap[(i - 1) / 2]);
            i = (i - 1) / 2;
        }
    }
    CVoronoiEvent *Pop()
    {
        CVoronoiEvent *top = m_heap.front();
        m_heap.front() = m_heap.back();
        m_heap.pop_back();
        size_t i = 0;
        for (;;) {
            size_t smallest = i;
            const size_t left = 2 * i + 1, right = 2 * i + 2;
            if (left < m_heap.size() && Compare(smallest, left) == 1)
                smallest = left;
            if (right < m_heap.size() && Compare(smallest, right) == 1)
                smallest = right;
            if (smallest == i)
                break;
            std::swap(m_heap[i], m_heap[smallest]);
            i = smallest;
        }
        return top;
    }
    bool Empty() const { return m_heap.empty(); }

private:
    // 1 when the event at a comes after the one at b, -1 before, 0 same place.
    virtual int Compare(size_t a, size_t b) const
    {
        const CVoronoiEvent *ea = m_heap[a], *eb = m_heap[b];
        if (ea->Y() > eb->Y())
            return 1;
        if (ea->Y() < eb->Y())
            return -1;
        if (ea->X() > eb->X())
            return 1;
        if (ea->X() < eb->X())
            return -1;
        return 0;
    }

    std::vector<CVoronoiEvent *> m_heap;
};

// One run of the sweep: owns every node and event it makes until it ends.
class Sweep {
public:
    explicit Sweep(CVoronoiDiagram &diagram) : m_diagram(diagram) {}

    void Run(const std::vector<VoronoiPoint> &sites)
    {
        PlanColumns(sites);
        for (const VoronoiPoint &site : sites)
            m_queue.Push(Keep(std::make_unique<CVoronoiDataEvent>(site)));
        while (!m_queue.Empty()) {
            CVoronoiEvent *event = m_queue.Pop();
            m_checks.clear();
            auto *site = dynamic_cast<CVoronoiDataEvent *>(event);
            if (site) {
                InsertSite(*site);
            } else {
                auto *circle = static_cast<CVoronoiCircleEvent *>(event);
                Unlist(circle);
                if (!circle->valid)
                    continue;
                RemoveArc(*circle);
            }
            for (CVoronoiDataNode *d : m_checks) {
                if (d->pending) {
                    d->pending->valid = false;
                    Unlist(d->pending);
                }
                if (CVoronoiCircleEvent *next = CheckCircle(d, event->Y())) {
                    m_queue.Push(next);
                    List(next);
                }
            }
            if (site)
                CancelCirclesAround(site->site);
        }
    }

private:
    template <typename T> T *Keep(std::unique_ptr<T> object)
    {
        T *raw = object.get();
        if constexpr (std::is_base_of_v<CVoronoiNode, T>)
            m_nodes.push_back(std::move(object));
        else
            m_events.push_back(std::move(object));
        return raw;
    }
    CVoronoiDataNode *Leaf(const VoronoiPoint &site) { return Keep(std::make_unique<CVoronoiDataNode>(site)); }
    CVoronoiEdgeNode *Inner(CVoronoiEdge *edge, bool flipped, CVoronoiNode *left, CVoronoiNode *right)
    {
        CVoronoiEdgeNode *node = Keep(std::make_unique<CVoronoiEdgeNode>(edge, flipped));
        node->left = left;
        node->right = right;
        left->parent = node;
        right->parent = node;
        Measure(node);
        return node;
    }
    CVoronoiEdge *NewEdge(const VoronoiPoint &left, const VoronoiPoint &right)
    {
        auto *edge = new CVoronoiEdge;
        edge->leftSite = left;
        edge->rightSite = right;
        m_diagram.edges.push_back(edge);
        return edge;
    }

    // Pending circle events are kept by the columns of x their circle spans,
    // so that a new site is tested only against circles that can hold it.
    void PlanColumns(const std::vector<VoronoiPoint> &sites)
    {
        if (sites.empty())
            return;
        auto [low, high] = std::minmax_element(sites.begin(), sites.end(),
                                               [](const VoronoiPoint &a, const VoronoiPoint &b) { return a.x < b.x; });
        m_left = low->x;
        const size_t count = std::max<size_t>(1, static_cast<size_t>(std::sqrt(static_cast<double>(sites.size()))));
        m_columnWidth = (high->x - low->x) / static_cast<double>(count);
        // Sites all on one x, or spread wider than a double holds, share one column.
        if (!std::isfinite(m_columnWidth) || !(m_columnWidth > 0))
            m_columnWidth = 0;
        m_columns.assign(m_columnWidth > 0 ? count : 1, {});
    }
    size_t ColumnOf(double x) const
    {
        if (m_columnWidth <= 0)
            return 0;
        const double column = std::floor((x - m_left) / m_columnWidth);
        if (std::isnan(column))
            return 0;
        return static_cast<size_t>(std::clamp(column, 0.0, static_cast<double>(m_columns.size() - 1)));
    }

    void List(CVoronoiCircleEvent *event)
    {
        event->listed = true;
        event->node->pending = event;
        const double radius = event->Y() - event->centre.y;
        // A circle that cannot hold a site is never cancelled; none is kept.
        if (!std::isfinite(event->centre.x) || !std::isfinite(radius) || !(radius > 0))
            return;
        // A little wider, for the rounding of the columns' edges.
        const double reach = radius * (1 + 1e-9) + kEpsilon;
        const size_t first = ColumnOf(event->centre.x - reach), last = ColumnOf(event->centre.x + reach);
        for (size_t column = first; column <= last; ++column)
            m_columns[column].push_back(event);
    }
    // Takes the event off its node's entry and the pending map.
    void Unlist(CVoronoiCircleEvent *event)
    {
        if (event->node->pending == event)
            event->node->pending = nullptr;
        event->listed = false;
    }

    void Replace(CVoronoiNode *old, CVoronoiNode *replacement)
    {
        replacement->parent = old->parent;
        if (!old->parent)
            m_root = replacement;
        else if (old->parent->left == old)
            old->parent->left = replacement;
        else
            old->parent->right = replacement;
    }

    static int Height(const CVoronoiNode *node) { return node ? node->height : 0; }
    static void Measure(CVoronoiNode *node) { node->height = 1 + std::max(Height(node->left), Height(node->right)); }

    // Lifts the node's child on one side into its place. A rotation keeps the
    // order of the leaves, and so every inner node between the same two arcs.
    CVoronoiNode *Rotate(CVoronoiNode *node, bool liftRight)
    {
        CVoronoiNode *up = liftRight ? node->right : node->left;
        // The subtree between the two, which changes parents.
        CVoronoiNode *&between = liftRight ? up->left : up->right;
        Replace(node, up);
        (liftRight ? node->right : node->left) = between;
        between->parent = node;
        between = node;
        node->parent = up;
        Measure(node);
        Measure(up);
        return up;
    }

    // Measures the nodes from this one up to the root, rotating where one
    // side has grown two levels deeper than the other.
    void Rebalance(CVoronoiNode *node)
    {
        for (; node; node = node->parent) {
            Measure(node);
            const int balance = Height(node->left) - Height(node->right);
            if (balance > 1) {
                if (Height(node->left->left) < Height(node->left->right))
                    Rotate(node->left, true);
                node = Rotate(node, false);
            } else if (balance < -1) {
                if (Height(node->right->right) < Height(node->right->left))
                    Rotate(node->right, false);
                node = Rotate(node, true);
            }
        }
    }

    static double Breakpoint(const CVoronoiEdgeNode &node, double ys)
    {
        const VoronoiPoint &a = node.flipped ? node.edge->rightSite : node.edge->leftSite;
        const VoronoiPoint &b = node.flipped ? node.edge->leftSite : node.edge->rightSite;
        return VoronoiBreakpointX(a.x, a.y, b.x, b.y, ys);
    }

    CVoronoiDataNode *FindArcAbove(double ys, double x) const
    {
        CVoronoiNode *node = m_root;
        while (auto *inner = dynamic_cast<CVoronoiEdgeNode *>(node))
            node = Snap10(x - Breakpoint(*inner, ys)) < 0 ? inner->left : inner->right;
        return static_cast<CVoronoiDataNode *>(node);
    }

    static CVoronoiDataNode *LeftNeighbour(CVoronoiNode *node)
    {
        while (node->parent && node->parent->left == node)
            node = node->parent;
        if (!node->parent)
            return nullptr;
        node = node->parent->left;
        while (node->right)
            node = node->right;
        return static_cast<CVoronoiDataNode *>(node);
    }

    static CVoronoiDataNode *RightNeighbour(CVoronoiNode *node)
    {
        while (node->parent && node->parent->right == node)
            node = node->parent;
        if (!node->parent)
            return nullptr;
        node = node->parent->right;
        while (node->left)
            node = node->left;
        return static_cast<CVoronoiDataNode *>(node);
    }

    // The edge node reached by climbing from node while it is a right child,
    // then one step up.
    static CVoronoiEdgeNode *BreakpointLeftOf(CVoronoiNode *node)
    {
        while (node->parent && node->parent->right == node)
            node = node->parent;
        return static_cast<CVoronoiEdgeNode *>(node->parent);
    }

    void InsertSite(const CVoronoiDataEvent &event)
    {
        const VoronoiPoint &site = event.site;
        if (!m_root) {
            m_root = Leaf(site);
            m_checks = {static_cast<CVoronoiDataNode *>(m_root)};
            return;
        }
        CVoronoiDataNode *c = FindArcAbove(event.Y(), site.x);
        const VoronoiPoint above = c->site;
        CVoronoiEdge *edge = NewEdge(above, site);
        CVoronoiNode *subtree = nullptr;
        if (std::fabs(above.y - site.y) < kEpsilon) {
            // Coincident sites are dropped before the sweep; should one get
            // here, the beach line stays as it is.
            if (std::fabs(above.x - site.x) < kEpsilon)
                return;
            CVoronoiDataNode *l = Leaf(site.x > above.x ? above : site);
            CVoronoiDataNode *r = Leaf(site.x > above.x ? site : above);
            subtree = Inner(edge, !(site.x > above.x), l, r);
            m_checks = {l, r};
        } else {
            CVoronoiDataNode *outerLeft = Leaf(above);
            CVoronoiDataNode *middle = Leaf(site);
            CVoronoiDataNode *outerRight = Leaf(above);
            CVoronoiEdgeNode *f = Inner(edge, true, middle, outerRight);
            subtree = Inner(edge, false, outerLeft, f);
            m_checks = {outerLeft, middle, outerRight};
        }
        Replace(c, subtree);
        Rebalance(subtree->parent);
    }

    void RemoveArc(const CVoronoiCircleEvent &event)
    {
        CVoronoiDataNode *b = event.node;
        CVoronoiDataNode *a = LeftNeighbour(b), *c = RightNeighbour(b);
        // The beach line changed since the event was made.
        if (!a || !c || !b->parent || a->site != event.leftNode->site || c->site != event.rightNode->site)
            return;
        m_checks = {a, c};
        m_diagram.vertices.push_back(event.centre);
        auto *u = static_cast<CVoronoiEdgeNode *>(b->parent);
        CVoronoiEdgeNode *o = nullptr;
        CVoronoiNode *sibling = nullptr;
        if (u->left == b) {
            o = BreakpointLeftOf(a);
            sibling = u->right;
        } else {
            o = BreakpointLeftOf(b);
            sibling = u->left;
        }
        Replace(u, sibling);
        u->edge->AddVertex(event.centre);
        o->edge->AddVertex(event.centre);
        CVoronoiEdge *edge = NewEdge(a->site, c->site);
        edge->AddVertex(event.centre);
        CVoronoiEdgeNode *joined = Inner(edge, false, o->left, o->right);
        Replace(o, joined);
        Rebalance(sibling->parent);
    }

    CVoronoiCircleEvent *CheckCircle(CVoronoiDataNode *n, double ys)
    {
        CVoronoiDataNode *l = LeftNeighbour(n), *r = RightNeighbour(n);
        if (!l || !r || l->site == r->site || l->site == n->site || r->site == n->site)
            return nullptr;
        const VoronoiPoint &ls = l->site, &ns = n->site, &rs = r->site;
        if (!((rs.y - ls.y) * (ns.x - ls.x) > (rs.x - ls.x) * (ns.y - ls.y)))
            return nullptr;
        auto event = std::make_unique<CVoronoiCircleEvent>(n, l, r, VoronoiCircleCentre(ls, ns, rs));
        if (!(event->Y() >= ys))
            return nullptr;
        return Keep(std::move(event));
    }

    // A site strictly inside a pending circle makes its vertex impossible.
    void CancelCirclesAround(const VoronoiPoint &site)
    {
        if (m_columns.empty())
            return;
        std::vector<CVoronoiCircleEvent *> &column = m_columns[ColumnOf(site.x)];
        // Events no longer pending leave the column as it is read.
        std::erase_if(column, [](const CVoronoiCircleEvent *event) { return !event->listed; });
        for (CVoronoiCircleEvent *event : column) {
            // A circle through the site (one the site has just made) cannot
            // hold it, whatever the rounding of a large radius says.
            if (event->node->site == site || event->leftNode->site == site || event->rightNode->site == site)
                continue;
            const double s = Distance(site, event->centre);
            const double r = event->Y() - event->centre.y;
            if (s < r && std::fabs(s - r) > kEpsilon)
                event->valid = false;
        }
    }

    CVoronoiDiagram &m_diagram;
    BinaryPriorityQueue m_queue;
    CVoronoiNode *m_root = nullptr;
    std::vector<CVoronoiDataNode *> m_checks;
    std::vector<std::vector<CVoronoiCircleEvent *>> m_columns;
    double m_left = 0.0;
    double m_columnWidth = 0.0;
    std::vector<std::unique_ptr<CVoronoiNode>> m_nodes;
    std::vector<std::unique_ptr<CVoronoiEvent>> m_events;
};

// The sites that take part: finite, and not within 1e-10 of an earlier one.
std::vector<VoronoiPoint> DistinctSites(const std::vector<VoronoiPoint> &sites)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < sites.size(); ++i)
        if (std::isfinite(sites[i].x) && std::isfinite(sites[i].y))
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sites[a].x != sites[b].x ? sites[a].x < sites[b].x : a < b;
    });
    std::vector<bool> dropped(sites.size(), false);
    for (size_t i = 0; i < order.size(); ++i) {
        const VoronoiPoint &p = sites[order[i]];
        for (size_t j = i + 1; j < order.size() && sites[order[j]].x - p.x < kEpsilon; ++j) {
            const size_t later = std::max(order[i], order[j]);
            if (std::fabs(sites[order[j]].y - p.y) < kEpsilon)
                dropped[later] = true;
        }
    }
    std::vector<VoronoiPoint> distinct;
    for (size_t i = 0; i < sites.size(); ++i)
        if (std::isfinite(sites[i].x) && std::isfinite(sites[i].y) && !dropped[i])
            distinct.push_back(sites[i]);
    return distinct;
}

} // namespace

double Snap10(double value)
{
    return std::floor(value * 1e10 + 0.5) / 1e10;
}

void CVoronoiEdge::AddVertex(const VoronoiPoint &vertex)
{
    if (vertexA == kVoronoiUnset)
        vertexA = vertex;
    else if (vertexB == kVoronoiUnset)
        vertexB = vertex;
}

double VoronoiBreakpointX(double x1, double y1, double x2, double y2, double ys)
{
    if (std::fabs(x1 - x2) < kEpsilon && std::fabs(y1 - y2) < kEpsilon)
        return kVoronoiUnset.x;
    const bool firstOnLine = std::fabs(y1 - ys) < kEpsilon, secondOnLine = std::fabs(y2 - ys) < kEpsilon;
    if (firstOnLine && secondOnLine)
        return (x1 + x2) / 2;
    if (firstOnLine)
        return x1;
    if (secondOnLine)
        return x2;
    const double a1 = 1 / (2 * (y1 - ys)), a2 = 1 / (2 * (y2 - ys));
    if (std::fabs(a1 - a2) < kEpsilon)
        return (x1 + x2) / 2;
    const double d = -8 * a1 * x1 * a2 * x2 - 2 * a1 * y1 + 2 * a1 * y2 + 4 * a1 * a2 * x2 * x2 + 2 * a2 * y1 +
                     4 * a2 * a1 * x1 * x1 - 2 * a2 * y2;
    const double k = 0.5 / (2 * a1 - 2 * a2);
    double xs1 = Snap10((4 * a1 * x1 - 4 * a2 * x2 + 2 * std::sqrt(d)) * k);
    double xs2 = Snap10((4 * a1 * x1 - 4 * a2 * x2 - 2 * std::sqrt(d)) * k);
    if (xs1 > xs2)
        std::swap(xs1, xs2);
    return y1 >= y2 ? xs2 : xs1;
}

VoronoiPoint VoronoiCircleCentre(const VoronoiPoint &a, const VoronoiPoint &b, const VoronoiPoint &c)
{
    if (a == b || b == c || a == c)
        return kVoronoiUnset;
    const VoronoiPoint t{(a.x + c.x) / 2, (a.y + c.y) / 2};
    const VoronoiPoint v{(b.x + c.x) / 2, (b.y + c.y) / 2};
    const double ux = a.x == c.x ? 1.0 : (c.y - a.y) / (a.x - c.x), uy = a.x == c.x ? 0.0 : 1.0;
    const double wx = b.x == c.x ? -1.0 : (b.y - c.y) / (b.x - c.x), wy = b.x == c.x ? 0.0 : -1.0;
    const double alpha = (wy * (v.x - t.x) - wx * (v.y - t.y)) / (ux * wy - wx * uy);
    return {t.x + alpha * ux, t.y + alpha * uy};
}

CVoronoiDiagram *CVoronoiDiagram::Build(const std::vector<VoronoiPoint> &sites)
{
    auto *diagram = new CVoronoiDiagram;
    diagram->sites = sites;
    Sweep(*diagram).Run(DistinctSites(sites));
    return diagram;
}

void CVoronoiDiagram::Clear()
{
    for (CVoronoiEdge *edge : edges)
        delete edge;
    edges.clear();
    vertices.clear();
    sites.clear();
}

} // namespace QVCommon
