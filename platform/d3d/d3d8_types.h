#pragma once
// Values and records of the Direct3D 8 subset the engine's Direct3D 8
// renderer calls, beside those it shares with Direct3D 9 (d3d9_types.h: the
// results, formats, pools, usages, lock flags, vertex formats, render states
// and most records are the same in both). What Direct3D 8 has of its own is
// here: its SDK version, its sampling states, which it sets per texture stage,
// and the records whose fields differ.
#include "platform/d3d/d3d9_types.h"

using BYTE = uint8_t;

constexpr UINT D3D8_SDK_VERSION = 220;

// Direct3D 8 sets filter and address per texture stage; Direct3D 9 moved them
// to the samplers. Their values are this layer's own, past the stage states
// both versions share, so a Direct3D 9 device refuses them.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSU = static_cast<D3DTEXTURESTAGESTATETYPE>(D3DTSS_COUNT + 1);
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSV = static_cast<D3DTEXTURESTAGESTATETYPE>(D3DTSS_COUNT + 2);
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MAGFILTER = static_cast<D3DTEXTURESTAGESTATETYPE>(D3DTSS_COUNT + 3);
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MINFILTER = static_cast<D3DTEXTURESTAGESTATETYPE>(D3DTSS_COUNT + 4);
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MIPFILTER = static_cast<D3DTEXTURESTAGESTATETYPE>(D3DTSS_COUNT + 5);

// The records both versions lay out alike for the fields this layer keeps.
using D3DCAPS8 = D3DCAPS9;
using D3DVIEWPORT8 = D3DVIEWPORT9;
using D3DMATERIAL8 = D3DMATERIAL9;
using D3DLIGHT8 = D3DLIGHT9;

// The adapter as Direct3D 8 describes it: no device name.
struct D3DADAPTER_IDENTIFIER8 {
    char Driver[512];
    char Description[512];
    DWORD VendorId;
    DWORD DeviceId;
    DWORD SubSysId;
};

// Direct3D 8's presentation parameters: no multisample quality, and a
// presentation interval for full screen only (a windowed device presents at
// once, whatever the desktop does).
struct D3DPRESENT_PARAMETERS8 {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    void *hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};
