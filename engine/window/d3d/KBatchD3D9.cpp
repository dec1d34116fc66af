/*
 * Connects the shared batch template to the Direct3D 9 drawing state and instantiates it here,
 * matching the header's extern declaration.
 */
#include "engine/window/d3d/KBatchD3D9.h"

#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/texture/d3d/d3d9_drawing_state.h"
#include "engine/window/d3d/KBatchD3DDeviceBodies.h"

bool &KD3D9BatchCalls::worldMatrixChanged()
{
    return d3d9DrawingState().worldMatrixChanged;
}

KD3DScreenMapping KD3D9BatchCalls::screenMapping()
{
    return d3d9DrawingState().screenMapping;
}

template class KBatchD3DDevice<KD3D9BatchCalls>;
