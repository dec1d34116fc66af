/*
 * Connects the shared batch template to the Direct3D 8 drawing state and instantiates it here,
 * matching the header's extern declaration.
 */
#include "engine/window/d3d/KBatchD3D.h"

#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/texture/d3d/d3d8_drawing_state.h"
#include "engine/window/d3d/KBatchD3DDeviceBodies.h"

bool &KD3D8BatchCalls::worldMatrixChanged()
{
    return d3d8DrawingState().worldMatrixChanged;
}

KD3DScreenMapping KD3D8BatchCalls::screenMapping()
{
    return d3d8DrawingState().screenMapping;
}

template class KBatchD3DDevice<KD3D8BatchCalls>;
