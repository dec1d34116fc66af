#pragma once
// The "--renderer d3d9|d3d8|gl" option of the game and its tools. The
// application always tries Direct3D 9, then 8, then OpenGL; the option only
// decides which Direct3D library the loader offers, so that the renderer
// asked for is the first to open. Without the option nothing is offered and
// the game runs on OpenGL, as before.

namespace platform::d3d {

// The usage text's part for the option.
constexpr const char *kRendererOptionUsage = "[--renderer d3d9|d3d8|gl]";

// Takes every "--renderer NAME" out of the arguments (argv keeps its null at
// argv[argc]) and offers the runtime of the last one. False when a NAME is
// missing or unknown: the caller prints its usage and exits with status 2.
bool takeRendererOption(int &argc, char **argv);

} // namespace platform::d3d
