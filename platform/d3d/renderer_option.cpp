/*
 * Strips the renderer option from the command line and sets up the loader to match the last
 * choice. Offers change only after the whole line has parsed.
 */
#include "platform/d3d/renderer_option.h"

#include "platform/d3d/gl_d3d8.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/d3d/runtime_loader.h"

#include <cstring>
#include <string>

namespace platform::d3d {

namespace {

// Only the version asked for is offered, so the application's trial order
// (Direct3D 9, Direct3D 8, OpenGL) lands on it.
void offerRuntimeFor(RendererChoice choice)
{
    withdrawDirect3D();
    if (choice == RendererChoice::Direct3D9)
        offerDirect3D9(Direct3D9Library{true, &createGLDirect3D9});
    else if (choice == RendererChoice::Direct3D8)
        offerDirect3D8(Direct3D8Library{true, &createGLDirect3D8});
}

} // namespace

bool takeRendererOption(int &argc, char **argv)
{
    RendererChoice choice = RendererChoice::Default;
    // Arguments are compacted in place behind the program name: "game --renderer d3d9 map" becomes
    // "game map" with argc 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc || !parseRendererChoice(argv[i + 1], choice))
            return false;
        // Skips the NAME just read, so it is not kept as an argument.
        ++i;
    }
    argv[kept] = nullptr;
    argc = kept;
    if (choice != RendererChoice::Default)
        offerRuntimeFor(choice);
    return true;
}

} // namespace platform::d3d
