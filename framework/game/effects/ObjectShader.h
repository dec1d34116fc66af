#pragma once
// A pixel shader set up for one object state: its parameters come from the
// state's place and size in its scene, and it is pushed on the pixel-shader
// stack, so that it is active for the draws that follow until it is popped.
namespace QVCommon {
class Graphics;
struct PixelShaderEntry;
} // namespace QVCommon

namespace QVGame {

class CObjectState;

class ObjectShader {
public:
    // The shader is pushed even when it takes no parameters; a null entry pushes "no shader".
    static void Apply(QVCommon::Graphics *g, CObjectState *state, QVCommon::PixelShaderEntry *entry);
};

} // namespace QVGame
