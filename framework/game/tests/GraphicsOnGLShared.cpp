// The framework's GL test window and pixel probes, shared with the framework's
// own tests (one definition, compiled into this test program too).
#include "framework/common/tests/GraphicsOnGL.cpp"
