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
#include <vector>

namespace platform::d3d {

// One vertex in the layout the device hands GL.
struct GLVertex {
    float position[3];
    float normal[3];
    // Red, green, blue, alpha as GL takes a byte colour: byte / 255.
    float colour[4];
    float texture[2][2];
};

// The arrays a draw gives GL: what must match for draws to go together.
struct GLVertexLayout {
    GLenum primitive = GL_TRIANGLES;
    // The vertex's coordinate set each texture unit reads.
    std::array<int, 2> sets{};
    // Texture units given coordinates.
    int stages = 1;
    bool normals = false;
    bool operator==(const GLVertexLayout &) const = default;
};

class GLDrawQueue {
public:
    // Whether a draw of that layout can join the queued ones.
    bool accepts(const GLVertexLayout &layout) const;
    // Room for a draw's `count` vertices, which the caller writes there; the
    // caller flushed first unless `accepts`. A strip goes as its triangles,
    // wound as the strip winds them.
    GLVertex *add(const GLVertexLayout &layout, bool strip, size_t count);
    // The queued draws given to GL in their order; the context is current.
    void flush(const GLD3D9EntryPoints &gl);

private:
    GLVertexLayout m_layout{};
    std::vector<GLVertex> m_vertices;
    std::vector<GLuint> m_indices;
};

} // namespace platform::d3d
