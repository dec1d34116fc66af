#pragma once
// A fragment program ("!!ARBfp1.0" text) for the OpenGL renderer. The data's
// programs sample their textures as 2D textures; pictures and render targets
// the engine keeps in rectangle textures are sampled by a twin of the
// program with those samplers turned to RECT (whose coordinates are texels,
// as the engine passes them for such textures), made when the program loads.
#include "engine/window/KPixelShader.h"

#include <cstdint>
#include <string>

class KPixelShaderGL : public KPixelShader {
public:
    KPixelShaderGL();
    ~KPixelShaderGL() override;

    bool loadShader(const char *path) override;
    void freeShader() override;
    // Program-local parameter `index` := the four values, on the program and its twin.
    void setConstant(int index, const float *values);

    // Binds the program (or its rectangle twin, for GL_TEXTURE_RECTANGLE) to
    // the fragment-program target; false when there is none.
    bool bind(unsigned textureTarget);
    bool hasProgram() const { return m_program != -1; }
    bool hasRectangleTwin() const { return m_rectangleProgram != -1; }

    // The live shaders of this class, in creation order.
    static KObjectList &liveObjects();

private:
    // The program of the text, or -1 (logged) when the driver refuses it.
    static int64_t compile(const char *path, const std::string &text);
    // The program now bound for this shader.
    int64_t activeProgram() const { return m_activeRectangle ? m_rectangleProgram : m_program; }

    int64_t m_program = -1;
    int64_t m_rectangleProgram = -1;
    bool m_activeRectangle = false;
};
