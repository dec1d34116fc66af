#pragma once
// The rules by which the OpenGL window judges its driver, apart from the
// driver itself so that any driver's answers can be put to them: what the
// driver reports, which capabilities that gives, and whether the window's
// requirements are met.
#include "engine/window/gl/KGLExtensions.h"

#include <cstdint>

// What the driver answered when the window asked.
struct KGLDriverAnswers {
    const char *version = nullptr;    // GL_VERSION; a missing text reads as 1.0
    const char *vendor = nullptr;     // GL_VENDOR
    const char *renderer = nullptr;   // GL_RENDERER
    const char *extensions = nullptr; // GL_EXTENSIONS
    int maxTextureSize = 0;           // GL_MAX_TEXTURE_SIZE
    bool swapControl = false;         // whether the swap interval can be set
    KGLLoader loader = nullptr;       // the driver's entry points
};

struct KGLDriver {
    bool accelerated = true;
    int maxTextureSize = 0;
    KGLCapabilities caps;
};

// The driver's version, adapter, rendering and texture size, logged unless
// quiet (the acceleration probe logs nothing): the "GDI Generic" renderer
// draws in software; a maximum texture size of 0 reads as 1024. Loads the
// entry points of the capabilities (probeGLCapabilities).
KGLDriver readGLDriver(const KGLDriverAnswers &answers, bool quiet);
void logGLCapabilities(const KGLCapabilities &caps);

// The window's requirements: textures of at least minTextureSize, and render
// targets that work (renderTargetsWork is only asked when flags require
// them). A failure is logged with its ", ERROR" line; false then.
bool checkGLRequirements(int maxTextureSize, int minTextureSize, uint32_t flags, bool (*renderTargetsWork)(),
                         const char *extensions);
