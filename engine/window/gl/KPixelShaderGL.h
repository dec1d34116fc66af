#pragma once
// A fragment program ("!!ARBfp1.0" text) for the OpenGL renderer.
#include "engine/window/KPixelShader.h"

#include <cstdint>

class KPixelShaderGL : public KPixelShader {
public:
    KPixelShaderGL();
    ~KPixelShaderGL() override;

    bool loadShader(const char *path) override;
    void freeShader() override;
    // Program-local parameter `index` := the four values, on the program bound at the time.
    void setConstant(int index, const float *values);

    // Binds the program to the fragment-program target; false when there is none.
    bool bind();
    bool hasProgram() const { return m_program != -1; }

    // The live shaders of this class, in creation order.
    static KObjectList &liveObjects();

private:
    int64_t m_program = -1;
};
