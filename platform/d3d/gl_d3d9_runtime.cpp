/*
 * Answers the Direct3D 9 entry interface on top of OpenGL: adapter text, desktop mode, limits and
 * format checks, and finally a drawing device. The runtime keeps no state besides its reference
 * count; what it reports comes from the current GL context and the desktop mode. A caller
 * therefore needs a window with a current context before asking for limits or a device.
 * CreateDevice gathers window, context and loaded GL functions into one shared core and hands it
 * to makeGLDevice.
 */
#include "platform/d3d/gl_d3d9.h"

#include "platform/d3d/gl_d3d9_device.h"
#include "platform/d3d/ref_counted.h"
#include "platform/video/display.h"

#include <SDL.h>

#include <cstring>

namespace platform::d3d {

namespace {

// Formats without a byte size count as unknown, so they are refused here along with the depth
// formats.
bool isColourFormat(D3DFORMAT format)
{
    return d3dFormatBytes(format) != 0 && !d3dIsDepthFormat(format);
}

bool isOfferedDepthFormat(D3DFORMAT format)
{
    return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8;
}

// A null text, as without a GL context, gives the fallback. The last byte is set by hand because
// strncpy writes no terminator when the text fills the space.
void copyText(char *to, size_t size, const GLubyte *text, const char *fallback)
{
    const char *from = text ? reinterpret_cast<const char *>(text) : fallback;
    std::strncpy(to, from, size - 1);
    to[size - 1] = '\0';
}

class GLRuntime : public RefCounted<IDirect3D9> {
public:
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9 *identifier) override
    {
        if (adapter != D3DADAPTER_DEFAULT || !identifier)
            return D3DERR_INVALIDCALL;
        *identifier = {};
        // The adapter is whatever the current GL context runs on.
        const bool context = SDL_GL_GetCurrentContext() != nullptr;
        copyText(identifier->Description, sizeof(identifier->Description),
                 context ? glGetString(GL_RENDERER) : nullptr, "OpenGL");
        copyText(identifier->Driver, sizeof(identifier->Driver), context ? glGetString(GL_VERSION) : nullptr,
                 "OpenGL");
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *mode) override
    {
        if (adapter != D3DADAPTER_DEFAULT || !mode)
            return D3DERR_INVALIDCALL;
        // Only a 16-bit desktop is reported as R5G6B5; any other depth, 24 bits included, is
        // reported as X8R8G8B8.
        const DisplayMode desktop = desktopMode();
        *mode = {static_cast<UINT>(desktop.width), static_cast<UINT>(desktop.height),
                 static_cast<UINT>(desktop.refreshRate), desktop.bitsPerPixel == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8};
        return D3D_OK;
    }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9 *caps) override
    {
        // The context is required because the texture limit is read from GL just below.
        if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !caps || !SDL_GL_GetCurrentContext())
            return D3DERR_NOTAVAILABLE;
        GLint maximum = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
        *caps = D3DCAPS9{0, static_cast<DWORD>(maximum), static_cast<DWORD>(maximum), 1, 8, 0x200};
        return D3D_OK;
    }
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                              D3DFORMAT checkFormat) override
    {
        if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL)
            return D3DERR_NOTAVAILABLE;
        // The usage flag alone picks the list to check; adapter format and resource type play no
        // part.
        const bool depth = (usage & D3DUSAGE_DEPTHSTENCIL) != 0;
        return (depth ? isOfferedDepthFormat(checkFormat) : isColourFormat(checkFormat)) ? D3D_OK
                                                                                         : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                   D3DFORMAT depthFormat) override
    {
        return adapter == D3DADAPTER_DEFAULT && type == D3DDEVTYPE_HAL && isOfferedDepthFormat(depthFormat)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, void *focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS *parameters, IDirect3DDevice9 **device) override
    {
        // The device draws on the context the window's creator made current.
        auto *window = static_cast<SDL_Window *>(focusWindow);
        // The window must be the one whose context is current on this thread, as the core records
        // both as a pair.
        if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !window || !parameters || !device ||
            SDL_GL_GetCurrentWindow() != window || !SDL_GL_GetCurrentContext())
            return D3DERR_NOTAVAILABLE;
        auto core = std::make_shared<GLD3D9Core>();
        core->window = window;
        core->context = SDL_GL_GetCurrentContext();
        // On a failed load the core is dropped here and the caller's device pointer stays as it
        // was.
        if (!core->gl.load())
            return D3DERR_NOTAVAILABLE;
        *device = makeGLDevice(std::move(core), *parameters, {adapter, type, focusWindow, behaviour});
        return D3D_OK;
    }
};

} // namespace

// The object starts with one reference, which belongs to the caller; another SDK version gets
// null.
IDirect3D9 *createGLDirect3D9(UINT sdkVersion)
{
    return sdkVersion == D3D_SDK_VERSION ? new GLRuntime : nullptr;
}

} // namespace platform::d3d
