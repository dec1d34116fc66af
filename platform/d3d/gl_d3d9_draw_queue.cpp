#include "platform/d3d/gl_d3d9_draw_queue.h"

#include <algorithm>

namespace platform::d3d {

namespace {

// Bounds what one flush hands the driver, and the queue's memory.
constexpr size_t kMostQueuedVertices = 1u << 16;

// The queue's memory only grows, and a flush keeps it: a draw writes its
// vertices and indices in place, without the vector clearing and growing
// them again for every sprite.
template <class Value> void keepRoom(std::vector<Value> &values, size_t count)
{
    if (values.size() < count)
        values.resize(std::max(count, 2 * values.size()));
}

} // namespace

bool GLDrawQueue::accepts(const GLVertexLayout &layout) const
{
    return m_count == 0 || (layout == m_layout && m_count < kMostQueuedVertices);
}

uint8_t *GLDrawQueue::add(const GLVertexLayout &layout, bool strip, size_t count)
{
    m_layout = layout;
    const GLuint base = static_cast<GLuint>(m_count);
    const size_t at = m_count * layout.stride();
    m_count += count;
    keepRoom(m_vertices, m_count * layout.stride());
    const size_t triangles = strip && count > 2 ? count - 2 : 0;
    const size_t indices = strip ? 3 * triangles : count;
    keepRoom(m_indices, m_indexCount + indices);
    GLuint *index = m_indices.data() + m_indexCount;
    m_indexCount += indices;
    if (!strip) {
        for (size_t i = 0; i < count; ++i)
            index[i] = base + static_cast<GLuint>(i);
        return &m_vertices[at];
    }
    for (size_t i = 0; i < triangles; ++i, index += 3) {
        // A strip's odd triangles swap their first two corners to keep its winding.
        const GLuint corner = base + static_cast<GLuint>(i);
        index[0] = i % 2 ? corner + 1 : corner;
        index[1] = i % 2 ? corner : corner + 1;
        index[2] = corner + 2;
    }
    return &m_vertices[at];
}

void GLDrawQueue::flush(const GLD3D9EntryPoints &gl)
{
    if (m_indexCount == 0) {
        m_count = 0;
        return;
    }
    const auto stride = static_cast<GLsizei>(m_layout.stride());
    const uint8_t *first = m_vertices.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, first);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, first + GLVertexLayout::kColourAt);
    if (m_layout.normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, first + m_layout.normalAt());
    } else {
        glNormal3f(0.0f, 0.0f, 0.0f);
    }
    for (int stage = 0; stage < m_layout.stages; ++stage) {
        gl.clientActiveTexture(GL_TEXTURE0 + stage);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride,
                          first + GLVertexLayout::kTextureAt + 8 * static_cast<size_t>(m_layout.sets[stage]));
    }
    gl.drawRangeElements(m_layout.primitive, 0, static_cast<GLuint>(m_count - 1),
                         static_cast<GLsizei>(m_indexCount), GL_UNSIGNED_INT, m_indices.data());
    // The arrays point into this queue's memory, which moves.
    for (int stage = m_layout.stages - 1; stage >= 0; --stage) {
        gl.clientActiveTexture(GL_TEXTURE0 + stage);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    m_count = 0;
    m_indexCount = 0;
}

} // namespace platform::d3d
