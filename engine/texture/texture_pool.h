#pragma once
// Textures whose images went, kept for the next image of the same kind. A
// texture's storage comes from the driver cleared, which for a software
// renderer means touching every byte of it; refilling a kept one costs only
// the copy. What the pool keeps is bounded in bytes (the oldest goes first)
// and in time, and belongs to the window that was attached when it was
// given.
#include "engine/window/gl/KGLExtensions.h"

#include <chrono>
#include <cstddef>
#include <deque>

class KWindowGL;

class KTexturePool {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kBudgetBytes = 64u << 20;
    // A scene change frees its pictures and loads the next ones well within
    // this; a texture no picture took by then only holds memory (a game at
    // rest kept up to the whole budget of the last screens' pictures).
    static constexpr std::chrono::milliseconds kKeptFor{2000};

    // A kept texture of that target, internal format and size, now the
    // caller's; 0 when there is none for the window.
    GLuint take(KWindowGL *window, GLenum target, GLenum format, int width, int height);
    // Keeps the texture (no longer bound) instead of deleting it; deletes
    // the oldest kept ones beyond the budget. A texture without a window is
    // deleted at once.
    void give(KWindowGL *window, GLuint name, GLenum target, GLenum format, int width, int height,
              Clock::time_point now = Clock::now());
    // Deletes the textures kept for kKeptFor or longer; the window's context
    // must be current.
    void expire(Clock::time_point now);
    // Deletes every kept texture; the window's context must be current.
    void clear();
    size_t keptBytes() const { return m_bytes; }
    size_t keptCount() const { return m_kept.size(); }

private:
    // Drops every kept texture without a GL call, for another window's.
    void forget();
    void deleteOldest();

    struct Kept {
        GLuint name;
        GLenum target;
        GLenum format;
        int width;
        int height;
        size_t bytes;
        Clock::time_point given;
    };

    KWindowGL *m_window = nullptr;
    std::deque<Kept> m_kept;
    size_t m_bytes = 0;
};

KTexturePool &glTexturePool();
