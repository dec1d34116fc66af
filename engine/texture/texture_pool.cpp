#include "engine/texture/texture_pool.h"

#include "engine/texture/kept_textures.h"

#include <iterator>

KTexturePool &glTexturePool()
{
    static KTexturePool pool;
    return pool;
}

GLuint KTexturePool::take(KWindowGL *window, GLenum target, GLenum format, int width, int height)
{
    if (!window || window != m_window)
        return 0;
    // The most recently kept first: the likeliest to be the same picture's.
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        if (it->target == target && it->format == format && it->width == width && it->height == height) {
            const GLuint name = it->name;
            m_bytes -= it->bytes;
            m_kept.erase(std::next(it).base());
            return name;
        }
    }
    return 0;
}

void KTexturePool::give(KWindowGL *window, GLuint name, GLenum target, GLenum format, int width, int height,
                        Clock::time_point now)
{
    if (!name)
        return;
    if (!window) {
        glDeleteTextures(1, &name);
        return;
    }
    if (window != m_window) {
        forget();
        m_window = window;
    }
    // Four bytes a texel whatever the format: a bound, not an account.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    m_kept.push_back(Kept{name, target, format, width, height, bytes, now});
    m_bytes += bytes;
    while (m_bytes > kBudgetBytes && !m_kept.empty())
        deleteOldest();
}

void KTexturePool::expire(Clock::time_point now)
{
    // Given in time order, so the ones to go are at the front.
    while (!m_kept.empty() && now - m_kept.front().given >= kKeptFor)
        deleteOldest();
}

void KTexturePool::deleteOldest()
{
    glDeleteTextures(1, &m_kept.front().name);
    m_bytes -= m_kept.front().bytes;
    m_kept.pop_front();
}

void KTexturePool::clear()
{
    for (const Kept &kept : m_kept)
        glDeleteTextures(1, &kept.name);
    forget();
}

void KTexturePool::forget()
{
    m_kept.clear();
    m_bytes = 0;
    m_window = nullptr;
}

void releaseKeptTextures()
{
    glTexturePool().clear();
}
