/*
 * Turns an extension string, a version number and a loader callback into a filled table of entry
 * points and a set of capability flags. The probe empties the one process-wide table, then for
 * each group of functions looks for the extension's name and, where it is offered, loads the group
 * into the table. A group's flag is set only when every one of its functions was found, so callers
 * should test the flag and not single pointers. Because the table is shared, a new probe replaces
 * what an earlier one loaded.
 */
#include "engine/window/gl/KGLExtensions.h"

#include <cstring>
#include <string>

namespace {

KGLEntryPoints g_entryPoints;

// Whole-word match in a blank-separated extension list.
bool hasExtension(const char *extensions, const char *name)
{
    size_t length = std::strlen(name);
    // A hit inside a longer name is passed over and the search goes on behind it: "GL_EXT_texture"
    // in "GL_EXT_texture3D GL_EXT_texture" first meets a '3', then matches at the end of the
    // string. A null list skips the loop and gives false.
    for (const char *p = extensions; p && (p = std::strstr(p, name)) != nullptr; p += length) {
        bool starts = p == extensions || p[-1] == ' ';
        bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

template <typename T> bool load(T &entry, KGLLoader loader, const char *name)
{
    entry = reinterpret_cast<T>(loader(name));
    return entry != nullptr;
}

bool loadMultitexture(KGLEntryPoints &e, KGLLoader loader)
{
    bool all = load(e.multiTexCoord2f, loader, "glMultiTexCoord2fARB");
    // load() stands left of && so that it runs even after an earlier failure; the other way round,
    // the short circuit would skip the remaining functions.
    all = load(e.activeTexture, loader, "glActiveTextureARB") && all;
    return load(e.clientActiveTexture, loader, "glClientActiveTextureARB") && all;
}

bool loadVertexBuffers(KGLEntryPoints &e, KGLLoader loader)
{
    bool all = load(e.genBuffers, loader, "glGenBuffersARB");
    all = load(e.bindBuffer, loader, "glBindBufferARB") && all;
    all = load(e.bufferData, loader, "glBufferDataARB") && all;
    all = load(e.deleteBuffers, loader, "glDeleteBuffersARB") && all;
    // A partly found set is cleared, so these four pointers are either all set or all null.
    if (!all) {
        e.genBuffers = nullptr;
        e.bindBuffer = nullptr;
        e.bufferData = nullptr;
        e.deleteBuffers = nullptr;
    }
    return all;
}

bool loadFragmentPrograms(KGLEntryPoints &e, KGLLoader loader)
{
    bool all = load(e.programString, loader, "glProgramStringARB");
    all = load(e.bindProgram, loader, "glBindProgramARB") && all;
    all = load(e.genPrograms, loader, "glGenProgramsARB") && all;
    all = load(e.deletePrograms, loader, "glDeleteProgramsARB") && all;
    return load(e.programLocalParameter4f, loader, "glProgramLocalParameter4fARB") && all;
}

// suffix "" for the ARB extension (core names), "EXT" for the older one.
bool loadFramebuffers(KGLEntryPoints &e, KGLLoader loader, const char *suffix)
{
    auto named = [suffix](const char *base) { return std::string(base) + suffix; };
    // The string made by named() lives until the end of the full expression, so its c_str() is
    // valid during the loader call.
    bool all = load(e.genFramebuffers, loader, named("glGenFramebuffers").c_str());
    all = load(e.bindFramebuffer, loader, named("glBindFramebuffer").c_str()) && all;
    all = load(e.framebufferTexture2D, loader, named("glFramebufferTexture2D").c_str()) && all;
    all = load(e.checkFramebufferStatus, loader, named("glCheckFramebufferStatus").c_str()) && all;
    all = load(e.deleteFramebuffers, loader, named("glDeleteFramebuffers").c_str()) && all;
    all = load(e.genRenderbuffers, loader, named("glGenRenderbuffers").c_str()) && all;
    all = load(e.bindRenderbuffer, loader, named("glBindRenderbuffer").c_str()) && all;
    all = load(e.renderbufferStorage, loader, named("glRenderbufferStorage").c_str()) && all;
    all = load(e.framebufferRenderbuffer, loader, named("glFramebufferRenderbuffer").c_str()) && all;
    return load(e.deleteRenderbuffers, loader, named("glDeleteRenderbuffers").c_str()) && all;
}

} // namespace

KGLEntryPoints &glEntryPoints()
{
    return g_entryPoints;
}

KGLCapabilities probeGLCapabilities(const char *extensions, double version, bool swapControl, KGLLoader loader)
{
    KGLEntryPoints &e = g_entryPoints;
    e = KGLEntryPoints{};
    KGLCapabilities caps;
    caps.nonSquareTextures =
        hasExtension(extensions, "GL_NV_texture_rectangle") || hasExtension(extensions, "GL_EXT_texture_rectangle");
    caps.swapControl = swapControl;
    caps.multitexture = hasExtension(extensions, "GL_ARB_multitexture") && loadMultitexture(e, loader);
    if (version >= 1.2 || hasExtension(extensions, "GL_EXT_texture_edge_clamp"))
        caps.clampToEdge = 2;
    else if (hasExtension(extensions, "GL_SGIS_texture_edge_clamp"))
        caps.clampToEdge = 1;
    caps.vertexBuffers = hasExtension(extensions, "GL_ARB_vertex_buffer_object") && loadVertexBuffers(e, loader);
    caps.fragmentPrograms = hasExtension(extensions, "GL_ARB_shading_language_100") &&
                            hasExtension(extensions, "GL_ARB_shader_objects") &&
                            hasExtension(extensions, "GL_ARB_fragment_program") && loadFragmentPrograms(e, loader);
    caps.rasterDiscard = version >= 3.0;
    if (hasExtension(extensions, "GL_ARB_framebuffer_object"))
        caps.renderTargets = loadFramebuffers(e, loader, "");
    // The EXT names are also tried when the ARB extension was offered but one of its functions was
    // missing; each load overwrites its pointer, so nothing of the first attempt stays.
    if (!caps.renderTargets && hasExtension(extensions, "GL_EXT_framebuffer_object"))
        caps.renderTargets = loadFramebuffers(e, loader, "EXT");
    return caps;
}
