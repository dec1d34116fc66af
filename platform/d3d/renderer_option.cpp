#include "platform/d3d/renderer_option.h"

#include "platform/d3d/gl_d3d9.h"
#include "platform/d3d/runtime_loader.h"

#include <cstring>
#include <string>

namespace platform::d3d {

namespace {

// Direct3D 8 has no runtime here yet: asking for it offers nothing, and the
// game goes on to OpenGL.
void offerRuntimeFor(RendererChoice choice)
{
    withdrawDirect3D();
    if (choice == RendererChoice::Direct3D9)
        offerDirect3D9(Direct3D9Library{true, &createGLDirect3D9});
}

} // namespace

bool takeRendererOption(int &argc, char **argv)
{
    RendererChoice choice = RendererChoice::Default;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc || !parseRendererChoice(argv[i + 1], choice))
            return false;
        ++i;
    }
    argv[kept] = nullptr;
    argc = kept;
    if (choice != RendererChoice::Default)
        offerRuntimeFor(choice);
    return true;
}

} // namespace platform::d3d
