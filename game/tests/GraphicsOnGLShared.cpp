// The framework's GL test window and pixel probes, compiled into the game's test program too.
#include "framework/common/tests/GraphicsOnGL.cpp"
