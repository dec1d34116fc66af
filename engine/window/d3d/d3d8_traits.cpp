/*
 * Keeps the current Direct3D 8 device in one shared pointer, without taking a reference to it.
 */
#include "engine/window/d3d/d3d8_traits.h"

namespace {

IDirect3DDevice8 *g_currentD3D8Device = nullptr;

} // namespace

IDirect3DDevice8 *KD3D8Traits::currentDevice()
{
    return g_currentD3D8Device;
}

void KD3D8Traits::setCurrentDevice(IDirect3DDevice8 *device)
{
    g_currentD3D8Device = device;
}
