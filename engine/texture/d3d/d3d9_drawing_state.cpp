/*
 * Keeps one drawing state for the renderer, built on first use with its identity matrix ready.
 * Resetting it returns the cached values and the matching device settings to a known start, and
 * the screen mapping is copied from the window when there is one.
 */
#include "engine/texture/d3d/d3d9_drawing_state.h"

namespace {

D3DMATRIX identityMatrix()
{
    D3DMATRIX matrix{};
    for (int i = 0; i < 4; ++i)
        matrix.m[i][i] = 1.0f;
    return matrix;
}

} // namespace

KD3D9DrawingState &d3d9DrawingState()
{
    static KD3D9DrawingState state = [] {
        KD3D9DrawingState initial;
        initial.identity = identityMatrix();
        return initial;
    }();
    return state;
}

void resetD3D9StateCaches()
{
    KD3D9DrawingState &state = d3d9DrawingState();
    state.boundTexture = nullptr;
    state.boundWidth = 1.0f;
    state.boundHeight = 1.0f;
    // No Direct3D filter, address or blend value is -1, so the next comparison differs and the
    // setting is sent again.
    state.filter = -1;
    state.addressMode = -1;
    state.sourceBlend = -1;
    state.destinationBlend = -1;
    state.alphaBlending = false;
    state.worldMatrixChanged = false;
    // Without a device only the cached values are reset.
    if (!state.device)
        return;
    state.device->SetTexture(0, nullptr);
    state.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    state.device->SetTransform(D3DTS_WORLD, &state.identity);
}

void takeD3D9ScreenMappingFromWindow()
{
    KD3D9DrawingState &state = d3d9DrawingState();
    state.screenMapping = state.window ? state.window->screenMapping() : KD3D9ScreenMapping{};
}
