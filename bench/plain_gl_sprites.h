// The hand-written GL loop the sprite benchmarks measure the engine against:
// one draw call per quad, nothing but the calls such a loop needs. The
// caller binds the texture and sets the blend state first.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <utility>

inline void drawPlainSpritesOneCallEach(const std::pair<float, float> *positions, int count, float side,
                                        float screenHeight, float texCoordEnd)
{
    const float u = texCoordEnd;
    GLfloat vertices[8];
    const GLfloat texCoords[8] = {0, 0, u, 0, 0, u, u, u};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = positions[i];
        const float top = screenHeight - y, bottom = top - side;
        const GLfloat quad[8] = {x, top, x + side, top, x, bottom, x + side, bottom};
        std::copy(quad, quad + 8, vertices);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}
