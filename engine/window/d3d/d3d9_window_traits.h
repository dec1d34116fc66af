#pragma once
// What the Direct3D window's common body needs of Direct3D 9: its library and
// interfaces, the classes its device feeds, and the forms its steps take.
#include "engine/window/aspect_correction.h"
#include "engine/texture/d3d/d3d9_texture_traits.h"
#include "platform/d3d/runtime_loader.h"

class KGraphicD3D9;
class KBatchD3D9;
class KPixelShaderD3D9;

struct KD3D9WindowTraits : KD3D9TextureTraits {
    using Direct3D = IDirect3D9;
    using PresentParameters = D3DPRESENT_PARAMETERS;
    using AdapterIdentifier = D3DADAPTER_IDENTIFIER9;
    using CreateFunction = platform::d3d::Direct3DCreate9Function;
    using Graphic = KGraphicD3D9;
    using Batch = KBatchD3D9;
    using Shader = KPixelShaderD3D9;

    static constexpr const wchar_t *kLibraryName = L"d3d9.dll";
    static constexpr const char *kLibraryFileName = "d3d9.dll";
    static constexpr const char *kCreateFunctionName = "Direct3DCreate9";
    static constexpr const char *kInterfaceName = "Direct3D9";
    static constexpr UINT kSdkVersion = D3D_SDK_VERSION;
    static constexpr const KAspectLogStyle &kAspectLog = kDirect3D9AspectLog;
    static constexpr DWORD kPresentFlags = 0;
    static constexpr DWORD kFullScreenFormatUsage = 0;
    // A depth format chosen once is kept by later mode switches.
    static constexpr bool kDepthFormatSearchedAnew = false;
    static constexpr bool kToggleLineCountsAttempts = true;
    static constexpr bool kToggleLogsViewport = true;
};
