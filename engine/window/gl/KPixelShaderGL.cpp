/*
 * Reads the text of a fragment program, has the driver compile it and binds it for drawing, with a
 * second program made from the same text for rectangle textures where the window supports them.
 * Loading frees the old programs first; bind() then chooses between the two by texture target, and
 * setConstant() writes to both. An id of -1 stands for no program. Loading and freeing first draw
 * what the frame journal has kept, since those calls may still use the programs about to be
 * deleted.
 */
#include "engine/window/gl/KPixelShaderGL.h"

#include "engine/core/log.h"
#include "engine/resource/KResource.h"
#include "engine/window/frame_journal.h"
#include "engine/window/gl/KWindowGL.h"
#include "engine/window/gl/rectangle_sampler_text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

KObjectList g_shaders;

bool fragmentProgramsSupported()
{
    KWindowGL *window = getCurrentGLWindow();
    return window && window->capabilities().fragmentPrograms;
}

// The whole file, read through the resource layer like every data file (so
// that Windows-style names resolve); false when it cannot be read or is empty.
bool readProgramText(const char *path, std::string &text)
{
    KResource file;
    long size = 0;
    // The size is the position after seeking to the end; the second seek goes back so that the
    // read starts at the first byte.
    if (!path || file.open(path) != K_RESOURCE_OK || file.seek(SEEK_END, 0) != K_RESOURCE_OK ||
        file.tell(size) != K_RESOURCE_OK || size <= 0 || file.seek(SEEK_SET, 0) != K_RESOURCE_OK)
        return false;
    text.resize(static_cast<size_t>(size));
    return file.read(text.data(), text.size()) == K_RESOURCE_OK;
}

} // namespace

KObjectList &KPixelShaderGL::liveObjects()
{
    return g_shaders;
}

KPixelShaderGL::KPixelShaderGL() : KPixelShader(g_shaders) {}

KPixelShaderGL::~KPixelShaderGL()
{
    // Kept drawing may still name this shader.
    frameJournal().flush();
    freeShader();
}

int64_t KPixelShaderGL::compile(const char *path, const std::string &text)
{
    const KGLEntryPoints &gl = glEntryPoints();
    GLuint program = 0;
    gl.genPrograms(1, &program);
    gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
    // Errors left over from earlier GL calls are drained, so that the check below sees only those
    // of this program.
    while (glGetError() != GL_NO_ERROR) {
    }
    gl.programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()),
                     text.data());
    // A program the driver rejects would draw nothing at all: refuse it here.
    GLint errorPosition = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    if (glGetError() != GL_NO_ERROR || errorPosition != -1) {
        const char *reason = reinterpret_cast<const char *>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
        std::string oneLine = reason ? reason : "";
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        logMessage("OpenGL: pixel shader %s rejected at position %d: %s, ERROR", path, errorPosition,
                   oneLine.c_str());
        gl.deletePrograms(1, &program);
        return -1;
    }
    return program;
}

bool KPixelShaderGL::loadShader(const char *path)
{
    frameJournal().flush();
    // Frames that name this shader draw differently from now on.
    frameJournal().invalidate();
    if (!fragmentProgramsSupported())
        return false;
    // The old programs go before the new text is read, so a failed load leaves the shader empty
    // and bind() returns false.
    freeShader();
    std::string text;
    if (!readProgramText(path, text))
        return false;
    m_program = compile(path, text);
    if (m_program == -1)
        return false;
    KWindowGL *window = getCurrentGLWindow();
    // The twin is optional: if its text is empty or the driver refuses it, the load still succeeds
    // and m_rectangleProgram stays -1.
    const std::string twin = window && window->capabilities().nonSquareTextures ? rectangleSamplerText(text) : "";
    if (!twin.empty())
        m_rectangleProgram = compile(path, twin);
    return true;
}

void KPixelShaderGL::freeShader()
{
    // An empty shader leaves the journal alone, so freeing it does not force frames to be
    // presented.
    if (m_program != -1 || m_rectangleProgram != -1) {
        frameJournal().flush();
        frameJournal().invalidate();
    }
    if (fragmentProgramsSupported()) {
        for (int64_t program : {m_program, m_rectangleProgram}) {
            if (program == -1)
                continue;
            GLuint name = static_cast<GLuint>(program);
            glEntryPoints().deletePrograms(1, &name);
        }
    }
    m_program = m_rectangleProgram = -1;
    m_activeRectangle = false;
}

void KPixelShaderGL::setConstant(int index, const float *values)
{
    if (!fragmentProgramsSupported() || m_program == -1 || !values)
        return;
    const KGLEntryPoints &gl = glEntryPoints();
    // Local parameters belong to each program: the twin gets them too.
    if (m_rectangleProgram != -1) {
        // A local parameter goes to whichever program is bound, so the one not in use is bound and
        // written first, and the active one is bound again for the call below. Without a twin
        // nothing is bound here: bind() must have been called before.
        const int64_t other = m_activeRectangle ? m_program : m_rectangleProgram;
        gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(other));
        gl.programLocalParameter4f(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(index), values[0], values[1],
                                   values[2], values[3]);
        gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(activeProgram()));
    }
    gl.programLocalParameter4f(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(index), values[0], values[1], values[2],
                               values[3]);
}

bool KPixelShaderGL::bind(unsigned textureTarget)
{
    if (m_program == -1 || !fragmentProgramsSupported())
        return false;
    // A rectangle texture without a twin falls back to the plain program. The choice is
    // remembered, as setConstant() needs it.
    m_activeRectangle = textureTarget == GL_TEXTURE_RECTANGLE && m_rectangleProgram != -1;
    glEntryPoints().bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(activeProgram()));
    return true;
}
