// spritedemo [--renderer d3d9|d3d8|gl] OUTPUT.png: draws every kind of sprite
// into one picture.
#include "platform/d3d/renderer_option.h"
#include "tools/spritedemo/SpriteDemo.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!platform::d3d::takeRendererOption(argc, argv) || argc != 2) {
        std::fprintf(stderr, "usage: %s %s OUTPUT.png\n", argv[0], platform::d3d::kRendererOptionUsage);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return spritedemo::RenderSpriteDemo(argv[1]) ? 0 : 1;
}
