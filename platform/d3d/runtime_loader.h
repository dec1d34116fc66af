#pragma once
// Where the Direct3D renderers load their system library. Direct3D does not
// exist here: the loader offers a runtime only for the renderer the user asked
// for, so that a default start fails to open both libraries, as on a machine
// without them, and the application goes on to OpenGL.
#include "platform/d3d/d3d8.h"
#include "platform/d3d/d3d9.h"

#include <string>

namespace platform::d3d {

enum class RendererChoice { Default, OpenGL, Direct3D9, Direct3D8 };

// The value of "--renderer": "gl", "d3d9" or "d3d8"; false for any other.
bool parseRendererChoice(const std::string &text, RendererChoice &choice);

using Direct3DCreate9Function = IDirect3D9 *(*)(UINT sdkVersion);
// What "d3d9.dll" is while it is offered: a library that may lack its entry
// point, and the entry point, which may return no object.
struct Direct3D9Library {
    bool exportsEntryPoint = true;
    Direct3DCreate9Function create = nullptr;
    // Its devices draw on the GL context of the window they are given, so the
    // window must come with one; a scripted runtime draws nothing.
    bool drawsThroughGL = true;
};

// Offers that library from now on (tests offer scripted runtimes).
void offerDirect3D9(const Direct3D9Library &library);
using Direct3DCreate8Function = IDirect3D8 *(*)(UINT sdkVersion);
// What "d3d8.dll" is while it is offered, as Direct3D9Library is for "d3d9.dll".
struct Direct3D8Library {
    bool exportsEntryPoint = true;
    Direct3DCreate8Function create = nullptr;
    bool drawsThroughGL = true;
};

// Offers that library from now on, beside any Direct3D 9 one.
void offerDirect3D8(const Direct3D8Library &library);
// No library is offered: every open fails.
void withdrawDirect3D();

struct LoadedLibrary;
using ProcAddress = void (*)();

// Null when that library is not offered. Names compare without letter case.
LoadedLibrary *LoadLibraryW(const wchar_t *name);
// The entry point, or null when the library does not export it.
ProcAddress GetProcAddress(LoadedLibrary *library, const char *name);
void FreeLibrary(LoadedLibrary *library);
// Whether the devices of that library need a GL context on their window.
bool libraryDrawsThroughGL(const LoadedLibrary *library);

} // namespace platform::d3d
