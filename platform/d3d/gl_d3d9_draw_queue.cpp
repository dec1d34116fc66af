#include "platform/d3d/gl_d3d9_draw_queue.h"

namespace platform::d3d {

namespace {

// Bounds what one flush hands the driver, and the queue's memory.
constexpr size_t kMostQueuedVertices = 1u << 16;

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
    m_vertices.resize(m_count * layout.stride());
    if (!strip) {
        for (size_t i = 0; i < count; ++i)
            m_indices.push_back(base + static_cast<GLuint>(i));
        return &m_vertices[at];
    }
    for (size_t i = 0; i + 2 < count; ++i) {
        // A strip's odd triangles swap their first two corners to keep its winding.
        const GLuint corner = base + static_cast<GLuint>(i);
        m_indices.push_back(i % 2 ? corner + 1 : corner);
        m_indices.push_back(i % 2 ? corner : corner + 1);
        m_indices.push_back(corner + 2);
    }
    return &m_vertices[at];
}

void GLDrawQueue::flush(const GLD3D9EntryPoints &gl)
{
    if (m_indices.empty()) {
        m_vertices.clear();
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
                         static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, m_indices.data());
    // The arrays point into this queue's memory, which moves.
    for (int stage = m_layout.stages - 1; stage >= 0; --stage) {
        gl.clientActiveTexture(GL_TEXTURE0 + stage);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    m_vertices.clear();
    m_indices.clear();
    m_count = 0;
}

} // namespace platform::d3d
