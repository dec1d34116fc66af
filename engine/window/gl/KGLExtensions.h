#pragma once
// The GL extension entry points the OpenGL renderer uses, loaded when its
// window is created, and the capabilities they give.
#include <GL/gl.h>
#include <GL/glext.h>

struct KGLEntryPoints {
    // multitexture
    PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;
    PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
    // vertex buffer objects
    PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;
    // fragment programs
    PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
    PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
    PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
    PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC programLocalParameter4f = nullptr;
    // framebuffer objects: the render targets
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
};

struct KGLCapabilities {
    bool nonSquareTextures = false; // rectangle textures
    bool swapControl = false;
    bool multitexture = false;
    int clampToEdge = 0; // 0 none, 1 by the SGIS extension, 2 native or by the EXT extension
    bool renderTargets = false;
    bool vertexBuffers = false;
    bool fragmentPrograms = false;
    bool rasterDiscard = false; // drawing that writes no pixels (OpenGL 3.0)
};

// Process-wide entry points of the current OpenGL window; null where absent.
KGLEntryPoints &glEntryPoints();

using KGLLoader = void *(*)(const char *name);

// Loads the entry points that the extension string offers and tells what is
// usable. swapControl: whether the platform lets the program set the swap interval.
KGLCapabilities probeGLCapabilities(const char *extensions, double version, bool swapControl, KGLLoader load);
