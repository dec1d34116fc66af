#include "platform/d3d/gl_d3d9_draw_queue.h"

namespace platform::d3d {

namespace {

// Bounds what one flush hands the driver, and the queue's memory.
constexpr size_t kMostQueuedVertices = 1u << 16;

} // namespace

bool GLDrawQueue::accepts(const GLVertexLayout &layout) const
{
    return m_vertices.empty() || (layout == m_layout && m_vertices.size() < kMostQueuedVertices);
}

GLVertex *GLDrawQueue::add(const GLVertexLayout &layout, bool strip, size_t count)
{
    m_layout = layout;
    const size_t first = m_vertices.size();
    const GLuint base = static_cast<GLuint>(first);
    m_vertices.resize(first + count);
    if (!strip) {
        for (size_t i = 0; i < count; ++i)
            m_indices.push_back(base + static_cast<GLuint>(i));
        return &m_vertices[first];
    }
    for (size_t i = 0; i + 2 < count; ++i) {
        // A strip's odd triangles swap their first two corners to keep its winding.
        const GLuint at = base + static_cast<GLuint>(i);
        m_indices.push_back(i % 2 ? at + 1 : at);
        m_indices.push_back(i % 2 ? at : at + 1);
        m_indices.push_back(at + 2);
    }
    return &m_vertices[first];
}

void GLDrawQueue::flush(const GLD3D9EntryPoints &gl)
{
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    constexpr GLsizei stride = sizeof(GLVertex);
    const GLVertex &first = m_vertices.front();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, first.position);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, first.colour);
    if (m_layout.normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, first.normal);
    } else {
        glNormal3f(0.0f, 0.0f, 0.0f);
    }
    for (int stage = 0; stage < m_layout.stages; ++stage) {
        gl.clientActiveTexture(GL_TEXTURE0 + stage);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, first.texture[m_layout.sets[stage]]);
    }
    gl.drawRangeElements(m_layout.primitive, 0, static_cast<GLuint>(m_vertices.size() - 1),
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
}

} // namespace platform::d3d
