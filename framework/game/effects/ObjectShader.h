#pragma once
// A pixel shader set up for one object state and switched on for the draws
// that follow (pushed on the pixel-shader stack; its user pops it). The
// shader learns where the state's picture lies in the texture of its scene's
// render target (constant 0: x / PW, NW x scale x / PW, y / PH, NH x scale y /
// PH, with PW, PH the size that texture is allocated at and NW, NH the
// power-of-two sides of the state, at least 64; each pair 0 for a 0 divisor)
// and the state's colour (constant 1, 0 to 1).
namespace QVCommon {
class Graphics;
struct PixelShaderEntry;
} // namespace QVCommon

namespace QVGame {

class CObjectState;

// The two constants for the state: placement (0) and colour (1).
struct ObjectShaderConstants {
    float placement[4] = {};
    float colour[4] = {};
};
ObjectShaderConstants ComputeObjectShaderConstants(CObjectState *state);

struct ObjectShader {
    // Sets both constants, then pushes the shader (null pushes "no shader");
    // nothing for a null state.
    void Apply(QVCommon::Graphics *g, CObjectState *state) const;

    // The shader cache owns it.
    QVCommon::PixelShaderEntry *shader = nullptr;
};

} // namespace QVGame
