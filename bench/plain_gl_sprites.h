// The hand-written GL loops the sprite benchmarks measure the engine against:
// nothing but the calls such a loop needs, the texture bound once. The caller
// binds the texture and sets the blend state first.
#pragma once

#include "bench/side_by_side.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// One draw call per sprite: a quad from client arrays.
inline void drawPlainSpritesOneCallEach(const std::pair<float, float> *positions, int count, float side,
                                        float screenHeight, float texCoordEnd)
{
    const float u = texCoordEnd;
    GLfloat vertices[8] = {};
    const GLfloat texCoords[8] = {0, 0, u, 0, u, u, 0, u};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = positions[i];
        const float top = screenHeight - y, bottom = top - side;
        vertices[0] = x, vertices[1] = top;
        vertices[2] = x + side, vertices[3] = top;
        vertices[4] = x + side, vertices[5] = bottom;
        vertices[6] = x, vertices[7] = bottom;
        glDrawArrays(GL_QUADS, 0, 4);
    }
}

// One glBegin-glEnd pair per sprite.
inline void drawPlainSpritesImmediate(const std::pair<float, float> *positions, int count, float side,
                                      float screenHeight, float texCoordEnd)
{
    const float u = texCoordEnd;
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = positions[i];
        const float top = screenHeight - y, bottom = top - side;
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(x, top);
        glTexCoord2f(u, 0), glVertex2f(x + side, top);
        glTexCoord2f(u, u), glVertex2f(x + side, bottom);
        glTexCoord2f(0, u), glVertex2f(x, bottom);
        glEnd();
    }
}

// FNV-1a of the window's pixels: equal pictures give equal hashes.
inline uint32_t hashWindowPixels(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint32_t hash = 2166136261u;
    for (unsigned char byte : pixels)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

// Ours and the plain loop frame by frame in one run, ratio = ours / plain on
// the main thread's CPU time. Each side's picture is hashed after its frame
// and the label says whether the last two were equal; `between` runs after
// each pair of frames, untimed.
template <typename Ours, typename Plain, typename Between>
void compareSpriteFrames(benchmark::State &state, int width, int height, double goal, Ours ours, Plain plain,
                         Between between)
{
    bench::SideBySide timing;
    uint32_t oursHash = 0, plainHash = 0;
    for (auto _ : state) {
        timing.ours(ours);
        state.PauseTiming();
        oursHash = hashWindowPixels(width, height);
        state.ResumeTiming();
        timing.baseline(plain);
        state.PauseTiming();
        plainHash = hashWindowPixels(width, height);
        between();
        state.ResumeTiming();
    }
    char note[64];
    std::snprintf(note, sizeof note, "hashes %08x %s %08x", oursHash, oursHash == plainHash ? "==" : "!=", plainHash);
    timing.report(state, bench::GoalOn::ThreadCpu, goal, note);
}
