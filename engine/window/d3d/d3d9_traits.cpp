/*
 * Keeps the current Direct3D 9 device in one shared pointer, without taking a reference to it.
 */
#include "engine/window/d3d/d3d9_traits.h"

namespace {

IDirect3DDevice9 *g_currentD3D9Device = nullptr;

} // namespace

IDirect3DDevice9 *KD3D9Traits::currentDevice()
{
    return g_currentD3D9Device;
}

void KD3D9Traits::setCurrentDevice(IDirect3DDevice9 *device)
{
    g_currentD3D9Device = device;
}
