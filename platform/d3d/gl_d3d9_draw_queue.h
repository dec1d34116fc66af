#pragma once
// The GL device's draws held back and given to GL as one indexed draw while
// nothing else happens in between: the driver then works each shared corner
// of a strip once and checks one draw, where single small draws cost it their
// own setup and every triangle's three corners. The device flushes the queue
// before it changes any GL state; its objects flush it through the core's
// `makeCurrent` before they touch GL.
#include "platform/d3d/gl_d3d9_objects.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::d3d {

// The arrays a draw gives GL: what must match for draws to go together.
// A vertex holds only what its draws read, so that the driver, which copies
// client arrays before it draws them, copies no unused bytes: its position
// (three floats), its colour (red, green, blue, alpha bytes, the order every
// driver fetches as it is), its texture coordinate sets (two floats each, at
// least one), then its normal (three floats) when it has one.
struct GLVertexLayout {
    GLenum primitive = GL_TRIANGLES;
    // The vertex's coordinate set each texture unit reads.
    std::array<int, 2> sets{};
    // Texture units given coordinates.
    int stages = 1;
    // Coordinate sets a vertex holds.
    int textureSets = 1;
    bool normals = false;
    // Field by field, without a call to a byte compare: every draw compares
    // its layout with the queued one's.
    bool operator==(const GLVertexLayout &other) const
    {
        static_assert(sizeof(GLVertexLayout) == sizeof(GLenum) + sizeof(sets) + 3 * sizeof(int),
                      "a new field is compared here too");
        return primitive == other.primitive && sets[0] == other.sets[0] && sets[1] == other.sets[1] &&
               stages == other.stages && textureSets == other.textureSets && normals == other.normals;
    }

    static constexpr size_t kColourAt = 12;
    static constexpr size_t kTextureAt = 16;
    size_t normalAt() const { return kTextureAt + 8 * static_cast<size_t>(textureSets); }
    size_t stride() const { return normalAt() + (normals ? 12 : 0); }
};

class GLDrawQueue {
public:
    // Whether a draw of that layout can join the queued ones.
    bool accepts(const GLVertexLayout &layout) const;
    // Room for a draw's `count` vertices, which the caller writes there; the
    // caller flushed first unless `accepts`. A strip goes as its triangles,
    // wound as the strip winds them.
    uint8_t *add(const GLVertexLayout &layout, bool strip, size_t count);
    // The queued draws given to GL in their order; the context is current.
    void flush(const GLD3D9EntryPoints &gl);

private:
    GLVertexLayout m_layout{};
    // Room for at least the queued vertices and indices, kept across flushes.
    std::vector<uint8_t> m_vertices;
    size_t m_count = 0;
    std::vector<GLuint> m_indices;
    size_t m_indexCount = 0;
};

} // namespace platform::d3d
