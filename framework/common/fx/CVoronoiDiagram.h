#pragma once
// The Voronoi diagram of points in the plane by the sweep-line method: a
// line sweeps from small to large y over the sites; the beach line above it
// is a tree whose leaves are parabolic arcs (one site each) and whose inner
// nodes are the breakpoints tracing the edges. Site events split arcs,
// circle events remove them and give the vertices. There is no clipping:
// an edge that runs off to infinity keeps an unset end.
#include <vector>

namespace QVCommon {

struct VoronoiPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const VoronoiPoint &) const = default;
};

// Marks a vertex not found (yet).
constexpr VoronoiPoint kVoronoiUnset{-999999999.0, -999999999.0};

class CVoronoiEdge {
public:
    // Fills vertex A, then vertex B, then nothing.
    void AddVertex(const VoronoiPoint &vertex);
    bool IsComplete() const { return vertexA != kVoronoiUnset && vertexB != kVoronoiUnset; }

    // The two sites the edge separates.
    VoronoiPoint rightSite;
    VoronoiPoint leftSite;
    VoronoiPoint vertexA = kVoronoiUnset;
    VoronoiPoint vertexB = kVoronoiUnset;
};

class CVoronoiDiagram {
public:
    CVoronoiDiagram() = default;
    ~CVoronoiDiagram() { Clear(); }
    CVoronoiDiagram(const CVoronoiDiagram &) = delete;
    CVoronoiDiagram &operator=(const CVoronoiDiagram &) = delete;

    // A new diagram owned by the caller. Sites that coincide with an earlier
    // one (within 1e-10 in both coordinates) and sites that are not finite
    // take no part in the sweep.
    static CVoronoiDiagram *Build(const std::vector<VoronoiPoint> &sites);
    // Deletes every edge and empties the lists.
    void Clear();

    // One per circle event that removed an arc; duplicates possible.
    std::vector<VoronoiPoint> vertices;
    // Owned, in creation order.
    std::vector<CVoronoiEdge *> edges;
    // A copy of the input.
    std::vector<VoronoiPoint> sites;
};

// floor(v x 10^10 + 0.5) / 10^10: the sweep's rounding of event and
// breakpoint coordinates.
double Snap10(double value);
// Where the parabolas of two sites meet with the sweep line at ys.
double VoronoiBreakpointX(double x1, double y1, double x2, double y2, double ys);
// The centre of the circle through three points; unset when two coincide.
VoronoiPoint VoronoiCircleCentre(const VoronoiPoint &a, const VoronoiPoint &b, const VoronoiPoint &c);

} // namespace QVCommon
