#pragma once
// What the Direct3D window's common body needs of Direct3D 8 (the twin of
// d3d9_window_traits.h): a lockable back buffer, full-screen formats that
// must serve as render targets, and a depth format chosen anew for every mode.
#include "engine/window/aspect_correction.h"
#include "engine/texture/d3d/d3d8_texture_traits.h"
#include "platform/d3d/runtime_loader.h"

class KGraphicD3D;
class KBatchD3D;
class KPixelShaderD3D;

inline constexpr KAspectLogStyle kDirect3D8AspectLog{"D3D8", false};

struct KD3D8WindowTraits : KD3D8TextureTraits {
    using Direct3D = IDirect3D8;
    using PresentParameters = D3DPRESENT_PARAMETERS8;
    using AdapterIdentifier = D3DADAPTER_IDENTIFIER8;
    using CreateFunction = platform::d3d::Direct3DCreate8Function;
    using Graphic = KGraphicD3D;
    using Batch = KBatchD3D;
    using Shader = KPixelShaderD3D;

    static constexpr const wchar_t *kLibraryName = L"d3d8.dll";
    static constexpr const char *kLibraryFileName = "d3d8.dll";
    static constexpr const char *kCreateFunctionName = "Direct3DCreate8";
    static constexpr const char *kInterfaceName = "Direct3D8";
    static constexpr UINT kSdkVersion = D3D8_SDK_VERSION;
    static constexpr const KAspectLogStyle &kAspectLog = kDirect3D8AspectLog;
    // The capture and the wait after a full-screen present read the back buffer itself.
    static constexpr DWORD kPresentFlags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    static constexpr DWORD kFullScreenFormatUsage = D3DUSAGE_RENDERTARGET;
    static constexpr bool kDepthFormatSearchedAnew = true;
    static constexpr bool kToggleLineCountsAttempts = false;
    static constexpr bool kToggleLogsViewport = false;
};
