// spritedemo OUTPUT.png: draws every kind of sprite into one picture.
#include "tools/spritedemo/SpriteDemo.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return spritedemo::RenderSpriteDemo(argv[1]) ? 0 : 1;
}
